// Joining a name onto a root folder doubles the separator; the commands that compose rows from a
// folder and a name reduce it again.
#pragma once

#include <string>

namespace quillmere {

// Replaces every occurrence of the doubled separator that joining a name onto a root folder
// gives: ":\\" becomes ":\" where the separator is "\" (drive roots such as D:\), and "//"
// becomes "/" where it is "/" (the root folder). Plain text replacement, left to right.
std::string ReduceRootJoins(std::string path, char separator);

}  // namespace quillmere
