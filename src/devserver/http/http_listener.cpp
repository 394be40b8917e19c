/*
 * Runs an HTTP server's accept loop on its own thread: Start() binds on the caller's thread, so a
 * failed bind is reported before a thread exists.
 */
#include "devserver/http/http_listener.h"

#include <sys/socket.h>

namespace devserver {

HttpListener::~HttpListener() { Stop(); }

int HttpListener::Start(const std::string& host, int port) {
  if (thread_.joinable()) return 0;
  int listen_socket = -1;
  server_.set_socket_options([&listen_socket](socket_t sock) {
    httplib::default_socket_options(sock);
    listen_socket = sock;
  });
  const int bound = port == 0 ? server_.bind_to_any_port(host) : (server_.bind_to_port(host, port) ? port : -1);
  if (bound <= 0) return 0;
  // A second listen() on a listening socket only replaces its backlog.
  if (listen_socket >= 0) ::listen(listen_socket, SOMAXCONN);
  // Reset before the thread starts: a true left from an earlier run would end the wait below at
  // once.
  listen_returned_ = false;
  thread_ = std::thread([this] {
    server_.listen_after_bind();
    listen_returned_ = true;
  });
  // stop() is ignored until the accept loop runs, so wait for it (the socket already listens).
  while (!server_.is_running() && !listen_returned_) std::this_thread::yield();
  return bound;
}

void HttpListener::Stop() {
  if (!thread_.joinable()) return;
  server_.stop();
  thread_.join();
}

}  // namespace devserver
