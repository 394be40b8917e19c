#pragma once
// The real "GamePlay" scene on the manual clock, booted through game::BootGame against the SDK's
// offline server (or the loopback server), with fresh buses, game data and a recording audio
// backend, plus helpers that find, click and drive its objects.
#include <memory>
#include <string>

#include "engine/core/vector.h"
#include "game/common/team.h"
#include "support/game_data_fixture.h"

namespace engine {
class GameObject;
class RecordingAudioBackend;
}  // namespace engine

namespace game {
class GameManager;
class Home;
class HomeManager;
}  // namespace game

namespace support {

class GamePlayTest : public GameDataTest {
 protected:
  GamePlayTest();
  ~GamePlayTest() override;

  /// Whether the newbie gift popup may open by itself at the scene start (off: it would cover the
  /// home screen of tests about other things).
  bool offerNewbieGift = false;

  /// Boots the scene on the offline server with the player's gems (the server's money); runs
  /// the scene's first frames. Fails the test when the boot fails.
  void BootOffline(int gems = 0);
  /// Boots the scene against the loopback server, logged in to `account`.
  void BootOnline(const ZunboTestAccount& account);

  /// Clicks the play button through the pointer dispatcher and runs until the battle has started
  /// (the 7 s get-ready bar) and the get-ready popup has closed; fails the test when it does not.
  void StartBattle();
  /// Runs frames until the battle has stopped (a base fell); false when it did not in time.
  bool RunUntilStopped(double maxSeconds);
  /// With a result popup open: waits for its continue button, taps it and runs until the home
  /// screen is back (the 7 s bar of the way back); fails the test when it does not.
  void ContinueToHome(const std::string& popupID);

  /// Whether every popup is closed (closing animations finished).
  static bool NoPopupOnScreen();
  /// The scene object of that name (active or not), or null.
  static engine::GameObject* Find(const std::string& name);
  /// The centre of a UI element on the screen.
  static engine::Vector2 CentreOf(engine::GameObject* element);
  /// Clicks the centre of the element through the pointer dispatcher; returns the receiver.
  static engine::GameObject* Tap(engine::GameObject* element);

  static game::GameManager& gameManager();
  static game::HomeManager& base(game::Team team);
  static game::Home& home(game::Team team);
  engine::RecordingAudioBackend& audio() const { return *audio_; }

 private:
  void AfterBoot(bool ok, const std::string& message);
  engine::RecordingAudioBackend* audio_ = nullptr;
};

}  // namespace support
