/*
 * Blinks a base's two images white and back on a hit, restoring materials captured once in Awake
 * rather than read at flash time.
 */
#include "game/gameplay/home/home_layer.h"

#include "engine/ui/image.h"
#include "game/common/yielder.h"

namespace game {

void HomeLayer::Awake() {
  if (auto* image = layer1.get()) matLayer1 = image->GetMaterial();
  if (auto* image = layer2.get()) matLayer2 = image->GetMaterial();
}

void HomeLayer::EffectBeHurt() {
  StartCoroutine(EffectLayer(layer1, matLayer1));
  StartCoroutine(EffectLayer(layer2, matLayer2));
}

engine::Routine HomeLayer::EffectLayer(engine::WeakRef<engine::Image> image, engine::Material originMaterial) {
  for (int i = 0; i < kFlashCount; ++i) {
    if (auto* target = image.get()) target->SetMaterial(engine::Material::FlatWhite);
    co_yield Yielder::Get(kFlashStep);
    // Hits can overlap: a second flash may start while the image is still white, so the restored
    // material comes from the caller, not from the image.
    if (auto* target = image.get()) target->SetMaterial(originMaterial);
    co_yield Yielder::Get(kFlashStep);
  }
}

}  // namespace game
