// Replays every kept fuzz input (seeds and every input that ever crashed a target) through the
// entry its target fuzzes, so each test run checks them with this compiler and its sanitizers.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/io/text_file.h"
#include "fuzz/fuzz_entries.h"
#include "support/engine_fixture.h"
#include "support/temp_data_dir.h"

namespace fs = std::filesystem;

namespace {
const fs::path kCorpus = fs::path(LANEWAR_SOURCE_DIR) / "fuzz" / "corpus";

class FuzzCorpus : public support::EngineTest {
 protected:
  support::TempDataDir data_;
};
}  // namespace

TEST_F(FuzzCorpus, EveryKeptInputRunsThroughItsTargetsEntry) {
  std::set<std::string> folders;
  for (const auto& dir : fs::directory_iterator(kCorpus)) folders.insert(dir.path().filename().string());
  for (const auto& entry : fuzzing::Entries()) {
    SCOPED_TRACE(entry.name);
    ASSERT_EQ(folders.erase(entry.name), 1u) << "no corpus folder for the target";
    int inputs = 0;
    for (const auto& file : fs::directory_iterator(kCorpus / entry.name)) {
      SCOPED_TRACE(file.path().filename().string());
      auto bytes = engine::TextFile::Read(file.path());
      ASSERT_TRUE(bytes.ok()) << bytes.error();
      entry.run(bytes.value());
      ++inputs;
    }
    EXPECT_GT(inputs, 0) << "an empty corpus";
  }
  EXPECT_TRUE(folders.empty()) << "a corpus folder no target reads: " << *folders.begin();
}
