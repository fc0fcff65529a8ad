// The questions page as it ships on each system: every message the program can show there is
// explained, and neither page talks about the other system.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/settings_store.h"
#include "core/messages.h"
#include "filelist/file_drop.h"
#include "help/help_texts.h"
#include "printing/print_run.h"
#include "printing/reader_print.h"
#include "scan/add_folder.h"

namespace quillmere {
namespace {

using Strings = std::vector<std::string>;

// The text a reader sees: tags dropped, the page's entities written out, every run of white
// space one blank.
std::string ReadableText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string html{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::pair<const char*, const char*> entities[] = {
      {"&hellip;", "\u2026"}, {"&rarr;", "\u2192"}, {"&ndash;", "\u2013"}, {"&middot;", "\u00b7"},
      {"&quot;", "\""},       {"&lt;", "<"},        {"&gt;", ">"},         {"&amp;", "&"}};
  std::string text;
  bool inTag = false;
  for (std::size_t i = 0; i < html.size(); ++i) {
    const char c = html[i];
    if (inTag) {
      inTag = c != '>';
      continue;
    }
    if (c == '<') {
      inTag = true;
      continue;
    }
    if (c == '&') {
      bool replaced = false;
      for (const auto& [entity, written] : entities) {
        if (html.compare(i, std::char_traits<char>::length(entity), entity) == 0) {
          text += written;
          i += std::char_traits<char>::length(entity) - 1;
          replaced = true;
          break;
        }
      }
      if (replaced) continue;
    }
    const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (blank && (text.empty() || text.back() == ' ')) continue;
    text += blank ? ' ' : c;
  }
  return text;
}

// A message's opening as a page quotes it: up to its first line break or the end of its first
// sentence, without trailing blanks.
std::string Opening(std::string message) {
  message = message.substr(0, message.find_first_of("\r\n"));
  if (const std::size_t stop = message.find(". "); stop != std::string::npos) {
    message.erase(stop + 1);
  }
  while (!message.empty() && message.back() == ' ') message.pop_back();
  return message;
}

// What both systems' programs can say.
Strings SharedMessages() {
  return {kNoFilesMessage, kDoneMessage, kErrorReportTitle, kReaderNotFoundMessage, HelpMessage(),
          kOpenSamplesQuestion, kAddFolderBusyMessage, kUnreadableFoldersMessage,
          kAddFolderStoppedMessage, kAddFolderKeptMessage, kDropStoppedMessage,
          std::string(kStartLocation) + "at line 106", std::string(kStartLocation) + "at line 130",
          std::string(kDoItByFileLocation) + "at line 106", kRunLockedMessage, kRunStoppedMessage,
          kRunLockFailedMessage,
          // The report of a default printer that cannot be read.
          "Has occured in modPrinters.GetDefaultPrinter"};
}

struct PageCase {
  const char* system;
  std::string path;
  Strings messages;  // said by this system's program only
  Strings foreign;   // what belongs to the other system's page
};

TEST(HelpFaqTest, EachSystemsPageExplainsItsMessagesAndNothingOfTheOther) {
  const PageCase pages[] = {
      {"linux",
       QUILLMERE_STAGE_DIR "/faq.html",
       {kSettingsUnsavedMessage, kSettingsRepairedMessage},
       {"Send to", "shell:sendto", "HKEY_CURRENT_USER", "regedit", "Print Spooler",
        "Printers & scanners", "names too long to take in"}},
      {"windows",
       QUILLMERE_WINDOWS_HELP_DIR "/faq.html",
       // The open-file dialog's answer to a pick it cannot take in.
       {"The files picked have names too long to take in at once, so none was added."},
       {"lpoptions", "~/.cups", "systemctl", "/usr/lib/quillmere", "Quillmere.ini", "lpstat",
        Opening(kSettingsUnsavedMessage), Opening(kSettingsRepairedMessage)}},
  };
  for (const PageCase& page : pages) {
    const std::string text = ReadableText(page.path);
    ASSERT_FALSE(text.empty()) << page.path;
    Strings explained = SharedMessages();
    explained.insert(explained.end(), page.messages.begin(), page.messages.end());
    for (const std::string& message : explained) {
      EXPECT_NE(text.find(Opening(message)), std::string::npos)
          << page.system << " page does not explain \"" << Opening(message) << "\"";
    }
    for (const std::string& other : page.foreign) {
      EXPECT_EQ(text.find(other), std::string::npos)
          << page.system << " page speaks of \"" << other << "\"";
    }
    // The developers' start command is the README's business, and the marks of the systems'
    // parts do not ship.
    for (const char* absent : {"scripts/run", "<!--"}) {
      std::ifstream in(page.path);
      std::stringstream raw;
      raw << in.rdbuf();
      EXPECT_EQ(raw.str().find(absent), std::string::npos) << page.system << ": " << absent;
    }
  }
}

}  // namespace
}  // namespace quillmere
