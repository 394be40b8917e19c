#pragma once
// The raw outcome of one exchange with the maker's server, as the HTTP layer hands it to callers.
#include <string>

namespace zunbo {

/// Transport outcome codes, as the engine reports them.
enum WebRequestOutcome : int {
  kInProgress = 0,
  kSuccess = 1,
  kConnectionError = 2,
  kProtocolError = 3,
  kDataProcessingError = 4,
};

/// One request's result: the outcome, the body on success, the transport's error text on failure.
struct WebRequest {
  /// 0 in progress, 1 success, 2 connection error, 3 protocol error (HTTP 400 or more), 4 data processing error.
  int result = kInProgress;
  /// The response body; set only on success (or the offline server's answer).
  std::string text;
  /// The transport's error text; set only on a connection or protocol error.
  std::string error;
  /// The HTTP status of the last answer (0 when none arrived, or offline).
  long responseCode = 0;

  [[nodiscard]] bool IsSuccess() const { return result == kSuccess; }
  /// A connection error or a protocol error.
  [[nodiscard]] bool IsTransportError() const { return result == kConnectionError || result == kProtocolError; }
};

}  // namespace zunbo
