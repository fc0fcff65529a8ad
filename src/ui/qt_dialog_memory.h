// Qt's own file dialogs, kept from remembering anything between showings or runs.
#pragma once

namespace quillmere {

// Qt's widget file dialog keeps its history, last folder, side bar and view in the user's
// "QtProject" settings, reads them when it opens and writes them (QtProject.conf in the
// configuration folder) when it closes. The program's dialogs remember nothing, and the program
// writes no file besides its own settings: this sends those Qt settings where no file can ever
// be, so nothing is read back and nothing is written. Call it before a dialog is created; calling
// it again does no harm. The program's own settings store is not affected.
void KeepQtDialogsFromRemembering();

}  // namespace quillmere
