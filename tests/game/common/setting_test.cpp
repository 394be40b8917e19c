/*
 * Feeds stored text to Setting through PlayerPrefs and reads back what it saves. ResetForTests
 * drops the loaded state, so the next Instance() call reads the "Setting" key again; text must
 * therefore be stored before the reset. A write to either switch saves both as one JSON text.
 */
#include "game/common/setting.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/player_prefs.h"
#include "support/temp_data_dir.h"

namespace game {
namespace {

class SettingTest : public ::testing::Test {
 protected:
  SettingTest() { Setting::ResetForTests(); }
  ~SettingTest() override { Setting::ResetForTests(); }
  // Constructed before the constructor's reset and destroyed after the destructor's, so both
  // resets run while it is alive.
  support::TempDataDir dataDir;
};

TEST_F(SettingTest, StoredTextDecidesTheSwitches) {
  struct Case {
    const char* stored;  // nullptr: no stored text
    bool audio;
    bool sound;
  };
  // A switch missing from readable JSON turns out false, while no text or unreadable text leaves
  // both true.
  for (const Case& c : {Case{nullptr, true, true}, Case{R"({"openAudio":true})", true, false},
                        Case{R"({"openAudio":false,"openSound":true})", false, true}, Case{"not json", true, true}}) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    engine::PlayerPrefs::DeleteAll();
    if (c.stored) engine::PlayerPrefs::SetString("Setting", c.stored);
    Setting::ResetForTests();
    EXPECT_EQ(Setting::Instance().openAudio().Value(), c.audio);
    EXPECT_EQ(Setting::Instance().openSound().Value(), c.sound);
  }
}

TEST_F(SettingTest, EveryWriteSavesBothSwitchesInOrder) {
  std::vector<bool> heard;
  Setting::Instance().openSound().OnBind({&heard, "sound", [&heard](bool on) { heard.push_back(on); }});
  Setting::Instance().openSound(false);
  EXPECT_EQ(engine::PlayerPrefs::GetString("Setting"), R"({"openAudio":true,"openSound":false})");
  EXPECT_EQ(heard, std::vector<bool>{false});

  // With the key gone, text found below must come from the next write, even though that write
  // changes nothing.
  engine::PlayerPrefs::DeleteKey("Setting");
  Setting::Instance().openAudio(true);  // unchanged, still saved
  EXPECT_EQ(engine::PlayerPrefs::GetString("Setting"), R"({"openAudio":true,"openSound":false})");

  engine::PlayerPrefs::Reload();  // written to the file, not only to memory
  EXPECT_EQ(engine::PlayerPrefs::GetString("Setting"), R"({"openAudio":true,"openSound":false})");
}

}  // namespace
}  // namespace game
