/*
 * Splits a command-line string into arguments and quotes single arguments so that splitting gives
 * them back. SplitCommandLine walks the string once with a quoted flag. It counts each run of
 * backslashes before deciding whether the quote after it is literal or toggles quoting.
 * QuoteArgument doubles backslashes only where a quote or the closing quote follows them.
 */
#include "core/command_line.h"

#include <cstddef>

namespace quillmere {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> arguments;
  std::size_t i = 0;
  const std::size_t size = commandLine.size();
  while (true) {
    while (i < size && IsBlank(commandLine[i])) ++i;
    // Trailing blanks end the loop without adding an argument, so a blank line gives no arguments,
    // while "" gives one empty argument.
    if (i >= size) break;
    std::string argument;
    bool quoted = false;
    while (i < size && (quoted || !IsBlank(commandLine[i]))) {
      if (commandLine[i] == '\\') {
        std::size_t backslashes = 0;
        while (i < size && commandLine[i] == '\\') {
          ++backslashes;
          ++i;
        }
        // For example, three backslashes then a quote give one backslash and a literal quote; two
        // give one backslash and the quote toggles.
        if (i < size && commandLine[i] == '"') {
          argument.append(backslashes / 2, '\\');
          if (backslashes % 2 == 1) {
            argument.push_back('"');
            ++i;
          }
        } else {
          argument.append(backslashes, '\\');
        }
      } else if (commandLine[i] == '"') {
        if (quoted && i + 1 < size && commandLine[i + 1] == '"') {
          argument.push_back('"');
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
      } else {
        argument.push_back(commandLine[i++]);
      }
    }
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

std::string QuoteArgument(std::string_view argument) {
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      // Backslashes before a quote are doubled and one more escapes the quote: a\"b becomes
      // "a\\\"b".
      quoted.append(backslashes * 2 + 1, '\\');
    } else {
      quoted.append(backslashes, '\\');
    }
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(backslashes * 2, '\\');
  quoted.push_back('"');
  return quoted;
}

}  // namespace quillmere
