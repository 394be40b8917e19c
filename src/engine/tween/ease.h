#pragma once
// Pure easing functions (t, b, c, d): time t of duration d, from b by change c.
// Every ease gives exactly b at t = 0 and exactly b + c at t = d.

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InExpo, OutExpo, InOutSine, OutBack, InBack };

namespace easing {
[[nodiscard]] float Evaluate(Ease ease, float t, float b, float c, float d);
/// Eased progress in [0, 1] (overshooting for the back eases) for raw progress p in [0, 1].
[[nodiscard]] float Progress(Ease ease, float p);
}  // namespace easing

}  // namespace engine
