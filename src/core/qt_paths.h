// Paths between Qt's text and the program's own (std::string) form.
#pragma once

#include <QString>
#include <string>

namespace quillmere {

// A path from a Qt dialog or a file URL as the program's text: native separators, UTF-8.
std::string ProgramPath(const QString& path);

}  // namespace quillmere
