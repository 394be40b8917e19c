/*
 * Turns a time into a value on the chosen curve. Times at or past either end are answered first
 * with the exact end values, since a curve such as InExpo would not start exactly at b; the rest
 * become a fraction for the formulas.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine::easing {
namespace {
constexpr float kBack = 1.70158f;
}

float Evaluate(Ease ease, float t, float b, float c, float d) {
  // Tested before the start, so a zero duration yields the end value and never reaches the
  // division.
  if (d <= 0 || t >= d) return b + c;
  if (t <= 0) return b;
  const float p = t / d;
  switch (ease) {
    case Ease::Linear: return c * p + b;
    case Ease::InQuad: return c * p * p + b;
    case Ease::OutQuad: return -c * p * (p - 2) + b;
    case Ease::InExpo: return c * std::pow(2.f, 10 * (p - 1)) + b;
    case Ease::OutExpo: return c * (1 - std::pow(2.f, -10 * p)) + b;
    case Ease::InOutSine: return -c / 2 * (std::cos(std::numbers::pi_v<float> * p) - 1) + b;
    case Ease::OutBack: {
      const float q = p - 1;
      // At p = 0.5, q is -0.5 and the factor is 0.25 * 0.35079 + 1, about 1.088: already past the
      // end.
      return c * (q * q * ((kBack + 1) * q + kBack) + 1) + b;
    }
    case Ease::InBack: return c * p * p * ((kBack + 1) * p - kBack) + b;
  }
  return b + c * p;
}

float Progress(Ease ease, float p) { return Evaluate(ease, p, 0, 1, 1); }

}  // namespace engine::easing
