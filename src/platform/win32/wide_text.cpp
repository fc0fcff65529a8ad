/*
 * Converts between UTF-8 and UTF-16 by hand, one code point at a time, and formats Win32 error
 * messages. ToUtf8 joins valid surrogate pairs and encodes every other unit, lone surrogates
 * included, with AppendUtf8. ToWide decodes with DecodeUtf8, which accepts surrogate code points,
 * and writes with AppendUtf16.
 */
#include "platform/win32/wide_text.h"

#include <windows.h>

#include <memory>

namespace quillmere {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

void AppendUtf16(std::wstring& out, char32_t code) {
  if (code < 0x10000) {
    out.push_back(static_cast<wchar_t>(code));
  } else {
    // U+1F600 minus 0x10000 is 0xF600: the top ten bits 0x3D give 0xD83D, the low ten bits 0x200
    // give 0xDE00.
    code -= 0x10000;
    out.push_back(static_cast<wchar_t>(0xD800 + (code >> 10)));
    out.push_back(static_cast<wchar_t>(0xDC00 + (code & 0x3FF)));
  }
}

// Decodes the sequence at text[i] and advances i past it; an invalid sequence gives
// kReplacement and advances by one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  char32_t code = 0;
  char32_t smallest = 0;
  // Lead bytes 0xC0 and 0xC1 fall to the last branch, since they could only begin overlong
  // two-byte forms; 0x80 to 0xBF are continuation bytes, and 0xF5 and up would exceed U+10FFFF.
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
    smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
    smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    smallest = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  // A sequence cut off at the end advances by one byte, so each continuation byte after it also
  // becomes U+FFFD.
  if (i + length > text.size()) {
    ++i;
    return kReplacement;
  }
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    // For E2 82 AC, code starts at 2, becomes 0x82, then 0x20AC.
    code = (code << 6) | (next & 0x3F);
  }
  // E0 80 80 decodes to 0, under 0x800, and F4 90 80 80 decodes to 0x110000; both give U+FFFD.
  if (code < smallest || code > 0x10FFFF) {
    ++i;
    return kReplacement;
  }
  i += length;
  return code;
}

}  // namespace

std::string ToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t unit = static_cast<char16_t>(text[i]);
    if (IsHighSurrogate(unit) && i + 1 < text.size() &&
        IsLowSurrogate(static_cast<char16_t>(text[i + 1]))) {
      const char32_t low = static_cast<char16_t>(text[++i]);
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, unit);
  }
  return out;
}

std::wstring ToWide(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) AppendUtf16(out, DecodeUtf8(text, i));
  return out;
}

std::optional<std::wstring> ToWideName(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  return ToWide(text);
}

std::string SystemMessage(std::uint32_t error) {
  struct LocalFreer {
    void operator()(wchar_t* text) const noexcept { LocalFree(text); }
  };
  wchar_t* raw = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&raw), 0, nullptr);
  // FORMAT_MESSAGE_ALLOCATE_BUFFER stores a LocalAlloc'd pointer in raw; the owner frees it on
  // every return, and a failed call leaves raw null.
  std::unique_ptr<wchar_t, LocalFreer> text(raw);
  std::wstring_view message(text ? text.get() : L"", text ? length : 0);
  // Trailing line breaks, blanks and periods are trimmed so that exactly one period is added
  // below.
  while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' ||
                              message.back() == L' ' || message.back() == L'.')) {
    message.remove_suffix(1);
  }
  // When the system has no text, the number stands in, as "Error 1234.".
  if (message.empty()) return "Error " + std::to_string(error) + ".";
  return ToUtf8(message) + ".";
}

}  // namespace quillmere
