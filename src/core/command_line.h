// Command lines as one string, the way the reader is started: arguments separated by blanks,
// double quotes group an argument, backslashes escape a quote.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

// Splits a command line into arguments by the Windows rules for quoted arguments: outside quotes
// spaces and tabs separate; a double quote toggles quoting; inside quotes "" is one literal quote;
// 2n backslashes before a quote give n backslashes and the quote toggles, 2n+1 give n backslashes
// and a literal quote; other backslashes are literal. The first argument follows the same rules.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// Encloses an argument in double quotes so that SplitCommandLine gives it back exactly. An
// argument without quotes and without trailing backslashes becomes plainly "argument".
std::string QuoteArgument(std::string_view argument);

}  // namespace quillmere
