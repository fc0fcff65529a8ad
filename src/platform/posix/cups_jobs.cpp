/*
 * Reads printer and job states from the print server over IPP, cancels jobs, and keeps a pull
 * subscription to job-completed events. Each exchange with the server runs inside OnFreshThread on
 * a connection opened for it. The request is built, AskFor adds the wanted attributes, and Send
 * turns a missing answer or an error status into a StepError; the answer's attributes are then
 * walked. Job and event answers come as one attribute group per job or event, split wherever the
 * group changes. SubscribeToJobEnds hands out the subscription number that ReadJobEnds and
 * Unsubscribe take. The caller carries the last seen event number from one ReadJobEnds call to the
 * next.
 */
#include "platform/posix/cups_jobs.h"

#include <cups/cups.h>

#include <algorithm>
#include <map>
#include <string_view>

#include "platform/posix/cups_connection.h"
#include "platform/posix/cups_handles.h"

namespace quillmere {
namespace {

// A queue's name without the instance part ("printer/instance").
std::string QueueName(const std::string& printer) { return printer.substr(0, printer.find('/')); }

// cupsDoRequest takes over the request and frees it, so callers hand in a raw ipp_t* and own only
// the answer. Statuses up to IPP_STATUS_OK_EVENTS_COMPLETE are the successful ones. Any higher
// status, or no answer at all, throws with `what` and the server's name.
IppMessage Send(http_t* http, ipp_t* request, const char* resource, const std::string& what) {
  IppMessage answer(cupsDoRequest(http, request, resource));
  if (answer == nullptr || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
    ThrowLastCupsError(what + " could not be read from the print server " + CupsServerName());
  }
  return answer;
}

// One requested-attributes keyword list naming every entry, so the answer holds only those
// attributes.
void AskFor(ipp_t* request, const std::vector<const char*>& attributes) {
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(attributes.size()), nullptr, attributes.data());
}

// Every value of a multi-valued keyword attribute in order; values without a string are skipped.
std::vector<std::string> Keywords(ipp_attribute_t* attribute) {
  std::vector<std::string> words;
  for (int i = 0; i < ippGetCount(attribute); ++i) {
    if (const char* word = ippGetString(attribute, i, nullptr)) words.emplace_back(word);
  }
  return words;
}

// Any value outside the seven listed IPP job states becomes kGone.
JobState StateOf(int ippState) {
  switch (ippState) {
    case IPP_JSTATE_PENDING:
      return JobState::kPending;
    case IPP_JSTATE_HELD:
      return JobState::kHeld;
    case IPP_JSTATE_PROCESSING:
      return JobState::kProcessing;
    case IPP_JSTATE_STOPPED:
      return JobState::kStopped;
    case IPP_JSTATE_CANCELED:
      return JobState::kCanceled;
    case IPP_JSTATE_ABORTED:
      return JobState::kAborted;
    case IPP_JSTATE_COMPLETED:
      return JobState::kCompleted;
    default:
      return JobState::kGone;
  }
}

}  // namespace

// The printer URI is built from the queue part only, so "office/duplex" addresses
// /printers/office. An attribute missing from the answer leaves its PrinterStatus field at the
// default.
PrinterStatus CupsJobs::ReadPrinterStatus(const std::string& printer) {
  return OnFreshThread([&printer] {
    HttpConnection connection = ConnectToServer();
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/printers/%s", QueueName(printer).c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    AskFor(request, {"printer-state", "printer-state-message", "printer-state-reasons",
                     "printer-is-accepting-jobs"});
    const IppMessage answer =
        Send(connection.get(), request, "/", "The state of the printer \"" + printer + "\"");
    PrinterStatus status;
    if (ipp_attribute_t* state = ippFindAttribute(answer.get(), "printer-state", IPP_TAG_ENUM)) {
      // Only IPP_PSTATE_STOPPED counts as stopped; idle and processing both leave it false.
      status.stopped = ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
    }
    if (ipp_attribute_t* accepting =
            ippFindAttribute(answer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN)) {
      status.accepting = ippGetBoolean(accepting, 0) != 0;
    }
    if (ipp_attribute_t* message =
            ippFindAttribute(answer.get(), "printer-state-message", IPP_TAG_TEXT)) {
      if (const char* text = ippGetString(message, 0, nullptr)) status.message = text;
    }
    if (ipp_attribute_t* reasons =
            ippFindAttribute(answer.get(), "printer-state-reasons", IPP_TAG_KEYWORD)) {
      for (int i = 0; i < ippGetCount(reasons); ++i) {
        const char* reason = ippGetString(reasons, i, nullptr);
        // "none" is the keyword for no reasons, so it is dropped and a healthy printer ends with
        // an empty list.
        if (reason != nullptr && std::string_view(reason) != "none")
          status.reasons.push_back(reason);
      }
    }
    return status;
  });
}

std::vector<JobStatus> CupsJobs::ReadJobStates(const std::vector<PrintJobRef>& jobs) {
  // With no jobs it returns at once without connecting, which also keeps min_element below off an
  // empty range.
  if (jobs.empty()) return {};
  return OnFreshThread([&jobs] {
    HttpConnection connection = ConnectToServer();
    // Asked of the server's root URI with which-jobs "all", so both finished and pending jobs on
    // every queue come back.
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 "ipp://localhost/");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    // Job numbers grow: the run's jobs are all at or above its lowest one, and the server's older
    // history is left out of the answer.
    const auto lowest = std::min_element(jobs.begin(), jobs.end(),
                                         [](const auto& a, const auto& b) { return a.id < b.id; });
    // For jobs 42, 40 and 45 the request starts at job 40.
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "first-job-id", lowest->id);
    AskFor(request, {"job-id", "job-state", "job-state-reasons"});
    const IppMessage answer = Send(connection.get(), request, "/", "The print jobs");

    // The answer lists one group of attributes per job.
    std::map<int, JobStatus> known;
    // current gathers one group's attributes; currentId stays 0 until that group's job-id appears.
    JobStatus current;
    int currentId = 0;
    // Closes a group. It is stored only when a job-id was seen, and a later group with the same id
    // replaces the earlier one.
    const auto keep = [&] {
      if (currentId != 0) known[currentId] = current;
      current = {};
      currentId = 0;
    };
    for (ipp_attribute_t* attribute = ippFirstAttribute(answer.get()); attribute != nullptr;
         attribute = ippNextAttribute(answer.get())) {
      const char* name = ippGetName(attribute);
      // libcups gives a nameless separator attribute between groups. Either that or an attribute
      // outside a job group closes the group being gathered.
      if (name == nullptr || ippGetGroupTag(attribute) != IPP_TAG_JOB) {
        keep();
        continue;
      }
      const std::string attributeName = name;
      if (attributeName == "job-id") {
        currentId = ippGetInteger(attribute, 0);
      } else if (attributeName == "job-state") {
        current.state = StateOf(ippGetInteger(attribute, 0));
      } else if (attributeName == "job-state-reasons") {
        current.reasons = Keywords(attribute);
      }
    }
    // The last group has no separator after it.
    keep();

    std::vector<JobStatus> states;
    for (const PrintJobRef& job : jobs) {
      const auto found = known.find(job.id);
      // A job the answer does not list gets a default JobStatus. The job reference is set from the
      // request either way, so there is one entry per job asked, in the order asked.
      JobStatus status = found == known.end() ? JobStatus{} : found->second;
      status.job = job;
      states.push_back(std::move(status));
    }
    return states;
  });
}

std::vector<QueuedJob> CupsJobs::ListDefaultQueue(std::string& /*printer*/) { return {}; }

void CupsJobs::CancelJob(const PrintJobRef& job) {
  OnFreshThread([&job] {
    // Sent as this process's user, so the server lets it cancel only that user's own jobs.
    HttpConnection connection = ConnectToServer();
    // Only the queue part of the name is sent. The final 0 asks for a plain cancel, not a purge.
    // Any status but IPP_STATUS_OK throws.
    if (cupsCancelJob2(connection.get(), QueueName(job.printer).c_str(), job.id, 0) !=
        IPP_STATUS_OK) {
      ThrowLastCupsError("The job " + std::to_string(job.id) + " could not be cancelled");
    }
    return 0;
  });
}

namespace {

// A request about the user's subscriptions, made on behalf of this user.
ipp_t* SubscriptionRequest(ipp_op_t operation, const char* uri) {
  // Every subscription operation carries its target URI and the current libcups user as
  // requesting-user-name.
  ipp_t* request = ippNewRequest(operation);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  return request;
}

// The subscription's events last this long when nobody cancels it (a copy that was killed).
constexpr int kSubscriptionLeaseSeconds = 4 * 3600;

}  // namespace

// A printer subscription pulled with ippget, for job-completed events only, that lasts
// kSubscriptionLeaseSeconds unless cancelled. It returns nullopt when the answer holds no
// subscription id; a failed request throws instead.
std::optional<std::int32_t> CupsJobs::SubscribeToJobEnds(const std::string& printer) {
  return OnFreshThread([&printer]() -> std::optional<std::int32_t> {
    HttpConnection connection = ConnectToServer();
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/printers/%s", QueueName(printer).c_str());
    ipp_t* request = SubscriptionRequest(IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS, uri);
    ippAddString(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-pull-method", nullptr,
                 "ippget");
    ippAddString(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-events", nullptr,
                 "job-completed");
    ippAddInteger(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration",
                  kSubscriptionLeaseSeconds);
    const IppMessage answer =
        Send(connection.get(), request, "/", "A subscription to the jobs of \"" + printer + "\"");
    ipp_attribute_t* id = ippFindAttribute(answer.get(), "notify-subscription-id", IPP_TAG_INTEGER);
    if (id == nullptr) return std::nullopt;
    return ippGetInteger(id, 0);
  });
}

// `seen` is the highest event sequence number already handled, and the request asks from seen + 1.
// With seen at 5, events 6 onward come back; after events 6 and 7, seen is 7 for the next call.
std::vector<JobStatus> CupsJobs::ReadJobEnds(std::int32_t subscription, std::int32_t& seen) {
  return OnFreshThread([subscription, &seen] {
    HttpConnection connection = ConnectToServer();
    ipp_t* request = SubscriptionRequest(IPP_OP_GET_NOTIFICATIONS, "ipp://localhost/");
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-ids",
                  subscription);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-sequence-numbers", seen + 1);
    const IppMessage answer = Send(connection.get(), request, "/", "The print jobs' events");
    // One group of attributes per event.
    std::vector<JobStatus> ends;
    JobStatus current;
    bool inEvent = false;
    const auto keep = [&] {
      // An event without notify-job-id is dropped, though its sequence number has already moved
      // `seen` on.
      if (inEvent && current.job.id != 0) ends.push_back(current);
      current = {};
      inEvent = false;
    };
    for (ipp_attribute_t* attribute = ippFirstAttribute(answer.get()); attribute != nullptr;
         attribute = ippNextAttribute(answer.get())) {
      const char* name = ippGetName(attribute);
      if (name == nullptr || ippGetGroupTag(attribute) != IPP_TAG_EVENT_NOTIFICATION) {
        keep();
        continue;
      }
      inEvent = true;
      const std::string_view attributeName = name;
      if (attributeName == "notify-sequence-number") {
        // max keeps `seen` from going back if the answer lists a lower number after a higher one.
        seen = std::max(seen, ippGetInteger(attribute, 0));
      } else if (attributeName == "notify-job-id") {
        current.job.id = ippGetInteger(attribute, 0);
      } else if (attributeName == "job-state") {
        current.state = StateOf(ippGetInteger(attribute, 0));
      } else if (attributeName == "job-state-reasons") {
        current.reasons = Keywords(attribute);
      }
    }
    keep();
    return ends;
  });
}

// A failure throws from Send; the answer itself is not used.
void CupsJobs::Unsubscribe(std::int32_t subscription) {
  OnFreshThread([subscription] {
    HttpConnection connection = ConnectToServer();
    ipp_t* request = SubscriptionRequest(IPP_OP_CANCEL_SUBSCRIPTION, "ipp://localhost/");
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-id",
                  subscription);
    Send(connection.get(), request, "/", "The end of a subscription");
  });
}

}  // namespace quillmere
