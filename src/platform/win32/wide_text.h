// Text at the border between the program, whose strings are UTF-8, and the Windows API, whose
// strings are UTF-16.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere {

// UTF-16 to UTF-8, losing nothing: a surrogate without its partner (NTFS allows such names) is
// kept as its own three-byte sequence (WTF-8), so ToWide gives back exactly the same name.
std::string ToUtf8(std::wstring_view text);

// UTF-8 (and the three-byte surrogates ToUtf8 makes) to UTF-16. A byte that begins no valid
// sequence becomes U+FFFD.
std::wstring ToWide(std::string_view text);

// ToWide for a name handed to a Win32 call, which ends its strings at the first NUL: nullopt when
// `text` holds a NUL, so that a name is never cut short into another one.
std::optional<std::wstring> ToWideName(std::string_view text);

// The system's own description of a Win32 error number, without the trailing line break.
std::string SystemMessage(std::uint32_t error);

}  // namespace quillmere
