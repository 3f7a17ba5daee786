#pragma once

#include <filesystem>
#include <string>

#include "data/data_records.hpp"
#include "flow/control_file.hpp"
#include "support/scratch_dir.hpp"

// A book of clients in a scratch folder: each client a sub-folder with the
// control file and the saved set written by the module's own code.
inline std::filesystem::path add_book_client(const std::filesystem::path& book, const std::string& name, Session client,
                                             AnalysisMode mode, PrinterType printer = PrinterType::regular) {
  const auto folder = book / name;
  std::filesystem::create_directories(folder);
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  client.ctl.run_mode = RunMode::regular;
  client.ctl.analysis_mode = mode;
  client.ctl.module_request = ModuleRequest::returning;
  client.ctl.printer_type = printer;
  write_control_file(client.ctl);
  for (int file = 1; file <= 5; ++file) write_data_file(client, file);
  std::filesystem::current_path(previous);
  return folder;
}

// A minimal reader of RFC 4180 CSV: quoted fields with doubled quotes, CR LF
// after every record. Anything else fails the read (an empty result).
inline std::vector<std::vector<std::string>> read_csv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '"') {
      for (++i;; ++i) {
        if (i >= text.size()) return {};
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        field += text[i];
      }
    } else {
      while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n' && text[i] != '"') field += text[i++];
    }
    if (i < text.size() && text[i] == ',') {
      row.push_back(field);
      field.clear();
      ++i;
      continue;
    }
    if (text.compare(i, 2, "\r\n") != 0) return {};
    row.push_back(field);
    field.clear();
    rows.push_back(row);
    row.clear();
    i += 2;
  }
  return rows;
}
