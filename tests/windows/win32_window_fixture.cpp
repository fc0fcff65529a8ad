/*
 * Drives the real Win32 main window from tests. Window() builds it on first use from the fixture's
 * fakes, records each message box and returns `answer`, and pins the random draw. Every input
 * helper sends its messages directly, then drains the thread's queue so that posted follow-ups
 * have run before the test checks anything. Each fixture's settings live under a registry key of
 * its own, which is deleted when the fixture ends.
 */
#include "win32_window_fixture.h"

#include <atomic>
#include <utility>

namespace quillmere::test {

TestRegistryRoot::TestRegistryRoot() {
  // The process id plus a per-process counter keeps keys apart across parallel test processes,
  // e.g. "4120-2" for the third root in process 4120.
  static std::atomic<int> counter{0};
  path_ = L"Software\\Quillmere tests\\" + std::to_wstring(GetCurrentProcessId()) + L"-" +
          std::to_wstring(counter++);
}

// Deletes the key with all its subkeys; the result is ignored, so a key that was never created is
// not an error.
TestRegistryRoot::~TestRegistryRoot() { RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str()); }

std::string TestRegistryRoot::Stored(const std::string& key) const {
  Win32SettingsStore store(path_);
  return store.GetSetting("Orvendal", "Quillmere", key, "<absent>");
}

namespace {

class HookedProcess final : public RunningProcess {
 public:
  explicit HookedProcess(HookedLauncher& owner) : owner_(owner) {}
  ProcessStatus Poll() override {
    // std::exchange clears the hook before calling it, so it runs on the first Poll only.
    if (owner_.duringRun) std::exchange(owner_.duringRun, nullptr)();
    return {true, 0};
  }
  std::string StandardOutput() override { return ""; }
  std::string StandardError() override { return ""; }
  void Terminate() override {}

 private:
  HookedLauncher& owner_;
};

}  // namespace

std::unique_ptr<RunningProcess> HookedLauncher::Start(const std::string& commandLine, int,
                                                      std::int32_t&) {
  // Kept in order for tests to inspect; errorNumber is never set.
  commandLines.push_back(commandLine);
  return std::make_unique<HookedProcess>(*this);
}

Win32MainWindow& Win32WindowTest::Window() {
  if (!window_) {
    // The settings store outlives the window, so Restart's new window reads what the old one
    // stored.
    window_ =
        std::make_unique<Win32MainWindow>(AppServices{fs, launcher, folders, printers, instances,
                                                      settings, clock, shell, temp.Str(), false},
                                          GetModuleHandleW(nullptr), [this] { ++ended; });
    window_->Messages().SetAnswerer(
        [this](const std::string& text, int style, const std::string& title) {
          shown.push_back({text, style, title});
          return answer;
        });
    // A fixed draw makes random choices repeat from run to run.
    window_->Commands().SetRandomDraw([] { return 0.5; });
    window_->Load();
    RunMessages();
  }
  return *window_;
}

void Win32WindowTest::Restart() {
  // The old window is destroyed and its leftover messages handled before the new one is built.
  window_.reset();
  RunMessages();
  Window();
}

void Win32WindowTest::RunMessages() {
  MSG message;
  // Returns as soon as the queue is empty; it never waits for new messages.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

std::vector<std::string> Win32WindowTest::ShownRows() {
  RunMessages();
  std::vector<std::string> rows;
  const int count = ListView_GetItemCount(List());
  for (int row = 0; row < count; ++row) {
    // Longer text is cut to 1023 characters.
    wchar_t text[1024] = {};
    ListView_GetItemText(List(), row, 0, text, 1024);
    rows.push_back(ToUtf8(text));
  }
  return rows;
}

void Win32WindowTest::ChooseMenuItem(int number) {
  SendMessageW(Form(), WM_COMMAND, MAKEWPARAM(Win32MainWindow::kMenuIdBase + number, 0), 0);
  RunMessages();
}

void Win32WindowTest::ClickToolbarButton(int commandId) {
  HWND toolBar = Window().ToolBar();
  // An unknown id yields -1, so TB_GETITEMRECT fails and the assertion ends the helper.
  const auto index = static_cast<int>(SendMessageW(toolBar, TB_COMMANDTOINDEX, commandId, 0));
  RECT button{};
  ASSERT_TRUE(SendMessageW(toolBar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&button)));
  const LPARAM centre =
      MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
  SendMessageW(toolBar, WM_MOUSEMOVE, 0, centre);
  SendMessageW(toolBar, WM_LBUTTONDOWN, MK_LBUTTON, centre);
  SendMessageW(toolBar, WM_LBUTTONUP, 0, centre);
  RunMessages();
}

void Win32WindowTest::ClickList(POINT point, int clicks) {
  const LPARAM at = MAKELPARAM(point.x, point.y);
  SendMessageW(List(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(List(), WM_LBUTTONUP, 0, at);
  // The second click follows the order Windows uses: down, up, double-click, up.
  if (clicks == 2) {
    SendMessageW(List(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageW(List(), WM_LBUTTONUP, 0, at);
  }
  RunMessages();
}

POINT Win32WindowTest::RowCentre(int position) {
  RunMessages();
  RECT row{};
  // Positions count from 1, list view indexes from 0.
  ListView_GetItemRect(List(), position - 1, &row, LVIR_LABEL);
  return {(row.left + row.right) / 2, (row.top + row.bottom) / 2};
}

void Win32WindowTest::AppendRows(const std::vector<std::string>& rows) {
  for (const std::string& row : rows) Window().List().AppendFileRow(row);
  RunMessages();
}

void Win32WindowTest::SelectRows(const std::vector<int>& positions) {
  for (const int position : positions) {
    // Selects in addition to any rows already selected.
    ListView_SetItemState(List(), position - 1, LVIS_SELECTED, LVIS_SELECTED);
  }
}

SIZE Win32WindowTest::SizeOf(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  // GetWindowRect measures the outer rectangle, borders included.
  return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace quillmere::test
