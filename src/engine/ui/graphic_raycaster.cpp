/*
 * Decides whether clicks may reach an object by searching it and its ancestors for a disabled
 * raycaster; finding none means yes.
 */
#include "engine/ui/graphic_raycaster.h"

#include "engine/core/game_object.h"

namespace engine {

bool GraphicRaycaster::Receives(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->Parent())
    if (const auto* raycaster = o->GetComponent<GraphicRaycaster>(); raycaster && !raycaster->Enabled()) return false;
  return true;
}

}  // namespace engine
