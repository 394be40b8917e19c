// Two dev servers on one SQLite file, as two processes would run them: concurrent spends through
// both never overdraft, one Idempotency-Key sent to both applies once, and counters from both add up.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "devserver/http/dev_server.h"
#include "devserver/store/sqlite_account_store.h"
#include "engine/base/json.h"
#include "support/temp_data_dir.h"

namespace {

using engine::Json;

// Each server has its own store object, and the two stores share nothing but the file, so
// consistency has to come from the database.
class SharedDatabaseTest : public testing::Test {
 protected:
  SharedDatabaseTest() {
    const std::string file = (dir_.path() / "shared.sqlite").string();
    for (int i = 0; i < 2; ++i) {
      stores_[i] = std::make_unique<devserver::SqliteAccountStore>(file);
      devserver::DevServer::Settings settings;
      // The proposals differ on purpose. A token issued by server 0 is accepted by server 1 only
      // if both stores return the same secret.
      settings.secret = stores_[i]->SharedSecret("secret-of-server-" + std::to_string(i) + "-0123456789");
      settings.keepAlive = false;
      servers_[i] = std::make_unique<devserver::DevServer>(*stores_[i], std::move(settings));
    }
  }
  void SetUp() override {
    // Starting belongs here and not in the constructor, because a fatal assertion returns from its
    // function, which a constructor does not allow.
    for (auto& server : servers_) ASSERT_TRUE(server->Start());
    httplib::Client client(servers_[0]->BaseUrl());
    const auto login = client.Post("/api/v1/user/login", R"({"gamePackageId":"com.a","deviceId":"dev"})",
                                   "application/json");
    ASSERT_TRUE(login);
    token_ = Json::parse(login->body)["data"]["accessToken"].get<std::string>();
  }
  /// PUT to server `index`; the answer's envelope.
  Json Put(int index, const std::string& path, const Json& body, const std::string& key = "") {
    httplib::Client client(servers_[index]->BaseUrl());
    httplib::Headers headers = {{"Authorization", "Bearer " + token_}};
    if (!key.empty()) headers.emplace("Idempotency-Key", key);
    const auto answer = client.Put(path, headers, body.dump(), "application/json");
    // A request that got no answer gives a null value, which the spend test counts as not
    // accepted.
    return answer ? Json::parse(answer->body, nullptr, false) : Json();
  }
  int Money() { return stores_[1]->FindAccountsByDevice("dev").at(0).money; }

  // Declared first and so destroyed last: the servers use the stores, and the stores use the file
  // in this directory.
  support::TempDataDir dir_;
  std::unique_ptr<devserver::SqliteAccountStore> stores_[2];
  std::unique_ptr<devserver::DevServer> servers_[2];
  std::string token_;
};

TEST_F(SharedDatabaseTest, ConcurrentSpendsThroughBothServersNeverOverdraft) {
  ASSERT_EQ(Put(1, "/api/v1/user/money", Json{{"money", 50}})["isSuccess"], true);  // one secret for both
  std::atomic<int> accepted = 0;
  std::vector<std::thread> clients;
  for (int c = 0; c < 6; ++c) {
    clients.emplace_back([&, c] {
      for (int i = 0; i < 5; ++i) {
        if (Put(c % 2, "/api/v1/user/money", Json{{"money", -3}})["isSuccess"] == true) ++accepted;
      }
    });
  }
  for (auto& client : clients) client.join();
  // 30 tries of 3 ask for 90 from a balance of 50. Sixteen take 48 and leave 2, too little for a
  // seventeenth.
  EXPECT_EQ(accepted.load(), 16);  // 50 / 3
  EXPECT_EQ(Money(), 50 - 3 * accepted.load());
}

// Four clients send the same grant of 10 under one key, so the balance is 10 and not 40. The
// win-lose reports carry no key, so each counts: i = 0, 2, 4 win and 1, 3 lose, giving 4 * 3 = 12
// wins and 4 * 2 = 8 losses.
TEST_F(SharedDatabaseTest, OneKeySentToBothServersAppliesOnceAndCountersAddUp) {
  std::vector<std::thread> clients;
  for (int c = 0; c < 4; ++c) {
    clients.emplace_back([&, c] {
      (void)Put(c % 2, "/api/v1/user/money", Json{{"money", 10}}, "the-one-key");
      for (int i = 0; i < 5; ++i) (void)Put(c % 2, "/api/v1/user/win-lose", Json{{"result", i % 2 == 0}});
    });
  }
  for (auto& client : clients) client.join();
  EXPECT_EQ(Money(), 10);
  // Read through the other store than Money() uses, so both are seen to hold the combined result.
  const auto account = stores_[0]->FindAccountsByDevice("dev").at(0);
  EXPECT_EQ(account.win, 12);
  EXPECT_EQ(account.lose, 8);
}

}  // namespace
