#include "document_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quillmere::reader {

std::variant<DocumentFile, Failure> DocumentFile::Open(const std::string& path) {
  const auto fail = [&path](const std::string& why) {
    return Failure{ExitCode::kUnreadableFile,
                   "cannot read \"" + EscapeForMessage(path) + "\": " + why};
  };

  if (path.empty()) {
    return fail("empty file name");
  }
  // Non-blocking so that a FIFO or device named by mistake cannot stall the
  // open; anything but a regular file is refused right after.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    return fail(std::strerror(errno));
  }
  DocumentFile file(fd, path);

  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    return fail(std::strerror(errno));
  }
  if (!S_ISREG(info.st_mode)) {
    return fail(S_ISDIR(info.st_mode) ? "is a folder" : "not a regular file");
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return fail(std::strerror(errno));
  }
  // Reading the head proves the file is readable (open can succeed on files
  // the kernel later refuses to read, e.g. on some network file systems) and
  // shows whether it is a PDF document at all: a printer's filter would
  // otherwise fail on it after the job was accepted, and nothing comes out.
  std::string head(kPdfMarkerWindow, '\0');
  ssize_t got = 0;
  do {
    got = ::pread(fd, head.data(), head.size(), 0);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    return fail(std::strerror(errno));
  }
  head.resize(static_cast<std::size_t>(got));
  if (!LooksLikePdf(head)) {
    return Failure{ExitCode::kNotPdf,
                   "not printed: \"" + EscapeForMessage(path) + "\" is not a PDF document"};
  }
  return file;
}

DocumentFile::DocumentFile(DocumentFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

DocumentFile& DocumentFile::operator=(DocumentFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) {
      ::close(fd_);
    }
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

DocumentFile::~DocumentFile() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

}  // namespace quillmere::reader
