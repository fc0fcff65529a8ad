/* Resource ids of Quillmere.exe, shared by the resource script and the code. */
#pragma once

/* The application icon: 32, 48, 128 and 256 pixels. */
#define QUILLMERE_APPLICATION_ICON 1

/* The toolbar's 48 x 48 icons carry their buttons' command ids (kToolbarButtons). */
#define QUILLMERE_ADD_FILES_ICON 1000
#define QUILLMERE_ADD_FOLDER_ICON 1001
#define QUILLMERE_START_PRINTING_ICON 1002
#define QUILLMERE_CLEAR_LIST_ICON 1003
/* The picture the start button shows while a run goes, when it reads "Stop Printing". */
#define QUILLMERE_STOP_PRINTING_ICON 1010
