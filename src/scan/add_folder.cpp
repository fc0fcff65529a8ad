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
    // reduce it again. Each folder's PDF names come with the walk's one read of it, which also
    // tells a folder that cannot be read from one without PDF files.
    WalkFolderFiles(
        folder + separator, kAddFolderPattern, ports_.fs, ports_.pump, ports_.stop,
        [&](const std::string& entry, const std::optional<std::vector<std::string>>& names) {
          const std::string listed = entry.substr(0, entry.size() - 1);
          if (!names) {
            unreadable.push_back(ReduceRootJoins(listed, separator));
            return true;
          }
          for (const std::string& name : *names) {
            if (name.rfind('~', 0) == 0) continue;
            ports_.rows.AppendFileRow(ReduceRootJoins(listed + separator + name, separator));
          }
          return true;
        });
  }
  if (!unreadable.empty()) {
    ports_.messages.ShowMessage(UnreadableFoldersText(unreadable), kStyleExclamation,
                                kApplicationTitle);
  }
}

}  // namespace quillmere
