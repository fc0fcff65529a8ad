#include "platform/posix/cups_connection.h"

#include <cups/cups.h>
#include <sys/socket.h>

#include <cstring>

namespace quillmere {
namespace {

// Connecting gives up after two seconds; an open connection gives the server libcups' own first
// second plus this much to answer each request, so a server that accepts and then stays silent
// costs a few seconds, not minutes.
constexpr int kConnectTimeoutMs = 2000;
constexpr double kAnswerTimeoutSeconds = 0.5;

int StopWaiting(http_t* /*http*/, void* /*data*/) { return 0; }

}  // namespace

std::string CupsServerName() { return cupsServer(); }

HttpConnection ConnectToServer() {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              kConnectTimeoutMs, nullptr);
  if (http == nullptr) {
    throw StepError(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE,
                    "The print server " + CupsServerName() + " cannot be reached.");
  }
  httpSetTimeout(http, kAnswerTimeoutSeconds, StopWaiting, nullptr);
  return HttpConnection(http);
}

// The status comes first: libcups leaves an older text in place when it fails on its own side (no
// answer, connection lost), so that text is only added when the server itself answered with the
// error.
void ThrowLastCupsError(const std::string& what) {
  const ipp_status_t status = cupsLastError();
  std::string description = what + " (" + ippErrorString(status) + ")";
  const char* message = cupsLastErrorString();
  if (status < IPP_STATUS_ERROR_INTERNAL && message != nullptr && *message != '\0' &&
      std::strcmp(message, ippErrorString(status)) != 0) {
    description += ": ";
    description += message;
  }
  throw StepError(status, description);
}

}  // namespace quillmere
