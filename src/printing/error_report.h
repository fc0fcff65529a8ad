// The error report of the two step-numbered printing procedures, and the guard that turns a
// failing step into that report so the procedure can carry on with its next step.
#pragma once

#include <functional>
#include <string>

#include "core/ports.h"

namespace quillmere {

// description CR LF location "at line " line CR CR "Please email screenshot ..." address.
std::string ErrorReportText(const std::string& location, int line, const std::string& description);

// Shows the report (warning icon, OK, title "Application Error") and returns once it is closed.
void ShowErrorReport(MessageBoxes& messages, const std::string& location, int line,
                     const std::string& description);

// Runs one numbered step; when it fails, shows the error report for that line. Returns whether
// the step succeeded.
bool RunStep(MessageBoxes& messages, const std::string& location, int line,
             const std::function<void()>& step);

}  // namespace quillmere
