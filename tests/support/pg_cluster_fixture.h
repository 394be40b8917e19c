#pragma once
// Tests on PostgreSQL: one throwaway cluster per test program (started by the first test that
// needs it, stopped and removed when the program ends) and a fresh, empty database for each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/pg_throwaway_cluster.h"

namespace support {

class PgClusterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int databases = 0;
    PgThrowawayCluster* running = Cluster();
    ASSERT_NE(running, nullptr) << StartError();
    auto created = running->AddDatabase("test_" + std::to_string(++databases));
    ASSERT_TRUE(created.ok()) << created.error();
    url_ = created.value();
  }

  /// The shared cluster, or null when it could not start (StartError() says why).
  static PgThrowawayCluster* Cluster() {
    auto& slot = Slot();
    if (!slot.tried) {
      slot.tried = true;
      auto started = PgThrowawayCluster::Start({.database = "zunbo", .maxConnections = 100});
      if (started) slot.cluster = std::move(started.value());
      else slot.error = started.error();
    }
    return slot.cluster.get();
  }
  static const std::string& StartError() { return Slot().error; }

  std::string url_;  // the test's own database (holds the password: never print it)

 private:
  struct Shared {
    bool tried = false;
    std::unique_ptr<PgThrowawayCluster> cluster;
    std::string error;
  };
  static Shared& Slot() {
    static Shared shared;
    return shared;
  }
};

}  // namespace support
