#include "platform/win32/win32_printers.h"

#include <windows.h>
// windows.h first: the spooler header builds on it.
#include <winspool.h>
// The spooler header's name for SetDefaultPrinterW would rename the service's own method.
#undef SetDefaultPrinter

#include "core/ports.h"
#include "platform/win32/wide_text.h"

namespace quillmere {
namespace {

constexpr DWORD kPrinterKinds = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
// A printer added between the size query and the listing needs another round; a few are plenty.
constexpr int kListAttempts = 4;

[[noreturn]] void ThrowError(DWORD error) {
  throw StepError(static_cast<std::int32_t>(error), SystemMessage(error));
}

[[noreturn]] void ThrowLastError() { ThrowError(GetLastError()); }

}  // namespace

std::vector<std::string> Win32Printers::ListPrinters() {
  // Level 4: names only, read from the registry without asking each printer.
  std::vector<BYTE> buffer;
  DWORD needed = 0;
  DWORD count = 0;
  for (int attempt = 0;; ++attempt) {
    if (EnumPrintersW(kPrinterKinds, nullptr, 4, buffer.empty() ? nullptr : buffer.data(),
                      static_cast<DWORD>(buffer.size()), &needed, &count)) {
      break;
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || attempt + 1 == kListAttempts) {
      ThrowLastError();
    }
    buffer.resize(needed);
  }
  std::vector<std::string> names;
  const auto* printers = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
  for (DWORD i = 0; i < count; ++i) names.push_back(ToUtf8(printers[i].pPrinterName));
  return names;
}

DefaultPrinterState Win32Printers::ReadDefaultPrinterState() {
  std::wstring name;
  DWORD size = 0;
  for (int attempt = 0;; ++attempt) {
    if (GetDefaultPrinterW(name.empty() ? nullptr : name.data(), &size)) break;
    const DWORD error = GetLastError();
    // The spooler's answer when no printer is the default.
    if (error == ERROR_FILE_NOT_FOUND) return {};
    if (error != ERROR_INSUFFICIENT_BUFFER || attempt + 1 == kListAttempts) ThrowError(error);
    name.assign(size, L'\0');
  }
  if (const auto end = name.find(L'\0'); end != std::wstring::npos) name.resize(end);
  return {ToUtf8(name), true};
}

void Win32Printers::SetDefaultPrinter(const std::string& name) {
  const std::optional<std::wstring> wide = ToWideName(name);
  if (!wide || wide->empty()) ThrowError(ERROR_INVALID_PRINTER_NAME);
  if (!SetDefaultPrinterW(wide->c_str())) ThrowLastError();
}

void Win32Printers::RestoreDefaultPrinterState(const DefaultPrinterState& state) {
  if (!state.name.empty()) SetDefaultPrinter(state.name);
}

bool Win32Printers::SamePrinter(const std::string& a, const std::string& b) const {
  const std::optional<std::wstring> wideA = ToWideName(a);
  const std::optional<std::wstring> wideB = ToWideName(b);
  if (!wideA || !wideB) return a == b;
  return CompareStringOrdinal(wideA->c_str(), -1, wideB->c_str(), -1, TRUE) == CSTR_EQUAL;
}

}  // namespace quillmere
