/*
 * Carries out the steps of a play script one after another on the headless driver. `Run` hands
 * each step to `Do`, which either answers at once or calls the method for that action. In this
 * code time moves only where a step runs frames through the driver, so a step such as `network` or
 * `expect` takes no game time. `Report` compares a fresh snapshot with `reported_` and prints the
 * difference; `Run` calls it around the steps, and the frame hook set by `Watch` calls it during
 * them. Failures travel back as results, and `Run` adds the script's name and line.
 */
#include "game/sim/script_player.h"

#include "engine/app/application.h"
#include "engine/app/input.h"
#include "engine/loop/clock.h"
#include "engine/loop/main_loop.h"
#include "engine/loop/time.h"
#include "game/gameplay/game_manager.h"
#include "game/popup/popup_controller.h"
#include "game/popup/popup_id.h"
#include "game/popup/popup_manager.h"
#include "game/sim/screen_buttons.h"
#include "game/sim/sim_player.h"
#include "platform/mediation/simulated_mediation_service.h"
#include "platform/offerwall/simulated_fyber_offer_wall_service.h"
#include "platform/offerwall/simulated_tapjoy_service.h"
#include "platform/store/simulated_store_service.h"
#include "sdk/iap/zunbo_iap_manager.h"
#include "sdk/ironsource/zunbo_support_ironsource.h"
#include "sdk/modules/config/zunbo_config.h"
#include "sdk/modules/server/fake_server.h"
#include "sdk/offerwall/zunbo_fyber_init.h"
#include "sdk/offerwall/zunbo_support_tapjoy.h"

namespace game {
namespace {

using Done = engine::Result<bool>;

/// The scripted player's own random numbers (random policy): the same script plays the same way.
constexpr std::uint64_t kPlayerSeed = 1;

// False as well while no game manager exists, so `Play` can poll it from any screen.
bool Playing() {
  const GameManager* manager = GameManager::Instance();
  return manager && manager->isPlayGame;
}

/// Checked every frame of a battle, so without the scene search of a whole snapshot.
bool ResultShown() {
  const PopupManager* popups = PopupManager::Instance();
  if (!popups) return false;
  // The win and lose popups both count, so `Play` treats a defeat as a finished battle and not as
  // a failed step.
  for (const char* id : {Constans::PopupID::PopupWin, Constans::PopupID::PopupLose}) {
    const PopupController* popup = popups->Find(id);
    if (popup && popup->isShow) return true;
  }
  return false;
}

// Joins names for an error message: two names give "A, B", and an empty list gives "none" so the
// message never ends in a blank.
std::string Listed(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return list.empty() ? "none" : list;
}

}  // namespace

// The script, driver and stream are held by reference and must outlive the player. `shooter` may
// be empty; then only `shot` steps fail.
ScriptPlayer::ScriptPlayer(const PlayScript& script, engine::HeadlessDriver& driver, std::ostream& out, Shooter shooter)
    : script_(script), driver_(driver), out_(out), shooter_(std::move(shooter)) {
  // What an earlier run's `ads`, `store` and `offerwall` lines set does not outlive it.
  zunbo::ZunboSupportIronsource::UseService(nullptr);
  zunbo::ZunboIAPManager::UseService(nullptr);
  zunbo::ZunboSupportTapjoy::UseService(nullptr);
  zunbo::ZunboFyberInit::UseService(nullptr);
  (void)zunbo::FakeServer::Instance().SetOfferwallGems(0);
}

ScriptPlayer::~ScriptPlayer() {
  // The hook's lambda holds `this`, so it has to go before the object does, or the next frame
  // would call `Report` on a destroyed player. A `hook_` of -1 means `Watch` was never called.
  if (hook_ >= 0) engine::MainLoop::RemoveFrameHook(hook_);
}

void ScriptPlayer::Watch() {
  // The guard makes a second call do nothing. Without it the first hook's number would be
  // overwritten and the destructor could remove only the later one.
  if (hook_ < 0) hook_ = engine::MainLoop::AddFrameHook([this] { Report(); });
}

void ScriptPlayer::Report() {
  ScreenSnapshot now = ScreenSnapshot::Take();
  // Must come before the comparison. If coins go 50, unset, 50, the gap is filled with 50 and
  // nothing is printed on the way back. Popups are not filled in, since a missing popup means it
  // was closed.
  now.KeepMissingFrom(reported_);
  const std::vector<std::string> lines = now.ChangesSince(reported_);
  for (const std::string& line : lines) out_ << line << "\n";
  if (!lines.empty()) out_.flush();
  // Keeps the filled-in snapshot, not the raw one, so that known values survive a gap of several
  // frames.
  reported_ = std::move(now);
}

engine::Result<bool> ScriptPlayer::Run() {
  // `reported_` starts empty, so without an earlier report this prints the whole current state
  // before the first step.
  Report();
  const std::vector<ScriptStep>& steps = script_.Steps();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const ScriptStep& step = steps[i];
    const Done done = Do(step);
    // Comes before the check of `done`, so what a failing step still changed on screen is printed
    // ahead of its error. It also catches changes made after the step's last frame.
    Report();
    if (!done)
      return Done::Fail(script_.Source() + ":" + std::to_string(step.line) + ": " +
                        PlayScript::ActionName(step.action) + ": " + done.error());
    // A game that asked to close runs nothing more; that is the end only after the last line.
    if (engine::Application::QuitRequested() && i + 1 < steps.size())
      return Done::Fail(script_.Source() + ":" + std::to_string(steps[i + 1].line) + ": the game closed after line " +
                        std::to_string(step.line));
  }
  return Done::Ok(true);
}

engine::Result<bool> ScriptPlayer::Do(const ScriptStep& step) {
  // Taken before the step acts and not filled in from `reported_`. Between two screens `expect
  // screen` therefore sees an empty name, even though the last reported screen is still
  // remembered. The `expect` steps look once and do not wait.
  const ScreenSnapshot now = ScreenSnapshot::Take();
  switch (step.action) {
    case ScriptAction::Wait: return Wait(step.seconds);
    case ScriptAction::Click: return Click(step.text);
    case ScriptAction::Back:
      engine::Input::PressBackKey();
      driver_.RunFrames(1);  // the key is seen during the next frame
      return Done::Ok(true);
    case ScriptAction::Network:
      engine::Application::SetInternetReachability(step.on ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                           : engine::NetworkReachability::NotReachable);
      return Done::Ok(true);
    case ScriptAction::Ads: return Ads(step.ads);
    case ScriptAction::Store: return Store(step.store);
    case ScriptAction::Offerwall: return Offerwall(step.offerwall, step.gems);
    case ScriptAction::Play: return Play(step.policy);
    case ScriptAction::Shot: {
      // Calling an empty `std::function` would throw, so a player without a shooter turns the step
      // into an ordinary failure.
      const auto written = shooter_ ? shooter_(step.text) : engine::Result<std::size_t>::Fail("no renderer");
      if (!written) return Done::Fail("no picture " + step.text + ": " + written.error());
      return Done::Ok(true);
    }
    case ScriptAction::ExpectScreen:
      if (now.screen == step.text) return Done::Ok(true);
      return Done::Fail("the screen is " + (now.screen.empty() ? std::string("none of the full screens") : now.screen) +
                        ", not " + step.text);
    case ScriptAction::ExpectPopup:
      if (now.Shows(step.text)) return Done::Ok(true);
      return Done::Fail(step.text + " is not shown (popups shown: " + Listed(now.popups) + ")");
    case ScriptAction::ExpectText:
      if (ScreenButtons::ShowsText(step.text)) return Done::Ok(true);
      return Done::Fail("no visible text contains \"" + step.text + "\"");
  }
  return Done::Fail("unknown action");
}

engine::Result<bool> ScriptPlayer::Wait(double seconds) {
  // Game time; while the game is paused (time scale 0) a frame counts its unscaled length, so
  // a wait on a paused game ends too.
  double waited = 0;
  // Frames are whole, so a wait can run over: 0.05 s in frames of 0.02 s takes three. The small
  // tolerance keeps rounding in the sum from adding a frame when the frames fit exactly. A wait of
  // 0 runs none.
  while (waited < seconds - 1e-9) {
    driver_.RunFrames(1);
    waited += engine::Time::TimeScale() > 0 ? engine::Time::DeltaTime() : engine::Time::UnscaledDeltaTime();
  }
  return Done::Ok(true);
}

engine::Result<bool> ScriptPlayer::Click(const std::string& label) {
  engine::GameObject* button = nullptr;
  // The predicate stores what it finds, so `button` holds the answer of its latest call and stays
  // null if the time runs out. `WhyNot` is then asked about the screen as it is at that moment.
  driver_.RunUntil([&] { return (button = ScreenButtons::Find(label)) != nullptr; }, kClickSettleSeconds);
  if (!button) return Done::Fail(ScreenButtons::WhyNot(label));
  if (!SimPlayer::Tap(button)) return Done::Fail("the press on \"" + label + "\" did not reach it");
  return Done::Ok(true);
}

engine::Result<bool> ScriptPlayer::Ads(AdsBehaviour behaviour) {
  // The cast gives null both for no service and for one of another type, so a single check covers
  // the two cases.
  auto service = std::dynamic_pointer_cast<platform::SimulatedMediationService>(
      zunbo::ZunboSupportIronsource::Service());
  if (!service) return Done::Fail("the ad network is not the simulated one");
  using platform::MediationAdUnit;
  // Every behaviour sets fill and failure for both ad units. `NoFill` gives no fill and one
  // failing show, `FailShow` gives fill and one failing show, and the others give fill and a count
  // of 0.
  for (const MediationAdUnit unit : {MediationAdUnit::RewardedVideo, MediationAdUnit::Interstitial}) {
    service->SetFill(unit, behaviour != AdsBehaviour::NoFill);
    // No fill also uses up an ad loaded before: its show fails as if it had expired.
    const bool failNext = behaviour == AdsBehaviour::FailShow || behaviour == AdsBehaviour::NoFill;
    service->FailNextShows(
        unit, failNext ? 1 : 0,
        behaviour == AdsBehaviour::NoFill ? "No fill: the loaded ad expired" : "The network failed to show the ad");
  }
  service->SetRewardGranted(behaviour != AdsBehaviour::NoReward);
  return Done::Ok(true);
}

engine::Result<bool> ScriptPlayer::Store(StoreBehaviour behaviour) {
  auto store = std::dynamic_pointer_cast<platform::SimulatedStoreService>(zunbo::ZunboIAPManager::Service());
  if (!store) return Done::Fail("the store is not the simulated one");
  using Outcome = platform::SimulatedStoreService::Outcome;
  switch (behaviour) {
    case StoreBehaviour::Deliver: store->SetOutcome(Outcome::Deliver); break;
    case StoreBehaviour::Cancel: store->SetOutcome(Outcome::Cancel); break;
    case StoreBehaviour::Decline: store->SetOutcome(Outcome::Decline); break;
    case StoreBehaviour::Duplicate: store->SetOutcome(Outcome::Duplicate); break;
    case StoreBehaviour::Defer: store->SetOutcome(Outcome::Defer); break;
    // Unlike the other cases this chooses no outcome for coming purchases; it acts on those
    // already deferred.
    case StoreBehaviour::Settle: store->SettleDeferred(); break;
  }
  return Done::Ok(true);
}

engine::Result<bool> ScriptPlayer::Offerwall(OfferwallBehaviour behaviour, int gems) {
  // Handled before the services are looked up, because paying concerns the offline server and not
  // the simulated offerwalls.
  if (behaviour == OfferwallBehaviour::Pay) {
    // A real offerwall credits the account on the maker's server; only the offline one can be told.
    if (!zunbo::ZunboConfig::Instance().isFakeServer) return Done::Fail("offerwall pay needs the offline server");
    if (!zunbo::FakeServer::Instance().SetOfferwallGems(gems))
      return Done::Fail("the offline server refused " + std::to_string(gems) + " gems a visit");
    return Done::Ok(true);
  }
  auto tapjoy = std::dynamic_pointer_cast<platform::SimulatedTapjoyService>(zunbo::ZunboSupportTapjoy::Service());
  auto fyber = std::dynamic_pointer_cast<platform::SimulatedFyberOfferWallService>(zunbo::ZunboFyberInit::Service());
  // Both services are checked before either is changed, so a failure leaves neither of them
  // switched alone.
  if (!tapjoy || !fyber) return Done::Fail("the offerwalls are not the simulated ones");
  const bool ready = behaviour == OfferwallBehaviour::Ready;
  tapjoy->SetRequestOutcome(ready ? platform::SimulatedTapjoyService::RequestOutcome::Content
                                  : platform::SimulatedTapjoyService::RequestOutcome::NoContent);
  fyber->SetShowOutcome(ready ? platform::SimulatedFyberOfferWallService::ShowOutcome::Shown
                              : platform::SimulatedFyberOfferWallService::ShowOutcome::FailToShow);
  return Done::Ok(true);
}

engine::Result<bool> ScriptPlayer::Play(SimPolicy policy) {
  // The predicate is polled while frames run, so a script can say `play` while the get-ready popup
  // is still up.
  if (!driver_.RunUntil(Playing, kBattleStartSeconds))
    return Done::Fail("no battle started within " + std::to_string(static_cast<int>(kBattleStartSeconds)) +
                      " s (screen " + (reported_.screen.empty() ? "none" : reported_.screen) + ")");
  // Each `play` step makes a new player from the same seed, so its random choices do not depend on
  // earlier battles in the script.
  SimPlayer player(policy, kPlayerSeed);
  // Counted from the moment the battle is seen running, so the time spent waiting for the start is
  // not taken from it.
  const double end = driver_.clock().Now() + kMaxBattleSeconds;
  // Either sign ends the step: the game no longer playing, or a result popup on screen while the
  // flag is still set. The popup is left open for the script's next steps.
  while (Playing() && !ResultShown()) {
    if (driver_.clock().Now() >= end)
      return Done::Fail("the battle did not end within " + std::to_string(static_cast<int>(kMaxBattleSeconds)) + " s");
    player.Act();
    driver_.RunFrames(1);
  }
  return Done::Ok(true);
}

}  // namespace game
