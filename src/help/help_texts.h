// The maker's addresses and the Help menu's own texts, composed exactly as the user sees them.
#pragma once

#include <string>

#include "core/messages.h"

namespace quillmere {

// The maker's home page ("Visit Orvendal Main Page") and questions page ("FAQ"): pages that ship
// in the program's own folder, so they open without a network.
inline constexpr const char* kHomePageFile = "index.html";
inline constexpr const char* kQuestionsPageFile = "faq.html";

inline constexpr const char* kOpenSamplesQuestion =
    "Would you like this software to open the folder where these sample files are stored (so "
    "that you can view them before working with them)?";

// The text of the help message, naming the support address.
inline std::string HelpMessage() {
  return std::string(kSystemTexts.readerNeeded) + " Please email " + kSupportAddress +
         " if you have any questions about this software.";
}

}  // namespace quillmere
