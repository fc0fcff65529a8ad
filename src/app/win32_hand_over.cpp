#include "app/win32_hand_over.h"

#include <sddl.h>
#include <shellapi.h>

#include <string>
#include <utility>

#include "app/hand_over.h"
#include "app/win32_main_window.h"
#include "platform/win32/wide_text.h"

namespace quillmere {
namespace {

// WM_COPYDATA's tag of a hand-over.
constexpr ULONG_PTR kHandOverTag = 0x514D4831;
constexpr wchar_t kHandOverProperty[] = L"Quillmere.HandOver";
// How often a later start looks again for a window that is still being made.
constexpr DWORD kLookAgainMs = 50;

// The user a process runs as, as the text of the user's SID; "" when it cannot be told.
std::wstring ProcessUser(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return L"";
  const UniqueHandle owned(token);
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<BYTE> buffer(size);
  if (size == 0 || !GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) return L"";
  wchar_t* text = nullptr;
  if (!ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
    return L"";
  }
  std::wstring user(text);
  LocalFree(text);
  return user;
}

const std::wstring& OwnUser() {
  static const std::wstring user = ProcessUser(GetCurrentProcess());
  return user;
}

// True when the window belongs to a process of this same user.
bool SameUsersWindow(HWND window) {
  DWORD processId = 0;
  if (window == nullptr || GetWindowThreadProcessId(window, &processId) == 0) return false;
  const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return false;
  const std::wstring user = ProcessUser(process.get());
  return !user.empty() && user == OwnUser();
}

// The program windows of this user's that take hand-overs.
std::vector<HWND> HandOverWindows() {
  std::vector<HWND> found;
  EnumWindows(
      [](HWND window, LPARAM list) -> BOOL {
        wchar_t className[64] = {};
        GetClassNameW(window, className, 64);
        if (std::wstring_view(className) == Win32MainWindow::kClassName &&
            GetPropW(window, kHandOverProperty) != nullptr && SameUsersWindow(window)) {
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// Where a hand-over is decided: one number in memory that the start and the window both see, named
// for the user and the start's sender window. It begins open; the window that takes the files
// turns it to taken, the start that stops waiting to given up, each only while it is open: exactly
// one of them has the files.
constexpr LONG kClaimOpen = 0;
constexpr LONG kClaimTaken = 1;
constexpr LONG kClaimGivenUp = 2;

std::wstring ClaimName(WPARAM sender) {
  return L"Local\\Quillmere-HandOver-" + OwnUser() + L"-" + std::to_wstring(sender);
}

}  // namespace

HandOverClaim::HandOverClaim(UniqueHandle mapping)
    : mapping_(std::move(mapping)),
      view_(mapping_
                ? MapViewOfFile(mapping_.get(), FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, sizeof(LONG))
                : nullptr) {}

LONG HandOverClaim::Settle(LONG outcome) {
  const LONG before =
      InterlockedCompareExchange(static_cast<volatile LONG*>(view_.get()), outcome, kClaimOpen);
  return before == kClaimOpen ? outcome : before;
}

bool HandOver::Take() { return claim.Settle(kClaimTaken) == kClaimTaken; }

Win32SessionMutex::Win32SessionMutex() {
  // Local\: this session only; the user's SID in the name: this user only.
  const std::wstring name = L"Local\\Quillmere-Window-" + OwnUser();
  mutex_.reset(CreateMutexW(nullptr, FALSE, name.c_str()));
  existed_ = mutex_ == nullptr || GetLastError() == ERROR_ALREADY_EXISTS;
}

std::vector<std::string> ProgramArguments() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> result;
  if (arguments == nullptr) return result;
  for (int index = 1; index < count; ++index) result.push_back(ToUtf8(arguments[index]));
  LocalFree(arguments);
  return result;
}

bool HandToOpenWindow(const std::vector<std::string>& paths, int timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
  std::string message = EncodeHandOver(paths);
  COPYDATASTRUCT data{kHandOverTag, static_cast<DWORD>(message.size()), message.data()};
  // The window the message names as its sender, so the open window can tell whose it is.
  HWND sender = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  if (sender == nullptr) return false;
  // A fresh claim, zero (open) as made; one of that name made by someone else is not used.
  UniqueHandle mapping(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                          sizeof(LONG),
                                          ClaimName(reinterpret_cast<WPARAM>(sender)).c_str()));
  const bool fresh = mapping && GetLastError() != ERROR_ALREADY_EXISTS;
  HandOverClaim claim(fresh ? std::move(mapping) : UniqueHandle());
  if (!claim.Valid()) {
    DestroyWindow(sender);
    return false;
  }
  bool answered = false;
  // The open window may still be on its way (its start made the mutex first): look again until
  // one answers or the time is up. One that answers "no" is closing.
  while (!answered && GetTickCount64() < deadline) {
    for (HWND window : HandOverWindows()) {
      const ULONGLONG now = GetTickCount64();
      if (now >= deadline) break;
      DWORD processId = 0;
      GetWindowThreadProcessId(window, &processId);
      AllowSetForegroundWindow(processId);
      DWORD_PTR answer = FALSE;
      if (SendMessageTimeoutW(window, WM_COPYDATA, reinterpret_cast<WPARAM>(sender),
                              reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG | SMTO_ERRORONEXIT,
                              static_cast<UINT>(deadline - now), &answer) != 0) {
        answered = true;
        if (answer == TRUE) break;
      }
    }
    if (!answered) Sleep(kLookAgainMs);
  }
  // The answers aside, the claim decides: a window that took the files while its answer was on
  // its way has them; one that comes to them after this finds them given up.
  const bool taken = claim.Settle(kClaimGivenUp) == kClaimTaken;
  DestroyWindow(sender);
  return taken;
}

void MarkAsHandOverWindow(HWND window) {
  SetPropW(window, kHandOverProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(1)));
}

std::optional<HandOver> ReadHandOver(WPARAM sender, const COPYDATASTRUCT& data) {
  if (data.dwData != kHandOverTag || !SameUsersWindow(reinterpret_cast<HWND>(sender))) {
    return std::nullopt;
  }
  std::optional<std::vector<std::string>> paths = DecodeHandOver(std::string_view(
      static_cast<const char*>(data.lpData), static_cast<std::size_t>(data.cbData)));
  // A start that has given up has settled its claim, or closed it and taken it with it.
  HandOverClaim claim(UniqueHandle(
      OpenFileMappingW(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, ClaimName(sender).c_str())));
  if (!paths || !claim.Valid()) return std::nullopt;
  return HandOver{std::move(*paths), std::move(claim)};
}

}  // namespace quillmere
