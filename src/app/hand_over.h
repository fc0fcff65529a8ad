// How a later start of the program hands its files to the window already open in the user's
// session, and how that window takes them: one message that carries the paths, one answer, and the
// start's confirmation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

// The answers of the open window: it took the files (the later start ends), or it is closing and
// takes nothing (the later start opens a window of its own).
inline constexpr char kHandOverTaken = 'Y';
inline constexpr char kHandOverRefused = 'N';
// The later start's confirmation of the answer kHandOverTaken: it still waits and ends now. The
// window adds the files only then, so a start that gave up before the answer came (and opened a
// window of its own) never has its files listed twice.
inline constexpr char kHandOverConfirmed = 'C';
// How long a later start waits for the open window's answer before it opens its own window.
inline constexpr int kHandOverTimeoutMs = 2000;

// The message: the tag "QMH1", the number of paths, then each path as its length and its bytes,
// the numbers as four bytes, least significant first. Paths are bytes, passed on unchanged.
std::string EncodeHandOver(const std::vector<std::string>& paths);

// Reads a message as its bytes arrive, in pieces of any size.
class HandOverReader {
 public:
  enum class State { kIncomplete, kComplete, kInvalid };

  // Takes the next bytes; what follows a complete message is ignored.
  State Feed(std::string_view bytes);
  State Current() const { return state_; }
  // The paths of a complete message.
  const std::vector<std::string>& Paths() const { return paths_; }

 private:
  State Advance();

  std::string buffer_;
  std::size_t offset_ = 0;
  std::optional<std::uint32_t> count_;
  std::vector<std::string> paths_;
  State state_ = State::kIncomplete;
};

// The whole message in one piece (as a window message carries it); nullopt when it is not one.
std::optional<std::vector<std::string>> DecodeHandOver(std::string_view bytes);

// The program's arguments as the paths to open: empty ones left out, relative ones made full from
// `currentFolder`. Every argument is a path, also one that looks like an option ("-x", "--help").
// With the separator "\" the Windows path rules apply ("C:\x", "\\server\share", "\x" on the
// current drive, "C:x" in the current folder of that drive, "/" taken as "\", "." and ".."
// folded); with "/" a path is full when it begins with "/", and "." segments and doubled
// separators are dropped ("..", which may follow a link, is kept).
std::vector<std::string> ArgumentPaths(const std::vector<std::string>& arguments,
                                       const std::string& currentFolder, char separator);

// The lists of paths handed to the window (its own arguments, later starts' hand-overs), added
// one whole list after the other in the order they came, also when a list arrives while another
// is being added (its folder walk lets window events run). Lists that arrive before the window
// takes files wait until it does.
class OpenedFiles {
 public:
  // `add` appends one list's rows, as a drop of those paths does.
  explicit OpenedFiles(std::function<void(const std::vector<std::string>&)> add)
      : add_(std::move(add)) {}

  // Takes a list: added now, or after the lists before it.
  void Open(std::vector<std::string> paths);
  // From now on lists are added; the ones waiting are added now.
  void TakeFiles();

 private:
  void AddWaiting();

  std::function<void(const std::vector<std::string>&)> add_;
  std::deque<std::vector<std::string>> waiting_;
  bool taking_ = false;
  bool adding_ = false;
};

}  // namespace quillmere
