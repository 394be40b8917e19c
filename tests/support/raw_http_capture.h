#pragma once
// A one-request HTTP listener on 127.0.0.1 that keeps the request exactly as it came off the
// wire (header lines with their spacing, the body bytes), for checks a parsing server would hide,
// such as a header value that ends in a space.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace support {

class RawHttpCapture {
 public:
  /// Binds a free port and waits for one connection on a thread; it is answered with `response`.
  explicit RawHttpCapture(std::string response =
                              "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                              "Content-Length: 2\r\nConnection: close\r\n\r\n{}");
  ~RawHttpCapture();
  RawHttpCapture(const RawHttpCapture&) = delete;
  RawHttpCapture& operator=(const RawHttpCapture&) = delete;

  /// "http://127.0.0.1:<port>"; empty when no port could be bound.
  [[nodiscard]] std::string BaseUrl() const;
  /// The request's bytes so far (head and body).
  [[nodiscard]] std::string Raw();
  /// True once a whole request (head plus Content-Length bytes) arrived.
  [[nodiscard]] bool Complete() const { return complete_; }
  /// The header line for `name` as sent, e.g. "Authorization: Bearer " (without CR LF); empty when absent.
  [[nodiscard]] std::string HeaderLine(const std::string& name);

 private:
  void Serve();

  int listen_fd_ = -1;
  int port_ = 0;
  std::string response_;
  std::mutex mutex_;
  std::string raw_;
  std::atomic<bool> complete_ = false;
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

}  // namespace support
