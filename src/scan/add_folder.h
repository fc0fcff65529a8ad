// AddFolder: every PDF file of a chosen folder and of all folders below it, appended to the end
// of the file list.
#pragma once

#include <cstddef>
#include <string>

#include "core/platform.h"
#include "core/ports.h"

namespace quillmere {

inline constexpr const char* kFolderPrompt = "Please select folder:";
inline constexpr const char* kAddFolderPattern = "*.pdf";

inline constexpr const char* kAddFolderBusyMessage =
    "A folder is still being added. Please wait until it has finished.";
inline constexpr const char* kUnreadableFoldersMessage =
    "These folders could not be read, so their PDF files were not added:";
inline constexpr const char* kAddFolderStoppedMessage = "Adding the folder's files stopped: ";
inline constexpr const char* kAddFolderKeptMessage =
    "The files added before that stay in the list.";
// At most this many unreadable folders are named in one message.
inline constexpr std::size_t kUnreadableFoldersShown = 10;

// The shell's folder-browse dialog, modal to the main window.
class FolderPicker {
 public:
  virtual ~FolderPicker() = default;
  // Asks for one real file-system folder with `prompt` as the dialog's title. Returns its full
  // path without a trailing separator (except for a root such as "/" or "D:\"), or "" when the
  // user cancelled. Opens without an initial folder given and remembers nothing of its own.
  virtual std::string BrowseForFolderPath(const std::string& prompt) = 0;
};

struct AddFolderPorts {
  FolderPicker& picker;
  WindowPointer& pointer;
  FileRows& rows;
  FileSystem& fs;
  EventPump& pump;
  MessageBoxes& messages;
  const StopSignal* stop = nullptr;  // the program closing ends a scan at its next pump
};

// The Add Folder command of the main window. One object lives as long as the window, so that a
// second Add Folder started while a scan is running (events are pumped during it) is refused
// with a message instead of interleaving its rows and its pointer changes with the first.
class FolderAdder {
 public:
  explicit FolderAdder(AddFolderPorts ports) : ports_(ports) {}

  // Picker; cancel changes nothing. Otherwise, under the busy pointer: the folder walk from the
  // chosen folder, then each folder's "*.pdf" files in walk order and directory-search order,
  // names beginning with "~" skipped, each row joined as folder + separator + name with root
  // joins reduced. Events are pumped during the walk and once after each folder's rows, the last
  // folder's included, so rows handed on in batches at each pump (BatchedRows) are all in before
  // the pointer comes back. No message when all went well, also when nothing was found. Folders
  // that could not be read are named in one message at the end; any other failure stops the scan,
  // keeps the rows added so far, restores the default pointer and says what went wrong. When the
  // program closes meanwhile, the scan ends at its next pump, quietly.
  void AddFolder();

  bool Scanning() const { return scanning_; }

 private:
  void Scan(const std::string& folder);

  AddFolderPorts ports_;
  bool scanning_ = false;
};

}  // namespace quillmere
