/*
 * Exercises a key-value store held in static state and backed by prefs.json in the current data
 * folder. Setters change memory only, Save or Flush writes the file, and Reload or a change of
 * data folder discards memory so that the file is read again. The fixture gives each test a
 * temporary folder and reloads first, so values from an earlier test cannot leak in. Tests that
 * plant a file by hand must reload or set the folder afterwards for the store to see it. Damaged
 * or oversized files are set aside under a numbered name.
 */
#include "engine/io/player_prefs.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/io/data_dir.h"
#include "engine/io/text_file.h"
#include "support/temp_data_dir.h"

namespace engine {
namespace {

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::Reload(); }

  [[nodiscard]] std::filesystem::path File() const { return dir_.path() / "prefs.json"; }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next line runs. Binary mode keeps the bytes exactly as given.
  void WriteFile(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
  [[nodiscard]] Json ReadFileJson() const {
    auto text = TextFile::Read(File());
    // Parsing without exceptions yields a discarded value for bad text, and an unreadable file
    // yields null; neither equals an object, so comparisons fail cleanly.
    return text.ok() ? Json::parse(text.value(), nullptr, false) : Json();
  }

  support::TempDataDir dir_;
};

TEST_F(PlayerPrefsTest, ValuesSurviveSaveAndReopen) {
  PlayerPrefs::SetInt("coins", -42);
  PlayerPrefs::SetFloat("volume", 0.1f);
  PlayerPrefs::SetString("Setting", R"({"openAudio":true,"openSound":false})");
  // UTF-8 text with a three-byte character. The escape ends at A7 because n is not a hex digit.
  PlayerPrefs::SetString("name", "Tr\xE1\xBA\xA7n");
  ASSERT_TRUE(PlayerPrefs::Save());

  // Reopen as a new run would: a fresh load of the same folder.
  DataDir::Set(dir_.path());
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), -42);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetString("Setting"), R"({"openAudio":true,"openSound":false})");
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Tr\xE1\xBA\xA7n");
}

TEST_F(PlayerPrefsTest, UnsavedChangesAreLostOnReload) {
  PlayerPrefs::SetInt("kept", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::SetInt("kept", 2);
  PlayerPrefs::SetInt("dropped", 3);
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("dropped"));
}

TEST_F(PlayerPrefsTest, FloatsKeepTheirExactValue) {
  // 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already rounded to
  // 16777216. The whole number 2.0f must come back as a float and not as an integer.
  for (float f : {0.1f, -3.25f, 1e-30f, FLT_MAX, 16777217.0f, 2.0f}) {
    PlayerPrefs::SetFloat("f", f);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), f);
  }
}

TEST_F(PlayerPrefsTest, TypedGettersFallBackToDefaults) {
  PlayerPrefs::SetInt("i", 7);
  PlayerPrefs::SetFloat("f", 2.5f);
  PlayerPrefs::SetString("s", "text");

  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 9), 9);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
  EXPECT_EQ(PlayerPrefs::GetString("missing", "d"), "d");
  // A value of another type is not converted.
  EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
  // Not even the integer 7 is widened to a float.
  EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
  // Setting another type replaces the value.
  PlayerPrefs::SetString("i", "now text");
  EXPECT_EQ(PlayerPrefs::GetInt("i", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("i"), "now text");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllReachTheFileOnSave) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetInt("c", 3);
  PlayerPrefs::DeleteKey("b");
  // Deleting a key that does not exist is harmless.
  PlayerPrefs::DeleteKey("never-set");
  EXPECT_TRUE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));

  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  // The file is rewritten as an empty object, not removed; a missing file would read as null here.
  EXPECT_EQ(ReadFileJson(), Json::object());
}

TEST_F(PlayerPrefsTest, FileIsAJsonObjectInInsertionOrder) {
  PlayerPrefs::SetString("zeta", "z");
  PlayerPrefs::SetInt("alpha", 5);
  PlayerPrefs::SetFloat("mid", 0.1f);
  ASSERT_TRUE(PlayerPrefs::Save());

  const Json file = ReadFileJson();
  ASSERT_TRUE(file.is_object()) << file;
  // Keys keep the order they were set in, not alphabetical order. 0.1f is written in its short
  // form; widened to double it would print as 0.10000000149011612.
  EXPECT_EQ(file.dump(), R"({"zeta":"z","alpha":5,"mid":0.1})");
  const auto text = TextFile::Read(dir_.path() / "prefs.json");
  ASSERT_TRUE(text.ok());
  EXPECT_EQ(text.value(), file.dump(2) + "\n") << "the file is the object indented by two";
  EXPECT_TRUE(file["alpha"].is_number_integer());
  EXPECT_TRUE(file["mid"].is_number_float());
  // Nothing but the file is left behind by the write.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir_.path())) {
    names.push_back(e.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"prefs.json"});
}

TEST_F(PlayerPrefsTest, LoadsAnExistingFileLazily) {
  WriteFile(R"({"level": 12, "ratio": 0.5, "who": "me"})");
  // Setting the same folder again counts as a change, so the next getter reads the planted file.
  DataDir::Set(dir_.path());
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
  EXPECT_EQ(PlayerPrefs::GetFloat("ratio"), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("who"), "me");
}

TEST_F(PlayerPrefsTest, ChangingTheDataFolderReloads) {
  PlayerPrefs::SetInt("here", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  {
    // The new temporary folder becomes the data folder, so the store looks there and finds
    // nothing.
    support::TempDataDir other;
    EXPECT_FALSE(PlayerPrefs::HasKey("here"));
  }
  DataDir::Set(dir_.path());
  EXPECT_EQ(PlayerPrefs::GetInt("here"), 1);
}

TEST_F(PlayerPrefsTest, CorruptFileStartsEmptyAndIsKeptAside) {
  // Empty text, text that is not JSON, valid JSON that is not an object, an object cut short and a
  // string with invalid UTF-8. Nothing is salvaged from the cut one: its "a" stays absent.
  const std::vector<std::string> corrupt = {"", "not json", "[1, 2]", "42", R"({"a": 1)", "{\"a\": \"\xFF\"}", "null"};
  for (const auto& text : corrupt) {
    WriteFile(text);
    // Created anew for each text, so an error from an earlier round cannot satisfy the check.
    LogCapture cap;
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a")) << text;
    EXPECT_TRUE(cap.ContainsError("prefs.json")) << text;
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "prefs.json.corrupt")) << text;

    // The store works normally afterwards.
    PlayerPrefs::SetInt("a", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2) << text;
  }
}

TEST_F(PlayerPrefsTest, UnreadableFileStartsEmpty) {
  std::filesystem::create_directory(File());  // exists, but cannot be read as a file
  LogCapture cap;
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(cap.ContainsError("prefs.json"));
  PlayerPrefs::SetInt("a", 1);
  // Saving succeeds although a directory held the file's name at load time.
  EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(PlayerPrefsTest, EntriesOfOtherTypesAreDroppedOnLoad) {
  // 4294967296 is 2^32, -2147483649 is one below the smallest 32-bit integer, and 1e300 is far
  // beyond the largest float, about 3.4e38. Such numbers are dropped, not clamped.
  WriteFile(R"({"ok": 1, "flag": true, "list": [1], "obj": {}, "nothing": null,)"
            R"( "huge": 4294967296, "tiny": -2147483649, "far": 1e300, "s": "x"})");
  LogCapture cap;
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("ok"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("s"), "x");
  for (const char* key : {"flag", "list", "obj", "nothing", "huge", "tiny", "far"}) {
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    // The quotes make the search match the key as the message names it, not a chance piece of
    // other text.
    EXPECT_TRUE(cap.ContainsError(std::string("'") + key + "'")) << key;
  }
}

TEST_F(PlayerPrefsTest, RefusesValuesTheFileCannotHold) {
  LogCapture cap;
  // JSON has no form for NaN or infinity, and its text must be UTF-8: \xC3 lacks its second byte
  // and \xFF never occurs, which rules it out even as a key.
  PlayerPrefs::SetFloat("nan", std::nanf(""));
  PlayerPrefs::SetFloat("inf", INFINITY);
  PlayerPrefs::SetString("bad", "\xC3");
  PlayerPrefs::SetInt("\xFF", 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("nan"));
  EXPECT_FALSE(PlayerPrefs::HasKey("inf"));
  EXPECT_FALSE(PlayerPrefs::HasKey("bad"));
  EXPECT_FALSE(PlayerPrefs::HasKey("\xFF"));
  // One line per refused call, four in all.
  EXPECT_EQ(cap.lines().size(), 4u);
  EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(PlayerPrefsTest, SaveFailureIsReported) {
  const auto blocker = dir_.path() / "file";
  std::ofstream(blocker) << "x";
  DataDir::Set(blocker / "sub");  // cannot be created below a regular file
  // The value is held in memory although its folder cannot exist; the failure shows up at Save.
  PlayerPrefs::SetInt("a", 1);
  LogCapture cap;
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_TRUE(cap.ContainsError("PlayerPrefs: save failed"));
}

TEST_F(PlayerPrefsTest, EveryFileSetAsideKeepsANameOfItsOwn) {
  const std::vector<std::string> texts = {"first damaged", "second damaged", "[3]"};
  for (const auto& text : texts) {
    WriteFile(text);
    PlayerPrefs::Reload();
  }
  const std::vector<std::string> expected = {"prefs.json.corrupt", "prefs.json.corrupt.2", "prefs.json.corrupt.3"};
  // Asserted, as the loop below pairs the names with the texts by index: the first copy has no
  // number, later ones count from 2.
  ASSERT_EQ(PlayerPrefs::KeptAsideFiles(), expected);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(TextFile::Read(dir_.path() / expected[i]).value(), texts[i]);
  }
}

TEST_F(PlayerPrefsTest, EntriesOfAnotherTypeAreDroppedButTheFileIsKeptOnce) {
  const std::string text = R"({"a": 1, "n": null, "arr": [1], "o": {"x": 2}, "yes": true, "huge": 1e300})";
  WriteFile(text);
  LogCapture cap;
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  for (const char* key : {"n", "arr", "o", "yes", "huge"}) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
  EXPECT_TRUE(cap.ContainsError("kept as prefs.json.corrupt"));
  // The copy holds the original text in full, so the dropped entries can still be recovered from
  // it.
  EXPECT_EQ(TextFile::Read(dir_.path() / "prefs.json.corrupt").value(), text);

  // Nothing was saved in between, so prefs.json still has the same bytes.
  PlayerPrefs::Reload();  // the same file met again: no second copy
  EXPECT_EQ(PlayerPrefs::KeptAsideFiles(), std::vector<std::string>{"prefs.json.corrupt"});
}

TEST_F(PlayerPrefsTest, AFileLargerThanTheBoundIsKeptAsideAndNoLargerFileIsWritten) {
  PlayerPrefs::SetMaxFileBytes(1024);
  // 17 characters before the padding, 1100 of padding and 2 after make 1119 bytes, just over the
  // bound. The JSON is valid, so size alone is the reason for refusal.
  const std::string big = R"({"a": 1, "pad": ")" + std::string(1100, 'x') + "\"}";
  WriteFile(big);
  LogCapture cap;
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(cap.ContainsError("more than the bound of 1024"));
  EXPECT_EQ(TextFile::Read(dir_.path() / "prefs.json.corrupt").value(), big);

  PlayerPrefs::SetInt("a", 2);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::SetString("pad", std::string(1100, 'x'));
  // Flush returns the reason for a failure, where Save gives only true or false.
  const auto refused = PlayerPrefs::Flush();
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.error().find("bound"), std::string::npos);
  // Discards the oversized value in memory and reads back the file written by the earlier Save.
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 2) << "the last good file stays";
  // The bound is static and survives Reload, so it would carry over into later tests of the same
  // process.
  PlayerPrefs::SetMaxFileBytes(0);
}

}  // namespace
}  // namespace engine
