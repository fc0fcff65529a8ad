#include "cups_submit.h"

#include <cups/cups.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "document_file.h"
#include "platform/posix/cups_handles.h"
#include "termination.h"

namespace quillmere::reader {
namespace {

// Connecting must fail fast when nothing answers: the program starting the
// reader waits for it, file after file.
constexpr int kConnectTimeoutMs = 2000;
// libcups waits in slices of this length for a server that has gone quiet and
// asks AllowAnotherWait after each one whether to keep waiting.
constexpr double kWaitSliceSeconds = 0.5;
// While destinations are looked up no extra slice is granted: libcups already
// waits about 1 s per request before the first slice, and the lookup takes two
// requests, so a server that accepts connections but never answers (e.g. a
// stopped process) is reported after about 3 s. While the document is sent
// the scheduler may be busy spooling a large file, so up to 30 s of silence is
// tolerated.
constexpr int kLookupExtraSlices = 0;
constexpr int kTransferExtraSlices = 60;
// Cancelling the job of an ended print may wait this many slices for the server: the program
// that asked the stand-in to end forces it after a few seconds.
constexpr int kCancelExtraSlices = 3;
constexpr std::size_t kMaxJobTitleBytes = 255;
constexpr std::size_t kChunkBytes = 64 * 1024;

using DestArray = DestinationArray;
using DestInfo = DestinationInfo;
using DestsDeleter = DestinationsDeleter;

// Number of further wait slices that libcups may sit through before the
// current operation is given up, and whether that has happened. Once the
// stand-in is asked to end, only the cancel of its job may still wait.
struct WaitBudget {
  int remaining = 0;
  bool exhausted = false;
  bool cancelling = false;
};

int AllowAnotherWait(http_t* /*http*/, void* data) {
  auto* budget = static_cast<WaitBudget*>(data);
  if (budget->remaining <= 0 || (TerminationRequested() && !budget->cancelling)) {
    budget->exhausted = true;
    return 0;
  }
  --budget->remaining;
  return 1;
}

bool IsSuccess(ipp_status_t status) { return status <= IPP_STATUS_OK_EVENTS_COMPLETE; }

// The last libcups error as text. libcups leaves an older message in place
// for some failures, so the status name always leads.
std::string LastCupsError() {
  const ipp_status_t status = cupsLastError();
  std::string text = ippErrorString(status);
  const char* message = cupsLastErrorString();
  if (message != nullptr && *message != '\0' && std::strcmp(message, text.c_str()) != 0) {
    text += " (";
    text += message;
    text += ")";
  }
  return EscapeForMessage(text);
}

std::string DestName(const cups_dest_t& dest) {
  std::string name = dest.name;
  if (dest.instance != nullptr) {
    name += "/";
    name += dest.instance;
  }
  return EscapeForMessage(name);
}

// A created job that is cancelled again unless the whole document got
// through, so a failed or ended transfer never leaves a half-submitted job
// behind.
class PendingJob {
 public:
  PendingJob(http_t* http, cups_dest_t* dest, int jobId, WaitBudget& budget)
      : http_(http), dest_(dest), jobId_(jobId), budget_(budget) {}
  PendingJob(const PendingJob&) = delete;
  PendingJob& operator=(const PendingJob&) = delete;
  ~PendingJob() {
    if (!accepted_) {
      budget_.cancelling = true;
      budget_.remaining = kCancelExtraSlices;
      cupsCancelDestJob(http_, dest_, jobId_);
    }
  }

  void MarkAccepted() { accepted_ = true; }

 private:
  http_t* http_;
  cups_dest_t* dest_;
  int jobId_;
  WaitBudget& budget_;
  bool accepted_ = false;
};

Failure Terminated() {
  return Failure{ExitCode::kJobFailed, "ended on request before the whole document was sent"};
}

// Drops a document upload half way: closing the connection makes the
// scheduler discard what it got so far (finishing the request would hand it a
// truncated document to print). The fresh connection then carries the cancel
// of the job.
void AbandonUpload(http_t* http) { httpReconnect2(http, kConnectTimeoutMs, nullptr); }

// Length of the valid UTF-8 sequence at the start of |text|, 0 if invalid
// (truncated, overlong, surrogate or beyond U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto byteAt = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byteAt(0);
  if (lead < 0x80) {
    return 1;
  }
  std::size_t length = 0;
  char32_t codePoint = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byteAt(i);
    if ((next & 0xC0) != 0x80) {
      return 0;
    }
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  if (length == 3 && (codePoint < 0x800 || (codePoint >= 0xD800 && codePoint <= 0xDFFF))) {
    return 0;
  }
  if (length == 4 && (codePoint < 0x10000 || codePoint > 0x10FFFF)) {
    return 0;
  }
  return length;
}

std::variant<Submitted, Failure> SendDocument(http_t* http, cups_dest_t* dest, int fd,
                                              const std::string& jobTitle, WaitBudget& budget) {
  const auto jobFailed = [dest](const std::string& what) {
    return Failure{ExitCode::kJobFailed, what + " on printer \"" + DestName(*dest) + "\""};
  };

  DestInfo info(cupsCopyDestInfo(http, dest));
  if (!info) {
    return jobFailed("cannot get the capabilities: " + LastCupsError());
  }

  int jobId = 0;
  const ipp_status_t created = cupsCreateDestJob(http, dest, info.get(), &jobId, jobTitle.c_str(),
                                                 dest->num_options, dest->options);
  if (!IsSuccess(created) || jobId <= 0) {
    return TerminationRequested() ? Terminated() : jobFailed("job refused: " + LastCupsError());
  }
  PendingJob job(http, dest, jobId, budget);

  if (cupsStartDestDocument(http, dest, info.get(), jobId, jobTitle.c_str(), CUPS_FORMAT_PDF, 0,
                            nullptr, 1) != HTTP_STATUS_CONTINUE) {
    if (TerminationRequested()) {
      AbandonUpload(http);
      return Terminated();
    }
    return jobFailed("document refused: " + LastCupsError());
  }

  std::array<char, kChunkBytes> buffer{};
  for (;;) {
    if (TerminationRequested()) {
      AbandonUpload(http);
      return Terminated();
    }
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      const std::string why = std::strerror(errno);
      AbandonUpload(http);
      return Failure{ExitCode::kUnreadableFile, "reading the file failed: " + why};
    }
    if (got == 0) {
      break;
    }
    if (cupsWriteRequestData(http, buffer.data(), static_cast<std::size_t>(got)) !=
        HTTP_STATUS_CONTINUE) {
      const std::string why = LastCupsError();
      AbandonUpload(http);
      return TerminationRequested() ? Terminated()
                                    : jobFailed("sending the document failed: " + why);
    }
  }

  if (!IsSuccess(cupsFinishDestDocument(http, dest, info.get()))) {
    if (TerminationRequested()) {
      AbandonUpload(http);
      return Terminated();
    }
    return jobFailed("document not accepted: " + LastCupsError());
  }
  job.MarkAccepted();
  return Submitted{dest->name, jobId};
}

}  // namespace

std::variant<Submitted, Failure> PrintOnDefaultDestination(int fd, const std::string& jobTitle) {
  // Declared before the connection, which refers to it until closed.
  WaitBudget waitBudget;

  const char* server = cupsServer();
  std::string serverName = server != nullptr ? server : "";
  if (!serverName.empty() && serverName.front() != '/') {
    // Two appends rather than ":" + number: GCC 12 at -O3 takes the prepend in that form for an
    // overlapping copy (a false -Wrestrict).
    serverName += ':';
    serverName += std::to_string(ippPort());
  }
  serverName = EscapeForMessage(serverName);
  HttpConnection http(httpConnect2(server, ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                   kConnectTimeoutMs, nullptr));
  if (!http) {
    // libcups keeps no usable reason here (errno has been overwritten by the
    // time httpConnect2 returns), so none is guessed at.
    return Failure{ExitCode::kServerUnreachable,
                   "cannot connect to the print server \"" + serverName + "\""};
  }
  waitBudget.remaining = kLookupExtraSlices;
  httpSetTimeout(http.get(), kWaitSliceSeconds, AllowAnotherWait, &waitBudget);

  cups_dest_t* rawDests = nullptr;
  const int destCount = cupsGetDests2(http.get(), &rawDests);
  const DestArray dests(rawDests, DestsDeleter(destCount));
  if (destCount <= 0) {
    if (waitBudget.exhausted) {
      return Failure{
          ExitCode::kServerUnreachable,
          "the print server \"" + serverName + "\" accepts connections but does not answer"};
    }
    // Checked by status: for an unreachable server cupsLastErrorString() may
    // still describe an earlier failure.
    switch (cupsLastError()) {
      case IPP_STATUS_ERROR_NOT_FOUND:
        return Failure{ExitCode::kNoDefaultPrinter, "no default printer: the print server \"" +
                                                        serverName + "\" has no printers"};
      case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return Failure{ExitCode::kServerUnreachable,
                       "the print server \"" + serverName + "\" is not answering"};
      default:
        return Failure{ExitCode::kServerUnreachable,
                       "cannot list the printers of \"" + serverName + "\": " + LastCupsError()};
    }
  }

  cups_dest_t* dest = cupsGetDest(nullptr, nullptr, destCount, dests.get());
  if (dest == nullptr) {
    return Failure{ExitCode::kNoDefaultPrinter,
                   "no default printer is set, or the default printer does not exist on \"" +
                       serverName + "\""};
  }

  if (TerminationRequested()) {
    return Terminated();
  }
  waitBudget.remaining = kTransferExtraSlices;
  return SendDocument(http.get(), dest, fd, jobTitle, waitBudget);
}

std::string MakeJobTitle(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (base.empty()) {
    base = "document";
  }

  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
  std::string title;
  while (!base.empty()) {
    std::size_t length = Utf8SequenceLength(base);
    std::string_view piece;
    if (length == 0) {
      piece = kReplacement;
      length = 1;
    } else if (length == 1 && (static_cast<unsigned char>(base[0]) < 0x20 || base[0] == '\x7f')) {
      piece = " ";
    } else {
      piece = base.substr(0, length);
    }
    if (title.size() + piece.size() > kMaxJobTitleBytes) {
      break;
    }
    title += piece;
    base.remove_prefix(length);
  }
  return title;
}

}  // namespace quillmere::reader
