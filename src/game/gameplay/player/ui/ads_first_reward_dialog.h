#pragma once
// The text block inside the first-reward popup: names the reward amount of the profile's
// configuration ("rateRewardedInterstitial") in its template.
#include <string>

#include "engine/core/component.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

namespace game {

class AdsFirstRewardDialog : public engine::Component {
 public:
  /// Game-configuration key of the reward amount.
  static constexpr const char* kRewardKey = "rateRewardedInterstitial";
  /// Placeholder of the amount in `content`.
  static constexpr const char* kPlaceholder = "[Reward]";

  /// The dialog's canvas.
  engine::Canvas* canvas = nullptr;
  /// The text template.
  std::string content;
  /// Receives the filled template (optional).
  engine::Text* contentText = nullptr;

  /// `content` with every "[Reward]" replaced by `amount` in decimal.
  [[nodiscard]] static std::string Fill(const std::string& content, int amount);

 protected:
  /// Fits the canvas to the screen and, with a profile, writes the filled template.
  void OnEnable() override;
};

}  // namespace game
