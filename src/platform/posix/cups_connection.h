// Talking to the print server with libcups: a connection that gives up in seconds rather than
// minutes, each call on a fresh thread, and the last request's failure as a StepError.
#pragma once

#include <future>
#include <string>
#include <system_error>
#include <utility>

#include "core/ports.h"
#include "platform/posix/cups_handles.h"

namespace quillmere {

// libcups keeps the server address and the user's home folder per thread from its first call
// on. Each call runs on a thread of its own, so it follows the environment as it is now and
// leaves nothing behind; the caller waits for it as for any blocking call.
template <typename Work>
auto OnFreshThread(Work work) -> decltype(work()) {
  std::future<decltype(work())> result;
  try {
    result = std::async(std::launch::async, std::move(work));
  } catch (const std::system_error& error) {
    throw StepError(error.code().value(),
                    std::string("The printers could not be asked: ") + error.what());
  }
  return result.get();
}

std::string CupsServerName();

// A connection to the print server, or StepError when it cannot be reached.
HttpConnection ConnectToServer();

// The failure of the last request on this thread, described after `what`.
[[noreturn]] void ThrowLastCupsError(const std::string& what);

}  // namespace quillmere
