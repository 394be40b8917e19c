/*
 * Serves a test's routes over real sockets and keeps copies of the requests. Handlers run on pool
 * threads while the test reads from its own, so the recorded list and the release flag share one
 * mutex. Routes are registered before listening starts. Stopping first opens the gate that held
 * handlers wait at, then stops the listener.
 */
#include "support/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace support {
namespace {
// Enough workers for every request a test keeps waiting at once.
constexpr size_t kWorkerThreads = 16;
}  // namespace

LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

bool LoopbackHttpServer::Start(const Routes& routes) {
  if (routes) routes(server_);
  server_.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
  // One request per connection: an idle kept-alive connection would hold a worker, and with it
  // Stop(), until the keep-alive time-out ran out.
  server_.set_keep_alive_max_count(1);
  port_ = listener_.Start("127.0.0.1", 0);
  return port_ > 0;
}

void LoopbackHttpServer::Stop() {
  // Handlers parked in WaitUntilReleased() hold workers, so they must be let go first, or stopping
  // would wait for them without end.
  Release();
  listener_.Stop();
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::optional<std::string> RecordedRequest::Header(const std::string& name) const {
  const auto it = headers.find(name);
  if (it == headers.end()) return std::nullopt;
  return it->second;
}

void LoopbackHttpServer::Record(const httplib::Request& request) {
  std::lock_guard lock(mutex_);
  requests_.push_back({request.method, request.path, request.body, request.headers});
}

std::vector<RecordedRequest> LoopbackHttpServer::Requests() {
  std::lock_guard lock(mutex_);
  return requests_;
}

void LoopbackHttpServer::WaitUntilReleased() {
  std::unique_lock lock(mutex_);
  released_cv_.wait(lock, [this] { return released_; });
}

void LoopbackHttpServer::Release() {
  {
    // The flag stays set, so a handler that starts to wait after this passes straight through.
    std::lock_guard lock(mutex_);
    released_ = true;
  }
  released_cv_.notify_all();
}

void LoopbackHttpServer::AnswerEndlessly(httplib::Response& response, std::string chunk, std::size_t max_bytes) {
  response.set_chunked_content_provider("application/json",
                                        [chunk = std::move(chunk), max_bytes](size_t offset, httplib::DataSink& sink) {
                                          // The offset counts body bytes already written and is
                                          // checked only between chunks: with 1000-byte chunks and
                                          // a limit of 2500, the writes at 0, 1000 and 2000 go out
                                          // whole and the body ends at 3000.
                                          if (offset >= max_bytes) {
                                            sink.done();
                                            return true;
                                          }
                                          return sink.write(chunk.data(), chunk.size());
                                        });
}

int LoopbackHttpServer::ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose, and getsockname() then tells which port it took.
  address.sin_port = 0;
  socklen_t length = sizeof(address);
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

}  // namespace support
