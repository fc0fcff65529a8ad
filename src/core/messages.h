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

}  // namespace quillmere
