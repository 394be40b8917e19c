/*
 * Turns a policy into at most one click per call: Act collects the shown spawn buttons, picks one
 * by price or chance and passes it to Tap, which clicks through the pointer dispatcher. The static
 * helpers keep no state of their own and work on any UI object, so other code can drive other
 * screens with them. What lasts between calls to Act is the cached controller and the random
 * generator.
 */
#include "game/sim/sim_player.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/loop/main_loop.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/player/army_btn.h"
#include "game/gameplay/player/btn_army_controller.h"
#include "game/masterdata/army_info.h"

namespace game {
namespace {

/// The canvas a person can touch, in screen points.
constexpr float kScreenWidth = 1280;
constexpr float kScreenHeight = 720;

/// Chance per frame that the random player presses something.
constexpr double kRandomPressChance = 0.05;

}  // namespace

// Mixing the seed with a constant gives this generator a different stream from one seeded with the
// plain number.
SimPlayer::SimPlayer(SimPolicy policy, std::uint64_t seed) : _policy(policy), _random(seed ^ 0x5eed5eedULL) {}

engine::Vector2 SimPlayer::CentreOf(engine::GameObject* element) {
  auto* rect = element ? element->GetComponent<engine::RectTransform>() : nullptr;
  // Without an element or a RectTransform the answer is (-1, -1), which CanTap rejects as off the
  // screen.
  return rect ? rect->ScreenRect().Center() : engine::Vector2{-1, -1};
}

bool SimPlayer::CanTap(engine::GameObject* element) {
  if (!element || element->IsDestroyed() || !element->ActiveInHierarchy()) return false;
  const engine::Vector2 centre = CentreOf(element);
  if (centre.x < 0 || centre.x > kScreenWidth || centre.y < 0 || centre.y > kScreenHeight) return false;
  // The object hit need not be the one that handles the click, so the click's receiver is compared
  // with the element.
  engine::RectTransform* hit = engine::PointerDispatcher::Raycast(centre);
  return hit && engine::PointerDispatcher::ClickReceiver(hit->gameObject()) == element;
}

bool SimPlayer::Tap(engine::GameObject* element) {
  if (!element || !element->ActiveInHierarchy()) return false;
  return engine::PointerDispatcher::Click(CentreOf(element)) == element;
}

bool SimPlayer::TapWhenReady(engine::HeadlessDriver& driver, engine::GameObject* element, double maxSeconds) {
  // A null element fails before any frame runs, and a timeout skips the tap.
  return element && driver.RunUntil([&] { return CanTap(element); }, maxSeconds) && Tap(element);
}

engine::GameObject* SimPlayer::Find(const std::string& name, engine::GameObject* root) {
  if (!root) {
    for (engine::GameObject* o : engine::World::Get().Objects()) {
      if (!o->IsDestroyed() && o->Name() == name) return o;
    }
    return nullptr;
  }
  if (root->IsDestroyed()) return nullptr;
  if (root->Name() == name) return root;
  // Depth first in child order, so the first match wins; a destroyed object hides its whole
  // subtree.
  for (engine::Transform* child : root->transform()->Children()) {
    if (engine::GameObject* found = Find(name, child->gameObject())) return found;
  }
  return nullptr;
}

std::vector<SimPlayer::Choice> SimPlayer::Buttons() {
  std::vector<Choice> choices;
  if (!_controller) _controller = engine::GameObject::FindObjectOfType<BtnArmyController>(false);
  BtnArmyController* controller = _controller.get();
  if (!controller) return choices;
  for (const auto& ref : controller->armyList) {
    ArmyBtn* button = ref.get();
    engine::Button* buy = button ? button->btnBuy.get() : nullptr;
    if (!buy || !button->info || !buy->gameObject()->ActiveInHierarchy()) continue;
    choices.push_back({buy->gameObject(), button->info->MeatRequair, buy->Interactable()});
  }
  return choices;
}

int SimPlayer::Act() {
  if (_policy == SimPolicy::Idle) return 0;
  std::vector<Choice> choices = Buttons();
  if (choices.empty()) return 0;
  const Choice* pick = nullptr;
  if (_policy == SimPolicy::Cheapest) {
    // The pick ranges over unaffordable buttons too, so the policy waits for its choice. With
    // prices 10, 30 and 60 and meat for 30, Greedy picks 60 and presses nothing.
    pick = &*std::ranges::min_element(choices, {}, &Choice::price);
  } else if (_policy == SimPolicy::Greedy) {
    pick = &*std::ranges::max_element(choices, {}, &Choice::price);
  } else {
    // Erasing comes before picking because `pick` points into the vector, and the empty check
    // keeps `size() - 1` from wrapping.
    std::erase_if(choices, [](const Choice& c) { return !c.affordable; });
    if (choices.empty() || !std::bernoulli_distribution(kRandomPressChance)(_random)) return 0;
    pick = &choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(_random)];
  }
  // One press a look: the buttons refresh with the meat, and a frame later is soon enough.
  return pick->affordable && Tap(pick->button) ? 1 : 0;
}

}  // namespace game
