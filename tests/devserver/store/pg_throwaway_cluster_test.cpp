// The throwaway PostgreSQL cluster the dev server's tests and load test run on.
#include "support/pg_throwaway_cluster.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

/// A folder as an earlier run left it, owned by process `owner`.
fs::path LeftFolder(const std::string& name, pid_t owner) {
  const fs::path folder = fs::temp_directory_path() / name;
  fs::create_directories(folder / "data");
  std::ofstream(folder / "owner.pid") << owner << "\n";
  return folder;
}

TEST(PgThrowawayCluster, RunsOnLoopbackAndLeavesNothingBehind) {
  // A run whose maker has ended (its pid is reaped) and one whose maker still runs.
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  // Named after this process, so two test processes at once never share them.
  const std::string tag = std::to_string(getpid());
  const fs::path crashed = LeftFolder("lanewar-pg-crashedrun" + tag, child);
  const fs::path running = LeftFolder("lanewar-pg-runningrun" + tag, getpid());

  fs::path folder;
  std::string url;
  {
    auto cluster = support::PgThrowawayCluster::Start();
    ASSERT_TRUE(cluster.ok()) << cluster.error();
    folder = cluster.value()->folder();
    url = cluster.value()->Url();
    EXPECT_EQ(cluster.value()->UrlForLog().find(cluster.value()->password()), std::string::npos);
    EXPECT_EQ(PQping(url.c_str()), PQPING_OK);
    EXPECT_FALSE(fs::exists(crashed)) << "the folder of a run that ended is removed";
    EXPECT_TRUE(fs::exists(running)) << "the folder of a run still going is kept";
  }
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_EQ(PQping(url.c_str()), PQPING_NO_RESPONSE);
  fs::remove_all(running);
}

TEST(PgThrowawayCluster, RefusesADatabaseNameItWouldHaveToQuote) {
  for (const char* name : {"", "Upper", "semi;colon", "quote\"d"}) {
    auto cluster = support::PgThrowawayCluster::Start({.database = name});
    EXPECT_FALSE(cluster.ok()) << name;
  }
}

}  // namespace
