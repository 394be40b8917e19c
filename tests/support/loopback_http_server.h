#pragma once
// An HTTP server on 127.0.0.1 for tests: routes registered by a lambda, an ephemeral port,
// served on its own thread until Stop().
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "devserver/http/http_listener.h"

namespace support {

/// What a handler saw of one request, for checks made after the answer arrived.
struct RecordedRequest {
  std::string method;
  std::string path;
  std::string body;
  httplib::Headers headers;  // names compare case-insensitively

  /// The header's value, or nothing when it was not sent.
  [[nodiscard]] std::optional<std::string> Header(const std::string& name) const;
};

class LoopbackHttpServer {
 public:
  using Routes = std::function<void(httplib::Server&)>;

  LoopbackHttpServer() = default;
  /// Stops the server if it still runs.
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  /// Registers the routes, binds a free port on 127.0.0.1 and serves on a thread.
  /// Returns false when no port could be bound.
  bool Start(const Routes& routes);
  /// Releases held handlers, stops serving and joins the thread. Safe to call twice.
  void Stop();

  /// The bound port; 0 before Start().
  [[nodiscard]] int port() const { return port_; }
  /// "http://127.0.0.1:<port><path>".
  [[nodiscard]] std::string Url(std::string_view path) const;

  /// Keeps a copy of the request; handlers call it before answering, so the copy exists by the
  /// time the client sees the answer.
  void Record(const httplib::Request& request);
  /// Copies of every recorded request, in arrival order.
  [[nodiscard]] std::vector<RecordedRequest> Requests();

  /// Blocks the calling handler until Release() or Stop(), for servers that never answer.
  void WaitUntilReleased();
  /// Lets every handler blocked in WaitUntilReleased() go on.
  void Release();

  /// Answers with a chunked body of `chunk` repeated until the client goes away (or, as a bound
  /// for a client that never stops reading, `max_bytes` have been sent).
  static void AnswerEndlessly(httplib::Response& response, std::string chunk, std::size_t max_bytes = 1u << 30);

  /// A loopback port that was just bound and closed again, so connecting to it is refused.
  [[nodiscard]] static int ClosedPort();

 private:
  httplib::Server server_;
  devserver::HttpListener listener_{server_};
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable released_cv_;
  bool released_ = false;
  std::vector<RecordedRequest> requests_;
};

}  // namespace support
