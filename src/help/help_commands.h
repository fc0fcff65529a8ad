// The Help menu's commands: the help message, the sample files, the demonstration video and the
// maker's two web pages.
#pragma once

#include <string>

#include "core/platform.h"
#include "core/ports.h"
#include "core/shell_open.h"

namespace quillmere {

struct HelpPorts {
  FileSystem& fs;
  MessageBoxes& boxes;
  ShellOpener& shell;
};

// The commands work on the files beside the executable: `programFolder` is that folder, without
// a trailing separator. None of them reports a failure of its own.
class HelpCommands {
 public:
  HelpCommands(HelpPorts ports, std::string programFolder);

  // "Help": the help message, OK only, no icon, the program's title.
  void Help();
  // "Load Sample/Example Files": appends one row per file of the Samples folder (every file,
  // hidden ones too, in directory-search order), then offers to open that folder.
  void LoadSampleFiles(FileRows& rows);
  // "Watch Old Demo Video": opens the first ordinary file of the Video folder, or the folder
  // itself when it holds none; nothing when there is no such folder.
  void WatchDemoVideo();
  // "FAQ": the maker's questions page, faq.html in the program folder.
  void OpenQuestionsPage();
  // "Visit Orvendal Main Page" (and one start in a hundred): the maker's home page, index.html in
  // the program folder.
  void OpenHomePage();

 private:
  std::string Folder(const std::string& name) const;

  HelpPorts ports_;
  std::string programFolder_;
};

}  // namespace quillmere
