// The program's own message texts, composed exactly as the user sees them (CR = "\r").
#pragma once

namespace quillmere {

// Where users send the screenshot of an error report and their questions.
inline constexpr const char* kSupportAddress = "support@orvendal.example";

inline constexpr const char* kErrorReportTitle = "Application Error";
inline constexpr const char* kErrorReportRequest = "Please email screenshot of this message to ";

// What the program says about its PDF reader, in each system's terms: on Windows the reader is
// Adobe's, which the user installs; on Linux it is the one that comes in Quillmere's package.
struct SystemTexts {
  const char* system;          // "linux" or "windows", as the help pages mark their parts
  const char* readerNotFound;  // a run finds no reader for a file
  const char* readerNeeded;    // the Help box's opening sentence
};
inline constexpr SystemTexts kWindowsTexts{
    "windows",
    "Adobe Acrobat could not be found.\r\r"
    "Do you have Acrobat installed in your Program Files folder?\r\r"
    "If no, please redownload and reinstall Acrobat to your Program Files folder -- "
    "C:\\Program Files\\Adobe for example.",
    "Adobe Acrobat must be installed to use this software."};
inline constexpr SystemTexts kLinuxTexts{
    "linux",
    "Quillmere's PDF reader could not be found.\r\r"
    "It comes with Quillmere, in the programfiles folder beside the program.\r\r"
    "Please reinstall Quillmere with your system's software manager.",
    "This software prints with the PDF reader that comes with it."};
// This system's texts and their parts, as the build chooses them (messages_linux.cpp or
// messages_windows.cpp).
extern const SystemTexts& kSystemTexts;
extern const char* const kReaderNotFoundMessage;

inline constexpr const char* kNoFilesMessage = "No files added.";
inline constexpr const char* kDoneMessage = "Done.";
// "Start Printing" while a run of another copy of the program has the default printer switched.
inline constexpr const char* kRunLockedMessage =
    "Another Quillmere window is printing now.\r\rStart again when it has finished.";
// "Start Printing" when the user's run lock cannot be taken for a reason other than another run:
// this text, then the reason.
inline constexpr const char* kRunLockFailedMessage =
    "Printing cannot start: the lock that keeps two print runs apart cannot be taken.\r\r";
// A record of a run on another computer that shares the user's settings: the computer, when the
// run began and the earlier default stand between these parts.
inline constexpr const char* kOtherHostRunQuestion1 = "A print run of Quillmere on the computer \"";
inline constexpr const char* kOtherHostRunQuestion2 = "\", begun ";
inline constexpr const char* kOtherHostRunQuestion3 =
    ", switched your default printer and has not put it back.\r\rIf that run has ended, put ";
inline constexpr const char* kOtherHostRunQuestion4 = " back as your default printer now?";
// A run ended early because the desktop session was being saved (a logout may follow): the
// counts of files printed and of files the run had, then this text. Whether the default printer
// came back is said by a box of its own when it did not.
inline constexpr const char* kRunStoppedMessage =
    " files were printed. Printing stopped because the desktop session is being saved or is "
    "ending, and the default printer was put back.";
// The same when putting the default printer back failed (its error report was shown before).
inline constexpr const char* kRunStoppedNotRestoredMessage =
    " files were printed. Printing stopped because the desktop session is being saved or is "
    "ending. The default printer could not be put back; Quillmere puts it back at its next start.";

}  // namespace quillmere
