// The program's own message texts, composed exactly as the user sees them (CR = "\r").
#pragma once

namespace quillmere {

// Where users send the screenshot of an error report and their questions.
inline constexpr const char* kSupportAddress = "support@orvendal.example";

inline constexpr const char* kErrorReportTitle = "Application Error";
inline constexpr const char* kErrorReportRequest = "Please email screenshot of this message to ";

inline constexpr const char* kReaderNotFoundMessage =
    "Adobe Acrobat could not be found.\r\r"
    "Do you have Acrobat installed in your Program Files folder?\r\r"
    "If no, please redownload and reinstall Acrobat to your Program Files folder -- "
    "C:\\Program Files\\Adobe for example.";

inline constexpr const char* kNoFilesMessage = "No files added.";
inline constexpr const char* kDoneMessage = "Done.";
// "Start Printing" while a run of another copy of the program has the default printer switched.
inline constexpr const char* kRunLockedMessage =
    "Another Quillmere window is printing now.\r\rStart again when it has finished.";
// A run ended early because the desktop session was being saved (a logout may follow): the
// counts of files printed and of files the run had, then this text.
inline constexpr const char* kRunStoppedMessage =
    " files were printed. Printing stopped because the desktop session is being saved or is "
    "ending, and the default printer was put back.";

}  // namespace quillmere
