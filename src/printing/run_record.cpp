/*
 * Stores, reads and settles the record a print run keeps while it has the default printer
 * switched. FormatRunRecord and ParseRunRecord turn a RunRecord into one line of blank-separated
 * fields and back, escaping names so they hold no blank; Keep, Forget and ReadRunRecord keep that
 * line under kRunRecordSetting. RestoreAfterInterruptedRun takes the run lock, lets LeftRunCheck
 * decide through JudgeRecordedRun whether the record's run is over, and SettleLeftRecord puts the
 * earlier default back, keeping the record when the print server fails.
 */
#include "printing/run_record.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "core/messages.h"
#include "core/ports.h"

namespace quillmere {
namespace {

constexpr std::string_view kOwnChoice = "own";
constexpr std::string_view kSystemChoice = "system";

// The kept bytes include no blank, ':' or '%', so an escaped name never splits a field and a '%'
// always starts an escape.
bool KeptAsIs(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_' || c == '@';
}

// The leading ':' keeps even an empty name a non-empty field; e.g. "HP 1" becomes ":HP%201", the
// blank written as two hex digits, high half first.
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

// Refuses text without the leading ':', a '%' with fewer than two characters after it, bad hex
// digits, or any other byte outside the kept set; a valid %XX adds one byte and skips its two
// digits.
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

// Splits at each single blank; two blanks in a row give an empty field, which no field of a record
// accepts.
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

// Only a whole, non-empty decimal text counts; e.g. "12x" fails because `end` stops short.
bool ReadNumber(std::string_view text, std::int64_t& number) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string FormatRunRecord(const RunRecord& record) {
  std::string text = std::to_string(record.processId) + " " +
                     std::string(record.earlier.ownChoice ? kOwnChoice : kSystemChoice) + " " +
                     EscapedName(record.earlier.name) + " " + EscapedName(record.switchedTo);
  // An empty host writes the four-field form, which is why ParseRunRecord refuses an empty host in
  // the seven-field form: each record reads back as it was written.
  if (record.host.empty()) return text;
  return text + " " + EscapedName(record.host) + " " + std::to_string(record.processStart) + " " +
         std::to_string(record.began);
}

std::optional<RunRecord> ParseRunRecord(std::string_view text) {
  const std::vector<std::string_view> fields = Fields(text);
  if (fields.size() != 4 && fields.size() != 7) return std::nullopt;
  RunRecord record;
  if (!ReadNumber(fields[0], record.processId)) return std::nullopt;
  // Only the seven-field form carries host, process start and run begin; a four-field line leaves
  // them 0 and the host empty.
  if (fields.size() == 7) {
    auto host = UnescapedName(fields[4]);
    if (!host || host->empty() || !ReadNumber(fields[5], record.processStart) ||
        !ReadNumber(fields[6], record.began)) {
      return std::nullopt;
    }
    record.host = std::move(*host);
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
  // An empty value means no record, not a damaged one.
  if (text.empty()) return std::nullopt;
  std::optional<RunRecord> record = ParseRunRecord(text);
  if (!record) ForgetRunRecord(settings);  // damaged or hand-edited: nothing to go by
  return record;
}

void KeepRecordAfterFailedRestore(PrinterService& printers, Settings& settings,
                                  const RunRecord& record) {
  bool gone = false;
  // Only a named earlier printer can be found gone; for the system's default, or when the printers
  // cannot be listed, `gone` stays false and the record is kept.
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
    // Restores only while the default is still the printer the run switched to; otherwise the
    // later choice stays and the record is just forgotten below.
    if (printers.SamePrinter(printers.ReadDefaultPrinterState().name, record->switchedTo)) {
      printers.RestoreDefaultPrinterState(record->earlier);
    }
  } catch (const StepError&) {
    KeepRecordAfterFailedRestore(printers, settings, *record);
    // Returns what is stored afterwards: the kept record, or nullopt when its earlier printer is
    // gone.
    return ReadRunRecord(settings);
  }
  ForgetRunRecord(settings);
  return std::nullopt;
}

RunRecord NewRunRecord(ProgramInstances& instances, const DefaultPrinterState& earlier,
                       const std::string& switchedTo) {
  const ProcessIdentity self = instances.OwnIdentity();
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return {self.processId, earlier,
          switchedTo,     self.host,
          self.startTime, std::chrono::duration_cast<std::chrono::seconds>(now).count()};
}

RecordedRun JudgeRecordedRun(const RunRecord& record, ProgramInstances& instances) {
  // A record without a host is left to the lock alone, which the caller already holds.
  if (record.host.empty()) return RecordedRun::kOver;
  const ProcessIdentity self = instances.OwnIdentity();
  if (record.host != self.host) return RecordedRun::kElsewhere;
  // Both number and start time must match; a process with this number but another start time is
  // judged by ProcessRuns instead.
  if (record.processId == self.processId && record.processStart == self.startTime) {
    return RecordedRun::kOver;  // this process's own run, which has ended
  }
  return instances.ProcessRuns(record.processId, record.processStart) ? RecordedRun::kMayRun
                                                                      : RecordedRun::kOver;
}

bool LeftRunCheck::MaySettle(const RunRecord& record) {
  switch (JudgeRecordedRun(record, instances_)) {
    case RecordedRun::kOver:
      return true;
    case RecordedRun::kMayRun:
      return false;
    case RecordedRun::kElsewhere:
      break;
  }
  // A record the user declined is not asked about again; a different record asks anew, and any
  // answer but Yes stores it as declined.
  if (declined_ == record) return false;
  const std::time_t began = static_cast<std::time_t>(record.began);
  char when[64] = "an unknown time";
  // When localtime cannot convert `began`, the text "an unknown time" stays.
  if (const std::tm* local = std::localtime(&began)) {
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", local);
  }
  const std::string earlier =
      record.earlier.ownChoice ? "\"" + record.earlier.name + "\"" : "the system's default";
  const int answer = messages_.ShowMessage(
      std::string(kOtherHostRunQuestion1) + record.host + kOtherHostRunQuestion2 + when +
          kOtherHostRunQuestion3 + earlier + kOtherHostRunQuestion4,
      kStyleYesNo + kStyleExclamation, kApplicationTitle);
  if (answer == kAnswerYes) return true;
  declined_ = record;
  return false;
}

void RestoreAfterInterruptedRun(PrinterService& printers, Settings& settings,
                                ProgramInstances& instances, LeftRunCheck* check) {
  // With no stored record, no lock is taken at all.
  if (ReadSetting(settings, kRunRecordSetting).empty()) return;
  std::unique_ptr<RunLock> lock;
  try {
    lock = instances.TryLockRuns();
  } catch (const StepError&) {
    return;  // without the lock, nothing tells whether a run is in progress
  }
  // The lock lives until this function returns, so the settle below runs under it.
  if (!lock) return;  // a run of another copy is in progress
  if (check != nullptr) {
    const std::optional<RunRecord> record = ReadRunRecord(settings);
    // Without a check the record is settled with no question; an unreadable record was already
    // removed by ReadRunRecord.
    if (record && !check->MaySettle(*record)) return;
  }
  SettleLeftRecord(printers, settings);
}

}  // namespace quillmere
