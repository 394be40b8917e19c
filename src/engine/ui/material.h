#pragma once
// How a UI graphic is shaded: with its own colours, or as a flat white silhouette of its shape
// (the hit flash).
namespace engine {

enum class Material {
  Default,
  FlatWhite,
};

}  // namespace engine
