#include "app/win32_message_boxes.h"

#include "platform/win32/wide_text.h"

namespace quillmere {
namespace {

int Dismissed(int style) { return (style & 0x7) == kStyleYesNo ? kAnswerNo : kAnswerOk; }

BOOL CALLBACK DismissDialog(HWND window, LPARAM) {
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  // "#32770" is the class of every dialog: message boxes and the common dialogs alike. A box with
  // a No button takes No; every other one takes Cancel, which ends an OK box with OK.
  if (std::wstring(className) == L"#32770" && IsWindowVisible(window)) {
    const int button = GetDlgItem(window, IDNO) != nullptr ? IDNO : IDCANCEL;
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
  }
  return TRUE;
}

}  // namespace

std::wstring MessageBoxText(const std::string& text) {
  const std::wstring wide = ToWide(text);
  std::wstring shown;
  shown.reserve(wide.size() + 8);
  for (std::size_t i = 0; i < wide.size(); ++i) {
    shown += wide[i];
    if (wide[i] == L'\r' && (i + 1 == wide.size() || wide[i + 1] != L'\n')) shown += L'\n';
  }
  return shown;
}

int Win32MessageBoxes::ShowMessage(const std::string& text, int style, const std::string& title) {
  if (closing_) return Dismissed(style);
  if (answerer_) return answerer_(text, style, title);
  const int answer = MessageBoxW(owner_, MessageBoxText(text).c_str(), ToWide(title).c_str(),
                                 static_cast<UINT>(style));
  if (answer == IDOK || answer == IDYES || answer == IDNO) return answer;
  return Dismissed(style);
}

void Win32MessageBoxes::CloseAll() {
  closing_ = true;
  EnumThreadWindows(GetCurrentThreadId(), DismissDialog, 0);
}

}  // namespace quillmere
