#include "printing/run_record.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <vector>

#include "core/ports.h"

namespace quillmere {
namespace {

constexpr std::string_view kOwnChoice = "own";
constexpr std::string_view kSystemChoice = "system";

bool KeptAsIs(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_' || c == '@';
}

std::string EscapedName(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = ":";
  for (const char c : name) {
    if (KeptAsIs(c)) {
      text += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      text += '%';
      text += kHex[byte >> 4];
      text += kHex[byte & 0xF];
    }
  }
  return text;
}

std::optional<std::string> UnescapedName(std::string_view text) {
  if (text.empty() || text.front() != ':') return std::nullopt;
  text.remove_prefix(1);
  std::string name;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (KeptAsIs(text[at])) {
      name += text[at];
      continue;
    }
    unsigned value = 0;
    if (text[at] != '%' || at + 3 > text.size()) return std::nullopt;
    const char* digits = text.data() + at + 1;
    auto [end, error] = std::from_chars(digits, digits + 2, value, 16);
    if (error != std::errc() || end != digits + 2) return std::nullopt;
    name += static_cast<char>(value);
    at += 2;
  }
  return name;
}

std::vector<std::string_view> Fields(std::string_view text) {
  std::vector<std::string_view> fields;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    fields.push_back(text.substr(0, blank));
    if (blank == std::string_view::npos) break;
    text.remove_prefix(blank + 1);
  }
  return fields;
}

}  // namespace

std::string FormatRunRecord(const RunRecord& record) {
  return std::to_string(record.processId) + " " +
         std::string(record.earlier.ownChoice ? kOwnChoice : kSystemChoice) + " " +
         EscapedName(record.earlier.name) + " " + EscapedName(record.switchedTo);
}

std::optional<RunRecord> ParseRunRecord(std::string_view text) {
  const std::vector<std::string_view> fields = Fields(text);
  if (fields.size() != 4) return std::nullopt;
  RunRecord record;
  const std::string_view process = fields[0];
  auto [end, error] =
      std::from_chars(process.data(), process.data() + process.size(), record.processId);
  if (process.empty() || error != std::errc() || end != process.data() + process.size()) {
    return std::nullopt;
  }
  if (fields[1] != kOwnChoice && fields[1] != kSystemChoice) return std::nullopt;
  record.earlier.ownChoice = fields[1] == kOwnChoice;
  auto earlier = UnescapedName(fields[2]);
  auto switchedTo = UnescapedName(fields[3]);
  if (!earlier || !switchedTo) return std::nullopt;
  record.earlier.name = std::move(*earlier);
  record.switchedTo = std::move(*switchedTo);
  return record;
}

void KeepRunRecord(Settings& settings, const RunRecord& record) {
  WriteSetting(settings, kRunRecordSetting, FormatRunRecord(record));
}

void ForgetRunRecord(Settings& settings) { RemoveSetting(settings, kRunRecordSetting); }

std::optional<RunRecord> ReadRunRecord(Settings& settings) {
  const std::string text = ReadSetting(settings, kRunRecordSetting);
  if (text.empty()) return std::nullopt;
  std::optional<RunRecord> record = ParseRunRecord(text);
  if (!record) ForgetRunRecord(settings);  // damaged or hand-edited: nothing to go by
  return record;
}

void KeepRecordAfterFailedRestore(PrinterService& printers, Settings& settings,
                                  const RunRecord& record) {
  bool gone = false;
  if (record.earlier.ownChoice) {
    try {
      const std::vector<std::string> names = printers.ListPrinters();
      gone = std::none_of(names.begin(), names.end(), [&](const std::string& name) {
        return printers.SamePrinter(name, record.earlier.name);
      });
    } catch (const StepError&) {
      // The print server cannot be asked either: try again later.
    }
  }
  if (gone) {
    ForgetRunRecord(settings);
  } else {
    KeepRunRecord(settings, record);
  }
}

std::optional<RunRecord> SettleLeftRecord(PrinterService& printers, Settings& settings) {
  const std::optional<RunRecord> record = ReadRunRecord(settings);
  if (!record) return std::nullopt;
  try {
    if (printers.SamePrinter(printers.ReadDefaultPrinterState().name, record->switchedTo)) {
      printers.RestoreDefaultPrinterState(record->earlier);
    }
  } catch (const StepError&) {
    KeepRecordAfterFailedRestore(printers, settings, *record);
    return ReadRunRecord(settings);
  }
  ForgetRunRecord(settings);
  return std::nullopt;
}

void RestoreAfterInterruptedRun(PrinterService& printers, Settings& settings,
                                ProgramInstances& instances) {
  if (ReadSetting(settings, kRunRecordSetting).empty()) return;
  const std::unique_ptr<RunLock> lock = instances.TryLockRuns();
  if (!lock) return;  // a run of another copy is in progress
  SettleLeftRecord(printers, settings);
}

}  // namespace quillmere
