#pragma once
// Clicks for UI tests, delivered the way the pointer dispatcher delivers a player's touch.
#include "engine/core/vector.h"

namespace engine {
class GameObject;
}

namespace support {

/// Delivers a click straight to the object (ignoring whatever covers it on screen), when it is
/// active in the hierarchy. Returns whether the object's Button raised onClick, which it does
/// only when interactable; its other click handlers get the click either way.
bool ClickButton(engine::GameObject* object);

/// Clicks at a screen point through the dispatcher; returns the object that received the click,
/// or null when nothing was hit or the click was swallowed by a blocker.
engine::GameObject* ClickScreenPoint(engine::Vector2 screen_point);

}  // namespace support
