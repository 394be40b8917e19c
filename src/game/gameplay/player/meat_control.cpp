/*
 * Mirrors the shared meat on screen: the amount goes straight to the text, the progress through a
 * handler to the slider.
 */
#include "game/gameplay/player/meat_control.h"

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/model/meat.h"
#include "game/viewmodel/meat_vm.h"

namespace game {
namespace {

engine::Delegate<void(float)> ProgressHandler(MeatControl* self) { return {self, &MeatControl::MeatProgress}; }

}  // namespace

void MeatControl::Start() {
  auto meat = MeatVM::Instance().Meat();
  meat->amount().OnBind(meatCount.get());
  meat->progress().OnBind(ProgressHandler(this));
  // Gives the slider its current value without waiting for the next change.
  MeatProgress(meat->progress().Value());
  _bound = true;
}

void MeatControl::OnDestroy() {
  // A component destroyed before Start has bound nothing and must not unbind.
  if (!_bound) return;
  auto meat = MeatVM::Instance().Meat();
  meat->amount().UnBind(meatCount.get());
  meat->progress().UnBind(ProgressHandler(this));
}

void MeatControl::MeatProgress(float progress) const {
  if (auto* slider = meatSlider.get()) slider->SetValue(progress);
}

}  // namespace game
