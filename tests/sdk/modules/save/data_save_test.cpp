/*
 * These tests cover DataSave when each change is written at once: a map of text values is turned
 * into JSON, encrypted and stored as one entry in the preferences. DataSave and PlayerPrefs keep
 * process-wide state, so the fixture resets them, and a test simulates a restart by rereading the
 * preferences before dropping the loaded map. The tests check the stored format, where the key
 * comes from, what happens to entries that cannot be read, and how failed writes and batches
 * report to the caller.
 */
#include "sdk/modules/save/data_save.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/crypto/crypto.h"
#include "engine/io/data_dir.h"
#include "engine/io/player_prefs.h"
#include "sdk/modules/config/zunbo_config.h"
#include "support/temp_data_dir.h"

namespace zunbo {
namespace {

// Sixteen ASCII characters, the only length SetKey accepts. It differs from the build's default
// key, so a test can tell which one was used.
constexpr const char* kKey = "0123456789abcdef";

// Clears each source of a save key and any loaded map before a test, so a test starts from the
// default key and an empty save.
class DataSaveTest : public ::testing::Test {
 protected:
  DataSaveTest() {
    engine::Log::SetEchoToStderr(false);
    ::unsetenv(DataSave::kKeyEnvironmentVariable);
    ZunboConfig::Reset();
    DataSave::ResetForTests();
  }
  // The environment variable and the loaded map belong to the process and would otherwise carry
  // over into the next test.
  ~DataSaveTest() override {
    ::unsetenv(DataSave::kKeyEnvironmentVariable);
    DataSave::ResetForTests();
  }

  static std::string Stored() { return engine::PlayerPrefs::GetString(DataSave::kPrefsKey); }
  /// Restarts the process's view: preferences and save read again from disk.
  static void Restart() {
    // The preferences come first. The reset only drops the map, and its next read must find the
    // preferences as they are on disk.
    engine::PlayerPrefs::Reload();
    DataSave::ResetForTests();
  }

  support::TempDataDir dir_;
};

// Takes the entry apart with the crypto functions alone, so a change to the format fails here even
// if DataSave could still read its own output. Saves already on players' devices depend on this
// layout.
TEST_F(DataSaveTest, StoredFormIsBase64OfIvAndCbcCiphertextOfCompactJson) {
  ASSERT_TRUE(DataSave::SetKey(kKey).ok());
  DataSave::SetString("GameData", "{\"Player\": 1}");
  DataSave::SetInt("Coin", 42);

  auto bytes = engine::crypto::Base64Decode(Stored());
  ASSERT_TRUE(bytes.ok());
  // Guards the iterator arithmetic below, which needs at least the 16 bytes of the IV.
  ASSERT_GT(bytes.value().size(), 16u);
  const engine::crypto::Bytes iv(bytes.value().begin(), bytes.value().begin() + 16);
  const engine::crypto::Bytes cipher(bytes.value().begin() + 16, bytes.value().end());
  auto plain = engine::crypto::AesCbcDecrypt(engine::crypto::ToBytes(kKey), iv, cipher);
  ASSERT_TRUE(plain.ok()) << plain.error();
  // Numbers are kept as text, so 42 is stored as "42". Coin comes before GameData although it was
  // set later, because the keys are written in sorted order.
  EXPECT_EQ(engine::crypto::ToString(plain.value()), R"({"Coin":"42","GameData":"{\"Player\": 1}"})");
}

TEST_F(DataSaveTest, TwoSavesOfTheSameMapDifferButDecryptToTheSameMap) {
  DataSave::SetString("a", "1");
  const std::string first = Stored();
  // An explicit Save writes even though nothing has changed, which yields a second encryption of
  // the same map.
  ASSERT_TRUE(DataSave::Save());
  const std::string second = Stored();

  // Encrypted entries cannot be compared to find out whether the save changed. Only their
  // decrypted texts can.
  EXPECT_NE(first, second);
  const std::string key = "LanewarZunbo2024";  // the build's default key
  auto a = DataSave::Decrypt(first, key);
  auto b = DataSave::Decrypt(second, key);
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_EQ(a.value(), b.value());
  EXPECT_EQ(a.value(), R"({"a":"1"})");
}

TEST_F(DataSaveTest, MissingEntryIsEmptyUntilTheFirstSet) {
  EXPECT_FALSE(DataSave::IsFileExists());
  // The caller's default is returned for a missing key, and asking does not create an entry.
  EXPECT_EQ(DataSave::GetInt("Coin", 7), 7);
  DataSave::SetInt("Coin", -3);
  EXPECT_TRUE(DataSave::IsFileExists());
  EXPECT_EQ(DataSave::GetInt("Coin", 7), -3);
}

TEST_F(DataSaveTest, ValuesSurviveARestart) {
  DataSave::SetInt("Coin", 12);
  DataSave::SetString("GameData", "Tr\xE1\xBA\xA7n");
  Restart();
  EXPECT_EQ(DataSave::GetInt("Coin", 0), 12);
  EXPECT_EQ(DataSave::GetString("GameData", ""), "Tr\xE1\xBA\xA7n");
}

TEST_F(DataSaveTest, DeleteAllEmptiesWithoutReadingThePreferencesAgain) {
  DataSave::SetInt("Coin", 5);
  const std::string saved = Stored();
  // From here on the map counts as loaded and empty, so later reads do not go back to the
  // preferences.
  DataSave::DeleteAll();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(DataSave::kPrefsKey));
  // Put a readable entry back behind its back: the emptied map is not reloaded from it.
  engine::PlayerPrefs::SetString(DataSave::kPrefsKey, saved);
  EXPECT_EQ(DataSave::GetInt("Coin", -1), -1);
  EXPECT_FALSE(DataSave::IsFileExists());

  // Removes the entry put back above, which the restart would otherwise load.
  engine::PlayerPrefs::DeleteKey(DataSave::kPrefsKey);
  Restart();
  EXPECT_FALSE(DataSave::IsFileExists()) << "the deletion reached the disk";
}

TEST_F(DataSaveTest, AnUnreadableEntryIsLoggedKeptAsideAndReadAsEmpty) {
  // Encrypted under a key other than the one in use, so decryption cannot give back the map. The
  // next two use the default key and fail later, when the decrypted text is parsed or turns out
  // not to be an object.
  const std::string validUnderOtherKey = DataSave::Encrypt(R"({"Coin":"9"})", "fedcba9876543210").value();
  const std::string notJson = DataSave::Encrypt("not json", "LanewarZunbo2024").value();
  const std::string notObject = DataSave::Encrypt(R"(["Coin"])", "LanewarZunbo2024").value();
  struct Case {
    const char* what;
    std::string stored;
  };
  // Each row fails at a later step of reading. Eight bytes cannot hold the 16-byte IV, and 21
  // bytes leave 5 after it, which is not a whole 16-byte AES block.
  const std::vector<Case> cases = {
      {"not Base64", "%%% not base64 %%%"},
      {"shorter than an IV", engine::crypto::Base64Encode(engine::crypto::Bytes(8, 1))},
      {"IV without whole blocks", engine::crypto::Base64Encode(engine::crypto::Bytes(16 + 5, 1))},
      {"another key", validUnderOtherKey},
      {"not JSON", notJson},
      {"not an object", notObject},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Also removes the copy kept from the previous row. That copy would keep its name, and this
    // row's entry would not be found under it.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetString(DataSave::kPrefsKey, c.stored);
    // Must follow the damaged entry, so that the next access loads it instead of using the map
    // already in memory.
    DataSave::ResetForTests();
    engine::LogCapture log;

    // The first access is what loads the save, and so what logs the error and sets the entry
    // aside.
    EXPECT_FALSE(DataSave::IsFileExists());
    EXPECT_TRUE(log.ContainsError("DataSave: cannot read the local save"));
    EXPECT_EQ(engine::PlayerPrefs::GetString(DataSave::kUnreadablePrefsKey), c.stored);

    DataSave::SetInt("Coin", 1);  // the next change replaces the entry with the new map
    DataSave::ResetForTests();
    EXPECT_EQ(DataSave::GetInt("Coin", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString(DataSave::kUnreadablePrefsKey), c.stored);
  }
}

// The oldest copy is the one most likely to hold the player's real progress, so later damage must
// not overwrite it.
TEST_F(DataSaveTest, TheFirstUnreadableEntryStaysKeptAside) {
  engine::PlayerPrefs::SetString(DataSave::kPrefsKey, "first damaged text");
  EXPECT_FALSE(DataSave::IsFileExists());
  engine::PlayerPrefs::SetString(DataSave::kPrefsKey, "second damaged text");
  DataSave::ResetForTests();
  EXPECT_FALSE(DataSave::IsFileExists());
  EXPECT_EQ(engine::PlayerPrefs::GetString(DataSave::kUnreadablePrefsKey), "first damaged text");
}

// Stored text is converted strictly. "12abc" is refused rather than read as 12, and 99999999999 is
// reported as out of range, while surrounding spaces and a plus sign are accepted.
TEST_F(DataSaveTest, GetIntOfTextThatIsNotADecimalIntThrows) {
  DataSave::SetString("Coin", "12abc");
  DataSave::SetString("Big", "99999999999");
  DataSave::SetString("Padded", " +17 ");
  EXPECT_THROW((void)DataSave::GetInt("Coin", 0), std::invalid_argument);
  EXPECT_THROW((void)DataSave::GetInt("Big", 0), std::out_of_range);
  EXPECT_EQ(DataSave::GetInt("Padded", 0), 17);
}

TEST_F(DataSaveTest, KeysThatAreNotSixteenAsciiCharactersAreRefused) {
  // The fifth entry is 14 characters plus one two-byte character, so it has the right size in
  // bytes but is not ASCII. The last gives its length explicitly, because the string would
  // otherwise end before the zero byte and be just another short key.
  const std::vector<std::string> bad = {"",
                                        "short",
                                        "0123456789abcde",
                                        "0123456789abcdefg",
                                        "0123456789abcd\xC3\xA4" /* 16 bytes, not ASCII */,
                                        std::string("0123456789abcde\0", 16)};
  for (const auto& key : bad) {
    SCOPED_TRACE(key.size());
    engine::LogCapture log;
    auto result = DataSave::SetKey(key);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error().find("16"), std::string::npos);
    EXPECT_TRUE(log.ContainsError("save key refused"));
    // A refused key must leave the one in use unchanged.
    EXPECT_EQ(DataSave::KeySource(), "default");
    EXPECT_FALSE(DataSave::Encrypt("x", key).ok());
  }
}

// Adds the sources from the weakest to the strongest: an explicit key wins over the environment,
// the environment over the configuration, and the configuration over the build's default.
TEST_F(DataSaveTest, TheKeyComesFromTheSetterTheEnvironmentTheConfigOrTheBuild) {
  EXPECT_EQ(DataSave::KeySource(), "default");

  ZunboConfig::Instance().saveKey = "configKey0123456";
  // The source is chosen again after a reset, so a key configured later takes effect only then.
  DataSave::ResetForTests();
  EXPECT_EQ(DataSave::KeySource(), "config");

  ::setenv(DataSave::kKeyEnvironmentVariable, "environment01234", 1);
  DataSave::ResetForTests();
  EXPECT_EQ(DataSave::KeySource(), "environment");

  ASSERT_TRUE(DataSave::SetKey(kKey).ok());
  EXPECT_EQ(DataSave::KeySource(), "explicit");
  // Falls back to the next source in the order, which is the environment and not the default.
  DataSave::ClearKey();
  EXPECT_EQ(DataSave::KeySource(), "environment");

  ZunboConfig::Reset();
}

TEST_F(DataSaveTest, ARefusedKeyFromTheEnvironmentOrTheConfigurationNeitherReadsNorWritesTheSave) {
  DataSave::SetInt("Coin", 8);  // saved with the build's key
  const std::string saved = Stored();
  struct Case {
    const char* environment;
    const char* configured;
    const char* source;
  };
  // In the first row the configured key has a valid length, yet the bad one from the environment
  // still counts as the source. A refused key does not fall through to the next source, because a
  // save written with another key could not be read back later.
  for (const Case& c : {Case{"too short", "configKey0123456", "environment"}, Case{nullptr, "short cfg", "config"}}) {
    SCOPED_TRACE(c.source);
    if (c.environment) ::setenv(DataSave::kKeyEnvironmentVariable, c.environment, 1);
    else ::unsetenv(DataSave::kKeyEnvironmentVariable);
    ZunboConfig::Instance().saveKey = c.configured;
    DataSave::ResetForTests();
    engine::LogCapture log;

    EXPECT_EQ(DataSave::KeySource(), c.source);
    EXPECT_FALSE(DataSave::CheckKey().ok());
    EXPECT_TRUE(log.ContainsError("is refused"));
    EXPECT_FALSE(DataSave::IsFileExists());
    EXPECT_FALSE(DataSave::LoadError().empty());
    // The setter reports the refusal, and the entry written with the build's key stays byte for
    // byte the same.
    EXPECT_FALSE(DataSave::SetInt("Coin", 1));
    EXPECT_EQ(Stored(), saved) << "nothing written with a refused key";
    EXPECT_TRUE(DataSave::KeptAside().empty()) << "nothing set aside: the save was not tried";
    const std::string refused = c.environment ? c.environment : c.configured;
    // The error may name the source of the refused key, but its text must not appear in the log.
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find(refused), std::string::npos) << line.text;
  }
  ZunboConfig::Reset();
}

// Changes the key back and forth over one save. Reading with the wrong key shows no save but must
// leave the stored entry intact, so the right key finds the 3 coins again.
TEST_F(DataSaveTest, ASaveReadsBackOnlyWithItsKeyAndTheKeyNeverReachesTheLog) {
  engine::LogCapture log;
  ASSERT_TRUE(DataSave::SetKey(kKey).ok());
  DataSave::SetInt("Coin", 3);
  ASSERT_TRUE(DataSave::SetKey("fedcba9876543210").ok());  // drops the map, read again with the new key
  EXPECT_FALSE(DataSave::IsFileExists());
  ASSERT_TRUE(DataSave::SetKey(kKey).ok());
  EXPECT_EQ(DataSave::GetInt("Coin", 0), 3) << "the unreadable read did not write anything";
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("fedcba9876543210"), std::string::npos) << line.text;
  }
}

TEST_F(DataSaveTest, TextThatIsNotUtf8IsNotStored) {
  engine::LogCapture log;
  // The byte 0xFF cannot occur in valid UTF-8, and the save is JSON, which has to be. The value is
  // refused before an entry is created.
  DataSave::SetString("GameData", "bad \xFF byte");
  EXPECT_FALSE(DataSave::IsFileExists());
  EXPECT_TRUE(log.ContainsError("not valid UTF-8"));
}

TEST_F(DataSaveTest, AWriteThatFailsReachesTheCaller) {
  const auto file = dir_.path() / "a-file";
  std::ofstream(file) << "x";
  // Using a file as the folder makes every write fail.
  engine::DataDir::Set(file);  // the data folder is a file: nothing can be written into it
  engine::LogCapture log;
  EXPECT_FALSE(DataSave::SetInt("Coin", 1));
  DataSave::Batch batch;
  DataSave::SetInt("Coin", 2);
  // Inside a batch the write is put off, so its failure is reported by Commit and not by the
  // setter.
  const auto written = batch.Commit();
  ASSERT_FALSE(written.ok());
  EXPECT_NE(written.error().find("could not be written"), std::string::npos) << written.error();
  // Points back to the temporary folder before the batch and the fixture are torn down.
  engine::DataDir::Set(dir_.path());
}

// Batches nest, and only the end of the outermost one writes.
TEST_F(DataSaveTest, ABatchWritesItsChangesOnceAtItsEnd) {
  DataSave::SetInt("Coin", 1);
  const std::string before = Stored();
  const auto writes = engine::PlayerPrefs::Writes();
  {
    DataSave::Batch outer;
    DataSave::SetInt("Coin", 2);
    {
      DataSave::Batch inner;
      DataSave::SetString("GameData", "{}");
      // The inner commit succeeds without writing anything. The unchanged write count below shows
      // that its changes went to the outer batch.
      EXPECT_TRUE(inner.Commit().ok());
    }
    DataSave::SetInt("Exp", 3);
    EXPECT_EQ(engine::PlayerPrefs::Writes(), writes);
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(outer.Commit().ok());
  }
  // Counted after the outer batch is gone, so its destructor did not write again what Commit had
  // already written.
  EXPECT_EQ(engine::PlayerPrefs::Writes(), writes + 1);
  { DataSave::Batch nothing; }
  EXPECT_EQ(engine::PlayerPrefs::Writes(), writes + 1) << "a batch without changes writes nothing";
  Restart();
  EXPECT_EQ(DataSave::GetInt("Coin", 0), 2);
  EXPECT_EQ(DataSave::GetInt("Exp", 0), 3);

  DataSave::Batch refused;
  DataSave::SetInt("Coin", 4);
  DataSave::SetString("GameData", "bad \xFF byte");
  // A failed commit does not mean that nothing was saved: Coin is stored as 4 although GameData
  // was refused.
  EXPECT_FALSE(refused.Commit().ok()) << "a refused value fails the batch";
  Restart();
  EXPECT_EQ(DataSave::GetInt("Coin", 0), 4) << "the rest of the batch is written";
}

TEST_F(DataSaveTest, EveryUnreadableEntryIsKeptOnceUnderANameOfItsOwn) {
  using Put = std::function<void()>;
  // The second entry repeats the first, and the third is a number instead of text. Four damaged
  // entries must therefore leave three copies, with the number kept as the text "42".
  const std::vector<std::pair<Put, std::string>> entries = {
      {[] { engine::PlayerPrefs::SetString(DataSave::kPrefsKey, "first damaged"); }, "first damaged"},
      {[] { engine::PlayerPrefs::SetString(DataSave::kPrefsKey, "first damaged"); }, "first damaged"},
      {[] { engine::PlayerPrefs::SetInt(DataSave::kPrefsKey, 42); }, "42"},
      {[] { engine::PlayerPrefs::SetString(DataSave::kPrefsKey, "third damaged"); }, "third damaged"},
  };
  for (const auto& [put, kept] : entries) {
    put();
    // Makes the next access load the entry that was just put in place.
    DataSave::ResetForTests();
    EXPECT_FALSE(DataSave::IsFileExists());
    EXPECT_FALSE(DataSave::LoadError().empty());
    DataSave::SetInt("Coin", 1);  // a save in between replaces the entry
  }
  Restart();
  const std::string first = DataSave::kUnreadablePrefsKey;
  // The first copy has the plain name and later ones are numbered from 2.
  const std::vector<std::string> names = {first, first + ".2", first + ".3"};
  ASSERT_EQ(DataSave::KeptAside(), names);
  EXPECT_EQ(engine::PlayerPrefs::GetString(names[0]), "first damaged");
  EXPECT_EQ(engine::PlayerPrefs::GetString(names[1]), "42");
  EXPECT_EQ(engine::PlayerPrefs::GetString(names[2]), "third damaged");
  EXPECT_EQ(DataSave::GetInt("Coin", 0), 1);
  // The entry now on disk is the one written by the last SetInt, so it loads without an error
  // although the damaged copies are still there.
  EXPECT_TRUE(DataSave::LoadError().empty());
}

}  // namespace
}  // namespace zunbo
