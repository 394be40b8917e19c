/*
 * Listens on a loopback port and, on its own thread, takes a single connection, gathers the
 * request and sends the canned response. Serve publishes the bytes under the mutex after each
 * read, so Raw and HeaderLine can be called from the test's thread while the request is still
 * arriving. If socket setup fails no thread starts, the port stays 0 and BaseUrl is empty.
 */
#include "support/raw_http_capture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>

namespace support {
namespace {

// Bounds each wait, so Serve notices stop_ soon after the destructor sets it.
constexpr int kPollMs = 50;
// One limit for the thread's whole life, shared by waiting for a client and reading from it.
constexpr auto kMaxWait = std::chrono::seconds(10);

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

/// Bytes the head announces as body, or 0.
std::size_t ContentLength(const std::string& head) {
  const std::string lower = Lower(head);
  const auto at = lower.find("\r\ncontent-length:");
  if (at == std::string::npos) return 0;
  // 17 is the length of the searched text, CR LF included; lowercasing keeps offsets, so the
  // position also fits the original head.
  return std::stoul(head.substr(at + 17));
}

}  // namespace

RawHttpCapture::RawHttpCapture(std::string response) : response_(std::move(response)) {
  listen_fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is left 0, so the system picks a free one and getsockname reads it back.
  socklen_t length = sizeof(address);
  if (listen_fd_ < 0 || ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(listen_fd_, 4) != 0 || ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (listen_fd_ >= 0) ::close(listen_fd_);
    listen_fd_ = -1;
    return;
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

RawHttpCapture::~RawHttpCapture() {
  stop_ = true;
  // Join before closing, so Serve never polls a closed descriptor.
  if (thread_.joinable()) thread_.join();
  if (listen_fd_ >= 0) ::close(listen_fd_);
}

std::string RawHttpCapture::BaseUrl() const {
  return port_ ? "http://127.0.0.1:" + std::to_string(port_) : std::string();
}

std::string RawHttpCapture::Raw() {
  std::lock_guard lock(mutex_);
  return raw_;
}

std::string RawHttpCapture::HeaderLine(const std::string& name) {
  const std::string raw = Raw();
  const std::string wanted = Lower(name) + ":";
  std::size_t start = raw.find("\r\n");
  while (start != std::string::npos) {
    start += 2;
    const auto end = raw.find("\r\n", start);
    // An empty line ends the headers, so body text is never matched; a line whose CR LF has not
    // arrived yet counts as absent.
    if (end == std::string::npos || end == start) break;
    const std::string line = raw.substr(start, end - start);
    if (Lower(line).rfind(wanted, 0) == 0) return line;
    start = end;
  }
  return "";
}

void RawHttpCapture::Serve() {
  const auto deadline = std::chrono::steady_clock::now() + kMaxWait;
  pollfd listen_poll{listen_fd_, POLLIN, 0};
  while (!stop_ && std::chrono::steady_clock::now() < deadline) {
    if (::poll(&listen_poll, 1, kPollMs) <= 0) continue;
    const int client = ::accept(listen_fd_, nullptr, nullptr);
    if (client < 0) return;
    pollfd client_poll{client, POLLIN, 0};
    std::string data;
    char buffer[4096];
    while (!stop_ && std::chrono::steady_clock::now() < deadline) {
      if (::poll(&client_poll, 1, kPollMs) <= 0) continue;
      const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
      if (got <= 0) break;
      data.append(buffer, static_cast<std::size_t>(got));
      {
        std::lock_guard lock(mutex_);
        raw_ = data;
      }
      const auto head_end = data.find("\r\n\r\n");
      // Passing head_end + 2 keeps the last header's CR LF. With head_end at 100 and a 5-byte
      // body, the request is whole at 109 bytes.
      if (head_end != std::string::npos && data.size() >= head_end + 4 + ContentLength(data.substr(0, head_end + 2))) {
        // Set before the answer goes out, so a client holding the response already finds
        // Complete() true.
        complete_ = true;
        (void)::send(client, response_.data(), response_.size(), MSG_NOSIGNAL);
        break;
      }
    }
    ::close(client);
    return;
  }
}

}  // namespace support
