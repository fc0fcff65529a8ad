#include "app/win32_main_window.h"

#include "app/win32_hand_over.h"
#include "app/win32_resources.h"
#include "app/win32_settings_store.h"
#include "filelist/win32_file_list_view.h"
#include "help/splash_choice.h"
#include "help/win32_splash_window.h"
#include "platform/win32/wide_text.h"
#include "printing/run_record.h"
#include "printing/win32_printer_combo.h"
#include "scan/folder_walk.h"
#include "ui/win32_center_form.h"

namespace quillmere {
namespace {

int Px(int twips) { return PixelsFromTwips(twips); }

// The design's client area, in twips.
constexpr int kClientWidth = 8445;
constexpr int kClientHeight = 8235;
// Positions of the controls inside the tab control are measured from its top-left corner.
constexpr int kTabLeft = 120;
constexpr int kTabTop = 1620;
constexpr int kPageLeft = kTabLeft + 240;
constexpr int kPageTop = kTabTop + 480;
constexpr int kFrameHeight = 800;
constexpr int kComboLeft = kPageLeft + 240;
constexpr int kComboTop = kPageTop + 300;
constexpr int kBarLeft = 120;
constexpr int kBarHeight = 405;
// The height of Combo1's opened list, in pixels.
constexpr int kComboDropHeight = 200;

constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// Posted to the window to pass on the files handed to it; wParam 1: take files from now on.
constexpr UINT kOpenedFilesMessage = WM_APP + 26;

constexpr wchar_t kListToolTip[] =
    L"Drag and drop files here. Drag files up and down to change order. Double-click item to "
    L"remove it.";
constexpr wchar_t kEndSessionReason[] = L"Quillmere is putting your default printer back.";

HMENU Id(int id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

HWND CreateControl(const wchar_t* className, const wchar_t* name, DWORD style, int x, int y,
                   int width, int height, HWND parent, int id, HINSTANCE instance) {
  return CreateWindowExW(0, className, name, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, x, y,
                         width, height, parent, Id(id), instance, nullptr);
}

void SetFont(HWND control, HFONT font) {
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void Resize(HWND control, int width, int height) {
  SetWindowPos(control, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A control's size in pixels.
SIZE SizeOf(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// The timer that follows the jobs of past runs.
constexpr UINT_PTR kJobTimerId = 1;

// The frame "Select Printer" fills its inside with the background its parent gives it: the window
// and the tab control beneath it leave that part to the frame, and a frame that only draws its
// border would leave whatever was on the screen there (black on a first showing).
LRESULT CALLBACK FrameWithBackground(HWND frame, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR /*id*/, DWORD_PTR /*data*/) {
  if (message != WM_ERASEBKGND) return DefSubclassProc(frame, message, wParam, lParam);
  const auto brush = reinterpret_cast<HBRUSH>(
      SendMessageW(GetParent(frame), WM_CTLCOLORSTATIC, wParam, reinterpret_cast<LPARAM>(frame)));
  RECT inside{};
  GetClientRect(frame, &inside);
  FillRect(reinterpret_cast<HDC>(wParam), &inside, brush);
  return TRUE;
}

}  // namespace

Win32MainWindow::Win32MainWindow(const AppServices& services, HINSTANCE instance,
                                 std::function<void()> endProgram)
    : services_(services),
      instance_(instance),
      opened_([this](const std::vector<std::string>& paths) { list_->AddDropped(paths); }),
      tabFont_(CreatePointFont(L"Calibri", 11.25, false)),
      boldFont_(CreatePointFont(L"Calibri", 11.25, true)),
      toolbarFont_(CreatePointFont(L"Calibri", 11, false)),
      background_(CreateSolidBrush(backgroundColour_)) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = ForwardToOwner<Win32MainWindow>;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kClassName;
  RegisterClassExW(&windowClass);  // fails harmlessly when registered already

  // The design client area below the menu bar; the caption comes with start-up.
  RECT outer{0, 0, Px(kClientWidth), Px(kClientHeight)};
  AdjustWindowRectEx(&outer, kFormStyle, TRUE, 0);
  form_ = CreateWindowExW(0, kClassName, L"", kFormStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                          outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                          instance, this);
  BuildMenus();
  ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'P', kStartKeyId}, {FVIRTKEY, VK_ESCAPE, kStopKeyId}};
  keys_ = CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys)));
  messages_.SetOwner(form_);
  openDialog_.SetOwner(form_);
  folderPicker_.SetOwner(form_);
  pump_.SetMainWindow(form_);
  BuildControls();
  commands_ = std::make_unique<ProgramCommands>(
      services_,
      CommandPorts{*this, messages_, pump_, *list_, openDialog_, folderPicker_, list_.get()},
      [this, end = std::move(endProgram)] {
        if (endSessionBlocked_) ShutdownBlockReasonDestroy(form_);
        endSessionBlocked_ = false;
        if (end) end();
      });
  list_->SetDropServices(services_.fs, pump_, messages_, &commands_->Stop());
  // The jobs of past runs are followed while the window is open.
  SetTimer(form_, kJobTimerId,
           static_cast<UINT>(
               std::chrono::duration_cast<std::chrono::milliseconds>(kJobPollInterval).count()),
           nullptr);
}

Win32MainWindow::~Win32MainWindow() {
  if (IsWindow(form_)) DestroyWindow(form_);
  if (toolbarIcons_ != nullptr) ImageList_Destroy(toolbarIcons_);
  if (keys_ != nullptr) DestroyAcceleratorTable(keys_);
}

void Win32MainWindow::BuildMenus() {
  HMENU bar = CreateMenu();
  for (const Menu& menu : kMenuBar) {
    HMENU popup = CreatePopupMenu();
    for (const MenuItem& item : menu.items) {
      if (item.IsSeparator()) {
        AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
      } else {
        AppendMenuW(popup, MF_STRING, static_cast<UINT_PTR>(kMenuIdBase + item.Number()),
                    ToWide(item.caption).c_str());
      }
    }
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), ToWide(menu.caption).c_str());
  }
  SetMenu(form_, bar);
}

void Win32MainWindow::BuildControls() {
  tabs_ =
      CreateControl(WC_TABCONTROLW, L"Files and Options", WS_TABSTOP, Px(kTabLeft), Px(kTabTop),
                    Px(sizes_.tabWidth), Px(sizes_.tabHeight), form_, kTabControl1Id, instance_);
  SetFont(tabs_, tabFont_.get());
  const wchar_t* captions[] = {L"Files", L"Options"};
  for (int index = 0; index < 2; ++index) {
    TCITEMW tab{};
    tab.mask = TCIF_TEXT;
    tab.pszText = const_cast<wchar_t*>(captions[index]);
    TabCtrl_InsertItem(tabs_, index, &tab);
  }

  list_ = std::make_unique<Win32FileListView>(form_, Px(kPageLeft), Px(kPageTop),
                                              Px(sizes_.listWidth), Px(sizes_.listHeight));
  SetFont(list_->Handle(), boldFont_.get());
  list_->SetProgramFolder(services_.programFolder);
  list_->SetWindowBusyQuery([this] { return busy_; });

  // The list's tooltip, shown while the pointer rests anywhere on the list.
  toolTip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form_,
                             nullptr, instance_, nullptr);
  SendMessageW(toolTip_, TTM_SETMAXTIPWIDTH, 0, 400);
  list_->SetToolTip(toolTip_, kListToolTip);

  frame_ = CreateControl(L"BUTTON", L"Select Printer", BS_GROUPBOX, Px(kPageLeft), Px(kPageTop),
                         Px(sizes_.frameWidth), Px(kFrameHeight), form_, kFrame1Id, instance_);
  SetFont(frame_, boldFont_.get());
  SetWindowSubclass(frame_, FrameWithBackground, 0, 0);
  combo_ =
      std::make_unique<Win32PrinterCombo>(services_.settings, form_, Px(kComboLeft), Px(kComboTop),
                                          Px(sizes_.comboWidth), kComboDropHeight);
  SetFont(combo_->Handle(), boldFont_.get());

  progress_ = CreateControl(PROGRESS_CLASSW, L"Print progress", 0, Px(kBarLeft), Px(sizes_.barTop),
                            Px(sizes_.barWidth), Px(kBarHeight), form_, kProgressBar1Id, instance_);
  SendMessageW(progress_, PBM_SETRANGE32, 0, 100);
  SendMessageW(progress_, PBM_SETPOS, 0, 0);

  // Every control is clipped by the siblings above it, so a control that holds others lies
  // beneath them: the tab control beneath its pages, the frame "Select Printer" beneath the
  // printer list it surrounds. From the top: the list, the printer list, the frame, the progress
  // bar, the tab control (and the toolbar, made later, which overlaps none of them). Keyboard
  // focus goes in that order: the list, the printer list, the tabs.
  SetWindowPos(frame_, combo_->Handle(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowPos(tabs_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ShowPage(0);
}

void Win32MainWindow::CreateStaticBar() {
  toolBar_ = CreateWindowExW(
      0, TOOLBARCLASSNAMEW, ToWide(kToolbarTitle).c_str(),
      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TBSTYLE_FLAT | CCS_TOP | CCS_NODIVIDER, 0, 0, 0, 0,
      form_, Id(kToolbarId), instance_, nullptr);
  SendMessageW(toolBar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SetFont(toolBar_, toolbarFont_.get());
  // The icons, 48 x 48 at 32 bits per pixel, found by each button's command id.
  toolbarIcons_ = ImageList_Create(kToolbarIconSize, kToolbarIconSize, ILC_COLOR32 | ILC_MASK,
                                   static_cast<int>(kToolbarButtons.size()), 0);
  const auto addIcon = [&](int resource) {
    HICON icon = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(resource), IMAGE_ICON,
                                               kToolbarIconSize, kToolbarIconSize, 0));
    const int image = icon != nullptr ? ImageList_AddIcon(toolbarIcons_, icon) : I_IMAGENONE;
    if (icon != nullptr) DestroyIcon(icon);
    return image;
  };
  std::vector<TBBUTTON> buttons;
  std::vector<std::wstring> captions;
  captions.reserve(kToolbarButtons.size());
  for (const ToolbarButton& button : kToolbarButtons) {
    const int image = addIcon(button.commandId);
    if (button.commandId == kStartId) startImage_ = image;
    captions.push_back(ToWide(button.caption));
    TBBUTTON entry{};
    entry.iBitmap = image;
    entry.idCommand = button.commandId;
    entry.fsState = TBSTATE_ENABLED;
    entry.fsStyle = BTNS_BUTTON;
    entry.iString = reinterpret_cast<INT_PTR>(captions.back().c_str());
    buttons.push_back(entry);
  }
  // The start button's picture while a run goes, kept beside the others.
  stopImage_ = addIcon(QUILLMERE_STOP_PRINTING_ICON);
  SendMessageW(toolBar_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(toolbarIcons_));
  SendMessageW(toolBar_, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
  SendMessageW(toolBar_, TB_AUTOSIZE, 0, 0);
}

void Win32MainWindow::Load() {
  ApplySkin();
  CenterForm(form_);
  const std::string cursorFile = services_.programFolder + "\\HAND-M.CUR";
  if (FileExists(cursorFile, services_.fs)) {
    // Loaded as the window's own pointer picture; the program only ever switches between the
    // busy and the default pointer, so it is kept, not shown.
    customPointer_.reset(static_cast<HICON>(
        LoadImageW(nullptr, ToWide(cursorFile).c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE)));
  }
  commands_->MaybeOpenHomePage();
  splash_ = std::make_unique<Win32Splash>(
      SplashPorts{services_.settings, services_.fs, pump_, services_.clock}, instance_,
      services_.programFolder, SplashWaitSeconds());
  splash_->SplashShow();
  if (commands_->Closing()) return;
  SetWindowTextW(form_, ToWide(kApplicationTitle).c_str());
  for (const auto& [kind, size] : {std::pair{ICON_BIG, 32}, std::pair{ICON_SMALL, 16}}) {
    HICON icon =
        static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(QUILLMERE_APPLICATION_ICON),
                                      IMAGE_ICON, size, size, LR_SHARED));
    SendMessageW(form_, WM_SETICON, kind, reinterpret_cast<LPARAM>(icon));
  }
  list_->AddColumn();
  commands_->FillPrinters(*combo_);
  CreateStaticBar();
  ShowTab(ParseTabIndex(ReadSetting(services_.settings, kTabSetting)));
}

bool Win32MainWindow::OpenFiles(std::vector<std::string> paths) {
  if (commands_->Closing()) return false;
  // Added from the message loop, so that a later start has its answer before a folder is walked.
  handedOver_.push_back(std::move(paths));
  PostMessageW(form_, kOpenedFilesMessage, 0, 0);
  if (IsWindowVisible(form_)) {
    if (IsIconic(form_)) ShowWindow(form_, SW_RESTORE);
    SetForegroundWindow(form_);
  }
  return true;
}

void Win32MainWindow::TakeOpenedFiles() { PostMessageW(form_, kOpenedFilesMessage, 1, 0); }

void Win32MainWindow::PassOnOpenedFiles(bool takeFiles) {
  while (!handedOver_.empty()) {
    std::vector<std::string> paths = std::move(handedOver_.front());
    handedOver_.pop_front();
    opened_.Open(std::move(paths));
  }
  if (takeFiles) opened_.TakeFiles();
}

void Win32MainWindow::ApplySkin() {
  if (!SkinFilePresent(services_.fs, services_.programFolder)) return;
  // No skinning component here: only the colours of the window and of its frame change, to the
  // system's button-face colour.
  backgroundColour_ = GetSysColor(COLOR_BTNFACE);
  background_.reset(CreateSolidBrush(backgroundColour_));
  InvalidateRect(form_, nullptr, TRUE);
}

void Win32MainWindow::ShowPage(int index) {
  ShowWindow(list_->Handle(), index == 0 ? SW_SHOW : SW_HIDE);
  ShowWindow(frame_, index == 1 ? SW_SHOW : SW_HIDE);
  ShowWindow(combo_->Handle(), index == 1 ? SW_SHOW : SW_HIDE);
}

void Win32MainWindow::ShowTab(int index) {
  if (TabCtrl_GetCurSel(tabs_) != index) {
    TabCtrl_SetCurSel(tabs_, index);
    WriteSetting(services_.settings, kTabSetting, std::to_string(index));
  }
  ShowPage(index);
}

void Win32MainWindow::ApplyLayout(int clientWidth, int clientHeight) {
  sizes_ = ApplyLayoutRule(sizes_, clientWidth, clientHeight);
  Resize(tabs_, Px(sizes_.tabWidth), Px(sizes_.tabHeight));
  Resize(list_->Handle(), Px(sizes_.listWidth), Px(sizes_.listHeight));
  Resize(frame_, Px(sizes_.frameWidth), Px(kFrameHeight));
  Resize(combo_->Handle(), Px(sizes_.comboWidth), kComboDropHeight);
  SetWindowPos(progress_, nullptr, Px(kBarLeft), Px(sizes_.barTop), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  list_->SetColumnWidth(Px(sizes_.columnWidth));
  Resize(progress_, Px(sizes_.barWidth), SizeOf(progress_).cy);
  if (toolBar_ != nullptr) SendMessageW(toolBar_, TB_AUTOSIZE, 0, 0);
}

LRESULT Win32MainWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      // Minimised, the controls keep their sizes; restoring applies the rule again.
      if (wParam != SIZE_MINIMIZED && tabs_ != nullptr) {
        ApplyLayout(LOWORD(lParam) * kTwipsPerPixel, HIWORD(lParam) * kTwipsPerPixel);
      }
      return 0;
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(window, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, background_.get());
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
      // The frame "Select Printer" takes the window's background.
      SetBkColor(reinterpret_cast<HDC>(wParam), backgroundColour_);
      return reinterpret_cast<LRESULT>(background_.get());
    case WM_SETCURSOR:
      if (busy_ && LOWORD(lParam) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
      }
      break;
    case WM_COMMAND:
      if (OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam))) return 0;
      break;
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
      if (header.hwndFrom == tabs_ && header.code == TCN_SELCHANGE) {
        const int index = TabCtrl_GetCurSel(tabs_);
        WriteSetting(services_.settings, kTabSetting, std::to_string(index));
        ShowPage(index);
        return 0;
      }
      break;
    }
    case WM_COPYDATA: {
      // A later start's files: taken (TRUE) unless the window is closing, they are no hand-over
      // of this user's, or the start has given up waiting. Once taken, they are listed.
      auto handOver = ReadHandOver(wParam, *reinterpret_cast<const COPYDATASTRUCT*>(lParam));
      if (!handOver || commands_->Closing() || !handOver->Take()) return FALSE;
      return OpenFiles(std::move(handOver->paths)) ? TRUE : FALSE;
    }
    case kOpenedFilesMessage:
      PassOnOpenedFiles(wParam == 1);
      return 0;
    case kTranslateKeyMessage:
      return TranslateKey(*reinterpret_cast<MSG*>(lParam));
    case WM_TIMER:
      if (wParam == kJobTimerId) {
        commands_->PollJobs();
        return 0;
      }
      break;
    case WM_CLOSE:
      Unload();
      return 0;
    case WM_QUERYENDSESSION:
      return OnQueryEndSession();
    case WM_ENDSESSION:
      OnEndSession(wParam != FALSE);
      return 0;
    case WM_NCDESTROY:
      form_ = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32MainWindow::TranslateKey(MSG& message) {
  // Esc closes an open printer list first, as it always has.
  if (combo_ && SendMessageW(combo_->Handle(), CB_GETDROPPEDSTATE, 0, 0) != FALSE) return FALSE;
  return TranslateAcceleratorW(form_, keys_, &message) != 0 ? TRUE : FALSE;
}

bool Win32MainWindow::OnCommand(WORD id, WORD notification, HWND control) {
  if (control == nullptr && notification == 1 && (id == kStartKeyId || id == kStopKeyId)) {
    if (id == kStartKeyId) {
      commands_->Start();
    } else {
      commands_->StopRun(false);
    }
    EndSessionBlockAfterRun();
    return true;
  }
  if (control == nullptr && notification == 0 && id > kMenuIdBase) {
    const Command command = MenuItemCommand(id - kMenuIdBase);
    if (command == Command::kNone) return false;
    commands_->Run(command);
    EndSessionBlockAfterRun();
    return true;
  }
  if (control != nullptr && control == toolBar_) {
    CommandBars_Execute(id);
    EndSessionBlockAfterRun();
    return true;
  }
  if (combo_ && control == combo_->Handle()) {
    combo_->HandleCommand(notification);
    return true;
  }
  return false;
}

LRESULT Win32MainWindow::OnQueryEndSession() {
  if (!commands_->RunInProgress()) return TRUE;
  // A run in progress has the default printer switched: it is told to stop at the next file and
  // Windows is asked to wait, with the reason shown, until the run has put the earlier default
  // back. The window stays: the logout may yet be cancelled, and then nothing is lost. The end of
  // the session itself (WM_ENDSESSION) closes it.
  commands_->StopRunAtNextFile();
  endSessionBlocked_ = ShutdownBlockReasonCreate(form_, kEndSessionReason) != FALSE;
  return FALSE;
}

void Win32MainWindow::EndSessionBlockAfterRun() {
  if (!endSessionBlocked_ || commands_->RunInProgress()) return;
  ShutdownBlockReasonDestroy(form_);
  endSessionBlocked_ = false;
}

void Win32MainWindow::OnEndSession(bool ending) {
  if (!ending) return;
  Unload();
  // Windows may end the process as soon as this returns, wherever the run in progress stands: the
  // earlier default printer goes back now, from the record the run keeps while it has switched.
  // This copy's run holds the user's run lock, so no other copy's run can be in progress.
  if (commands_->RunInProgress()) SettleLeftRecord(services_.printers, services_.settings);
}

void Win32MainWindow::Unload() {
  if (!placementSaved_) {
    SaveWindowPlacement(services_.settings, form_);
    placementSaved_ = true;
  }
  ShowWindow(form_, SW_HIDE);
  // Nobody is left to answer a box: the one open is closed and later ones are not shown, so the
  // run in progress goes straight on to putting the default printer back.
  messages_.CloseAll();
  commands_->RequestClose();
}

void Win32MainWindow::ClearSelectedFiles() { list_->ClearSelectedFiles(); }

void Win32MainWindow::ClearList() { list_->ClearList(); }

void Win32MainWindow::SetBusyPointer() {
  busy_ = true;
  RefreshPointer();
}

void Win32MainWindow::SetDefaultPointer() {
  busy_ = false;
  RefreshPointer();
}

void Win32MainWindow::RefreshPointer() {
  // The pointer changes at once where it stands, not only at its next move.
  POINT pointer{};
  if (!GetCursorPos(&pointer)) return;
  HWND under = WindowFromPoint(pointer);
  if (under != nullptr && (under == form_ || IsChild(form_, under))) {
    SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  }
}

void Win32MainWindow::ShowRunInProgress(bool running) {
  if (toolBar_ == nullptr) return;
  const ToolbarButton& shown = StartButton(running);
  const std::wstring caption = ToWide(shown.caption);
  TBBUTTONINFOW info{};
  info.cbSize = sizeof(info);
  info.dwMask = TBIF_TEXT | TBIF_IMAGE;
  info.pszText = const_cast<wchar_t*>(caption.c_str());
  info.iImage = running ? stopImage_ : startImage_;
  SendMessageW(toolBar_, TB_SETBUTTONINFOW, kStartId, reinterpret_cast<LPARAM>(&info));
  SendMessageW(toolBar_, TB_AUTOSIZE, 0, 0);
}

std::chrono::milliseconds Win32MainWindow::DoubleClickTime() const {
  return std::chrono::milliseconds(GetDoubleClickTime());
}

void Win32MainWindow::SetProgress(double value) {
  SendMessageW(progress_, PBM_SETPOS, static_cast<WPARAM>(ProgressBarValue(value)), 0);
}

std::string Win32MainWindow::ChosenPrinterName() { return combo_->CurrentText(); }

}  // namespace quillmere
