#pragma once
// What the simulated outside services put in front of the game, drawn by the front end over the
// scene: a full-screen advertisement with its countdown and a close button, the banner strip,
// the Tapjoy and Fyber offerwalls and the store's purchase receipt as panels, and the platform's
// modal dialog. Everything is read from the services' own observable state each frame (the
// mediation, offerwall and store services the SDK uses, NativeDialog), so nothing below the
// front end knows it is drawn; the buttons act as the user of those services would (CloseAd,
// Dismiss, Close, NativeDialog::Answer). Positions are in output pixels of the picture,
// origin top-left, laid out from a 1280 x 720 design scaled to the picture.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/vector.h"
#include "engine/ui/rect.h"
#include "platform/mediation/simulated_mediation_service.h"

namespace render {

class Painter;
class TextCache;

class ServiceOverlay {
 public:
  /// What is on show, bottom to top; the top one takes the clicks.
  enum class Layer { None, Banner, Store, Offerwall, Ad, Dialog };

  /// A pressable button of the top layer.
  struct Button {
    engine::Rect rect;
    std::string label;
    std::function<void()> press;
    /// Drawn in the quiet colour (the "no" of a dialog).
    bool quiet = false;
  };

  /// Where the parts of the full-screen advertisement go.
  struct AdLayout {
    engine::Rect video, countdown, close, caption;
  };

  /// The purchase the store panel tells of.
  struct Receipt {
    std::string title, price;
    /// The store waits for the payment (a deferred purchase).
    bool waiting = false;
  };

  /// The one overlay of the process (the window and the off-screen pictures draw the same).
  [[nodiscard]] static ServiceOverlay& Instance();
  /// Forgets the receipt on show and the purchases seen (tests).
  void Reset();

  /// The top-most layer on show now.
  [[nodiscard]] Layer Top();
  /// Draws what is on show over the picture of `width` x `height` output pixels.
  void Draw(Painter& painter, TextCache& text, int width, int height);
  /// A click at a picture point: pressed a button of the top layer, or fell on a panel, cover or
  /// banner (taken either way), or on nothing of the overlay (false: the game gets it).
  bool Click(engine::Vector2 point, int width, int height);
  /// The back key: answers a dialog with "no", closes an offerwall or the receipt, closes an
  /// advertisement that has been watched (one still playing keeps it); false when nothing took it.
  bool Back();
  /// The buttons of the top layer for a picture of that size.
  [[nodiscard]] std::vector<Button> Buttons(int width, int height);

  /// The advertisement's parts for a picture of that size.
  [[nodiscard]] static AdLayout LayoutAd(int width, int height);
  /// The rect of a panel layer (store, offerwall, dialog) for a picture of that size.
  [[nodiscard]] static engine::Rect LayoutPanel(Layer layer, int width, int height);
  /// The banner strip for a picture of that size.
  [[nodiscard]] static engine::Rect LayoutBanner(const platform::SimulatedMediationService::BannerState& banner,
                                                 int width, int height);
  /// The countdown line of an advertisement: "Reward in 3 s" and "Reward earned" for a
  /// rewarded video, "Ad ends in 3 s" and "Ad over" for an interstitial.
  [[nodiscard]] static std::string CountdownText(const platform::SimulatedMediationService::ShowingAd& ad);

 private:
  ServiceOverlay() = default;
  /// Takes note of purchases the store delivered or holds since the last look.
  void ObserveStore();
  void DrawAd(Painter& painter, TextCache& text, int width, int height);
  void DrawPanel(Layer layer, Painter& painter, TextCache& text, int width, int height);

  std::optional<Receipt> receipt_;
  std::size_t purchases_seen_ = 0;
  int deliveries_seen_ = 0;
};

}  // namespace render
