// Stand-in for the desktop PDF reader on Windows, for the tests. Invoked as
//
//   AcroRd32.exe /p /h FILE
//
// it writes FILE's bytes unchanged, as one job of the "RAW" data type, to the
// user's default printer through the spooler, and exits 0 once the spooler has
// taken the whole document. On failure it writes one line
// "AcroRd32.exe: <reason>" to stderr and exits with the status of the failure
// class, the program's own table (core/reader_status.h), as the Linux
// stand-in does.
//
// A file "AcroRd32.mode" beside it makes it behave as other readers do after
// printing:
//   stay       it prints, then stays running (a hidden window) until its
//              windows are closed; started without a file it only waits so;
//   hand-over  one copy at a time: a copy started while another runs hands
//              its file to that one (a message to its window) and ends at
//              once, before anything is printed; the running copy prints the
//              files handed to it in the order they came, and stays running.
#include <windows.h>
// windows.h first: the spooler and shell headers build on it.
#include <shellapi.h>
#include <winspool.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/reader_status.h"
#include "document_text.h"
#include "platform/win32/wide_text.h"

namespace quillmere::reader {
namespace {

constexpr DWORD kChunkBytes = 64 * 1024;

struct Failure {
  ReaderStatus status;
  std::string reason;
};

int Report(const Failure& failure) {
  const std::string line = "AcroRd32.exe: " + failure.reason + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  return static_cast<int>(failure.status);
}

struct HandleCloser {
  void operator()(HANDLE handle) const noexcept { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

struct PrinterCloser {
  void operator()(HANDLE printer) const noexcept { ClosePrinter(printer); }
};
using UniquePrinter = std::unique_ptr<void, PrinterCloser>;

// The whole file, read once, so the bytes checked are the bytes printed.
bool ReadDocument(const std::wstring& path, std::string& bytes, Failure& failure) {
  const auto fail = [&](const std::string& why) {
    failure = {ReaderStatus::kUnreadableFile,
               "cannot read \"" + EscapeForMessage(ToUtf8(path)) + "\": " + why};
    return false;
  };
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return fail(SystemMessage(GetLastError()));
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return fail("is a folder");
  HANDLE opened = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return fail(SystemMessage(GetLastError()));
  const UniqueHandle file(opened);
  char buffer[kChunkBytes];
  DWORD got = 0;
  while (true) {
    if (!ReadFile(file.get(), buffer, sizeof(buffer), &got, nullptr)) {
      return fail(SystemMessage(GetLastError()));
    }
    if (got == 0) break;
    bytes.append(buffer, got);
  }
  if (!LooksLikePdf(bytes)) {
    failure = {ReaderStatus::kNotPdf,
               "not printed: \"" + EscapeForMessage(ToUtf8(path)) + "\" is not a PDF document"};
    return false;
  }
  return true;
}

bool DefaultPrinter(std::wstring& name, Failure& failure) {
  DWORD size = 0;
  GetDefaultPrinterW(nullptr, &size);
  if (size == 0) {
    failure = {ReaderStatus::kNoDefaultPrinter, "there is no default printer"};
    return false;
  }
  name.assign(size, L'\0');
  if (!GetDefaultPrinterW(name.data(), &size)) {
    failure = {ReaderStatus::kNoDefaultPrinter,
               "the default printer cannot be read: " + SystemMessage(GetLastError())};
    return false;
  }
  name.resize(name.find(L'\0'));
  return true;
}

bool PrintRaw(const std::wstring& printerName, const std::wstring& title, const std::string& bytes,
              Failure& failure) {
  HANDLE opened = nullptr;
  if (!OpenPrinterW(const_cast<wchar_t*>(printerName.c_str()), &opened, nullptr)) {
    failure = {ReaderStatus::kServerUnreachable,
               "the printer \"" + EscapeForMessage(ToUtf8(printerName)) +
                   "\" cannot be reached: " + SystemMessage(GetLastError())};
    return false;
  }
  const UniquePrinter printer(opened);
  const auto fail = [&](const char* what) {
    failure = {ReaderStatus::kJobFailed, std::string(what) + ": " + SystemMessage(GetLastError())};
    return false;
  };
  DOC_INFO_1W document{};
  document.pDocName = const_cast<wchar_t*>(title.c_str());
  document.pDatatype = const_cast<wchar_t*>(L"RAW");
  if (StartDocPrinterW(printer.get(), 1, reinterpret_cast<BYTE*>(&document)) == 0) {
    return fail("the spooler refused the job");
  }
  bool written = true;
  for (std::size_t offset = 0; offset < bytes.size() && written;) {
    const DWORD chunk =
        static_cast<DWORD>(std::min<std::size_t>(kChunkBytes, bytes.size() - offset));
    DWORD done = 0;
    written = WritePrinter(printer.get(), const_cast<char*>(bytes.data() + offset), chunk, &done) &&
              done > 0;
    offset += done;
  }
  if (!written) {
    AbortPrinter(printer.get());
    return fail("the document could not be handed to the spooler");
  }
  if (!EndDocPrinter(printer.get())) return fail("the spooler did not take the job");
  return true;
}

int PrintFile(const std::wstring& path) {
  Failure failure;
  std::string bytes;
  if (!ReadDocument(path, bytes, failure)) return Report(failure);
  std::wstring printer;
  if (!DefaultPrinter(printer, failure)) return Report(failure);
  const std::wstring title = path.substr(path.find_last_of(L"\\/") + 1);
  if (!PrintRaw(printer, title, bytes, failure)) return Report(failure);
  return static_cast<int>(ReaderStatus::kPrinted);
}

enum class Mode { kEnds, kStays, kHandsOver };

// What "AcroRd32.mode" beside the program says.
Mode ReadMode() {
  wchar_t self[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self, length);
  path = path.substr(0, path.find_last_of(L"\\/") + 1) + L"AcroRd32.mode";
  HANDLE opened = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return Mode::kEnds;
  const UniqueHandle file(opened);
  char text[32] = {};
  DWORD got = 0;
  ReadFile(file.get(), text, sizeof(text) - 1, &got, nullptr);
  const std::string mode(text, got);
  if (mode.rfind("stay", 0) == 0) return Mode::kStays;
  if (mode.rfind("hand-over", 0) == 0) return Mode::kHandsOver;
  return Mode::kEnds;
}

constexpr const wchar_t* kWindowClass = L"QuillmereReaderStandIn";
constexpr UINT kPrintNext = WM_APP + 1;
std::vector<std::wstring> handedOver;

// The hidden window of a copy that stays running: it takes files handed over, prints them one
// by one in the order they came, and ends the copy when it is closed.
LRESULT CALLBACK StayingWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COPYDATA: {
      const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      handedOver.emplace_back(static_cast<const wchar_t*>(data->lpData),
                              data->cbData / sizeof(wchar_t));
      PostMessageW(window, kPrintNext, 0, 0);  // after the sender has gone on
      return TRUE;
    }
    case kPrintNext:
      if (!handedOver.empty()) {
        const std::wstring path = handedOver.front();
        handedOver.erase(handedOver.begin());
        PrintFile(path);
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

int StayRunning() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = StayingWindow;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kWindowClass;
  RegisterClassW(&windowClass);
  if (CreateWindowExW(0, kWindowClass, L"Reader", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                      nullptr, windowClass.hInstance, nullptr) == nullptr) {
    return Report({ReaderStatus::kBadArguments, "no window: " + SystemMessage(GetLastError())});
  }
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return static_cast<int>(ReaderStatus::kPrinted);
}

// Hands the file to the copy already running; false when there is none to take it.
bool HandOver(const std::wstring& path) {
  HWND running = nullptr;
  for (int attempt = 0; attempt < 100 && running == nullptr; ++attempt) {
    running = FindWindowW(kWindowClass, nullptr);
    if (running == nullptr) Sleep(50);  // the other copy is still making its window
  }
  if (running == nullptr) return false;
  COPYDATASTRUCT data{};
  data.cbData = static_cast<DWORD>(path.size() * sizeof(wchar_t));
  data.lpData = const_cast<wchar_t*>(path.data());
  return SendMessageW(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)) != 0;
}

int Run() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  const std::vector<std::wstring> args(arguments, arguments + (arguments != nullptr ? count : 0));
  if (arguments != nullptr) LocalFree(arguments);
  const Mode mode = ReadMode();
  const bool withFile = args.size() == 4 && args[1] == L"/p" && args[2] == L"/h";
  if (!withFile && !(args.size() == 1 && mode != Mode::kEnds)) {
    return Report({ReaderStatus::kBadArguments, "usage: AcroRd32.exe /p /h FILE"});
  }
  if (mode == Mode::kHandsOver) {
    // Held until this copy ends; the system lets go of it however it ends.
    CreateMutexW(nullptr, FALSE, L"QuillmereReaderStandInOneCopy");
    if (GetLastError() == ERROR_ALREADY_EXISTS && (!withFile || HandOver(args[3]))) {
      return static_cast<int>(ReaderStatus::kPrinted);
    }
  }
  const int status = withFile ? PrintFile(args[3]) : 0;
  if (mode == Mode::kEnds) return status;
  return StayRunning();
}

}  // namespace
}  // namespace quillmere::reader

int wmain() { return quillmere::reader::Run(); }
