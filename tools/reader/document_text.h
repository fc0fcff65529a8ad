// What both reader stand-ins check in a document and how they name it in a message.

#ifndef QUILLMERE_TOOLS_READER_DOCUMENT_TEXT_H_
#define QUILLMERE_TOOLS_READER_DOCUMENT_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmere::reader {

// A PDF document has its "%PDF-" marker within its first 1024 bytes.
inline constexpr std::size_t kPdfMarkerWindow = 1024;

// Whether the first bytes of a file hold the PDF marker.
bool LooksLikePdf(std::string_view head);

// |text| made safe for a one-line message: printable ASCII other than the
// backslash stays, every other byte (control bytes such as newline, non-ASCII,
// the backslash itself) becomes \xNN, so the original bytes can be recovered.
std::string EscapeForMessage(std::string_view text);

}  // namespace quillmere::reader

#endif  // QUILLMERE_TOOLS_READER_DOCUMENT_TEXT_H_
