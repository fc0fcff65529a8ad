/*
 * Builds and reads the hand-over message and turns program arguments into full paths.
 * HandOverReader parses the layout EncodeHandOver writes, keeping its buffer, offset, count and
 * paths between Feed calls; DecodeHandOver feeds it one whole message. ArgumentPaths applies the
 * Windows or the POSIX rules through Segments and Joined. OpenedFiles queues lists and passes them
 * to its add callback in arrival order, once TakeFiles has been called.
 */
#include "app/hand_over.h"

#include <algorithm>

namespace quillmere {
namespace {

constexpr std::string_view kTag = "QMH1";
// Far beyond any command line a system passes on; a message that claims more is no hand-over.
constexpr std::uint32_t kMostBytes = 64u << 20;

// Least significant byte first: 0x01020304 goes out as 04 03 02 01.
void PutNumber(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    out.push_back(static_cast<char>((value >> shift) & 0xFF));
  }
}

std::uint32_t Number(std::string_view bytes) {
  std::uint32_t value = 0;
  // Starts from the last of the four bytes so each shift moves the earlier ones up, undoing
  // PutNumber; callers pass exactly four bytes.
  for (int index = 3; index >= 0; --index) {
    value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(index)]);
  }
  return value;
}

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool HasDrive(const std::string& path) {
  return path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':';
}

// Splits at `separator`, leaving out empty and "." segments; ".." takes the segment before it
// away when `foldParents`, never the root.
std::vector<std::string> Segments(const std::string& path, char separator, bool foldParents) {
  std::vector<std::string> segments;
  std::size_t start = 0;
  // Runs up to start == size so a segment after the last separator is seen: "a//b/" yields "a",
  // "", "b", "" and keeps only "a" and "b".
  while (start <= path.size()) {
    std::size_t end = path.find(separator, start);
    if (end == std::string::npos) end = path.size();
    const std::string segment = path.substr(start, end - start);
    if (segment == ".." && foldParents) {
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    start = end + 1;
  }
  return segments;
}

// Separators go only between segments, so the root brings its own: "/" with {"a","b"} gives
// "/a/b", and no segments give the root alone.
std::string Joined(std::string root, const std::vector<std::string>& segments, char separator) {
  for (std::size_t index = 0; index < segments.size(); ++index) {
    if (index > 0) root.push_back(separator);
    root += segments[index];
  }
  return root;
}

std::string PosixFullPath(const std::string& argument, const std::string& currentFolder) {
  // ArgumentPaths never passes an empty argument, so argument[0] exists; a relative path with no
  // current folder comes back as given.
  if (argument[0] != '/' && currentFolder.empty()) return argument;
  const std::string full = argument[0] == '/' ? argument : currentFolder + "/" + argument;
  return Joined("/", Segments(full, '/', false), '/');
}

// The drive ("C:") or share ("\\server\share") a full Windows path lies on.
std::string WindowsRootName(const std::string& path) {
  if (HasDrive(path)) return path.substr(0, 2);
  if (path.rfind("\\\\", 0) == 0) {
    const std::size_t server = path.find('\\', 2);
    // For "\\srv\sh\a", server is the "\" after "srv" and share the one after "sh", so the root is
    // "\\srv\sh"; with no further "\" the whole path is the root.
    const std::size_t share = server == std::string::npos ? server : path.find('\\', server + 1);
    return path.substr(0, share);
  }
  return "";
}

std::string WindowsFullPath(std::string argument, std::string currentFolder) {
  std::replace(argument.begin(), argument.end(), '/', '\\');
  std::replace(currentFolder.begin(), currentFolder.end(), '/', '\\');
  std::string full;
  if (argument.rfind("\\\\", 0) == 0) {
    full = argument;  // a share, or a path the system is to take as it is
    // Paths starting "\\?\" or "\\.\" return here without their segments being folded.
    if (full.rfind("\\\\?\\", 0) == 0 || full.rfind("\\\\.\\", 0) == 0) return full;
  } else if (HasDrive(argument)) {
    if (argument.size() > 2 && argument[2] == '\\') {
      full = argument;
    } else if (HasDrive(currentFolder) && (currentFolder[0] | 0x20) == (argument[0] | 0x20)) {
      full = currentFolder + "\\" + argument.substr(2);  // "C:x": the current folder of C:
    } else {
      full = argument.substr(0, 2) + "\\" + argument.substr(2);
    }
  } else if (currentFolder.empty()) {
    return argument;
  } else if (argument[0] == '\\') {
    full = WindowsRootName(currentFolder) + argument;  // "\x": on the current drive
  } else {
    full = currentFolder + "\\" + argument;
  }
  const std::string root = WindowsRootName(full);
  // "C:\a\..\b" splits into root "C:" and "\a\..\b", whose segments fold to "b", giving "C:\b".
  return Joined(root + "\\", Segments(full.substr(root.size()), '\\', true), '\\');
}

}  // namespace

std::string EncodeHandOver(const std::vector<std::string>& paths) {
  std::string message(kTag);
  PutNumber(message, static_cast<std::uint32_t>(paths.size()));
  for (const std::string& path : paths) {
    PutNumber(message, static_cast<std::uint32_t>(path.size()));
    message += path;
  }
  return message;
}

HandOverReader::State HandOverReader::Feed(std::string_view bytes) {
  // Once complete or invalid, later bytes are dropped and the same state comes back.
  if (state_ != State::kIncomplete) return state_;
  buffer_.append(bytes);
  state_ = Advance();
  return state_;
}

// Re-checks the tag over the whole buffer on each call, but reads the count once and resumes the
// path loop at offset_, so paths_ grows across calls.
HandOverReader::State HandOverReader::Advance() {
  if (buffer_.size() > kMostBytes) return State::kInvalid;
  const std::string_view data(buffer_);
  // Only the bytes that have arrived are compared: "QM" is still incomplete, "QX" is invalid at
  // once.
  if (data.substr(0, std::min(data.size(), kTag.size())) !=
      kTag.substr(0, std::min(data.size(), kTag.size()))) {
    return State::kInvalid;
  }
  if (!count_) {
    if (data.size() < kTag.size() + 4) return State::kIncomplete;
    count_ = Number(data.substr(kTag.size(), 4));
    offset_ = kTag.size() + 4;
    // Each path takes four bytes at least.
    if (*count_ > kMostBytes / 4) return State::kInvalid;
  }
  while (paths_.size() < *count_) {
    if (data.size() < offset_ + 4) return State::kIncomplete;
    const std::uint32_t length = Number(data.substr(offset_, 4));
    if (length > kMostBytes) return State::kInvalid;
    // The bytes left after the length field are compared with length; the check above keeps that
    // subtraction from going below zero.
    if (data.size() - offset_ - 4 < length) return State::kIncomplete;
    paths_.emplace_back(data.substr(offset_ + 4, length));
    offset_ += 4 + length;
  }
  return State::kComplete;
}

std::optional<std::vector<std::string>> DecodeHandOver(std::string_view bytes) {
  HandOverReader reader;
  if (reader.Feed(bytes) != HandOverReader::State::kComplete) return std::nullopt;
  return reader.Paths();
}

std::vector<std::string> ArgumentPaths(const std::vector<std::string>& arguments,
                                       const std::string& currentFolder, char separator) {
  std::vector<std::string> paths;
  for (const std::string& argument : arguments) {
    // An empty argument names nothing; made full it would name the current folder.
    if (argument.empty()) continue;
    paths.push_back(separator == '\\' ? WindowsFullPath(argument, currentFolder)
                                      : PosixFullPath(argument, currentFolder));
  }
  return paths;
}

void OpenedFiles::Open(std::vector<std::string> paths) {
  waiting_.push_back(std::move(paths));
  AddWaiting();
}

void OpenedFiles::TakeFiles() {
  taking_ = true;
  AddWaiting();
}

void OpenedFiles::AddWaiting() {
  // A list that arrives while one is being added waits for it: the loop below takes it next.
  if (!taking_ || adding_) return;
  adding_ = true;
  try {
    while (!waiting_.empty()) {
      // The list is moved out and popped before add_ runs, so the loop never hands the same list
      // to add_ twice.
      const std::vector<std::string> paths = std::move(waiting_.front());
      waiting_.pop_front();
      add_(paths);
    }
  } catch (...) {
    // After a throw the lists still queued stay in waiting_; clearing the flag lets the next Open
    // or TakeFiles add them.
    adding_ = false;
    throw;
  }
  adding_ = false;
}

}  // namespace quillmere
