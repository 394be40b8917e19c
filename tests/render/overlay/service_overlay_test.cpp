/*
 * Checks the panels that cover the game for advertisements, dialogs, the offerwall and the store.
 * The overlay is one shared instance that follows whatever services the zunbo classes hold, so the
 * fixture installs simulated ones there and takes them out at the end. A test drives a service,
 * lets time or frames pass, and then asks the overlay for its top layer, sends it clicks or the
 * back key, or looks at the rendered picture.
 */
#include "render/overlay/service_overlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/app/native_dialog.h"
#include "engine/ui/image.h"
#include "platform/offerwall/simulated_tapjoy_service.h"
#include "platform/store/simulated_store_service.h"
#include "render/offscreen_render.h"
#include "render/overlay/overlay_painter.h"
#include "render/painter.h"
#include "sdk/iap/zunbo_iap_manager.h"
#include "sdk/ironsource/zunbo_support_ironsource.h"
#include "sdk/offerwall/zunbo_support_tapjoy.h"
#include "support/ui_fixture.h"

namespace {

using platform::MediationAdUnit;
using render::OffscreenRender;
using render::ServiceOverlay;
using Layer = ServiceOverlay::Layer;

// The one size used for layout, clicks and rendering alike, so the overlay's rects can be read
// directly as pixels of the picture.
constexpr int kW = 1280, kH = 720;

// Packs a colour as 0xRRGGBBAA, the layout the channel helpers below take apart: for 0xFF8000FF
// they give red 255, green 128 and blue 0.
std::uint32_t Rgba(const engine::Color& c) {
  const SDL_Color s = render::Painter::ToSdl(c);
  return (std::uint32_t{s.r} << 24) | (std::uint32_t{s.g} << 16) | (std::uint32_t{s.b} << 8) | s.a;
}
int Red(std::uint32_t p) { return static_cast<int>(p >> 24); }
int Green(std::uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
int Blue(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
// A bound of 200 rather than 255 also counts the slightly blended edges of white letters, while
// pure red fails on green and blue.
bool Whiteish(std::uint32_t p) { return Red(p) > 200 && Green(p) > 200 && Blue(p) > 200; }

/// Pixels of the picture inside the rect that pass `test`.
template <typename Test>
int Count(SDL_Surface* picture, const engine::Rect& rect, Test test) {
  // Edges are cut to whole pixels and the right and bottom ones are left out: x = 10.5 with a
  // width of 5 covers columns 10 to 14.
  int n = 0;
  for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y)
    for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x)
      n += test(OffscreenRender::PixelAt(picture, x, y)) ? 1 : 0;
  return n;
}

class ServiceOverlayTest : public support::UiTest {
 protected:
  ServiceOverlayTest() {
    // The overlay and the dialog are shared by the whole process, so what an earlier test left
    // open is cleared before the services go in.
    ServiceOverlay::Instance().Reset();
    engine::NativeDialog::Reset();
    zunbo::ZunboSupportIronsource::UseService(ads_);
    zunbo::ZunboSupportTapjoy::UseService(tapjoy_);
    zunbo::ZunboIAPManager::UseService(store_);
  }
  ~ServiceOverlayTest() override {
    // The zunbo classes keep their setting beyond this fixture. Without this, the next test would
    // start with this one's services.
    zunbo::ZunboSupportIronsource::UseService(nullptr);
    zunbo::ZunboSupportTapjoy::UseService(nullptr);
    zunbo::ZunboIAPManager::UseService(nullptr);
    engine::NativeDialog::Reset();
    ServiceOverlay::Instance().Reset();
  }

  /// The scene: one red picture over the whole screen.
  void RedScene() {
    // Pure red makes the scene easy to find by its red channel wherever an overlay fails to cover
    // it.
    auto* canvas = MakeCanvas("Canvas");
    MakeElement("Scene", canvas, {0, 0}, {kW, kH})->AddComponent<engine::Image>()->SetColor(engine::Color::Red());
  }
  /// A rewarded video on screen for the placement, one and a half seconds into it.
  void ShowRewardedVideo() {
    // An ASSERT leaves this helper alone, not the test that called it, so a failure here is
    // followed by further ones in the caller.
    ASSERT_TRUE(ads_->Init("key", {MediationAdUnit::RewardedVideo}));
    // Keeps the video up until the test closes it, however long it runs.
    ads_->SetAutoClose(false);
    // Has to come before the load, which is then started by hand; the two seconds after it give
    // the simulated load time to finish.
    ads_->SetManualLoadRewardedVideo(true);
    ads_->LoadRewardedVideo();
    RunFor(2);
    ASSERT_TRUE(ads_->IsRewardedVideoAvailable());
    ads_->ShowRewardedVideo("DoubleReward");
    RunFor(1.5);
    ASSERT_TRUE(ads_->Showing());
  }
  /// Presses the top layer's button with that label; false when there is none.
  bool Press(const std::string& label) {
    // Asks for the buttons and clicks at the same screen size, then goes through Click at the
    // button's centre, as a pointer would.
    for (const auto& button : ServiceOverlay::Instance().Buttons(kW, kH))
      if (button.label == label) return ServiceOverlay::Instance().Click(button.rect.Center(), kW, kH);
    return false;
  }

  std::shared_ptr<platform::SimulatedMediationService> ads_ = std::make_shared<platform::SimulatedMediationService>();
  std::shared_ptr<platform::SimulatedTapjoyService> tapjoy_ = std::make_shared<platform::SimulatedTapjoyService>();
  std::shared_ptr<platform::SimulatedStoreService> store_ = std::make_shared<platform::SimulatedStoreService>();
};

/// Takes every purchase the store delivers.
class Buyer final : public platform::IStoreListener {
 public:
  void OnInitialized(platform::IStoreController&) override {}
  void OnInitializeFailed(platform::StoreInitializationFailure, const std::string&) override {}
  // Complete tells the store that the goods were handed over, so the purchase is finished at once.
  platform::StorePurchaseProcessing ProcessPurchase(const platform::StorePurchaseEvent&) override {
    return platform::StorePurchaseProcessing::Complete;
  }
  void OnPurchaseFailed(const platform::StoreProduct&, const platform::StorePurchaseFailure&) override {}
};

TEST_F(ServiceOverlayTest, TheAdvertisementCoversTheSceneWithItsCountdownAndCloseButtonWhereTheLayoutPutsThem) {
  RedScene();
  ShowRewardedVideo();
  EXPECT_EQ(ServiceOverlay::CountdownText(*ads_->Showing()), "Reward in 4 s");

  render::SurfacePtr picture = OffscreenRender::Render(kW, kH);
  ASSERT_TRUE(picture);
  const ServiceOverlay::AdLayout layout = ServiceOverlay::LayoutAd(kW, kH);
  // The scene is covered: no red left around the advertisement, and the corners are dark.
  const engine::Rect below{0, layout.caption.y + layout.caption.height, kW,
                           kH - layout.caption.y - layout.caption.height};
  // The strip below the caption spans the full width down to the bottom edge. The scene's red is
  // 255, so the bound of 100 also catches a cover that merely dims it.
  EXPECT_EQ(Count(picture.get(), below, [](std::uint32_t p) { return Red(p) > 100; }), 0);
  EXPECT_LT(Red(OffscreenRender::PixelAt(picture.get(), 5, kH - 5)), 40);
  // The countdown is text on its dark pill in the top-left corner.
  EXPECT_GT(Count(picture.get(), layout.countdown, Whiteish), 50);
  EXPECT_LT(layout.countdown.x + layout.countdown.width, kW / 2.0f);
  EXPECT_LT(layout.countdown.y, 100);
  // The close button in the top-right corner: the button's colour with its label on it.
  EXPECT_GT(layout.close.x, kW / 2.0f);
  EXPECT_LT(layout.close.y, 100);
  // Matched exactly, unlike the letters: the button's face is a flat colour. Its label takes up
  // some of the area, so a third of the rect is enough.
  const std::uint32_t button = Rgba(render::OverlayPainter::kButton);
  EXPECT_GT(Count(picture.get(), layout.close, [&](std::uint32_t p) { return p == button; }),
            static_cast<int>(layout.close.width * layout.close.height) / 3);
  EXPECT_GT(Count(picture.get(), layout.close, Whiteish), 50);
  // A band 10 pixels wide, starting 4 pixels right of the button, so that the button's own edge is
  // not counted.
  EXPECT_EQ(Count(picture.get(), {layout.close.x + layout.close.width + 4, layout.close.y, 10, layout.close.height},
                  [&](std::uint32_t p) { return p == button; }),
            0)
      << "nothing of the button beyond its rect";

  RunFor(4);
  EXPECT_EQ(ServiceOverlay::CountdownText(*ads_->Showing()), "Reward earned") << "it waits for the close";
}

TEST_F(ServiceOverlayTest, ClosingTheAdvertisementEndsItAsTheServiceSaysRewardOnlyOnceWatched) {
  // The first pass closes the video early and the second after its end; the reward count is what
  // must differ, while both passes report one close.
  for (const bool watchToTheEnd : {false, true}) {
    ShowRewardedVideo();
    int rewards = 0, closes = 0;
    ads_->Events().rewardedVideoOnAdRewarded.Add([&](const auto&, const auto&) { ++rewards; });
    ads_->Events().rewardedVideoOnAdClosed.Add([&](const auto&) { ++closes; });
    if (watchToTheEnd) RunFor(5);
    // y counts down here, so this is the lower left corner, far from the close button. The click
    // is swallowed and the video stays up.
    EXPECT_TRUE(ServiceOverlay::Instance().Click({5, 700}, kW, kH)) << "a click beside the button is taken too";
    ASSERT_TRUE(ads_->Showing());
    ASSERT_TRUE(Press("CLOSE"));
    // Gives the service time to send its events after the close before they are counted.
    RunFor(3);
    EXPECT_FALSE(ads_->Showing());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rewards, watchToTheEnd ? 1 : 0) << (watchToTheEnd ? "watched" : "closed early");
    EXPECT_EQ(ServiceOverlay::Instance().Top(), Layer::None);
    // Each pass needs a new service: the handlers added above refer to this pass's counters, which
    // are gone when the pass ends.
    ads_ = std::make_shared<platform::SimulatedMediationService>();
    zunbo::ZunboSupportIronsource::UseService(ads_);
  }
}

TEST_F(ServiceOverlayTest, TheBackKeyClosesOnlyAWatchedAdvertisement) {
  ShowRewardedVideo();
  EXPECT_TRUE(ServiceOverlay::Instance().Back()) << "taken, so the game behind does not go back";
  EXPECT_TRUE(ads_->Showing());
  RunFor(5);
  // By now the video has been watched, so the same key that was merely swallowed above closes it,
  // without a further frame.
  EXPECT_TRUE(ServiceOverlay::Instance().Back());
  EXPECT_FALSE(ads_->Showing());
}

TEST_F(ServiceOverlayTest, TheDialogIsOnTopAndItsButtonsAnswerIt) {
  ShowRewardedVideo();
  // Empty until the dialog is answered, so "no answer yet" differs from "no".
  std::optional<bool> answer;
  engine::NativeDialog::Show("Confirm", "Leave the app?", "Continue", "Cancel", [&](bool yes) { answer = yes; });
  EXPECT_EQ(ServiceOverlay::Instance().Top(), Layer::Dialog);
  // Press searches the top layer's buttons, and while the dialog is up that layer is not the
  // advertisement.
  EXPECT_FALSE(Press("CLOSE")) << "the advertisement's button is under the dialog";
  ASSERT_TRUE(Press("Continue"));
  EXPECT_EQ(answer, true);
  EXPECT_EQ(ServiceOverlay::Instance().Top(), Layer::Ad);

  engine::NativeDialog::Show("Confirm", "Leave the app?", "Continue", "Cancel", [&](bool yes) { answer = yes; });
  // The answer still holds true from the first dialog, so finding false afterwards proves that the
  // second dialog's callback ran.
  EXPECT_TRUE(ServiceOverlay::Instance().Back());
  EXPECT_EQ(answer, false) << "back is the dialog's no";
}

TEST_F(ServiceOverlayTest, AnOpenOfferwallIsAPanelThatItsCloseButtonDismisses) {
  tapjoy_->SetLatency(0);
  // With no length of stay given, the wall remains open until something closes it.
  tapjoy_->SetStaySeconds(std::nullopt);
  tapjoy_->Connect("sdk-key", {});
  // Even with no latency the service needs time to pass between the steps, and the order matters:
  // connect, create the placement, request its content, then show it.
  RunFor(0.1);
  const platform::TapjoyPlacement placement = tapjoy_->CreatePlacement("offerwall");
  tapjoy_->RequestContent(placement);
  RunFor(0.1);
  tapjoy_->ShowContent(placement);
  RunFor(0.1);
  ASSERT_TRUE(tapjoy_->IsShowing());
  EXPECT_EQ(ServiceOverlay::Instance().Top(), Layer::Offerwall);
  EXPECT_TRUE(ServiceOverlay::Instance().Click({5, 5}, kW, kH)) << "the game behind the panel is not reached";
  EXPECT_TRUE(tapjoy_->IsShowing());
  ASSERT_TRUE(Press("CLOSE"));
  // The wall is gone as soon as the click returns; no time has to pass.
  EXPECT_FALSE(tapjoy_->IsShowing());
  EXPECT_EQ(ServiceOverlay::Instance().Top(), Layer::None);
}

TEST_F(ServiceOverlayTest, TheStoreTellsOfAPaymentItWaitsForAndOfADeliveredPurchaseUntilOk) {
  auto buyer = std::make_shared<Buyer>();
  // The listing goes in before Initialize, which is then asked for the same product id.
  store_->AddListing({"no_ads", "1,99 €", 1.99, "EUR", "No more ads", true});
  store_->Initialize(buyer, {{"no_ads", platform::StoreProductType::NonConsumable}});
  Frames(3);
  ASSERT_TRUE(store_->IsInitialized());
  // Starting the store shows no panel; a purchase does.
  EXPECT_EQ(ServiceOverlay::Instance().Top(), Layer::None);

  // Sets how the next purchase turns out, so it has to come before InitiatePurchase. Defer leaves
  // the payment waiting until SettleDeferred.
  store_->ScriptNext(platform::SimulatedStoreService::Outcome::Defer);
  store_->InitiatePurchase("no_ads");
  Frames(3);
  ASSERT_EQ(ServiceOverlay::Instance().Top(), Layer::Store);
  // OK on a waiting payment only puts the receipt away; the settled payment brings it back.
  ASSERT_TRUE(Press("OK"));
  EXPECT_EQ(ServiceOverlay::Instance().Top(), Layer::None);
  store_->SettleDeferred();
  Frames(3);
  EXPECT_EQ(ServiceOverlay::Instance().Top(), Layer::Store);
  EXPECT_TRUE(ServiceOverlay::Instance().Click({5, 5}, kW, kH)) << "the panel is modal";
  // Back puts the receipt away just as OK did for the waiting payment.
  EXPECT_TRUE(ServiceOverlay::Instance().Back());
  EXPECT_EQ(ServiceOverlay::Instance().Top(), Layer::None);
}

TEST_F(ServiceOverlayTest, ABannerTakesOnlyTheClicksOnItsStrip) {
  ASSERT_TRUE(ads_->Init("key", {MediationAdUnit::Banner}));
  // Loading comes first and takes time; DisplayBanner is called once a second has passed for it.
  ads_->LoadBanner(platform::MediationBannerSize::Banner(), platform::MediationBannerPosition::Bottom);
  RunFor(1);
  ads_->DisplayBanner();
  ASSERT_TRUE(ads_->Banner().visible);
  EXPECT_EQ(ServiceOverlay::Instance().Top(), Layer::Banner);
  const engine::Rect strip = ServiceOverlay::LayoutBanner(ads_->Banner(), kW, kH);
  // y counts down, so a strip whose lower edge equals the screen's height rests on the bottom.
  EXPECT_EQ(strip.y + strip.height, kH) << "at the bottom";
  EXPECT_EQ(strip.width, 320);
  EXPECT_TRUE(ServiceOverlay::Instance().Click(strip.Center(), kW, kH));
  // Five pixels above the strip the overlay does not take the click, which leaves it to the game.
  // The back key is left to the game too.
  EXPECT_FALSE(ServiceOverlay::Instance().Click({strip.Center().x, strip.y - 5}, kW, kH));
  EXPECT_FALSE(ServiceOverlay::Instance().Back());

  render::SurfacePtr picture = OffscreenRender::Render(kW, kH);
  ASSERT_TRUE(picture);
  // More than half of the strip must be light, which the backdrop is not expected to supply by
  // itself.
  EXPECT_GT(Count(picture.get(), strip, Whiteish), static_cast<int>(strip.width * strip.height) / 2);
}

}  // namespace
