// Works Quillmere.exe from outside, as a person would, with the messages a mouse and a keyboard
// give its controls:
//   win32_e2e_driver PROGRAM FOLDER PRINTER NAME...
// makes the printer "A" the default and starts PROGRAM with settings of its own (no splash);
// clicks "Add Files", types FOLDER into the open dialog's file name box and opens it, then types
// the quoted NAMEs and opens them; clicks the "Options" tab and picks PRINTER in Combo1 by typing
// its first letter; clicks "Start Printing"; answers every message box with OK, and closes the
// window after "Done.". It prints what the person saw: "row: TEXT" for each row of the list,
// "printer: NAME" for the printer chosen, "message: TEXT" for each box, "look: STEP: WHAT" for
// what the screen showed of the window after each step (WHAT is "ok", or what was wrong), and at
// the end "default: NAME", the default printer once the program has ended. After that it starts
// the program once more, which opens on the remembered "Options" tab, looks at it and closes it.
// Exits 0 when every step could be done, whatever the program showed; the test that runs it judges
// what was seen.
//   win32_e2e_driver --leave-open PROGRAM FOLDER PRINTER NAME...
// stops once the files are in the list, and leaves the program open (for a screenshot);
// --leave-open-options stops once PRINTER is picked on the "Options" tab; --leave-open-printed
// once the run is over, with the "Files" tab in front.
//   win32_e2e_driver --open-with PROGRAM FOLDER ROWS NAME... -- LATER...
// starts PROGRAM in FOLDER with the NAMEs as its arguments, waits for ROWS rows and prints them
// ("row: TEXT"); then starts it again with the LATER arguments, says how that start ended
// ("later: STATUS", it is to hand its files to the open window), waits for the list to grow and
// prints the rows again ("then: TEXT"); and closes the window.
#include <windows.h>
// windows.h first: the common controls and the spooler build on it.
#include <commctrl.h>
#include <fcntl.h>
#include <io.h>
#include <winspool.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/win32_main_window.h"
#include "filelist/win32_file_list_view.h"
#include "platform/win32/wide_text.h"
#include "printing/win32_printer_combo.h"
#include "ui/win32_controls.h"

namespace {

constexpr auto kPatience = std::chrono::seconds(60);
constexpr const wchar_t* kSettingsKey =
    L"Software\\VB and VBA Program Settings\\Orvendal\\Quillmere";

void Say(const std::string& what, const std::wstring& text) {
  std::printf("%s: %s\n", what.c_str(), quillmere::ToUtf8(text).c_str());
  std::fflush(stdout);
}

[[noreturn]] void Fail(const std::string& why) {
  std::printf("driver: %s\n", why.c_str());
  std::fflush(stdout);
  std::exit(1);
}

// Waits until `found` gives something, or fails saying what did not appear.
template <typename Found>
auto WaitFor(const std::string& what, Found found) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (true) {
    if (auto result = found()) return result;
    if (std::chrono::steady_clock::now() > deadline) Fail("no " + what);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::wstring Text(HWND window) {
  wchar_t text[1024] = {};
  SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                      5000, nullptr);
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// Memory in the program's process, for the list, tab and toolbar messages that carry a pointer.
class RemoteMemory {
 public:
  RemoteMemory(HANDLE process, std::size_t size) : process_(process) {
    address_ = VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (address_ == nullptr) Fail("no memory in the program's process");
  }
  ~RemoteMemory() { VirtualFreeEx(process_, address_, 0, MEM_RELEASE); }
  RemoteMemory(const RemoteMemory&) = delete;
  RemoteMemory& operator=(const RemoteMemory&) = delete;
  BYTE* At(std::size_t offset) const { return static_cast<BYTE*>(address_) + offset; }
  void Write(std::size_t offset, const void* data, std::size_t size) {
    WriteProcessMemory(process_, At(offset), data, size, nullptr);
  }
  void Read(std::size_t offset, void* data, std::size_t size) const {
    ReadProcessMemory(process_, At(offset), data, size, nullptr);
  }

 private:
  HANDLE process_;
  void* address_;
};

// What the screen shows of a rectangle of it, in pixels 0x00RRGGBB, top row first.
class ScreenArea {
 public:
  explicit ScreenArea(RECT area)
      : width_(area.right - area.left),
        height_(area.bottom - area.top),
        pixels_(quillmere::ScreenPixels(area)) {}

  bool Read() const { return !pixels_.empty(); }
  std::uint32_t At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  // How many colours the part (x, y, width, height) holds, up to `enough`.
  int Colours(int x, int y, int width, int height, int enough = 3) const {
    std::set<std::uint32_t> seen;
    for (int row = y; row < y + height && row < height_; ++row) {
      for (int column = x; column < x + width && column < width_; ++column) {
        seen.insert(At(column, row));
        if (static_cast<int>(seen.size()) >= enough) return enough;
      }
    }
    return static_cast<int>(seen.size());
  }

  // Whether a black block of at least `width` x `height` pixels lies anywhere in the area.
  bool HasBlackBlock(int width, int height) const {
    // run[x]: how many rows down to this one are black at column x.
    std::vector<int> run(static_cast<std::size_t>(width_), 0);
    for (int y = 0; y < height_; ++y) {
      int across = 0;
      for (int x = 0; x < width_; ++x) {
        run[x] = At(x, y) == 0 ? run[x] + 1 : 0;
        across = run[x] >= height ? across + 1 : 0;
        if (across >= width) return true;
      }
    }
    return false;
  }

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
};

// What is wrong with the window as the screen shows it ("ok" when nothing): no black block in
// it, and on the "Options" tab a printer list that is drawn, text and arrow button.
std::string LookAt(HWND form) {
  RECT client{};
  GetClientRect(form, &client);
  MapWindowPoints(form, nullptr, reinterpret_cast<POINT*>(&client), 2);
  const ScreenArea window(client);
  if (!window.Read()) return "the screen could not be read";
  if (window.HasBlackBlock(40, 12)) return "a black block";
  HWND combo = GetDlgItem(form, quillmere::Win32PrinterCombo::kControlId);
  if (!IsWindowVisible(combo)) return "ok";
  RECT box{};
  GetWindowRect(combo, &box);
  const ScreenArea printer(box);
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  const int button = GetSystemMetrics(SM_CXVSCROLL);
  if (!printer.Read() || width <= button + 8) return "no printer list";
  // Inside the border: the chosen printer's name on the left, the arrow button on the right.
  if (printer.Colours(3, 3, width - button - 6, height - 6) < 3) {
    return "the printer list shows no text";
  }
  if (printer.Colours(width - button, 3, button - 3, height - 6) < 3) {
    return "the printer list has no arrow button";
  }
  // The strips just around the list show the frame's background: a dark band there (left of,
  // above or below the list) is a part of the window that was not drawn.
  constexpr int kBand = 5;
  const RECT around{box.left - kBand, box.top - kBand, box.right + kBand, box.bottom + kBand};
  const ScreenArea band(around);
  if (!band.Read()) return "the screen could not be read";
  int dark = 0;
  for (int y = 0; y < height + 2 * kBand; ++y) {
    for (int x = 0; x < width + 2 * kBand; ++x) {
      const bool inList = x >= kBand && x < kBand + width && y >= kBand && y < kBand + height;
      const std::uint32_t pixel = band.At(x, y);
      const bool isDark =
          ((pixel >> 16) & 0xff) < 0x40 && ((pixel >> 8) & 0xff) < 0x40 && (pixel & 0xff) < 0x40;
      dark += !inList && isDark;
    }
  }
  if (dark > 20) return "a dark frame around the printer list (" + std::to_string(dark) + " px)";
  return "ok";
}

// Looks at the window until it shows what it should, for a while, and says what it saw.
void Look(HWND form, const std::string& step) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::string seen = LookAt(form);
  while (seen != "ok" && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    seen = LookAt(form);
  }
  std::printf("look: %s: %s\n", step.c_str(), seen.c_str());
  std::fflush(stdout);
}

class Person {
 public:
  explicit Person(const PROCESS_INFORMATION& program) : program_(program) {}

  HWND MainWindow() {
    return WaitFor("main window", [&]() -> HWND {
      HWND form = FindWindowW(L"Form1", L"Quillmere");
      return form != nullptr && IsWindowVisible(form) ? form : nullptr;
    });
  }

  // A click of the left button at a point of a control's client area.
  static void Click(HWND control, POINT at) {
    const LPARAM position = MAKELPARAM(at.x, at.y);
    PostMessageW(control, WM_MOUSEMOVE, 0, position);
    PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, position);
    PostMessageW(control, WM_LBUTTONUP, 0, position);
  }

  // The centre of a rectangle that a control message writes into the program's memory.
  POINT RectCentre(HWND control, UINT message, WPARAM item) {
    RemoteMemory memory(program_.hProcess, sizeof(RECT));
    if (!SendMessageW(control, message, item, reinterpret_cast<LPARAM>(memory.At(0)))) {
      Fail("no rectangle for item " + std::to_string(item));
    }
    RECT rect{};
    memory.Read(0, &rect, sizeof(rect));
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }

  void ClickToolbarButton(HWND form, int commandId) {
    HWND toolBar = GetDlgItem(form, quillmere::Win32MainWindow::kToolbarId);
    if (toolBar == nullptr) Fail("no toolbar \"Standard\"");
    const auto index = SendMessageW(toolBar, TB_COMMANDTOINDEX, commandId, 0);
    Click(toolBar, RectCentre(toolBar, TB_GETITEMRECT, static_cast<WPARAM>(index)));
  }

  // A dialog of the program's that is open now, other than `known` ones.
  HWND OpenDialog(const std::set<HWND>& known = {}) {
    struct Search {
      DWORD process;
      const std::set<HWND>* known;
      HWND found = nullptr;
    } search{program_.dwProcessId, &known};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
          auto& search = *reinterpret_cast<Search*>(data);
          DWORD process = 0;
          GetWindowThreadProcessId(window, &process);
          if (process == search.process && IsWindowVisible(window) &&
              ClassOf(window) == L"#32770" && search.known->count(window) == 0) {
            search.found = window;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

  static HWND FileNameBox(HWND dialog) {
    HWND nameBox = nullptr;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM data) -> BOOL {
          if (ClassOf(child) == L"Edit" && IsWindowVisible(child) && IsWindowEnabled(child)) {
            *reinterpret_cast<HWND*>(data) = child;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&nameBox));
    if (nameBox == nullptr) Fail("no file name box in the open dialog");
    return nameBox;
  }

  static std::wstring FileNameBoxText(HWND dialog) { return Text(FileNameBox(dialog)); }

  // Types `text` into the open dialog's file name box and presses its Open button.
  static void TypeIntoFileDialog(HWND dialog, const std::wstring& text) {
    SendMessageW(FileNameBox(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  }

  std::vector<std::wstring> Rows(HWND list) {
    std::vector<std::wstring> rows;
    const auto count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    constexpr std::size_t kTextCharacters = 1024;
    RemoteMemory memory(program_.hProcess, sizeof(LVITEMW) + kTextCharacters * sizeof(wchar_t));
    for (int row = 0; row < count; ++row) {
      LVITEMW item{};
      item.iSubItem = 0;
      item.pszText = reinterpret_cast<wchar_t*>(memory.At(sizeof(LVITEMW)));
      item.cchTextMax = kTextCharacters;
      memory.Write(0, &item, sizeof(item));
      SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(memory.At(0)));
      wchar_t text[kTextCharacters] = {};
      memory.Read(sizeof(LVITEMW), text, sizeof(text) - sizeof(wchar_t));
      rows.emplace_back(text);
    }
    return rows;
  }

  // Every box that appears is read and answered with OK (Enter), until "Done." has been answered.
  void AnswerBoxesUntilDone() {
    std::set<HWND> answered;
    while (true) {
      HWND box = WaitFor("message box", [&] { return OpenDialog(answered); });
      std::wstring text;
      EnumChildWindows(
          box,
          [](HWND child, LPARAM data) -> BOOL {
            if (ClassOf(child) == L"Static" && !Text(child).empty()) {
              *reinterpret_cast<std::wstring*>(data) = Text(child);
              return FALSE;
            }
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&text));
      Say("message", text);
      answered.insert(box);
      HWND ok = GetDlgItem(box, IDOK);
      PostMessageW(ok != nullptr ? ok : box, ok != nullptr ? BM_CLICK : WM_CLOSE, 0, 0);
      if (text == L"Done.") return;
    }
  }

 private:
  PROCESS_INFORMATION program_;
};

void PrepareSettings(const std::wstring& printer) {
  if (!SetDefaultPrinterW(printer.c_str())) Fail("the default printer cannot be set");
  RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
  // The user has switched the splash window off, so the main window comes at once.
  const wchar_t one[] = L"1";
  RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"ShowAgain", REG_SZ, one, sizeof(one));
  // How long the run waits for a reader that stays running, where the test says.
  if (const wchar_t* wait = _wgetenv(L"QUILLMERE_E2E_READER_WAIT")) {
    RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, L"ReaderWaitSeconds", REG_SZ, wait,
                    static_cast<DWORD>((wcslen(wait) + 1) * sizeof(wchar_t)));
  }
}

// Closes the window with its close box and waits for the program to end.
void Close(const PROCESS_INFORMATION& program, HWND form) {
  PostMessageW(form, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(program.hProcess, 60000) != WAIT_OBJECT_0) Fail("the program stays");
  CloseHandle(program.hThread);
  CloseHandle(program.hProcess);
}

std::wstring DefaultPrinter() {
  wchar_t name[256] = {};
  DWORD size = 256;
  return GetDefaultPrinterW(name, &size) ? name : L"";
}

PROCESS_INFORMATION StartProgram(const std::wstring& program,
                                 const std::vector<std::wstring>& arguments,
                                 const wchar_t* folder) {
  std::wstring commandLine = L"\"" + program + L"\"";
  for (const std::wstring& argument : arguments) commandLine += L" \"" + argument + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder,
                      &startup, &started)) {
    Fail("the program did not start");
  }
  return started;
}

int OpenWith(int argc, wchar_t** argv) {
  if (argc < 5) Fail("usage: win32_e2e_driver --open-with PROGRAM FOLDER ROWS NAME... -- LATER...");
  const std::wstring program = argv[1];
  const std::wstring folder = argv[2];
  const int rows = std::stoi(argv[3]);
  std::vector<std::wstring> names;
  std::vector<std::wstring> later;
  bool afterMark = false;
  for (int index = 4; index < argc; ++index) {
    if (std::wstring(argv[index]) == L"--" && !afterMark) {
      afterMark = true;
    } else {
      (afterMark ? later : names).emplace_back(argv[index]);
    }
  }
  PrepareSettings(L"A");
  const PROCESS_INFORMATION first = StartProgram(program, names, folder.c_str());
  Person person(first);
  HWND form = person.MainWindow();
  HWND list = GetDlgItem(form, quillmere::Win32FileListView::kControlId);
  WaitFor("rows", [&] { return SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == rows; });
  for (const std::wstring& row : person.Rows(list)) Say("row", row);

  const PROCESS_INFORMATION second = StartProgram(program, later, folder.c_str());
  if (WaitForSingleObject(second.hProcess, 20000) != WAIT_OBJECT_0) Fail("the later start stays");
  DWORD status = 0;
  GetExitCodeProcess(second.hProcess, &status);
  Say("later", std::to_wstring(status));
  WaitFor("more rows", [&] { return SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) > rows; });
  for (const std::wstring& row : person.Rows(list)) Say("then", row);

  PostMessageW(form, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(first.hProcess, 60000) != WAIT_OBJECT_0) Fail("the program stays");
  for (const PROCESS_INFORMATION& started : {first, second}) {
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
  }
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  if (argc > 1 && std::wstring(argv[1]) == L"--open-with") return OpenWith(argc - 1, argv + 1);
  const std::wstring leave = argc > 1 ? argv[1] : L"";
  const bool leaveOpen = leave == L"--leave-open" || leave == L"--leave-open-options";
  const bool leavePrinted = leave == L"--leave-open-printed";
  if (leaveOpen || leavePrinted) {
    --argc;
    ++argv;
  }
  if (argc < 5) Fail("usage: win32_e2e_driver [--leave-open] PROGRAM FOLDER PRINTER NAME...");
  const std::wstring program = argv[1];
  const std::wstring folder = argv[2];
  const std::wstring printer = argv[3];
  std::wstring names;
  for (int index = 4; index < argc; ++index) {
    names += (names.empty() ? L"\"" : L" \"") + std::wstring(argv[index]) + L"\"";
  }
  PrepareSettings(L"A");

  PROCESS_INFORMATION started = StartProgram(program, {}, nullptr);
  Person person(started);
  HWND form = person.MainWindow();
  HWND list = GetDlgItem(form, quillmere::Win32FileListView::kControlId);

  person.ClickToolbarButton(form, 1000);  // "Add Files"
  HWND dialog = WaitFor("open dialog", [&] { return person.OpenDialog(); });
  Person::TypeIntoFileDialog(dialog, folder);  // into the folder first
  WaitFor("the folder opened in the dialog",
          [&] { return Person::FileNameBoxText(dialog).empty(); });
  Person::TypeIntoFileDialog(dialog, names);
  WaitFor("rows", [&] { return SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == argc - 4; });
  for (const std::wstring& row : person.Rows(list)) Say("row", row);
  Look(form, "files");
  if (leave == L"--leave-open") return 0;

  HWND tabs = GetDlgItem(form, quillmere::Win32MainWindow::kTabControl1Id);
  Person::Click(tabs, person.RectCentre(tabs, TCM_GETITEMRECT, 1));  // "Options"
  HWND combo = GetDlgItem(form, quillmere::Win32PrinterCombo::kControlId);
  WaitFor("the Options tab", [&] { return IsWindowVisible(combo) != FALSE; });
  Look(form, "options");
  PostMessageW(combo, WM_CHAR, printer.front(), 0);
  const auto chosen = WaitFor("the printer picked", [&]() -> std::optional<std::wstring> {
    const auto index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    wchar_t text[256] = {};
    if (index < 0 || SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text)) < 0 ||
        text != printer) {
      return std::nullopt;
    }
    return std::wstring(text);
  });
  Say("printer", *chosen);
  Look(form, "picked");
  if (leaveOpen) return 0;
  ShowWindow(form, SW_MINIMIZE);
  ShowWindow(form, SW_RESTORE);
  Look(form, "restored");
  RECT placed{};
  GetWindowRect(form, &placed);
  SetWindowPos(form, nullptr, 0, 0, placed.right - placed.left + 90,
               placed.bottom - placed.top + 60, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Look(form, "resized");

  person.ClickToolbarButton(form, 1002);  // "Start Printing"
  person.AnswerBoxesUntilDone();
  if (leavePrinted) {
    Person::Click(tabs, person.RectCentre(tabs, TCM_GETITEMRECT, 0));  // "Files"
    return 0;
  }
  Close(started, form);
  Say("default", DefaultPrinter());

  // Started again, the program opens on the tab it was left on.
  PROCESS_INFORMATION again = StartProgram(program, {}, nullptr);
  HWND restarted = Person(again).MainWindow();
  Look(restarted, "restart");
  Close(again, restarted);
  return 0;
}
