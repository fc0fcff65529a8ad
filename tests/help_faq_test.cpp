// The help pages as they ship on each system, built from one source whose parts for one system
// only are marked: every message the program can show there is explained, and neither system's
// pages nor its message texts speak of the other system.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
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

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text a reader sees: tags dropped, the page's entities written out, every run of white
// space one blank.
std::string Readable(const std::string& html) {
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

std::string ReadableText(const std::string& path) { return Readable(FileText(path)); }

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
  return {kNoFilesMessage, kDoneMessage, kErrorReportTitle, kOpenSamplesQuestion,
          kAddFolderBusyMessage, kUnreadableFoldersMessage, kAddFolderStoppedMessage,
          kAddFolderKeptMessage, kDropStoppedMessage, std::string(kStartLocation) + "at line 106",
          std::string(kStartLocation) + "at line 130",
          std::string(kDoItByFileLocation) + "at line 106", kRunLockedMessage, kRunStoppedMessage,
          "Stop printing after", "Stopped after", "Cancel them?",
          "These files could not be cancelled", kRunLockFailedMessage,
          // The report of a default printer that cannot be read.
          "Has occured in modPrinters.GetDefaultPrinter",
          // The report of a reader that took longer than the limit, and the limit's setting.
          "was not handed to the printer: the PDF reader \"", "ReaderWaitSeconds"};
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
       // The open-file dialog's answer to a pick it cannot take in, a paused printer's report,
       // the reason the sign-out screen gives while a run puts the default printer back, and a
       // reader's end without a job.
       {"The files picked have names too long to take in at once, so none was added.",
        "The printer … is paused", "Quillmere is putting your default printer back.",
        NoJobFailure("F", "P").substr(3, 76)},
       {"lpoptions", "~/.cups", "systemctl", "/usr/lib/quillmere", "Quillmere.ini", "lpstat",
        Opening(kSettingsUnsavedMessage), Opening(kSettingsRepairedMessage)}},
  };
  for (const PageCase& page : pages) {
    const std::string text = ReadableText(page.path);
    ASSERT_FALSE(text.empty()) << page.path;
    Strings explained = SharedMessages();
    for (const SystemTexts& texts : {kLinuxTexts, kWindowsTexts}) {
      if (std::string(texts.system) != page.system) continue;
      explained.insert(explained.end(), {texts.readerNotFound, texts.readerNeeded});
    }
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

// The parts of a source page marked for one system, as html.
Strings MarkedParts(const std::string& html, const std::string& system) {
  const std::string open = "<!-- " + system + " -->";
  const std::string close = "<!-- /" + system + " -->";
  Strings parts;
  for (std::size_t start = html.find(open); start != std::string::npos;
       start = html.find(open, start + 1)) {
    const std::size_t end = html.find(close, start);
    if (end == std::string::npos) break;
    parts.push_back(html.substr(start + open.size(), end - start - open.size()));
  }
  return parts;
}

// What can only be one system's: its sentences and clauses (20 characters or more) and the
// commands and paths it shows as code, each as the reader sees it.
Strings Pieces(const std::string& html) {
  Strings pieces;
  // Keys (<kbd>) are the same on both systems.
  static const std::regex kCode("<(code)>(.*?)</\\1>");
  for (auto match = std::sregex_iterator(html.begin(), html.end(), kCode);
       match != std::sregex_iterator(); ++match) {
    if ((*match)[2].length() >= 3) pieces.push_back(Readable((*match)[2].str()));
  }
  const std::string text = Readable(html);
  static const std::regex kClause("[^.;:!?()]{20,}");
  for (auto match = std::sregex_iterator(text.begin(), text.end(), kClause);
       match != std::sregex_iterator(); ++match) {
    std::string clause = match->str();
    clause.erase(0, clause.find_first_not_of(' '));
    clause.erase(clause.find_last_not_of(' ') + 1);
    if (clause.size() >= 20) pieces.push_back(clause);
  }
  return pieces;
}

// Kinds of words that exist on one system only, whatever a page says with them.
struct TermKind {
  const char* system;
  const char* what;
  std::regex pattern;
};

const std::vector<TermKind>& TermKinds() {
  static const std::vector<TermKind> kinds = {
      {"linux", "a Linux path", std::regex(R"((^|[\s"'(])(~|\$[A-Z_]+)?/[A-Za-z.][^\s/]*/)")},
      {"linux", "a signal", std::regex(R"(\bSIG[A-Z]{2,}\b)")},
      {"linux", "an environment variable", std::regex(R"(\$[A-Z_]{3,})")},
      {"windows", "a drive letter", std::regex(R"(\b[A-Z]:\\)")},
      {"windows", "a registry path", std::regex(R"(\bHK(EY_[A-Z_]+|CU|LM)\b)")},
      {"windows", "a Windows folder variable", std::regex(R"(%[A-Z]+%)")},
  };
  return kinds;
}

TEST(HelpFaqTest, NeitherSystemsPagesNorMessagesHoldWhatIsTheOthersOnly) {
  const std::pair<const char*, std::string> built[] = {{"linux", QUILLMERE_STAGE_DIR},
                                                       {"windows", QUILLMERE_WINDOWS_HELP_DIR}};
  for (const char* name : {"faq.html", "index.html"}) {
    const std::string source = FileText(std::string(QUILLMERE_HELP_SOURCE_DIR "/") + name);
    ASSERT_FALSE(source.empty()) << name;
    for (const auto& [system, folder] : built) {
      const std::string other = std::string(system) == "linux" ? "windows" : "linux";
      const std::string page = ReadableText(folder + "/" + name);
      ASSERT_FALSE(page.empty()) << system << " " << name;
      // What this system's own parts also say is shared, however the other marks it.
      std::string own;
      for (const std::string& part : MarkedParts(source, system)) own += Readable(part) + " ";
      for (const std::string& part : MarkedParts(source, other)) {
        for (const std::string& piece : Pieces(part)) {
          if (own.find(piece) != std::string::npos) continue;
          EXPECT_EQ(page.find(piece), std::string::npos)
              << system << " " << name << " holds the " << other << " text \"" << piece << "\"";
        }
      }
      for (const TermKind& kind : TermKinds()) {
        std::smatch found;
        if (kind.system == other && std::regex_search(page, found, kind.pattern)) {
          ADD_FAILURE() << system << " " << name << " holds " << kind.what << ": \"" << found.str()
                        << "\" in \""
                        << found.prefix().str().substr(
                               found.prefix().length() > 60 ? found.prefix().length() - 60 : 0)
                        << "\"";
        }
      }
    }
  }
  // The message texts that differ by system hold no word of the other system either.
  for (const SystemTexts& texts : {kLinuxTexts, kWindowsTexts}) {
    for (const char* text : {texts.readerNotFound, texts.readerNeeded}) {
      for (const TermKind& kind : TermKinds()) {
        EXPECT_FALSE(std::string(kind.system) != texts.system &&
                     std::regex_search(text, kind.pattern))
            << texts.system << "'s message \"" << text << "\" holds " << kind.what;
      }
    }
  }
  // Each build shows its own system's texts.
  EXPECT_STREQ(kSystemTexts.system, "linux");
  EXPECT_STREQ(kReaderNotFoundMessage, kLinuxTexts.readerNotFound);
}

}  // namespace
}  // namespace quillmere
