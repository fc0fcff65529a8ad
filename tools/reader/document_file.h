// The document named on the command line, opened once and kept open, so that
// the bytes checked are exactly the bytes printed.

#ifndef QUILLMERE_TOOLS_READER_DOCUMENT_FILE_H_
#define QUILLMERE_TOOLS_READER_DOCUMENT_FILE_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "document_text.h"
#include "reader_status.h"

namespace quillmere::reader {

class DocumentFile {
 public:
  // Opens |path| (any bytes, no encoding assumed) for reading. Fails with
  // kUnreadableFile if it is missing, not a regular file or not readable, and
  // with kNotPdf if its first 1024 bytes hold no "%PDF-" marker.
  static std::variant<DocumentFile, Failure> Open(const std::string& path);

  DocumentFile(DocumentFile&& other) noexcept;
  DocumentFile& operator=(DocumentFile&& other) noexcept;
  DocumentFile(const DocumentFile&) = delete;
  DocumentFile& operator=(const DocumentFile&) = delete;
  ~DocumentFile();

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

 private:
  DocumentFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

  int fd_ = -1;
  std::string path_;
};

}  // namespace quillmere::reader

#endif  // QUILLMERE_TOOLS_READER_DOCUMENT_FILE_H_
