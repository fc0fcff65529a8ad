// Owners of libcups handles, so every return path frees what libcups handed out.
#pragma once

#include <cups/cups.h>

#include <memory>

namespace quillmere {

// httpClose ends and frees the connection when the HttpConnection goes out of scope.
struct HttpCloser {
  void operator()(http_t* http) const noexcept { httpClose(http); }
};
using HttpConnection = std::unique_ptr<http_t, HttpCloser>;

// cupsFreeDests needs the array's length, so the deleter carries the count that came with the
// array.
class DestinationsDeleter {
 public:
  // The default of 0 suits an empty DestinationArray.
  explicit DestinationsDeleter(int count = 0) : count_(count) {}
  void operator()(cups_dest_t* dests) const noexcept { cupsFreeDests(count_, dests); }

 private:
  int count_;
};
using DestinationArray = std::unique_ptr<cups_dest_t, DestinationsDeleter>;

// ippDelete frees the whole message with all its attributes.
struct IppDeleter {
  void operator()(ipp_t* ipp) const noexcept { ippDelete(ipp); }
};
using IppMessage = std::unique_ptr<ipp_t, IppDeleter>;

// cupsFreeDestInfo frees what the destination-info query handed out.
struct DestinationInfoDeleter {
  void operator()(cups_dinfo_t* info) const noexcept { cupsFreeDestInfo(info); }
};
using DestinationInfo = std::unique_ptr<cups_dinfo_t, DestinationInfoDeleter>;

}  // namespace quillmere
