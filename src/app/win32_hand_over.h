// One window per user session on Windows: a mutex named for the user in the session tells a later
// start that the user's window is open, and the start hands its files to that window with
// WM_COPYDATA instead of opening a second window. Whether the window takes them or the start opens
// its own window with them is decided once, in memory both share: a file opened with the program
// is listed exactly once, in one window, whatever the timing.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/win32_handles.h"

namespace quillmere {

// Held from start to end by every start that opens a window.
class Win32SessionMutex {
 public:
  Win32SessionMutex();
  // True when a window of this user's was open in this session when this start began.
  bool WindowWasOpen() const { return existed_; }

 private:
  UniqueHandle mutex_;
  bool existed_ = false;
};

// The program's arguments (after its own name), from the wide command line, as UTF-8.
std::vector<std::string> ProgramArguments();

// A later start: hands `paths` to the user's open window and lets it come to the front. True when
// the window took them (this start then ends), also when its answer is late; false when no such
// window is found, it is closing, or it has not taken them within `timeoutMs`, so this start opens
// a window of its own and the window takes them no more.
bool HandToOpenWindow(const std::vector<std::string>& paths, int timeoutMs);

// Marks the program's window as the one later starts hand their files to.
void MarkAsHandOverWindow(HWND window);

// Where a hand-over is decided (see HandToOpenWindow): a number in memory the start and the
// window share.
class HandOverClaim {
 public:
  explicit HandOverClaim(UniqueHandle mapping);
  bool Valid() const { return view_ != nullptr; }
  // Turns an open claim to `outcome`; what it holds afterwards, whoever settled it.
  LONG Settle(LONG outcome);

 private:
  struct Unmapper {
    void operator()(void* view) const noexcept { UnmapViewOfFile(view); }
  };
  UniqueHandle mapping_;
  std::unique_ptr<void, Unmapper> view_;
};

// A later start's hand-over as the window reads it, not yet taken.
struct HandOver {
  std::vector<std::string> paths;
  HandOverClaim claim;
  // Takes the files for the window, which then lists them: true unless the start has given up
  // waiting (it lists them in its own window).
  bool Take();
};

// The hand-over a WM_COPYDATA carries from a program of this same user (`sender` is the window
// the message names as its sender); nullopt for anything else and for a start that is gone.
std::optional<HandOver> ReadHandOver(WPARAM sender, const COPYDATASTRUCT& data);

}  // namespace quillmere
