#include "platform/posix/cups_printers.h"

#include <cups/cups.h>

#include <strings.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <utility>

#include "core/ports.h"
#include "platform/posix/cups_connection.h"
#include "platform/posix/cups_handles.h"

namespace quillmere {
namespace {

using Connection = HttpConnection;

struct Destinations {
  DestinationArray array;
  int count = 0;
};

Destinations GetDestinations(http_t* http) {
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(http, &dests);
  Destinations result{DestinationArray(dests, DestinationsDeleter(count)), count};
  // An empty list is either no printers at all (the server says "not found") or a failure.
  if (count == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE &&
      cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) {
    ThrowLastCupsError("The printers could not be read from the print server " + CupsServerName());
  }
  return result;
}

std::string DestinationName(const cups_dest_t& dest) {
  std::string name = dest.name;
  if (dest.instance != nullptr) {
    name += "/";
    name += dest.instance;
  }
  return name;
}

// Writes the destinations' defaults and options to this user's own settings (~/.cups/lpoptions).
void SaveDestinations(http_t* http, Destinations& destinations) {
  errno = 0;
  if (cupsSetDests2(http, destinations.count, destinations.array.get()) == 0) return;
  if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
    ThrowLastCupsError("The default printer could not be saved");
  }
  std::string description = "The default printer could not be saved in this user's settings";
  if (errno != 0) {
    description += ": ";
    description += std::strerror(errno);
  }
  throw StepError(IPP_STATUS_ERROR_INTERNAL, description + ".");
}

// Whether this user's own settings (~/.cups/lpoptions, which `lpoptions -d` writes) name a
// default printer, rather than leaving the choice to the print server.
bool UserFileNamesDefault() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return false;
  std::ifstream file(std::string(home) + "/.cups/lpoptions");
  std::string line;
  while (std::getline(file, line)) {
    // The keyword is read as libcups reads it: blanks before it skipped, letter case aside,
    // followed by blanks.
    line.erase(0, line.find_first_not_of(" \t"));
    if (line.size() > 8 && strncasecmp(line.c_str(), "Default", 7) == 0 &&
        (line[7] == ' ' || line[7] == '\t')) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<std::string> CupsPrinters::ListPrinters() {
  return OnFreshThread([] {
    Connection connection = ConnectToServer();
    Destinations destinations = GetDestinations(connection.get());
    std::vector<std::string> names;
    for (int i = 0; i < destinations.count; ++i) {
      names.push_back(DestinationName(destinations.array.get()[i]));
    }
    return names;
  });
}

DefaultPrinterState CupsPrinters::ReadDefaultPrinterState() {
  return OnFreshThread([] {
    Connection connection = ConnectToServer();
    Destinations destinations = GetDestinations(connection.get());
    const bool own = UserFileNamesDefault();
    const cups_dest_t* chosen =
        cupsGetDest(nullptr, nullptr, destinations.count, destinations.array.get());
    if (chosen != nullptr) return DefaultPrinterState{DestinationName(*chosen), own};

    // No destination is marked as the default. Asking for it by itself tells why: none is set
    // (an answer), or the user's settings name a printer that no longer exists (a failure, since
    // that setting could not be put back as it was).
    DestinationArray named(cupsGetNamedDest(connection.get(), nullptr, nullptr),
                           DestinationsDeleter(1));
    if (named != nullptr) return DefaultPrinterState{DestinationName(*named), own};
    const char* reason = cupsLastErrorString();
    if (!own || reason == nullptr || *reason == '\0' ||
        std::strcmp(reason, "No default destination.") == 0) {
      return DefaultPrinterState{};
    }
    throw StepError(IPP_STATUS_ERROR_NOT_FOUND,
                    std::string("No default printer is set. ") + reason);
  });
}

void CupsPrinters::SetDefaultPrinter(const std::string& name) {
  if (name.empty()) throw StepError(IPP_STATUS_ERROR_NOT_FOUND, "No printer name was given.");
  OnFreshThread([&name] {
    Connection connection = ConnectToServer();
    Destinations destinations = GetDestinations(connection.get());
    // Printer names cannot contain "/", so the first one separates an instance.
    const auto slash = name.find('/');
    const std::string printer = name.substr(0, slash);
    const std::string instance = slash == std::string::npos ? "" : name.substr(slash + 1);
    cups_dest_t* chosen =
        cupsGetDest(printer.c_str(), instance.empty() ? nullptr : instance.c_str(),
                    destinations.count, destinations.array.get());
    if (chosen == nullptr) {
      throw StepError(IPP_STATUS_ERROR_NOT_FOUND, "There is no printer named \"" + name + "\".");
    }
    for (int i = 0; i < destinations.count; ++i) destinations.array.get()[i].is_default = 0;
    chosen->is_default = 1;
    SaveDestinations(connection.get(), destinations);
  });
}

void CupsPrinters::RestoreDefaultPrinterState(const DefaultPrinterState& state) {
  if (state.ownChoice) {
    SetDefaultPrinter(state.name);
    return;
  }
  // No choice of the user's: the Default line goes from the user's own settings, and the server's
  // default (or none) is in force again.
  OnFreshThread([] {
    Connection connection = ConnectToServer();
    Destinations destinations = GetDestinations(connection.get());
    for (int i = 0; i < destinations.count; ++i) destinations.array.get()[i].is_default = 0;
    SaveDestinations(connection.get(), destinations);
  });
}

}  // namespace quillmere
