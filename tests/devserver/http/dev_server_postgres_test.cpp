// Two dev servers on one PostgreSQL database, as two instances behind one game would run: a token
// of one is taken by the other, and money, idempotency keys and counters stay consistent when
// both are hit at once.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "devserver/http/dev_server.h"
#include "devserver/store/postgres_account_store.h"
#include "engine/base/json.h"
#include "support/pg_cluster_fixture.h"
#include "support/run_together.h"

namespace {

using engine::Json;

/// One instance: its own store (its own connection pool) and server on a free port.
struct Instance {
  Instance(const std::string& url, const std::string& proposed_secret) : store(url) {
    devserver::DevServer::Settings settings;
    // Each instance proposes a secret; the database keeps the first, so both sign alike.
    settings.secret = store.SharedSecret(proposed_secret);
    settings.keepAlive = false;
    settings.workerThreads = 8;
    server = std::make_unique<devserver::DevServer>(store, std::move(settings));
  }
  devserver::PostgresAccountStore store;
  std::unique_ptr<devserver::DevServer> server;
};

struct Answer {
  int status = 0;
  std::string body;
  [[nodiscard]] Json json() const { return Json::parse(body, nullptr, false); }
};

class DevServerOnPostgresTest : public support::PgClusterTest {
 protected:
  void SetUp() override {
    PgClusterTest::SetUp();
    if (HasFatalFailure()) return;
    for (int i = 0; i < 2; ++i) {
      instances_.push_back(std::make_unique<Instance>(url_, "secret-proposed-by-instance-" + std::to_string(i)));
      ASSERT_TRUE(instances_.back()->server->Start("127.0.0.1", 0));
    }
    ASSERT_NE(instances_[0]->server->port(), instances_[1]->server->port());
    const Answer login = Send(0, "POST", "/api/v1/user/login",
                              Json{{"gamePackageId", "pkg"}, {"deviceId", "d1"}}.dump());
    ASSERT_EQ(login.status, 200) << login.body;
    token_ = login.json()["data"]["accessToken"].get<std::string>();
  }

  /// Sends a request to instance `i` with the token (and an Idempotency-Key when given).
  Answer Send(int i, const std::string& method, const std::string& path, const std::string& body = "",
              const std::string& key = "") {
    httplib::Client client(instances_[static_cast<std::size_t>(i)]->server->BaseUrl());
    httplib::Headers headers = {{"Authorization", "Bearer " + token_}};
    if (!key.empty()) headers.emplace("Idempotency-Key", key);
    const httplib::Result result = method == "GET"   ? client.Get(path, headers)
                                   : method == "PUT" ? client.Put(path, headers, body, "application/json")
                                                     : client.Post(path, headers, body, "application/json");
    if (!result) return {};
    return {result->status, result->body};
  }
  Answer ChangeMoney(int i, int delta, const std::string& key) {
    return Send(i, "PUT", "/api/v1/user/money", Json{{"money", delta}}.dump(), key);
  }
  [[nodiscard]] Json Profile(int i) { return Send(i, "GET", "/api/v1/user/info").json()["data"]; }

  std::vector<std::unique_ptr<Instance>> instances_;
  std::string token_;
};

TEST_F(DevServerOnPostgresTest, ConcurrentSpendsOnBothInstancesNeverOverdraft) {
  ASSERT_EQ(ChangeMoney(1, 40, "grant").status, 200);  // the token of one instance works on the other
  std::vector<int> accepted(12, 0), refused(12, 0);
  support::RunTogether(12, [&](int t) {
    for (int n = 0; n < 10; ++n) {
      const Json answer = ChangeMoney(t % 2, -1, "spend-" + std::to_string(t) + "-" + std::to_string(n)).json();
      if (answer["isSuccess"] == true) ++accepted[static_cast<std::size_t>(t)];
      else if (answer["success"]["code"] == "NOT_ENOUGH_MONEY") ++refused[static_cast<std::size_t>(t)];
      EXPECT_GE(answer["data"]["money"].get<int>(), 0);
    }
  });
  int total_accepted = 0, total_refused = 0;
  for (int t = 0; t < 12; ++t) {
    total_accepted += accepted[static_cast<std::size_t>(t)];
    total_refused += refused[static_cast<std::size_t>(t)];
  }
  EXPECT_EQ(total_accepted, 40);  // 120 tries at a balance of 40
  EXPECT_EQ(total_refused, 80);
  EXPECT_EQ(Profile(0)["money"], 0);
  EXPECT_EQ(Profile(1)["money"], 0);
}

TEST_F(DevServerOnPostgresTest, OneIdempotencyKeySentToBothInstancesAtOnceAppliesOnce) {
  std::vector<Answer> answers(10);
  support::RunTogether(10,
                       [&](int t) { answers[static_cast<std::size_t>(t)] = ChangeMoney(t % 2, 25, "one-purchase"); });
  std::set<std::string> bodies;
  for (const Answer& a : answers) {
    EXPECT_EQ(a.status, 200);
    bodies.insert(a.body);
  }
  EXPECT_EQ(bodies.size(), 1u) << "every repeat answers the first answer";
  EXPECT_EQ(Profile(0)["money"], 25);
  // Later repeats, on either instance, still change nothing.
  EXPECT_EQ(ChangeMoney(1, 25, "one-purchase").body, *bodies.begin());
  EXPECT_EQ(Profile(1)["money"], 25);
}

TEST_F(DevServerOnPostgresTest, CountersReportedToBothInstancesAddUp) {
  support::RunTogether(8, [&](int t) {
    for (int n = 0; n < 10; ++n) {
      const std::string key = "report-" + std::to_string(t) + "-" + std::to_string(n);
      EXPECT_EQ(Send(t % 2, "PUT", "/api/v1/user/win-lose", Json{{"result", n % 5 != 0}}.dump(), key).status, 200);
      EXPECT_EQ(Send(t % 2, "PUT", "/api/v1/user/coin", Json{{"coin", 3}}.dump(), key).status, 200);
    }
  });
  const Json profile = Profile(1);
  EXPECT_EQ(profile["win"], 8 * 8);
  EXPECT_EQ(profile["lose"], 8 * 2);
  EXPECT_EQ(profile["coin"], 8 * 10 * 3);
}

}  // namespace
