#include "scan/add_folder.h"

#include <exception>
#include <vector>

#include "core/root_joins.h"
#include "core/scoped_flag.h"
#include "scan/folder_walk.h"

namespace quillmere {
namespace {

// Shows the busy pointer for its lifetime; the default pointer comes back on every way out.
class BusyPointer {
 public:
  explicit BusyPointer(WindowPointer& pointer) : pointer_(pointer) { pointer_.SetBusyPointer(); }
  ~BusyPointer() { pointer_.SetDefaultPointer(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  WindowPointer& pointer_;
};

std::string UnreadableFoldersText(const std::vector<std::string>& folders) {
  std::string text = kUnreadableFoldersMessage;
  text += "\r";
  for (std::size_t i = 0; i < folders.size() && i < kUnreadableFoldersShown; ++i) {
    text += "\r" + folders[i];
  }
  if (folders.size() > kUnreadableFoldersShown) {
    text += "\r... and " + std::to_string(folders.size() - kUnreadableFoldersShown) + " more.";
  }
  return text;
}

}  // namespace

void FolderAdder::AddFolder() {
  if (scanning_) {
    ports_.messages.ShowMessage(kAddFolderBusyMessage, kStyleExclamation, kApplicationTitle);
    return;
  }
  ScopedFlag flag(scanning_);
  const std::string folder = ports_.picker.BrowseForFolderPath(kFolderPrompt);
  if (folder.empty()) return;
  try {
    Scan(folder);
  } catch (const WorkStopped&) {
    // The program is ending: nobody is left to tell.
  } catch (const std::exception& error) {
    // The busy pointer is already back; the rows added so far stay.
    ports_.messages.ShowMessage(
        kAddFolderStoppedMessage + std::string(error.what()) + "\r\r" + kAddFolderKeptMessage,
        kStyleExclamation, kApplicationTitle);
  }
}

void FolderAdder::Scan(const std::string& folder) {
  std::vector<std::string> unreadable;
  {
    BusyPointer busy(ports_.pointer);
    const char separator = ports_.fs.Separator();
    // The separator goes on unconditionally: a root comes out doubled here, and the joins below
    // reduce it again.
    std::vector<std::string> folders{folder + separator};
    CollectSubfolders(folders, true, ports_.fs, ports_.pump, ports_.stop);
    for (const std::string& entry : folders) {
      const std::string listed = entry.substr(0, entry.size() - 1);
      // The listing itself tells a folder that cannot be read (or vanished since the walk found
      // it) from one without PDF files, so no folder is read a third time.
      const auto names = ListReadableFolderFiles(listed, kAddFolderPattern, ports_.fs);
      if (!names) unreadable.push_back(ReduceRootJoins(listed, separator));
      for (const std::string& name : names.value_or(std::vector<std::string>{})) {
        if (name.rfind('~', 0) == 0) continue;
        ports_.rows.AppendFileRow(ReduceRootJoins(listed + separator + name, separator));
      }
      // The window stays responsive while the rows go in, as it does during the walk.
      PumpOrStop(ports_.pump, ports_.stop);
    }
  }
  if (!unreadable.empty()) {
    ports_.messages.ShowMessage(UnreadableFoldersText(unreadable), kStyleExclamation,
                                kApplicationTitle);
  }
}

}  // namespace quillmere
