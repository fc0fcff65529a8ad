/*
 * Tells a PDF by its marker in the first kPdfMarkerWindow bytes, and escapes message text byte by
 * byte, so a name "a\nb" becomes the one line "a\x0Ab".
 */
#include "document_text.h"

#include <cstdio>

namespace quillmere::reader {

bool LooksLikePdf(std::string_view head) {
  return head.substr(0, kPdfMarkerWindow).find("%PDF-") != std::string_view::npos;
}

std::string EscapeForMessage(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      escaped += c;
    } else {
      // Room for \xNN and the terminating zero.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      escaped += hex;
    }
  }
  return escaped;
}

}  // namespace quillmere::reader
