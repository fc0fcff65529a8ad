/*
 * Builds and shows the report of a failed step. RunStep runs the step and catches any exception.
 * Once outside the handler, it shows the report with the exception's text, or "Unknown error",
 * then returns false so the caller can go on.
 */
#include "printing/error_report.h"

#include <exception>

#include "core/messages.h"

namespace quillmere {

std::string ErrorReportText(const std::string& location, int line, const std::string& description) {
  // Two CRs, not CR LF, separate the line number from the request and address.
  return description + "\r\n" + location + "at line " + std::to_string(line) + "\r\r" +
         kErrorReportRequest + kSupportAddress;
}

void ShowErrorReport(MessageBoxes& messages, const std::string& location, int line,
                     const std::string& description) {
  messages.ShowMessage(ErrorReportText(location, line, description), kStyleExclamation,
                       kErrorReportTitle);
}

bool RunStep(MessageBoxes& messages, const std::string& location, int line,
             const std::function<void()>& step) {
  std::string description;
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    description = error.what();
  } catch (...) {
    description = "Unknown error";
  }
  // Shown outside the handler: the box pumps events, and nothing may unwind through it.
  ShowErrorReport(messages, location, line, description);
  return false;
}

}  // namespace quillmere
