/*
 * Runs the sheet command in-process against string streams and compares its exit status, output
 * and error text. Every test goes through one helper that returns all three, so a failure can also
 * be shown to leave the output empty. The status is 0 for success, 1 for a missing file and 2 for
 * wrong usage.
 */
#include "sdk/modules/helper/sheet_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "engine/io/text_file.h"
#include "support/temp_data_dir.h"

namespace zunbo {
namespace {

using ::testing::HasSubstr;

struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

CommandRun Sheet(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunSheetCommand(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(SheetCommandTest, Tsv2JsonPrintsTheCompactRowsOfTheFile) {
  support::TempDataDir dir;
  const auto file = dir.path() / "units.tsv";
  // Covers CRLF line ends, an empty cell and a last row without a newline. Row 1's empty name is
  // left out of its object rather than written as "", and no "\r" ends up in a value.
  ASSERT_TRUE(engine::TextFile::WriteAtomically(file, "id\tname\r\n1\t\r\n2\tB"));
  const CommandRun run = Sheet({"tsv2json", file.string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "[{\"id\":\"1\"},{\"id\":\"2\",\"name\":\"B\"}]\n");
  EXPECT_EQ(run.err, "");
}

TEST(SheetCommandTest, MissingFileIsAnErrorNamingIt) {
  support::TempDataDir dir;
  const auto file = (dir.path() / "absent.tsv").string();
  const CommandRun run = Sheet({"tsv2json", file});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_THAT(run.err, HasSubstr(file));
  EXPECT_THAT(run.err, HasSubstr("No such file"));
}

TEST(SheetCommandTest, BadUsagePrintsTheUsageAndExitsWithTwo) {
  const std::vector<std::vector<std::string>> bad = {{}, {"tsv2json"}, {"tsv2json", "a", "b"}, {"json2tsv", "a"}};
  for (const auto& args : bad) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const CommandRun run = Sheet(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, HasSubstr("usage: zunbo sheet tsv2json FILE"));
  }
  // Help that was asked for goes to the output with status 0; the same text after a mistake goes
  // to the error stream with status 2.
  const CommandRun help = Sheet({"help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.out, HasSubstr("usage: zunbo sheet tsv2json FILE"));
}

}  // namespace
}  // namespace zunbo
