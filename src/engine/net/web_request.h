#pragma once
// A non-blocking HTTP request over libcurl's multi interface. Send() starts the transfer at once;
// it then advances when PollAll() runs (once a frame on the main loop) or while the loop waits on
// the transfers' sockets between frames, and ends only there, so every completion is seen on the
// main thread.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

/// A request in flight is kept alive by the transfer driver, so dropping the last handle of the
/// caller neither cancels nor breaks it; Abort() is the way to stop one.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  /// A request with any method; GET, POST, PUT and HEAD are the usual ones.
  static std::shared_ptr<WebRequest> Create(std::string method, std::string url);
  static std::shared_ptr<WebRequest> Get(std::string url) { return Create("GET", std::move(url)); }
  static std::shared_ptr<WebRequest> Head(std::string url) { return Create("HEAD", std::move(url)); }
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  /// Bytes sent as the request body, unchanged; copied at Send(). Ignored for HEAD.
  void SetBody(std::string body) { body_ = std::move(body); }
  /// Sets a header, replacing one of the same name (names compare case-insensitively).
  /// Names or values holding CR or LF are refused and logged.
  void SetRequestHeader(const std::string& name, const std::string& value);
  /// Whole seconds; 0 means no time-out.
  void SetTimeout(int seconds) { timeout_ = seconds; }
  /// Redirects followed at most; 0 returns the redirect answer itself, negative follows any number.
  void SetRedirectLimit(int limit) { redirect_limit_ = limit; }
  /// Largest response body kept, in bytes. A longer answer (announced or streamed, chunked or not)
  /// stops the transfer and fails it as DataProcessingError, "Response body exceeds N bytes", with
  /// no body kept. Starts at DefaultMaxBodyBytes(); 0 is no limit.
  void SetMaxBodyBytes(std::size_t bytes) { max_body_bytes_ = bytes; }
  [[nodiscard]] std::size_t MaxBodyBytes() const { return max_body_bytes_; }

  /// The body limit of every request created from now on: `LANEWAR_MAX_RESPONSE_BYTES` when set
  /// (1 KiB to 1 GiB), else 4 MiB, unless changed with SetDefaultMaxBodyBytes.
  [[nodiscard]] static std::size_t DefaultMaxBodyBytes();
  static void SetDefaultMaxBodyBytes(std::size_t bytes);
  static constexpr std::size_t kDefaultMaxBodyBytes = std::size_t{4} << 20;
  static constexpr const char* kMaxBodyEnvironmentVariable = "LANEWAR_MAX_RESPONSE_BYTES";
  /// The error text of an answer longer than `limit` bytes.
  [[nodiscard]] static std::string BodyTooLargeError(std::size_t limit);

  /// Starts the transfer at once (connects and writes what it can without blocking); it goes on
  /// and ends on PollAll() or PollAllWait(), never inside Send(). A second call is ignored.
  void Send();
  /// Stops a transfer that has not finished: ConnectionError, "Request aborted".
  void Abort();

  [[nodiscard]] bool IsDone() const { return result_ != WebRequestResult::InProgress; }
  [[nodiscard]] WebRequestResult Result() const { return result_; }
  [[nodiscard]] long ResponseCode() const { return response_code_; }
  /// "Request timeout" for a time-out, "HTTP/1.1 <code> <reason>" for a protocol error, curl's text otherwise.
  [[nodiscard]] const std::string& Error() const { return error_; }
  [[nodiscard]] const std::string& ResponseText() const { return response_; }
  [[nodiscard]] const std::string& Method() const { return method_; }
  [[nodiscard]] const std::string& Url() const { return url_; }

  /// Advances every transfer in flight; called once a frame by the main loop.
  static void PollAll();
  /// Waits up to max_wait_ms for socket activity of the transfers in flight, then advances them
  /// like PollAll(). Returns at once when nothing is in flight. The main loop's idle wait between
  /// frames, command-line tools and tests use it; never call it inside a frame.
  static void PollAllWait(int max_wait_ms);
  /// Number of transfers in flight.
  static std::size_t InFlight();
  /// Transfers ended by PollAll() or PollAllWait() since start-up; it only grows, so a change
  /// tells the loop that an answer arrived.
  [[nodiscard]] static std::uint64_t EndedCount();

 private:
  WebRequest(std::string method, std::string url);
  // Implementation details owned by web_request.cpp.
  friend struct WebRequestDriver;
  struct Transfer;
  void Finish(WebRequestResult result, std::string error);

  std::string method_;
  std::string url_;
  std::string body_;
  std::vector<std::pair<std::string, std::string>> headers_;
  int timeout_ = 0;
  int redirect_limit_ = 32;
  std::size_t max_body_bytes_;
  WebRequestResult result_ = WebRequestResult::InProgress;
  long response_code_ = 0;
  std::string error_;
  std::string response_;
  std::unique_ptr<Transfer> transfer_;  // the libcurl state, only while in flight
  bool started_ = false;
};

}  // namespace engine
