/*
 * Probes real loopback addresses and checks that the outcome is both returned by the task and
 * stored in Application. The fixture resets Application around the test, as its reachability is
 * static.
 */
#include "engine/app/reachability_probe.h"

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/net/web_request.h"
#include "support/engine_fixture.h"
#include "support/loopback_http_server.h"

namespace engine {
namespace {

class ReachabilityProbeTest : public support::EngineTest {
 protected:
  ReachabilityProbeTest() { Application::ResetForTests(); }
  ~ReachabilityProbeTest() override { Application::ResetForTests(); }

  // Polls the network and then steps a frame, in turn, until the task ends or 200 rounds have
  // passed. An unfinished task must not be asked for its result, as that aborts, so a value that
  // no check expects is returned instead.
  NetworkReachability Run(const std::string& url) {
    auto task = ReachabilityProbe::Probe(url, 2);
    for (int i = 0; i < 200 && !task.IsDone(); ++i) {
      WebRequest::PollAllWait(50);
      Frames(1);
    }
    EXPECT_TRUE(task.IsDone());
    return task.IsDone() ? task.Result() : NetworkReachability::ReachableViaCarrierDataNetwork;
  }
};

TEST_F(ReachabilityProbeTest, AnAnswerMeansReachableAndRefusalMeansNot) {
  support::LoopbackHttpServer server;
  ASSERT_TRUE(server.Start([](httplib::Server& s) {
    s.Get("/ping", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  }));
  // Starts from the opposite state, so the check below passes only if the probe itself stored the
  // change.
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  EXPECT_EQ(Run(server.Url("/ping")), NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);

  const std::string refused = "http://127.0.0.1:" + std::to_string(support::LoopbackHttpServer::ClosedPort()) + "/";
  EXPECT_EQ(Run(refused), NetworkReachability::NotReachable);
  EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
}

}  // namespace
}  // namespace engine
