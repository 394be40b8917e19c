// Time from sending a loopback request inside a frame to the resumption of the task awaiting it,
// with the loop paced at 60 frames per second on the real clock: a loop that waits on the
// transfers' sockets in its idle time and one that sleeps it, against bare libcurl to the same
// server in the same run (the round trip itself).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/async/task_awaiters.h"
#include "engine/base/log.h"
#include "engine/loop/clock.h"
#include "engine/loop/main_loop.h"
#include "engine/loop/time.h"
#include "engine/net/web_request.h"
#include "support/loopback_http_server.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr std::chrono::duration<double> kFrame{1.0 / 60.0};
// A request not answered within this many frames fails the benchmark instead of hanging it.
constexpr int kMaxFrames = 120;

const std::string& PingUrl() {
  static support::LoopbackHttpServer* server = [] {
    auto* started = new support::LoopbackHttpServer();
    const bool ok = started->Start([](httplib::Server& s) {
      s.Get("/ping", [](const httplib::Request&, httplib::Response& res) { res.set_content("pong", "text/plain"); });
    });
    if (!ok) engine::Log::Error("bench: no loopback port");
    return started;
  }();
  static const std::string url = server->Url("/ping");
  return url;
}

struct Exchange {
  SteadyClock::time_point sent;
  SteadyClock::time_point resumed;
  bool ok = false;
};

engine::Task<> SendAndAwait(std::string url, Exchange* exchange) {
  auto request = engine::WebRequest::Get(std::move(url));
  exchange->sent = SteadyClock::now();
  request->Send();
  const engine::WebRequest* transfer = request.get();
  auto done = [transfer] { return transfer->IsDone(); };
  co_await engine::WaitUntilAsync(done);
  exchange->resumed = SteadyClock::now();
  exchange->ok = request->Result() == engine::WebRequestResult::Success && request->ResponseText() == "pong";
}

enum class Idle { WaitOnSockets, Sleep };

// One request, sent by a task started in the update phase of the first frame; frames run at 60
// per second until the task has resumed. Returns the send-to-resumption time, or nothing.
std::optional<double> RequestAtFrameRate(Idle idle) {
  static engine::RealClock clock;
  engine::Time::UseClock(&clock);
  Exchange exchange;
  std::optional<engine::Task<>> task;
  const int hook = engine::MainLoop::AddFrameHook([&] {
    if (!task) task.emplace(SendAndAwait(PingUrl(), &exchange));
  });
  for (int frame = 0; frame < kMaxFrames && !(task && task->IsDone()); ++frame) {
    const auto frame_end = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(kFrame);
    engine::MainLoop::Tick();
    if (idle == Idle::WaitOnSockets) {
      engine::MainLoop::Idle(std::chrono::duration<double>(frame_end - SteadyClock::now()).count());
    } else {
      std::this_thread::sleep_until(frame_end);
    }
  }
  engine::MainLoop::RemoveFrameHook(hook);
  engine::MainLoop::Reset();
  engine::Time::UseClock(nullptr);
  if (!task || !task->IsDone() || !exchange.ok) return std::nullopt;
  return std::chrono::duration<double>(exchange.resumed - exchange.sent).count();
}

void Report(benchmark::State& state, Idle idle) {
  engine::Log::SetEchoToStderr(false);
  for (auto _ : state) {
    const auto seconds = RequestAtFrameRate(idle);
    if (!seconds) {
      state.SkipWithError("the loopback request did not complete");
      return;
    }
    state.SetIterationTime(*seconds);
  }
}

void LoopbackRequestAt60FpsIdleWaitOnSockets(benchmark::State& state) { Report(state, Idle::WaitOnSockets); }
BENCHMARK(LoopbackRequestAt60FpsIdleWaitOnSockets)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

void LoopbackRequestAt60FpsSleepingLoop(benchmark::State& state) { Report(state, Idle::Sleep); }
BENCHMARK(LoopbackRequestAt60FpsSleepingLoop)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// The yardstick: the same request over a multi handle that is driven and waited on without pause.
void LoopbackRequestBareLibcurl(benchmark::State& state) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  CURLM* multi = curl_multi_init();
  const auto discard = +[](char*, size_t size, size_t count, void*) { return size * count; };
  for (auto _ : state) {
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, PingUrl().c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    const auto start = SteadyClock::now();
    curl_multi_add_handle(multi, easy);
    int running = 1;
    for (int round = 0; running > 0 && round < 1000; ++round) {
      curl_multi_perform(multi, &running);
      if (running > 0) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    state.SetIterationTime(std::chrono::duration<double>(SteadyClock::now() - start).count());
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    if (running > 0 || code != 200) {
      state.SkipWithError("the bare loopback request did not complete");
      break;
    }
  }
  curl_multi_cleanup(multi);
}
BENCHMARK(LoopbackRequestBareLibcurl)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
