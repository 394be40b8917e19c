#pragma once
// A game scene's UI for popup, audio and currency tests: a 1280 x 720 canvas with the popup layer
// built on it and started, fresh game data, buses and sound switches, and the recording backend.
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/vector.h"
#include "engine/ui/rect_transform.h"
#include "game/common/event_manager.h"
#include "game/popup/popup_controller.h"
#include "game/popup/popup_layer.h"
#include "game/popup/popup_manager.h"
#include "support/game_data_fixture.h"
#include "support/temp_data_dir.h"
#include "support/ui_clicker.h"
#include "support/ui_fixture.h"

namespace support {

class PopupTest : public support::UiTest {
 protected:
  PopupTest() {
    game::EventManager::Reset();
    ResetGameDataForTests();
    engine::AudioClip::ClearRegistry();
    audio_ = engine::AudioBackend::Install(std::make_unique<engine::RecordingAudioBackend>());
    canvas_ = MakeCanvas("Canvas");
    game::BuildPopupLayer(canvas_);
    Frames(1);  // the popup manager starts and copies its templates
  }
  ~PopupTest() override {
    game::EventManager::Reset();
    ResetGameDataForTests();
    engine::AudioBackend::Install<engine::NullAudioBackend>(nullptr);
    engine::AudioClip::ClearRegistry();
  }

  engine::GameObject* canvas() const { return canvas_; }
  engine::RecordingAudioBackend& audio() const { return *audio_; }
  static game::PopupManager& popups() { return *game::PopupManager::Instance(); }
  static game::PopupController* Controller(const std::string& id) { return popups().Find(id); }
  /// A popup's part by name (searched below the popup's root).
  static engine::GameObject* Part(const std::string& id, const std::string& name) {
    engine::Transform* t = Controller(id)->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
  }
  /// The centre of an element on the screen.
  static engine::Vector2 CentreOf(engine::GameObject* element) {
    return element->GetComponent<engine::RectTransform>()->ScreenRect().Center();
  }
  /// Clicks the centre of a popup's part through the pointer dispatcher, as a player's touch.
  static engine::GameObject* Tap(const std::string& id, const std::string& name) {
    return support::ClickScreenPoint(CentreOf(Part(id, name)));
  }

 private:
  TempDataDir dataDir_;
  engine::GameObject* canvas_ = nullptr;
  engine::RecordingAudioBackend* audio_ = nullptr;
};

}  // namespace support
