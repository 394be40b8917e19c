#include "render/effect_shapes.h"

#include <map>

namespace render {

const EffectShape* EffectShape::For(const std::string& name) {
  // The root names of the unit templates' shot and effect templates.
  static const std::map<std::string, EffectShape> shapes = {
      {"Stone", {Kind::Disc, {0.45f, 0.42f, 0.4f, 1}, 0.6f}},
      {"Arrow", {Kind::Streak, {0.45f, 0.3f, 0.15f, 1}, 1.0f}},
      {"Bullet", {Kind::Disc, {0.15f, 0.15f, 0.15f, 1}, 0.6f}},
      {"Impact", {Kind::Burst, {1.0f, 0.6f, 0.15f, 0.9f}, 0.6f}},
      {"Spark", {Kind::Burst, {1.0f, 0.95f, 0.4f, 0.9f}, 0.6f}},
      {"Dead", {Kind::Burst, {0.55f, 0.55f, 0.55f, 0.8f}, 6.0f}},
  };
  const auto it = shapes.find(name);
  return it == shapes.end() ? nullptr : &it->second;
}

}  // namespace render
