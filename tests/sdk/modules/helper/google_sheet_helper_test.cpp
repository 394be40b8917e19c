#include "sdk/modules/helper/google_sheet_helper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/io/text_file.h"
#include "support/loopback_http_server.h"
#include "support/temp_data_dir.h"

namespace zunbo {
namespace {

namespace fs = std::filesystem;

// A row record read by member names; absent members stay empty.
struct UnitRow {
  std::string id;
  std::string name;
  bool operator==(const UnitRow&) const = default;
};

void from_json(const engine::Json& json, UnitRow& row) {
  row.id = json.value("id", "");
  row.name = json.value("name", "");
}

// A record that insists on its name member.
struct NamedRow {
  std::string name;
};

void from_json(const engine::Json& json, NamedRow& row) { row.name = json.at("name").get<std::string>(); }

std::string ReadFile(const fs::path& path) {
  const auto text = engine::TextFile::Read(path);
  return text ? text.value() : "<unreadable>";
}

std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

struct ConversionCase {
  const char* what;
  std::string tsv;
  std::string json;
};

TEST(GoogleSheetConversionTest, ConvertsTabSeparatedLinesToCompactRowObjects) {
  const std::vector<ConversionCase> cases = {
      {"empty name cell is left out", "id\tname\n1\t", R"([{"id":"1"}])"},
      {"CRLF line ends", "a\tb\r\n1\t2\r\n3\t4", R"([{"a":"1","b":"2"},{"a":"3","b":"4"}])"},
      {"CR line ends", "a\tb\r1\t2\r3\t4", R"([{"a":"1","b":"2"},{"a":"3","b":"4"}])"},
      {"LF line ends", "a\tb\n1\t2\n3\t4", R"([{"a":"1","b":"2"},{"a":"3","b":"4"}])"},
      {"mixed line ends", "a\r\n1\r2\n3", R"([{"a":"1"},{"a":"2"},{"a":"3"}])"},
      {"short line reads as empty cells", "a\tb\tc\n1\n\t\t3", R"([{"a":"1"},{"c":"3"}])"},
      {"trailing empty line is an empty row", "a\tb\n1\t2\n", R"([{"a":"1","b":"2"},{}])"},
      {"empty line inside", "a\n\n2", R"([{},{"a":"2"}])"},
      {"cells beyond the header are ignored", "a\n1\t2", R"([{"a":"1"}])"},
      {"members keep column order", "z\ta\n1\t2", R"([{"z":"1","a":"2"}])"},
      {"header only", "a\tb", "[]"},
      {"empty text", "", "[]"},
      {"byte-order mark dropped", "\xEF\xBB\xBFid\n7", R"([{"id":"7"}])"},
      {"cell text is escaped", "a\nsay \"hi\"\\", R"([{"a":"say \"hi\"\\"}])"},
      {"spaces are kept", "a\n 1 ", R"([{"a":" 1 "}])"},
      {"invalid UTF-8 becomes U+FFFD", "a\n\xFFx", "[{\"a\":\"\xEF\xBF\xBDx\"}]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GoogleSheetHelper::ConvertTSVTextToJsonListObject(c.tsv), c.json);
  }
}

class GoogleSheetHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    ::unsetenv(GoogleSheetHelper::kBaseAddressEnvVar);
    GoogleSheetHelper::SetBaseAddress("");
  }
  void TearDown() override {
    server_.Stop();
    GoogleSheetHelper::SetBaseAddress("");
    ::unsetenv(GoogleSheetHelper::kBaseAddressEnvVar);
  }

  // Serves `body` with `status` for every sheet export and points the base address at it.
  void ServeSheet(std::string body, int status = 200) {
    ASSERT_TRUE(server_.Start([this, body, status](httplib::Server& server) {
      server.Get(R"(/spreadsheets/d/[^/]+/export)",
                 [this, body, status](const httplib::Request& req, httplib::Response& res) {
                   {
                     std::lock_guard lock(mutex_);
                     targets_.push_back(req.target);
                   }
                   res.status = status;
                   res.set_content(body, "text/tab-separated-values");
                 });
    }));
    GoogleSheetHelper::SetBaseAddress(server_.Url("/"));
  }

  std::vector<std::string> Targets() {
    std::lock_guard lock(mutex_);
    return targets_;
  }

  fs::path Path(const std::string& name) const { return dir_.path() / name; }

  support::TempDataDir dir_;
  support::LoopbackHttpServer server_;
  std::mutex mutex_;
  std::vector<std::string> targets_;
};

TEST_F(GoogleSheetHelperTest, SheetUrlNeedsABaseAddressAndEncodesTheIdentifiers) {
  EXPECT_EQ(GoogleSheetHelper::SheetUrl("abc", "0"), "");

  ::setenv(GoogleSheetHelper::kBaseAddressEnvVar, "http://127.0.0.1:9/env/", 1);
  EXPECT_EQ(GoogleSheetHelper::SheetUrl("abc", "0"),
            "http://127.0.0.1:9/env/spreadsheets/d/abc/export?gid=0&format=tsv");

  GoogleSheetHelper::SetBaseAddress("http://127.0.0.1:9//");  // the one set in code wins
  EXPECT_EQ(GoogleSheetHelper::SheetUrl("a/b?c", "1&x=2"),
            "http://127.0.0.1:9/spreadsheets/d/a%2Fb%3Fc/export?gid=1%26x%3D2&format=tsv");

  GoogleSheetHelper::SetBaseAddress("");  // cleared: the environment applies again
  EXPECT_EQ(GoogleSheetHelper::BaseAddress(), "http://127.0.0.1:9/env");
}

TEST_F(GoogleSheetHelperTest, GetConfigRequestsTheTsvExportWritesBothCachesAndHandsOnRecords) {
  const std::string tsv = "id\tname\r\n1\tAlpha\r\n2\t";
  ServeSheet(tsv);
  std::optional<std::vector<UnitRow>> rows;
  GoogleSheetHelper::GetConfig<UnitRow>(
      "sheet-1", "42", [&](std::vector<UnitRow> got) { rows = std::move(got); }, Path("units.tsv"), Path("units.json"));

  EXPECT_EQ(Targets(), std::vector<std::string>{"/spreadsheets/d/sheet-1/export?gid=42&format=tsv"});
  EXPECT_EQ(ReadFile(Path("units.tsv")), tsv);
  EXPECT_EQ(ReadFile(Path("units.json")), R"([{"id":"1","name":"Alpha"},{"id":"2"}])");
  ASSERT_TRUE(rows.has_value());
  EXPECT_EQ(*rows, (std::vector<UnitRow>{{"1", "Alpha"}, {"2", ""}}));
}

TEST_F(GoogleSheetHelperTest, EmptyTsvCachePathWritesOnlyTheJsonFile) {
  ServeSheet("id\n5");
  GoogleSheetHelper::GetConfig<UnitRow>("s", "0", nullptr, "", Path("only.json"));
  EXPECT_EQ(FileNames(dir_.path()), std::vector<std::string>{"only.json"});
  EXPECT_EQ(ReadFile(Path("only.json")), R"([{"id":"5"}])");
}

TEST_F(GoogleSheetHelperTest, RowsThatDoNotConvertAreLoggedAndNotHandedOn) {
  ServeSheet("name\tid\nA\t1\n\t2");
  engine::LogCapture log;
  bool called = false;
  GoogleSheetHelper::GetConfig<NamedRow>(
      "s", "0", [&](std::vector<NamedRow>) { called = true; }, "", Path("named.json"));
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.ContainsError("do not convert to records"));
  EXPECT_EQ(ReadFile(Path("named.json")), R"([{"name":"A","id":"1"},{"id":"2"}])");
}

TEST_F(GoogleSheetHelperTest, LoadTextFromWebHandsOnTheFetchedText) {
  ServeSheet("a\tb\n1\t2");
  std::vector<std::string> texts;
  GoogleSheetHelper::LoadTextFromWeb(server_.Url("/spreadsheets/d/x/export?gid=0&format=tsv"),
                                     [&](const std::string& text) { texts.push_back(text); });
  EXPECT_EQ(texts, std::vector<std::string>{"a\tb\n1\t2"});
}

TEST_F(GoogleSheetHelperTest, FailedDownloadHandsOnWhateverArrivedAndLogs) {
  engine::LogCapture log;
  std::vector<std::string> texts;
  const auto keep = [&](const std::string& text) { texts.push_back(text); };
  GoogleSheetHelper::LoadTextFromWeb(
      "http://user:secret@127.0.0.1:" + std::to_string(support::LoopbackHttpServer::ClosedPort()) + "/x?key=k1", keep);
  ServeSheet("not here", 404);
  GoogleSheetHelper::GetSheetTSVText("s", "0", keep);

  EXPECT_EQ(texts, (std::vector<std::string>{"", "not here"}));
  EXPECT_TRUE(log.ContainsError("failed"));
  EXPECT_FALSE(log.Contains("secret"));
  EXPECT_FALSE(log.Contains("k1"));
}

TEST_F(GoogleSheetHelperTest, FailedDownloadLeavesTheCachesAndSkipsTheCallback) {
  ServeSheet("<html>missing</html>", 404);
  ASSERT_TRUE(GoogleSheetHelper::TryWriteTextToFile(Path("old.tsv"), "id\n1"));
  ASSERT_TRUE(GoogleSheetHelper::TryWriteTextToFile(Path("old.json"), R"([{"id":"1"}])"));
  engine::LogCapture log;
  bool called = false;
  GoogleSheetHelper::GetConfig<UnitRow>(
      "s", "0", [&](std::vector<UnitRow>) { called = true; }, Path("old.tsv"), Path("old.json"));
  EXPECT_EQ(Targets().size(), 1u);
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.ContainsError("cache files left unchanged"));
  EXPECT_EQ(ReadFile(Path("old.tsv")), "id\n1");
  EXPECT_EQ(ReadFile(Path("old.json")), R"([{"id":"1"}])");
}

TEST_F(GoogleSheetHelperTest, WithoutBaseAddressDownloadsAreRefused) {
  engine::LogCapture log;
  std::optional<std::string> text;
  GoogleSheetHelper::GetSheetTSVText("s", "0", [&](const std::string& got) { text = got; });
  bool called = false;
  GoogleSheetHelper::GetConfig<UnitRow>(
      "s", "0", [&](std::vector<UnitRow>) { called = true; }, Path("a.tsv"), Path("a.json"));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(called);
  EXPECT_TRUE(FileNames(dir_.path()).empty());
  EXPECT_TRUE(log.ContainsError("no spreadsheet base address configured"));
}

TEST_F(GoogleSheetHelperTest, TryWriteTextToFileReplacesTheWholeContent) {
  const fs::path file = Path("t.txt");
  EXPECT_TRUE(GoogleSheetHelper::TryWriteTextToFile(file, "a long first text"));
  EXPECT_TRUE(GoogleSheetHelper::TryWriteTextToFile(file, "\xC3\xA9t\xC3\xA9"));
  EXPECT_EQ(ReadFile(file), "\xC3\xA9t\xC3\xA9");
  EXPECT_TRUE(GoogleSheetHelper::TryWriteTextToFile("", "ignored"));
  EXPECT_EQ(FileNames(dir_.path()), std::vector<std::string>{"t.txt"});

  engine::LogCapture log;
  EXPECT_FALSE(GoogleSheetHelper::TryWriteTextToFile(Path("missing/t.txt"), "x"));
  EXPECT_TRUE(log.ContainsError("cannot create"));
}

}  // namespace
}  // namespace zunbo
