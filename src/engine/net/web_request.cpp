#include "engine/net/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <string_view>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/io/byte_size_setting.h"
#include "engine/net/http_status.h"

namespace engine {

// The libcurl side of one request in flight. Destroying it detaches the easy handle from the
// multi handle before freeing it, so a transfer can end in any order.
struct WebRequest::Transfer {
  CURL* easy = nullptr;
  CURLM* multi = nullptr;  // set once the easy handle has been added
  curl_slist* headers = nullptr;
  char error_buffer[CURL_ERROR_SIZE] = {};
  std::string status_reason;    // reason phrase of the last status line received
  bool body_too_large = false;  // the body limit stopped the transfer

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    if (multi != nullptr) curl_multi_remove_handle(multi, easy);
    if (easy != nullptr) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// "HTTP/1.1 401 Unauthorized\r\n" -> "Unauthorized"; empty when the line carries no phrase.
std::string ReasonFromStatusLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
  const auto code_start = line.find(' ');
  if (code_start == std::string_view::npos) return {};
  const auto reason_start = line.find(' ', code_start + 1);
  if (reason_start == std::string_view::npos) return {};
  return std::string(line.substr(reason_start + 1));
}

// Longest reason phrase taken from a server into an error text; the rest is the server's noise.
constexpr std::size_t kMaxReasonBytes = 128;

std::size_t& DefaultBodyLimit() {
  static std::size_t limit = ByteSizeSetting(WebRequest::kMaxBodyEnvironmentVariable, WebRequest::kDefaultMaxBodyBytes,
                                             "WebRequest");
  return limit;
}

std::string ProtocolErrorText(long code, const std::string& reason_from_server) {
  std::string text = "HTTP/1.1 " + std::to_string(code);
  std::string_view reason = reason_from_server.empty() ? HttpReasonPhrase(code) : std::string_view(reason_from_server);
  if (reason.size() > kMaxReasonBytes) reason = reason.substr(0, kMaxReasonBytes);
  if (!reason.empty()) text.append(" ").append(reason);
  return text;
}

// Failures of handling the bytes themselves, as opposed to reaching or talking to the server.
bool IsDataProcessingFailure(CURLcode code) {
  switch (code) {
    case CURLE_WRITE_ERROR:
    case CURLE_READ_ERROR:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_OUT_OF_MEMORY:
    case CURLE_FILESIZE_EXCEEDED: return true;
    default: return false;
  }
}

}  // namespace

// Owns the process-wide multi handle and keeps every request in flight alive until it ends.
// Everything here runs on the main loop's thread.
struct WebRequestDriver {
  CURLM* multi = nullptr;
  std::unordered_map<CURL*, std::shared_ptr<WebRequest>> in_flight;
  std::uint64_t ended = 0;  // transfers finished by CollectFinished

  // Built on first use and deliberately never destroyed, so requests that outlive static
  // destruction (a global holding one, say) still find it.
  static WebRequestDriver& Instance() {
    static WebRequestDriver* driver = new WebRequestDriver();
    return *driver;
  }

  WebRequestDriver() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
  }

  bool Add(WebRequest& request, std::string& error) {
    WebRequest::Transfer& transfer = *request.transfer_;
    if (multi == nullptr) {
      error = "curl multi handle unavailable";
      return false;
    }
    const CURLMcode rc = curl_multi_add_handle(multi, transfer.easy);
    if (rc != CURLM_OK) {
      error = curl_multi_strerror(rc);
      return false;
    }
    transfer.multi = multi;
    in_flight.emplace(transfer.easy, request.shared_from_this());
    return true;
  }

  // Lets go of a request without finishing it; the caller keeps it alive.
  void Release(WebRequest& request) { in_flight.erase(request.transfer_->easy); }

  // Lets curl do what it can without blocking: connect, write the request, read what arrived.
  // Finished transfers stay queued in curl until CollectFinished.
  void Advance() const {
    int running = 0;
    const CURLMcode rc = curl_multi_perform(multi, &running);
    if (rc != CURLM_OK) Log::Error(std::string("WebRequest: curl_multi_perform failed: ") + curl_multi_strerror(rc));
  }

  void Perform() {
    if (in_flight.empty()) return;
    Advance();
    CollectFinished();
  }

  void Wait(int max_wait_ms) const {
    if (in_flight.empty()) return;
    const CURLMcode rc = curl_multi_poll(multi, nullptr, 0, std::max(0, max_wait_ms), nullptr);
    if (rc != CURLM_OK) Log::Error(std::string("WebRequest: curl_multi_poll failed: ") + curl_multi_strerror(rc));
  }

  void CollectFinished() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      // The message is invalid once its handle leaves the multi handle: copy what is needed first.
      CURL* easy = message->easy_handle;
      const CURLcode code = message->data.result;
      auto it = in_flight.find(easy);
      if (it == in_flight.end()) {
        curl_multi_remove_handle(multi, easy);
        continue;
      }
      const std::shared_ptr<WebRequest> request = std::move(it->second);
      in_flight.erase(it);
      Complete(*request, code);
      ++ended;
    }
  }

  static void Complete(WebRequest& request, CURLcode code) {
    WebRequest::Transfer& transfer = *request.transfer_;
    long http_code = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &http_code);
    request.response_code_ = http_code;
    if (transfer.body_too_large || (code == CURLE_FILESIZE_EXCEEDED && request.max_body_bytes_ > 0)) {
      request.response_.clear();
      request.response_.shrink_to_fit();
      request.Finish(WebRequestResult::DataProcessingError, WebRequest::BodyTooLargeError(request.max_body_bytes_));
      return;
    }
    if (code == CURLE_OK) {
      if (http_code >= 400) {
        request.Finish(WebRequestResult::ProtocolError, ProtocolErrorText(http_code, transfer.status_reason));
      } else {
        request.Finish(WebRequestResult::Success, {});
      }
      return;
    }
    if (code == CURLE_OPERATION_TIMEDOUT) {
      request.Finish(WebRequestResult::ConnectionError, "Request timeout");
      return;
    }
    if (code == CURLE_TOO_MANY_REDIRECTS) {
      request.Finish(WebRequestResult::ConnectionError, "Redirect limit exceeded");
      return;
    }
    std::string text = transfer.error_buffer[0] != '\0' ? transfer.error_buffer : curl_easy_strerror(code);
    request.Finish(
        IsDataProcessingFailure(code) ? WebRequestResult::DataProcessingError : WebRequestResult::ConnectionError,
        std::move(text));
  }

  // libcurl callbacks. An exception must not cross into C; returning a short count makes
  // curl fail the transfer with a write error instead.
  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    try {
      auto& request = *static_cast<WebRequest*>(user);
      const size_t bytes = size * count;
      if (request.max_body_bytes_ > 0 && request.response_.size() + bytes > request.max_body_bytes_) {
        request.transfer_->body_too_large = true;
        return 0;  // curl stops the transfer with a write error
      }
      request.response_.append(data, bytes);
      return bytes;
    } catch (...) {
      return 0;
    }
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    try {
      const std::string_view line(data, size * count);
      // Every response (interim, redirect, final) starts with a status line; the last one wins.
      if (line.starts_with("HTTP/"))
        static_cast<WebRequest::Transfer*>(user)->status_reason = ReasonFromStatusLine(line);
      return size * count;
    } catch (...) {
      return 0;
    }
  }

  // Sets the method and, where one is sent, the body. The body is copied into curl, so the
  // request may be changed while the transfer runs.
  static void ConfigureMethod(CURL* easy, const std::string& method, const std::string& body) {
    const auto send_body = [&] {
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
      curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.data());
    };
    if (method == "HEAD") {
      curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (method == "GET") {
      if (body.empty()) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
      } else {
        send_body();
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "GET");
      }
    } else if (method == "POST") {
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      send_body();
    } else {
      // PUT always declares its length, even when it is zero; other methods only send a body they have.
      if (method == "PUT" || !body.empty()) send_body();
      curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
  }

  static curl_slist* BuildHeaders(const std::vector<std::pair<std::string, std::string>>& headers) {
    curl_slist* list = nullptr;
    bool has_expect = false;
    bool has_content_type = false;
    for (const auto& [name, value] : headers) {
      has_expect = has_expect || EqualsIgnoreCase(name, "Expect");
      has_content_type = has_content_type || EqualsIgnoreCase(name, "Content-Type");
      // "Name;" is curl's way of sending a header with an empty value ("Name:" would remove it).
      const std::string line = value.empty() ? name + ";" : name + ": " + value;
      list = curl_slist_append(list, line.c_str());
    }
    // Only the headers asked for: no "Expect: 100-continue" round trip on large bodies and no
    // form content type made up for a body.
    if (!has_expect) list = curl_slist_append(list, "Expect:");
    if (!has_content_type) list = curl_slist_append(list, "Content-Type:");
    return list;
  }

  // Returns curl's verdict on the URL; the other options cannot fail on a working libcurl.
  static CURLcode Configure(WebRequest& request) {
    WebRequest::Transfer& transfer = *request.transfer_;
    CURL* easy = transfer.easy;
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error_buffer);
    const CURLcode url_code = curl_easy_setopt(easy, CURLOPT_URL, request.url_.c_str());
    if (url_code != CURLE_OK) return url_code;
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequestDriver::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequestDriver::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(std::max(0, request.timeout_)));
    // An announced length past the limit fails before any byte of the body is read.
    if (request.max_body_bytes_ > 0) {
      curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.max_body_bytes_));
    }
    if (request.redirect_limit_ != 0) {
      curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(easy, CURLOPT_MAXREDIRS,
                       request.redirect_limit_ < 0 ? -1L : static_cast<long>(request.redirect_limit_));
    }
    ConfigureMethod(easy, request.method_, request.body_);
    transfer.headers = BuildHeaders(request.headers_);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    return CURLE_OK;
  }
};

std::shared_ptr<WebRequest> WebRequest::Create(std::string method, std::string url) {
  return std::shared_ptr<WebRequest>(new WebRequest(std::move(method), std::move(url)));
}

WebRequest::WebRequest(std::string method, std::string url)
    : method_(std::move(method)), url_(std::move(url)), max_body_bytes_(DefaultBodyLimit()) {}

std::size_t WebRequest::DefaultMaxBodyBytes() { return DefaultBodyLimit(); }

void WebRequest::SetDefaultMaxBodyBytes(std::size_t bytes) { DefaultBodyLimit() = bytes; }

std::string WebRequest::BodyTooLargeError(std::size_t limit) {
  return "Response body exceeds " + std::to_string(limit) + " bytes";
}

WebRequest::~WebRequest() = default;

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
  if (name.empty() || name.find(':') != std::string::npos || HasLineBreak(name) || HasLineBreak(value)) {
    // Neither part is logged: a malformed name is untrusted text and the value may be a secret.
    Log::Error("WebRequest: refused a request header with an empty name, a colon in the name or a line break");
    return;
  }
  for (auto& [existing, existing_value] : headers_) {
    if (EqualsIgnoreCase(existing, name)) {
      existing_value = value;
      return;
    }
  }
  headers_.emplace_back(name, value);
}

void WebRequest::Send() {
  if (started_) {
    Log::Error("WebRequest: Send() called again on a " + method_ + " request; ignored");
    return;
  }
  started_ = true;
  WebRequestDriver& driver = WebRequestDriver::Instance();  // initialises libcurl on first use
  transfer_ = std::make_unique<Transfer>();
  transfer_->easy = curl_easy_init();
  if (transfer_->easy == nullptr) {
    Finish(WebRequestResult::ConnectionError, "curl_easy_init failed");
    return;
  }
  if (const CURLcode code = WebRequestDriver::Configure(*this); code != CURLE_OK) {
    Finish(WebRequestResult::ConnectionError, curl_easy_strerror(code));
    return;
  }
  std::string error;
  if (!driver.Add(*this, error)) {
    Finish(WebRequestResult::ConnectionError, std::move(error));
    return;
  }
  // Started now rather than at the next poll: the request is on its way while the frame goes on,
  // and its end is still only taken in by a poll, on the loop's terms.
  driver.Advance();
}

void WebRequest::Abort() {
  if (IsDone()) return;
  started_ = true;  // an aborted request is never sent afterwards
  const std::shared_ptr<WebRequest> keep_alive = weak_from_this().lock();
  if (transfer_ != nullptr) WebRequestDriver::Instance().Release(*this);
  Finish(WebRequestResult::ConnectionError, "Request aborted");
}

void WebRequest::Finish(WebRequestResult result, std::string error) {
  transfer_.reset();
  error_ = std::move(error);
  result_ = result;
}

void WebRequest::PollAll() { WebRequestDriver::Instance().Perform(); }

void WebRequest::PollAllWait(int max_wait_ms) {
  WebRequestDriver& driver = WebRequestDriver::Instance();
  driver.Wait(max_wait_ms);
  driver.Perform();
}

std::size_t WebRequest::InFlight() { return WebRequestDriver::Instance().in_flight.size(); }

std::uint64_t WebRequest::EndedCount() { return WebRequestDriver::Instance().ended; }

}  // namespace engine
