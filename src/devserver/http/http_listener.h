#pragma once
// Serves an httplib::Server on a thread of its own: binds the address, widens the listen backlog
// (the library's 5 would hold a burst of connections back by a SYN retransmission, a second),
// and starts the accept loop, returning only once it runs so that Stop() is never ignored.
#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>

namespace devserver {

class HttpListener {
 public:
  explicit HttpListener(httplib::Server& server) : server_(server) {}
  /// Stops serving if it still runs.
  ~HttpListener();
  HttpListener(const HttpListener&) = delete;
  HttpListener& operator=(const HttpListener&) = delete;

  /// Binds `host`:`port` (0: a free port) and serves; the port bound, or 0 when binding failed
  /// or it serves already.
  int Start(const std::string& host, int port);
  /// Stops the accept loop and joins the thread. Safe to call twice.
  void Stop();
  [[nodiscard]] bool serving() const { return thread_.joinable(); }

 private:
  httplib::Server& server_;
  std::thread thread_;
  std::atomic<bool> listen_returned_ = false;
};

}  // namespace devserver
