#pragma once
// A banner size of the mediation service: a standard banner, a rectangle, a smart (adaptive)
// banner as wide as the screen, or a custom width and height in density-independent pixels.
#include <string>

namespace platform {

struct MediationBannerSize {
  enum class Kind { Banner, Rectangle, Smart, Custom };

  Kind kind = Kind::Banner;
  /// Width and height; meaningful for Custom only (the others have the service's own sizes).
  int width = 0;
  int height = 0;

  /// The standard 320 x 50 banner.
  [[nodiscard]] static MediationBannerSize Banner() { return {Kind::Banner, 320, 50}; }
  /// The 300 x 250 medium rectangle.
  [[nodiscard]] static MediationBannerSize Rectangle() { return {Kind::Rectangle, 300, 250}; }
  /// The adaptive banner: the screen's width, the height the service picks.
  [[nodiscard]] static MediationBannerSize Smart() { return {Kind::Smart, 0, 0}; }
  /// A banner of the given size.
  [[nodiscard]] static MediationBannerSize Custom(int width, int height) { return {Kind::Custom, width, height}; }

  /// A custom size needs a positive width and height; the others are always valid.
  [[nodiscard]] bool IsValid() const { return kind != Kind::Custom || (width > 0 && height > 0); }
  /// "BANNER", "RECTANGLE", "SMART" or "CUSTOM(w x h)".
  [[nodiscard]] std::string ToString() const;

  bool operator==(const MediationBannerSize&) const = default;
};

}  // namespace platform
