// Paths between Qt's text and the program's own (std::string) form.
#pragma once

#include <QString>
#include <string>

class QUrl;

namespace quillmere {

// A path from Qt's text as the program's text: native separators, the file system's encoding of
// names (QFile::encodeName: UTF-8 here).
std::string ProgramPath(const QString& path);

// A local file URL (a dialog's answer, a drop) as the program's path. A name whose bytes are not
// valid UTF-8, which Qt's text cannot hold, keeps its own bytes as the URL carries them, so the
// path still names that file.
std::string ProgramPath(const QUrl& url);

}  // namespace quillmere
