#pragma once

#include <string>
#include <string_view>

// `text` with every control character (which a terminal would act on)
// shown as "?": for names from outside, such as arguments, folders and
// files. The controls are C0, DEL and C1 (bytes 0x80-0x9F, which a screen of
// 8-bit characters acts on); a UTF-8 character with such a byte in it is
// one "?".
std::string printable_text(std::string_view text);
