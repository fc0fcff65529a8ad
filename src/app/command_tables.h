// The menu bar and the toolbar "Standard" as tables: names, captions, command ids and the command
// each entry runs. Both windows build their menus and toolbar from these tables.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace quillmere {

// Every command a menu item or a toolbar button runs.
enum class Command {
  kNone,  // a menu heading, a separator, or a toolbar id that runs nothing
  kAddFiles,
  kAddFolder,
  kClearSelectedFiles,
  kClearList,
  kExit,
  kShowFilesTab,
  kShowOptionsTab,
  kHelp,
  kLoadSampleFiles,
  kWatchDemoVideo,
  kOpenQuestionsPage,
  kOpenHomePage,
  kStart,
};

// One item of a menu: its name (m2 ... m20), its caption ("&" marks the access key, "-" is a
// separator) and the command it runs.
struct MenuItem {
  std::string_view name;
  std::string_view caption;
  Command command;
  int Number() const;  // the number in the item's name: 2 for "m2"
  bool IsSeparator() const { return caption == "-"; }
};

struct Menu {
  std::string_view name;
  std::string_view caption;
  std::span<const MenuItem> items;
};

inline constexpr MenuItem kFileMenuItems[] = {
    {"m2", "A&dd Files", Command::kAddFiles},
    {"m3", "Add &Folder", Command::kAddFolder},
    {"m4", "-", Command::kNone},
    {"m5", "Clear Selected Files", Command::kClearSelectedFiles},
    {"m6", "Clear All Files", Command::kClearList},
    {"m7", "-", Command::kNone},
    {"m8", "&Exit", Command::kExit},
};
inline constexpr MenuItem kOptionsMenuItems[] = {
    {"m10", "Show Files Tab", Command::kShowFilesTab},
    {"m11", "Show Options Tab", Command::kShowOptionsTab},
};
inline constexpr MenuItem kHelpMenuItems[] = {
    {"m15", "Help", Command::kHelp},
    {"m16", "Load Sample/Example Files", Command::kLoadSampleFiles},
    {"m17", "Watch Old Demo Video", Command::kWatchDemoVideo},
    {"m18", "-", Command::kNone},
    {"m19", "FAQ", Command::kOpenQuestionsPage},
    {"m20", "Visit Orvendal Main Page", Command::kOpenHomePage},
};

// The menu bar, left to right. No item starts printing: only the toolbar does.
inline constexpr std::array<Menu, 3> kMenuBar{{
    {"m1", "&File", kFileMenuItems},
    {"m9", "&Options", kOptionsMenuItems},
    {"m14", "&Help", kHelpMenuItems},
}};

// Toolbar command ids, as CommandBars_Execute dispatches them.
inline constexpr int kAddFilesId = 1000;
inline constexpr int kAddFolderId = 1001;
inline constexpr int kStartId = 1002;
inline constexpr int kClearListId = 1003;

inline constexpr std::string_view kToolbarTitle = "Standard";
// The toolbar's icons are 48 x 48 pixels.
inline constexpr int kToolbarIconSize = 48;

// One toolbar button: its caption, its command id, the name of its icon's art in
// resources/icons (without ".svg"), and the description a screen reader (or a tooltip) adds to
// the caption.
struct ToolbarButton {
  std::string_view caption;
  int commandId;
  std::string_view icon;
  std::string_view description;
};

// The toolbar's buttons, left to right: "Clear List" (1003) stands before "Start Printing" (1002).
inline constexpr std::array<ToolbarButton, 4> kToolbarButtons{{
    {"Add Files", kAddFilesId, "add_files",
     "Adds PDF files picked in the open-file dialog to the end of the list"},
    {"Add Folder", kAddFolderId, "add_folder",
     "Adds every PDF file of a folder and of all its subfolders, hidden ones left out, to the "
     "end of the list"},
    {"Clear List", kClearListId, "clear_list",
     "Removes every row from the list; the files themselves stay"},
    {"Start Printing", kStartId, "start_printing",
     "Prints every file of the list, top to bottom, on the printer chosen on the Options tab; "
     "Ctrl+P does the same"},
}};

// The same button while a run goes: same place and command id, and Esc does the same.
inline constexpr ToolbarButton kStopButton{
    "Stop Printing", kStartId, "stop_printing",
    "Stops the run after the file being printed now; Esc does the same"};

// The start button as it reads while a run goes, or between runs.
constexpr const ToolbarButton& StartButton(bool running) {
  static_assert(kToolbarButtons[3].commandId == kStartId);
  return running ? kStopButton : kToolbarButtons[3];
}

// The command of menu item mN, by N; kNone for a heading, a separator or no such item.
Command MenuItemCommand(int number);

// CommandBars_Execute's mapping from a toolbar button's command id to its command; any other id
// runs nothing.
Command ToolbarCommand(int commandId);

}  // namespace quillmere
