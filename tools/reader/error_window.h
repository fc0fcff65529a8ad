// Like a desktop reader, the stand-in also reports a failure in a small
// window when there is a display to show it on.

#ifndef QUILLMERE_TOOLS_READER_ERROR_WINDOW_H_
#define QUILLMERE_TOOLS_READER_ERROR_WINDOW_H_

#include <string>

namespace quillmere::reader {

// True if DISPLAY or WAYLAND_DISPLAY is set and Qt is not told to render
// off-screen.
bool DisplayAvailable();

// Shows |message| in an error window and returns once it has been closed.
// Does nothing without a display. The window lives in a child process, so a
// display that cannot be opened never changes how the reader exits.
void ShowErrorWindow(const std::string& message);

}  // namespace quillmere::reader

#endif  // QUILLMERE_TOOLS_READER_ERROR_WINDOW_H_
