/*
 * Finds the command of menu item mN by checking every item of every menu in kMenuBar, and maps a
 * toolbar command id through a switch; either returns Command::kNone when nothing matches.
 */
#include "app/command_tables.h"

#include <charconv>

namespace quillmere {

int MenuItem::Number() const {
  int number = 0;
  // Skips the leading letter, so "m16" parses as 16.
  const std::string_view digits = name.substr(1);
  std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return number;
}

Command MenuItemCommand(int number) {
  for (const Menu& menu : kMenuBar) {
    for (const MenuItem& item : menu.items) {
      if (item.Number() == number) return item.command;
    }
  }
  return Command::kNone;
}

Command ToolbarCommand(int commandId) {
  switch (commandId) {
    case kAddFilesId:
      return Command::kAddFiles;
    case kAddFolderId:
      return Command::kAddFolder;
    case kStartId:
      return Command::kStart;
    case kClearListId:
      return Command::kClearList;
    default:
      return Command::kNone;
  }
}

}  // namespace quillmere
