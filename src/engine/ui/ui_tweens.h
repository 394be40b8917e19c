#pragma once
// Tween shortcuts for UI elements. Each tween is linked to its target's object: it stops when
// the object is destroyed, and does nothing once the target component is gone.
#include "engine/core/vector.h"
#include "engine/tween/tween.h"

namespace engine {

class Image;
class RectTransform;
class Slider;
class Text;

namespace tweens {
/// Moves the element's anchored position to `end`.
TweenPtr DOAnchorPos(RectTransform* target, Vector2 end, float duration);
/// Moves the slider's value to `end` (clamped by the slider as it goes).
TweenPtr DOValue(Slider* target, float end, float duration);
/// Fades the image's colour alpha to `alpha`.
TweenPtr DOFade(Image* target, float alpha, float duration);
/// Fades the text's colour alpha to `alpha`.
TweenPtr DOFade(Text* target, float alpha, float duration);
}  // namespace tweens

}  // namespace engine
