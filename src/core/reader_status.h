// The exit statuses of the program's own PDF reader stand-ins: each failure has a status of its
// own, so the program that started the reader can tell the user what went wrong with a file.
#pragma once

#include <string_view>

namespace quillmere {

enum class ReaderStatus : int {
  kPrinted = 0,
  kBadArguments = 2,       // not started as "/p /h FILE"
  kUnreadableFile = 3,     // FILE missing, not a regular file, or unreadable
  kNoDefaultPrinter = 4,   // the user has no usable default printer
  kServerUnreachable = 5,  // the print server cannot be reached or does not answer
  kJobFailed = 6,          // the server refused the job or the transfer failed
  kNotPdf = 7,             // FILE does not hold a PDF document
};

// What a status says about the file, in the words the user reads after the file's name.
inline std::string_view ReaderStatusMeaning(int status) {
  switch (static_cast<ReaderStatus>(status)) {
    case ReaderStatus::kBadArguments:
      return "the PDF reader was not started the way it expects";
    case ReaderStatus::kUnreadableFile:
      return "the file is missing or cannot be read";
    case ReaderStatus::kNoDefaultPrinter:
      return "there is no default printer to print on";
    case ReaderStatus::kServerUnreachable:
      return "the print server cannot be reached";
    case ReaderStatus::kJobFailed:
      return "the print server refused the job";
    case ReaderStatus::kNotPdf:
      return "the file is not a PDF document";
    default:
      return "the PDF reader reported a failure";
  }
}

}  // namespace quillmere
