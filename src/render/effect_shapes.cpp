#include "render/effect_shapes.h"

#include <map>
#include <string_view>

namespace render {

const EffectShape* EffectShape::For(const std::string& name) {
  // The root names of the unit templates' shot and effect templates.
  static const std::map<std::string, EffectShape> shapes = {
      {"Stone", {Kind::Rock, {0.45f, 0.42f, 0.4f, 1}, 0.6f}},
      {"Arrow", {Kind::Arrow, {0.45f, 0.3f, 0.15f, 1}, 1.0f}},
      {"Bullet", {Kind::Slug, {0.95f, 0.8f, 0.35f, 1}, 0.6f}},
      {"Impact", {Kind::Burst, {1.0f, 0.6f, 0.15f, 1}, 0.6f}},
      {"Spark", {Kind::Burst, {1.0f, 0.95f, 0.4f, 1}, 0.6f}},
      {"Dead", {Kind::Dust, {0.72f, 0.66f, 0.58f, 0.7f}, 9.0f}},
  };
  // Most objects asked about are not effects: a cheap look at the name's first letter and length
  // turns them away before the lookup.
  if (name.size() < 4 || name.size() > 6 || std::string_view("SABIDsabid").find(name[0]) == std::string_view::npos)
    return nullptr;
  const auto it = shapes.find(name);
  return it == shapes.end() ? nullptr : &it->second;
}

}  // namespace render
