#pragma once
// The Fyber offerwall as the game shows it (the facade's fyberOfferWall): whether it is offered
// to the player, and a show that reports the click to the server and ends when the wall closes.
#include <optional>

#include "engine/async/completion_source.h"
#include "engine/async/task.h"

namespace zunbo {

class FyberOfferWall {
 public:
  /// Custom parameter carrying the game's package id to the completions the server is told of.
  static constexpr const char* kPackageParameter = "pub0";

  /// A profile exists and has Fyber settings.
  [[nodiscard]] bool isHas() const;
  /// Shows the offerwall: true once it was shown and then closed; false when the wrapper is not
  /// prepared, the show failed, the wall closed without having been shown, a later show took
  /// over, or the wrapper went away meanwhile.
  [[nodiscard]] engine::Task<bool> ShowAsync();

 private:
  /// The show waiting for its outcome.
  std::optional<engine::TaskCompletionSource<bool>> pending_;
};

}  // namespace zunbo
