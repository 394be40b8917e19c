#include "load_driver.h"

#include <curl/curl.h>

#include <algorithm>
#include <barrier>
#include <map>
#include <thread>

namespace loadtest {
namespace {

using Clock = std::chrono::steady_clock;

/// The largest answer taken; a longer one fails its transfer.
constexpr std::size_t kMaxAnswerBytes = 1u << 20;
constexpr long kRequestTimeoutMs = 20000;

/// One request on its way: its easy handle, what it carries and what came back.
struct Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  LoadClient* client = nullptr;
  LoadRequest request;
  std::string answer;
  Clock::time_point started;
  int attempts = 0;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* target) {
  auto* answer = static_cast<std::string*>(target);
  const std::size_t bytes = size * count;
  if (answer->size() + bytes > kMaxAnswerBytes) return 0;  // ends the transfer with an error
  answer->append(data, bytes);
  return bytes;
}

}  // namespace

/// Drives one client through a multi handle of its own, one phase at a time.
class LoadDriver::Worker {
 public:
  enum class Phase { Login, Play, Info };

  Worker(const std::vector<std::string>& urls, LoadClient* client, bool fresh_connections)
      : urls_(urls), client_(client), fresh_connections_(fresh_connections) {}
  ~Worker() { Close(); }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  /// Runs the phase to its end: the client's one request (Login, Info), or requests until
  /// `deadline` (Play); counts into `measure` when `timed`.
  void Run(Phase phase, Clock::time_point deadline, bool timed) {
    phase_ = phase;
    deadline_ = deadline;
    timed_ = timed;
    // A multi handle per phase: closing it at the end closes the client's connections, so none
    // sits idle on a server while the other clients finish.
    multi_ = curl_multi_init();
    Start(client_);
    int still_running = 0;
    while (!running_.empty()) {
      curl_multi_perform(multi_, &still_running);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg == CURLMSG_DONE) Done(message->easy_handle, message->data.result);
      }
      if (!running_.empty()) curl_multi_poll(multi_, nullptr, 0, 100, nullptr);
    }
    Close();
  }

  RunMeasure measure;

 private:
  void Start(LoadClient* client) {
    if (!client->loggedIn() && phase_ != Phase::Login) return;  // a failed login was noted already
    std::vector<LoadRequest> requests;
    if (phase_ == Phase::Info) requests = {client->InfoRequest()};
    else requests = client->Next();
    for (auto& request : requests) {
      auto transfer = std::make_unique<Transfer>();
      transfer->client = client;
      transfer->request = std::move(request);
      transfer->easy = curl_easy_init();
      Send(*transfer);
      CURL* easy = transfer->easy;
      running_[easy] = std::move(transfer);
      ++outstanding_[client];
    }
  }

  void Send(Transfer& t) {
    CURL* easy = t.easy;
    curl_easy_reset(easy);
    t.answer.clear();
    ++t.attempts;
    if (t.headers) curl_slist_free_all(t.headers);
    t.headers = curl_slist_append(nullptr, "Content-Type: application/json");
    t.headers = curl_slist_append(t.headers, "Expect:");
    if (t.client->loggedIn())
      t.headers = curl_slist_append(t.headers, ("Authorization: Bearer " + t.client->login().token).c_str());
    if (!t.request.key.empty()) t.headers = curl_slist_append(t.headers, ("Idempotency-Key: " + t.request.key).c_str());
    const std::string url = urls_[static_cast<std::size_t>(t.request.instance)] + t.request.path;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, kRequestTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t.answer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    // The login and the final read come while other clients wait at a barrier: a connection
    // kept from them would sit idle on the server.
    if (fresh_connections_ || t.request.freshConnection || phase_ != Phase::Play) {
      curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
      curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    }
    if (t.request.method == "GET") {
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
      curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, t.request.method.c_str());
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.request.body.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.request.body.c_str());
    }
    t.started = Clock::now();
    curl_multi_add_handle(multi_, easy);
  }

  void Done(CURL* easy, CURLcode result) {
    const auto found = running_.find(easy);
    if (found == running_.end()) return;
    Transfer& t = *found->second;
    curl_multi_remove_handle(multi_, easy);
    long status = 0;
    if (result == CURLE_OK) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (timed_) {
      const auto now = Clock::now();
      if (now <= deadline_) ++measure.requests;  // the rate counts the window's answers only
      measure.latencyMs.push_back(std::chrono::duration<double, std::milli>(now - t.started).count());
    }
    if ((status == 0 || status >= 500) && t.attempts <= kRetries) {
      // No answer, or the server failed before recording anything: the same request again
      // (same key), which applies at most once.
      if (timed_) ++measure.retries;
      Send(t);
      return;
    }
    LoadClient* client = t.client;
    client->Take(t.request, status, t.answer);
    Finish(t);
    running_.erase(found);
    if (--outstanding_[client] == 0 && phase_ == Phase::Play && Clock::now() < deadline_) Start(client);
  }

  void Close() {
    for (auto& [easy, transfer] : running_) Finish(*transfer);
    running_.clear();
    if (multi_) curl_multi_cleanup(multi_);
    multi_ = nullptr;
  }

  void Finish(Transfer& t) {
    curl_multi_remove_handle(multi_, t.easy);
    curl_easy_cleanup(t.easy);
    curl_slist_free_all(t.headers);
    t.easy = nullptr;
    t.headers = nullptr;
  }

  const std::vector<std::string>& urls_;
  LoadClient* client_;
  bool fresh_connections_;
  CURLM* multi_ = nullptr;
  std::map<CURL*, std::unique_ptr<Transfer>> running_;
  std::map<LoadClient*, int> outstanding_;
  Phase phase_ = Phase::Login;
  Clock::time_point deadline_;
  bool timed_ = false;
};

LoadDriver::LoadDriver(Settings settings) : settings_(std::move(settings)) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  const int instances = static_cast<int>(settings_.baseUrls.size());
  for (int i = 0; i < settings_.clients; ++i) {
    const std::string device = "load-" + settings_.deviceTag + "-" + std::to_string(i / settings_.clientsPerAccount);
    clients_.push_back(std::make_unique<LoadClient>(i, device, instances, settings_.seed));
  }
}

LoadDriver::~LoadDriver() { curl_global_cleanup(); }

RunMeasure LoadDriver::Run() {
  // A thread and a multi handle of its own per client, as each game has: a client's requests
  // reuse its own connections only.
  std::vector<std::unique_ptr<Worker>> workers;
  workers.reserve(clients_.size());
  for (auto& client : clients_) {
    workers.push_back(std::make_unique<Worker>(settings_.baseUrls, client.get(), settings_.freshConnections));
  }
  Clock::time_point start;
  Clock::time_point deadline;
  Clock::time_point end;
  // All log in before any plays; the window starts when the last login is answered.
  std::barrier logged_in(static_cast<std::ptrdiff_t>(workers.size()), [&]() noexcept {
    start = Clock::now();
    deadline = start + settings_.duration;
  });
  std::barrier played(static_cast<std::ptrdiff_t>(workers.size()), [&]() noexcept { end = Clock::now(); });
  std::vector<std::thread> threads;
  threads.reserve(workers.size());
  for (auto& worker : workers) {
    threads.emplace_back([&, w = worker.get()] {
      w->Run(Worker::Phase::Login, Clock::now(), false);
      logged_in.arrive_and_wait();
      w->Run(Worker::Phase::Play, deadline, true);
      played.arrive_and_wait();
      w->Run(Worker::Phase::Info, Clock::now(), false);
    });
  }
  for (auto& t : threads) t.join();
  RunMeasure total;
  total.seconds = std::chrono::duration<double>(settings_.duration).count();
  total.drainSeconds = std::max(0.0, std::chrono::duration<double>(end - deadline).count());
  for (auto& worker : workers) {
    total.requests += worker->measure.requests;
    total.retries += worker->measure.retries;
    total.latencyMs.insert(total.latencyMs.end(), worker->measure.latencyMs.begin(), worker->measure.latencyMs.end());
  }
  return total;
}

}  // namespace loadtest
