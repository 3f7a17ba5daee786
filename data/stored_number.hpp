#pragma once

#include <cfloat>
#include <cmath>

// Every number the module keeps is single precision. Expressions are worked
// out in double and rounded once, here, when the result is stored. A result
// beyond the single range is kept as the largest single value of its sign,
// so no infinity or NaN ever reaches a field, a screen, a page or a file.
inline float stored(double value) {
  if (std::isnan(value)) return 0.0f;
  if (value > double(FLT_MAX)) return FLT_MAX;
  if (value < -double(FLT_MAX)) return -FLT_MAX;
  return float(value);
}
