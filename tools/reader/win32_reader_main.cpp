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

int Run() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  const std::vector<std::wstring> args(arguments, arguments + (arguments != nullptr ? count : 0));
  if (arguments != nullptr) LocalFree(arguments);
  if (args.size() != 4 || args[1] != L"/p" || args[2] != L"/h") {
    return Report({ReaderStatus::kBadArguments, "usage: AcroRd32.exe /p /h FILE"});
  }
  Failure failure;
  std::string bytes;
  if (!ReadDocument(args[3], bytes, failure)) return Report(failure);
  std::wstring printer;
  if (!DefaultPrinter(printer, failure)) return Report(failure);
  const std::wstring& path = args[3];
  const std::wstring title = path.substr(path.find_last_of(L"\\/") + 1);
  if (!PrintRaw(printer, title, bytes, failure)) return Report(failure);
  return static_cast<int>(ReaderStatus::kPrinted);
}

}  // namespace
}  // namespace quillmere::reader

int wmain() { return quillmere::reader::Run(); }
