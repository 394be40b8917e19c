/*
 * Boots the scene and then plays it as a user would, by clicking screen points and running frames
 * until a condition holds or a time limit passes. A boot helper has to come first, since the
 * lookups of managers, bases and popups read the live scene. After that StartBattle,
 * RunUntilStopped and ContinueToHome follow one round from the home screen and back. The time
 * limits count on the test's manual clock.
 */
#include "support/gameplay_fixture.h"

#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/rect_transform.h"
#include "game/common/event_manager.h"
#include "game/common/request_manager.h"
#include "game/gameplay/game_boot.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/gameplay/home/home_manager.h"
#include "game/model/home.h"
#include "game/popup/popup_controller.h"
#include "game/popup/popup_manager.h"
#include "game/popup/popup_win_lose.h"
#include "sdk/modules/save/data_save.h"
#include "support/ui_clicker.h"

namespace support {

GamePlayTest::GamePlayTest() {
  game::EventManager::Reset();
  game::RequestManager::Reset();
  engine::AudioClip::ClearRegistry();
  // Install takes ownership and hands back a plain pointer, which audio() serves until the
  // destructor installs another backend.
  audio_ = engine::AudioBackend::Install(std::make_unique<engine::RecordingAudioBackend>());
}

GamePlayTest::~GamePlayTest() {
  // The loop is reset before the buses and the audio backend are replaced, so that the scene does
  // not outlast what it was using. The base fixtures clean up after this body.
  engine::MainLoop::Reset();
  game::EventManager::Reset();
  game::RequestManager::Reset();
  engine::AudioBackend::Install<engine::NullAudioBackend>(nullptr);
  engine::AudioClip::ClearRegistry();
}

void GamePlayTest::BootOffline(int gems) {
  // The gems have to be saved before the boot for the offline server to start with them.
  zunbo::DataSave::SetInt("__money", gems);
  game::BootOptions options;
  options.driver = &driver();
  // The option says whether the gift was already offered, hence the inversion: with
  // offerNewbieGift false it is true, and the popup stays away.
  options.newbieGiftOffered = !offerNewbieGift;
  const game::BootResult result = game::BootGame(options);
  AfterBoot(result.Ok(), result.message);
}

void GamePlayTest::BootOnline(const ZunboTestAccount& account) {
  // The account must exist on the server before the boot logs in to it.
  server().PutAccount(account);
  game::BootOptions options;
  options.driver = &driver();
  options.newbieGiftOffered = !offerNewbieGift;
  options.serverUrl = server().BaseUrl();
  const game::BootResult result = game::BootGame(options);
  AfterBoot(result.Ok(), result.message);
}

void GamePlayTest::AfterBoot(bool ok, const std::string& message) {
  // A failed ASSERT returns from this function alone; the boot helper that called it then ends as
  // well, because this is its last step.
  ASSERT_TRUE(ok) << message;
  Frames(2);  // the bases and the popup manager start in the scene's first frame
}

void GamePlayTest::StartBattle() {
  engine::GameObject* play = Find(game::GamePlayScene::kPlayButton);
  // Looked up before the tap so that a failure can name the object lying over the button.
  engine::RectTransform* hit = engine::PointerDispatcher::Raycast(CentreOf(play));
  ASSERT_EQ(Tap(play), play) << "the play button is covered by " << (hit ? hit->gameObject()->Name() : "nothing");
  // The result is not used here because the next line checks the same flag and reports a timeout.
  // Ten seconds leave room for the 7 s bar.
  driver().RunUntil([] { return gameManager().isPlayGame; }, 10);
  ASSERT_TRUE(gameManager().isPlayGame) << "the battle did not start";
  ASSERT_TRUE(driver().RunUntil(NoPopupOnScreen, 5)) << "the get-ready popup stays on screen";
}

bool GamePlayTest::RunUntilStopped(double maxSeconds) {
  return driver().RunUntil([] { return !gameManager().isPlayGame; }, maxSeconds);
}

bool GamePlayTest::NoPopupOnScreen() {
  for (const auto& entry : game::PopupManager::Instance()->_popuController)
    if (entry.second->gameObject()->ActiveSelf()) return false;
  return true;
}

void GamePlayTest::ContinueToHome(const std::string& popupID) {
  game::PopupController* popup = game::PopupManager::Instance()->Find(popupID);
  ASSERT_NE(popup, nullptr) << popupID;
  // The button belongs to the popup but may still be inactive, so its visibility is awaited before
  // the tap.
  engine::GameObject* next = popup->GetComponent<game::PopupWinLose>()->txtContinue;
  ASSERT_TRUE(driver().RunUntil([&] { return next->ActiveInHierarchy(); }, 10)) << "no continue button";
  ASSERT_EQ(Tap(next), next);
  engine::GameObject* homeScreen = Find(game::GamePlayScene::kUIHome);
  ASSERT_TRUE(driver().RunUntil([&] { return homeScreen->ActiveSelf(); }, 10)) << "the home screen did not return";
  ASSERT_TRUE(driver().RunUntil(NoPopupOnScreen, 5)) << "a popup stays on screen";
}

engine::GameObject* GamePlayTest::Find(const std::string& name) {
  // Inactive objects match too, which lets ContinueToHome find the home screen while it is hidden.
  // Destroyed ones are passed over, and the first match wins if names repeat.
  for (engine::GameObject* o : engine::World::Get().Objects())
    if (!o->IsDestroyed() && o->Name() == name) return o;
  return nullptr;
}

engine::Vector2 GamePlayTest::CentreOf(engine::GameObject* element) {
  return element->GetComponent<engine::RectTransform>()->ScreenRect().Center();
}

engine::GameObject* GamePlayTest::Tap(engine::GameObject* element) {
  // A missing element yields null, which a caller comparing the receiver sees as a failed tap.
  if (!element) return nullptr;
  return support::ClickScreenPoint(CentreOf(element));
}

game::GameManager& GamePlayTest::gameManager() { return *game::GameManager::Instance(); }

game::HomeManager& GamePlayTest::base(game::Team team) {
  // The scene must be booted, as the object found is used without a null check; teams other than
  // Character get the enemy base.
  return *Find(team == game::Team::Character ? game::GamePlayScene::kHomeCharacter : game::GamePlayScene::kHomeEnemy)
              ->GetComponent<game::HomeManager>();
}

game::Home& GamePlayTest::home(game::Team team) { return *base(team).home; }

}  // namespace support
