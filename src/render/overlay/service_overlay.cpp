/*
 * Turns the state of the simulated ad, offerwall, store and dialog services into one top layer,
 * draws it over the game and routes input to it. Top polls the services, refreshes the receipt and
 * picks the layer; Draw, Click, Back and Buttons each ask it again instead of caching the answer.
 * Buttons pairs rects with actions, which Draw paints and Click or Back runs. Rects are recomputed
 * from the picture size, so a click must arrive with the size that was drawn. What is stored
 * between calls is the receipt and two counts of store activity already seen.
 */
#include "render/overlay/service_overlay.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/app/native_dialog.h"
#include "platform/offerwall/simulated_fyber_offer_wall_service.h"
#include "platform/offerwall/simulated_tapjoy_service.h"
#include "platform/store/simulated_store_service.h"
#include "render/overlay/overlay_painter.h"
#include "render/painter.h"
#include "render/text_cache.h"
#include "sdk/iap/zunbo_iap_manager.h"
#include "sdk/ironsource/zunbo_support_ironsource.h"
#include "sdk/offerwall/zunbo_fyber_init.h"
#include "sdk/offerwall/zunbo_support_tapjoy.h"

namespace render {
namespace {

using platform::MediationAdUnit;
using platform::SimulatedMediationService;
using Layer = ServiceOverlay::Layer;

constexpr float kDesignWidth = 1280, kDesignHeight = 720;

/// Output pixels per design pixel for a picture of that size.
float ScaleOf(int width, int height) {
  // The smaller ratio wins, so the whole design fits and the longer direction has room to spare:
  // 2560 x 1080 gives min(2, 1.5) = 1.5.
  return std::min(static_cast<float>(width) / kDesignWidth, static_cast<float>(height) / kDesignHeight);
}

/// A rect of the design's size centred on the picture.
engine::Rect Centred(float designW, float designH, int width, int height) {
  const float s = ScaleOf(width, height);
  // For example 640 x 340 on a 1920 x 1080 picture has scale 1.5, giving a 960 x 510 rect at (480,
  // 285).
  return {(static_cast<float>(width) - designW * s) / 2, (static_cast<float>(height) - designH * s) / 2, designW * s,
          designH * s};
}

// The cast gives null when no service is set or it is of another kind, so this and the three
// lookups below must be checked before use. With null, the matching layer simply does not show.
std::shared_ptr<SimulatedMediationService> Mediation() {
  return std::dynamic_pointer_cast<SimulatedMediationService>(zunbo::ZunboSupportIronsource::Service());
}
std::shared_ptr<platform::SimulatedTapjoyService> Tapjoy() {
  return std::dynamic_pointer_cast<platform::SimulatedTapjoyService>(zunbo::ZunboSupportTapjoy::Service());
}
std::shared_ptr<platform::SimulatedFyberOfferWallService> Fyber() {
  return std::dynamic_pointer_cast<platform::SimulatedFyberOfferWallService>(zunbo::ZunboFyberInit::Service());
}
std::shared_ptr<platform::SimulatedStoreService> Store() {
  return std::dynamic_pointer_cast<platform::SimulatedStoreService>(zunbo::ZunboIAPManager::Service());
}

std::optional<SimulatedMediationService::ShowingAd> ShowingAd() {
  const auto mediation = Mediation();
  return mediation ? mediation->Showing() : std::nullopt;
}

std::optional<SimulatedMediationService::BannerState> VisibleBanner() {
  const auto mediation = Mediation();
  if (!mediation || !mediation->Banner().visible) return std::nullopt;
  return mediation->Banner();
}

bool TapjoyOpen() {
  const auto tapjoy = Tapjoy();
  return tapjoy && tapjoy->IsShowing();
}
bool FyberOpen() {
  const auto fyber = Fyber();
  return fyber && fyber->IsOpen();
}

/// A layer's button at its place under the panel's text.
engine::Rect PanelButton(const engine::Rect& panel, float scale, int index, int count) {
  const float w = 220 * scale, h = 70 * scale, gap = 40 * scale;
  // The row of buttons is centred as a group, with one gap fewer than buttons. Two buttons at
  // scale 1 take 480 pixels, so in an 820-wide panel they start 170 and 430 pixels from its left
  // edge.
  const float total = static_cast<float>(count) * w + static_cast<float>(count - 1) * gap;
  return {panel.x + (panel.width - total) / 2 + static_cast<float>(index) * (w + gap),
          panel.y + panel.height - h - 30 * scale, w, h};
}

}  // namespace

ServiceOverlay& ServiceOverlay::Instance() {
  static ServiceOverlay overlay;
  return overlay;
}

// Both counts go back to zero along with the receipt, so if the store still lists purchases, the
// next look treats them as new and shows a receipt again.
void ServiceOverlay::Reset() {
  receipt_.reset();
  purchases_seen_ = 0;
  deliveries_seen_ = 0;
}

// Detects news by comparing totals with the last look. A deferred purchase is told of twice: first
// the list grows with no delivery, giving a waiting receipt, then the delivery total rises from 0
// to 1 and a completed one replaces it.
void ServiceOverlay::ObserveStore() {
  const auto store = Store();
  if (!store) return;
  const auto& purchases = store->Purchases();
  int deliveries = 0;
  for (const auto& record : purchases) deliveries += record.deliveries;
  const platform::SimulatedStoreService::PurchaseRecord* told = nullptr;
  // A rise in deliveries takes precedence over a longer list, so when both happen between two
  // looks the receipt tells of a delivered purchase rather than a waiting one.
  if (deliveries > deliveries_seen_) {
    for (auto it = purchases.rbegin(); it != purchases.rend() && told == nullptr; ++it)
      if (it->deliveries > 0) told = &*it;
  } else if (purchases.size() > purchases_seen_) {
    told = &purchases.back();
  }
  // Updated before the early return and whether or not there is news, so each change is reported
  // once and a dismissed receipt does not reopen on the next call. If the list has shrunk, the
  // counts follow it down.
  purchases_seen_ = purchases.size();
  deliveries_seen_ = deliveries;
  if (told == nullptr) return;
  Receipt receipt;
  // The product id stands in as the title when the store does not know the product or its
  // localized title is empty; the price stays empty for an unknown product.
  receipt.title = told->productId;
  if (const platform::StoreProduct* product = store->FindProduct(told->productId)) {
    if (!product->localizedTitle.empty()) receipt.title = product->localizedTitle;
    receipt.price = product->localizedPriceString;
  }
  receipt.waiting = told->deliveries == 0;
  receipt_ = receipt;
}

ServiceOverlay::Layer ServiceOverlay::Top() {
  // Must run before the tests below, since it may set the receipt that the Store test reads. This
  // is why asking for the top layer can change state.
  ObserveStore();
  // Tested from the top of the stack down, because several layers can be on show at once. A
  // receipt hidden by an advertisement is kept and surfaces when the advertisement closes.
  if (engine::NativeDialog::Pending() != nullptr) return Layer::Dialog;
  if (ShowingAd()) return Layer::Ad;
  if (TapjoyOpen() || FyberOpen()) return Layer::Offerwall;
  if (receipt_) return Layer::Store;
  if (VisibleBanner()) return Layer::Banner;
  return Layer::None;
}

std::string ServiceOverlay::CountdownText(const SimulatedMediationService::ShowingAd& ad) {
  const bool rewarded = ad.unit == MediationAdUnit::RewardedVideo;
  if (ad.watched) return rewarded ? "Reward earned" : "Ad over";
  // Rounded up, so 2.1 seconds left reads as 3. The floor of 1 avoids "0 s" while the time has run
  // out but the advertisement is not yet marked as watched.
  const int seconds = std::max(1, static_cast<int>(std::ceil(ad.secondsLeft)));
  return (rewarded ? "Reward in " : "Ad ends in ") + std::to_string(seconds) + " s";
}

ServiceOverlay::AdLayout ServiceOverlay::LayoutAd(int width, int height) {
  const float s = ScaleOf(width, height);
  const auto w = static_cast<float>(width);
  AdLayout layout;
  layout.countdown = {24 * s, 24 * s, 300 * s, 64 * s};
  // The countdown and close button are anchored to the picture's corners, while the video is
  // centred. On 1600 x 720 the scale is 1 and the close button starts at x = 1600 - 224 = 1376.
  layout.close = {w - 24 * s - 200 * s, 24 * s, 200 * s, 64 * s};
  layout.video = Centred(900, 440, width, height);
  layout.caption = {layout.video.x, layout.video.y + layout.video.height + 16 * s, layout.video.width, 60 * s};
  return layout;
}

engine::Rect ServiceOverlay::LayoutPanel(Layer layer, int width, int height) {
  switch (layer) {
    case Layer::Offerwall: return Centred(820, 520, width, height);
    case Layer::Dialog: return Centred(820, 420, width, height);
    default: return Centred(640, 340, width, height);
  }
}

engine::Rect ServiceOverlay::LayoutBanner(const SimulatedMediationService::BannerState& banner, int width, int height) {
  const float s = ScaleOf(width, height);
  float w = 320, h = 50;
  switch (banner.size.kind) {
    case platform::MediationBannerSize::Kind::Banner: break;
    case platform::MediationBannerSize::Kind::Rectangle: w = 300, h = 250; break;
    case platform::MediationBannerSize::Kind::Smart: w = kDesignWidth, h = 60; break;
    case platform::MediationBannerSize::Kind::Custom:
      // Clamped in design pixels, before scaling, so the strip is neither empty nor larger than
      // the design: a requested 2000 x 0 becomes 1280 x 1.
      w = std::clamp(static_cast<float>(banner.size.width), 1.0f, kDesignWidth);
      h = std::clamp(static_cast<float>(banner.size.height), 1.0f, kDesignHeight);
      break;
  }
  const float x = (static_cast<float>(width) - w * s) / 2;
  const float y = banner.position == platform::MediationBannerPosition::Top ? 0 : static_cast<float>(height) - h * s;
  return {x, y, w * s, h * s};
}

std::vector<ServiceOverlay::Button> ServiceOverlay::Buttons(int width, int height) {
  const float s = ScaleOf(width, height);
  std::vector<Button> buttons;
  switch (Top()) {
    case Layer::Dialog:
      if (const engine::NativeDialog::Request* dialog = engine::NativeDialog::Pending()) {
        const engine::Rect panel = LayoutPanel(Layer::Dialog, width, height);
        // The actions capture no request and answer whichever one is pending when pressed. The
        // label is copied into the button, so it does not depend on the request staying alive.
        buttons.push_back(
            {PanelButton(panel, s, 0, 2), dialog->noText, [] { engine::NativeDialog::Answer(false); }, true});
        buttons.push_back({PanelButton(panel, s, 1, 2), dialog->yesText, [] { engine::NativeDialog::Answer(true); }});
      }
      break;
    case Layer::Ad:
      // Offered while the advertisement is still playing too, unlike the back key, which waits
      // until it has been watched.
      buttons.push_back({LayoutAd(width, height).close, "CLOSE", [] {
                           if (const auto mediation = Mediation()) mediation->CloseAd();
                         }});
      break;
    case Layer::Offerwall:
      buttons.push_back({PanelButton(LayoutPanel(Layer::Offerwall, width, height), s, 0, 1), "CLOSE", [] {
                           // Both offerwalls are checked, so a single press closes both if they
                           // are open together.
                           if (const auto tapjoy = Tapjoy(); tapjoy && tapjoy->IsShowing()) tapjoy->Dismiss();
                           if (const auto fyber = Fyber(); fyber && fyber->IsOpen()) fyber->Close();
                         }});
      break;
    case Layer::Store:
      buttons.push_back(
          {PanelButton(LayoutPanel(Layer::Store, width, height), s, 0, 1), "OK", [this] { receipt_.reset(); }});
      break;
    case Layer::Banner:
    case Layer::None: break;
  }
  return buttons;
}

bool ServiceOverlay::Click(engine::Vector2 point, int width, int height) {
  const Layer top = Top();
  if (top == Layer::None) return false;
  // The list lives until the loop ends, which keeps the action alive while it runs. The function
  // returns straight after a press because the action may have changed the top layer.
  for (const Button& button : Buttons(width, height)) {
    if (button.rect.Contains(point)) {
      button.press();
      return true;
    }
  }
  // An advertisement takes clicks anywhere on the picture, but those on the video also count as a
  // click on the advertisement.
  if (top == Layer::Ad) {
    if (LayoutAd(width, height).video.Contains(point))
      if (const auto mediation = Mediation()) mediation->ClickAd();
    return true;
  }
  // A banner is not modal: clicks beside the strip go on to the game. The dereference relies on
  // Top having just found the banner visible.
  if (top == Layer::Banner) return LayoutBanner(*VisibleBanner(), width, height).Contains(point);
  return true;  // a modal panel: the game behind it is not reached
}

bool ServiceOverlay::Back() {
  switch (Top()) {
    case Layer::Dialog: return engine::NativeDialog::Answer(false);
    case Layer::Ad:
      // Mediation cannot be null here, since ShowingAd gives a value only through it. The key is
      // taken even when the advertisement stays open.
      if (const auto ad = ShowingAd(); ad && ad->watched) Mediation()->CloseAd();
      return true;
    case Layer::Offerwall:
    case Layer::Store:
      // The picture size affects only the rects, which are not used here, so 1 x 1 will do.
      // Pressing every button works because these layers have exactly one; a dialog would get both
      // answers.
      for (const Button& button : Buttons(1, 1)) button.press();
      return true;
    case Layer::Banner:
    case Layer::None: return false;
  }
  return false;
}

void ServiceOverlay::Draw(Painter& painter, TextCache& text, int width, int height) {
  const Layer top = Top();
  if (top == Layer::None) return;
  OverlayPainter look(painter, text, ScaleOf(width, height));
  // Drawn first so that a panel's dimming falls over the strip; left out under an advertisement.
  // Apart from the banner, only the top layer is drawn.
  if (const auto banner = VisibleBanner(); banner && top != Layer::Ad) {
    const engine::Rect strip = LayoutBanner(*banner, width, height);
    painter.FillRect(strip, engine::Color{0.97f, 0.97f, 0.93f, 1});
    // The line keeps at least one pixel on small pictures, where twice the scale would fall below
    // that.
    painter.OutlineRect(strip, std::max(1.0f, 2 * look.Scale()), engine::Color{0.5f, 0.5f, 0.5f, 1});
    look.Label(strip, "AD  |  Simulated banner", 22, engine::Color{0.15f, 0.15f, 0.2f, 1});
  }
  if (top == Layer::Ad) DrawAd(painter, text, width, height);
  if (top == Layer::Dialog || top == Layer::Offerwall || top == Layer::Store)
    DrawPanel(top, painter, text, width, height);
  for (const Button& button : Buttons(width, height))
    look.Button(button.rect, button.label, button.quiet ? OverlayPainter::kQuietButton : OverlayPainter::kButton);
}

void ServiceOverlay::DrawAd(Painter& painter, TextCache& text, int width, int height) {
  const auto ad = ShowingAd();
  if (!ad) return;
  OverlayPainter look(painter, text, ScaleOf(width, height));
  const AdLayout layout = LayoutAd(width, height);
  const bool rewarded = ad->unit == MediationAdUnit::RewardedVideo;
  look.Cover(width, height, OverlayPainter::kCover);
  painter.FillRect(layout.video, rewarded ? engine::Color{0.16f, 0.3f, 0.55f, 1} : engine::Color{0.45f, 0.2f, 0.4f, 1});
  painter.OutlineRect(layout.video, std::max(1.0f, 3 * look.Scale()), engine::Color{1, 1, 1, 0.35f});
  look.Label(layout.video, rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT", 64);
  painter.FillRect(layout.countdown, engine::Color{0, 0, 0, 0.7f});
  look.Label(layout.countdown, CountdownText(*ad), 30);
  const std::string caption = ad->placement.empty() ? "A simulated advertisement" : "Placement: " + ad->placement;
  // The warning matters because the close button works before the reward is earned; it goes away
  // once the video has been watched.
  look.Label(layout.caption, rewarded && !ad->watched ? caption + "  (closing now gives no reward)" : caption, 24,
             engine::Color{0.8f, 0.8f, 0.85f, 1});
}

void ServiceOverlay::DrawPanel(Layer layer, Painter& painter, TextCache& text, int width, int height) {
  const float s = ScaleOf(width, height);
  OverlayPainter look(painter, text, s);
  look.Cover(width, height, OverlayPainter::kDim);
  const engine::Rect panel = LayoutPanel(layer, width, height);
  // The text area ends 120 design pixels above the panel's bottom edge. The buttons start 100
  // above it (70 high plus a margin of 30), which leaves a gap of 20.
  const engine::Rect body{panel.x + 40 * s, panel.y + 90 * s, panel.width - 80 * s, panel.height - 210 * s};
  if (layer == Layer::Dialog) {
    const engine::NativeDialog::Request* dialog = engine::NativeDialog::Pending();
    if (dialog == nullptr) return;
    look.Panel(panel, dialog->title);
    look.Label(body, dialog->message, 24);
  } else if (layer == Layer::Offerwall) {
    // With both offerwalls open the title names Tapjoy, although the close button acts on both.
    look.Panel(panel, TapjoyOpen() ? "Tapjoy offerwall" : "Fyber offerwall");
    look.Label(body,
               "Offers from the offerwall service are listed here: finish one (install a game, answer a "
               "survey) and the gems it pays arrive with the next profile update. This simulated wall has "
               "no offers to do.",
               26);
  } else if (receipt_) {
    look.Panel(panel, "Store");
    const std::string what = receipt_->title + (receipt_->price.empty() ? "" : "  " + receipt_->price);
    look.Label(body, what + "\n" + (receipt_->waiting ? "Waiting for the payment" : "Purchase complete"), 28);
  }
}

}  // namespace render
