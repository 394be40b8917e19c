#pragma once
// A play script: the actions a person takes in the game, one a line, read and checked as a whole
// before anything runs.
//
//   wait SECONDS          game time passes (a decimal above 0, at most kMaxWaitSeconds)
//   click LABEL           presses the button whose text or object name is LABEL (the rest of the line)
//   back                  the back key
//   network on|off        the internet is reachable or not
//   ads ready|no-fill|fail-show|no-reward
//                         the simulated ad network: ads load and pay; no ad is found (one already
//                         loaded is used up); the next show of each format fails; videos play to
//                         the end without granting their reward
//   store deliver|cancel|decline|duplicate|defer|settle
//                         the simulated store: the purchases from then on are paid and delivered;
//                         cancelled by the buyer; declined by the payment; refused as duplicates;
//                         left waiting for their payment; settle: the waiting payments arrive now
//   offerwall ready|no-content|pay GEMS
//                         the simulated offerwalls: they have offers and show (the start); Tapjoy
//                         has no content and Fyber fails to show; each visit from then on pays
//                         GEMS gems (a whole number from 0 to kMaxOfferwallGems; offline server)
//   play POLICY           the scripted player (idle|cheapest|greedy|random) plays the current battle
//   shot FILE.png         a picture of the screen
//   expect screen NAME    login, home, battle, shop, upgrade or research is the full screen shown
//   expect popup ID       the popup with that identifier is shown
//   expect text TEXT      a visible text element contains TEXT
//
// Blank lines are skipped; a `#` at the start of a line or after a space or tab starts a comment.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"
#include "game/sim/sim_options.h"

namespace game {

/// What one script line does.
enum class ScriptAction {
  Wait,
  Click,
  Back,
  Network,
  Ads,
  Store,
  Offerwall,
  Play,
  Shot,
  ExpectScreen,
  ExpectPopup,
  ExpectText
};

/// How the simulated ad network behaves from an `ads` line on.
enum class AdsBehaviour { Ready, NoFill, FailShow, NoReward };

/// How the simulated store ends purchases from a `store` line on.
enum class StoreBehaviour { Deliver, Cancel, Decline, Duplicate, Defer, Settle };

/// How the simulated offerwalls behave from an `offerwall` line on.
enum class OfferwallBehaviour { Ready, NoContent, Pay };

/// One action with the line it came from.
struct ScriptStep {
  ScriptAction action = ScriptAction::Back;
  /// Line number in the script, from 1.
  int line = 0;
  /// Seconds of game time (wait).
  double seconds = 0;
  /// The label, file, screen name, popup identifier or text of the action.
  std::string text;
  /// network on (true) or off.
  bool on = false;
  /// The scripted player's policy (play).
  SimPolicy policy = SimPolicy::Greedy;
  /// The ad network's behaviour (ads).
  AdsBehaviour ads = AdsBehaviour::Ready;
  /// The store's behaviour (store).
  StoreBehaviour store = StoreBehaviour::Deliver;
  /// The offerwalls' behaviour (offerwall) and the gems of `offerwall pay`.
  OfferwallBehaviour offerwall = OfferwallBehaviour::Ready;
  int gems = 0;
};

class PlayScript {
 public:
  /// Longest single wait, in seconds.
  static constexpr double kMaxWaitSeconds = 3600;
  /// The names `expect screen` accepts.
  static constexpr const char* kScreens[] = {"login", "home", "battle", "shop", "upgrade", "research"};
  /// The words of `ads`, in the order of AdsBehaviour.
  static constexpr const char* kAdsBehaviours[] = {"ready", "no-fill", "fail-show", "no-reward"};
  /// The words of `store`, in the order of StoreBehaviour.
  static constexpr const char* kStoreBehaviours[] = {"deliver", "cancel", "decline", "duplicate", "defer", "settle"};
  /// Most gems `offerwall pay` may set for one visit.
  static constexpr int kMaxOfferwallGems = 100000;

  /// Reads a script's text; `source` names it in messages. Fails with "SOURCE:LINE: why" at the
  /// first line that is not a valid action.
  [[nodiscard]] static engine::Result<PlayScript> Parse(std::string_view text, const std::string& source);
  /// Reads and parses a script file; fails with the reason when it cannot be read or parsed.
  [[nodiscard]] static engine::Result<PlayScript> Load(const std::filesystem::path& file);

  /// The actions in script order.
  [[nodiscard]] const std::vector<ScriptStep>& Steps() const { return steps_; }
  /// The name messages use for the script (its file).
  [[nodiscard]] const std::string& Source() const { return source_; }
  /// The action's script word ("wait", "expect screen", ...).
  [[nodiscard]] static const char* ActionName(ScriptAction action);

 private:
  std::vector<ScriptStep> steps_;
  std::string source_;
};

}  // namespace game
