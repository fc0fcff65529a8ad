// Message boxes as Windows shows them (MessageBoxW), modal to the main window.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "core/ports.h"

namespace quillmere {

// The program's styles are MessageBoxW's own (OK 0, Yes/No 4, stop icon 16, warning icon 48), and
// so are the answers. A lone CR of the program's texts becomes CR LF for display. Tests may
// install an answerer that takes the place of the box (it sees exactly what the box would have
// shown), so a test never blocks on a modal box.
class Win32MessageBoxes final : public MessageBoxes {
 public:
  using Answerer = std::function<int(const std::string& text, int style, const std::string& title)>;

  void SetOwner(HWND owner) { owner_ = owner; }
  int ShowMessage(const std::string& text, int style, const std::string& title) override;
  void SetAnswerer(Answerer answerer) { answerer_ = std::move(answerer); }

  // The program is closing: every box and dialog this thread has open (message boxes, the
  // open-file dialog, the folder picker) is closed as if dismissed (No to a question, Cancel to
  // a dialog), and from now on no box is shown; each call answers at once as a dismissal would.
  void CloseAll();

 private:
  HWND owner_ = nullptr;
  Answerer answerer_;
  bool closing_ = false;
};

// The text a box shows: every CR that no LF follows gets one.
std::wstring MessageBoxText(const std::string& text);

}  // namespace quillmere
