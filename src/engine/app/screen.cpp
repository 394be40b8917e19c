/*
 * Keeps the screen's size and density in one process-wide object; the setters refuse unusable
 * values, so readers get positive numbers.
 */
#include "engine/app/screen.h"

#include <algorithm>

namespace engine {

namespace {
struct ScreenState {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  float dpi = Screen::kDefaultDpi;
};
ScreenState& State() {
  static ScreenState state;
  return state;
}
}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
float Screen::Dpi() { return State().dpi; }
Vector2 Screen::Size() { return {static_cast<float>(State().width), static_cast<float>(State().height)}; }

void Screen::SetSize(int width, int height) {
  // Each side is clamped on its own: 0 x 720 becomes 1 x 720.
  State().width = std::max(1, width);
  State().height = std::max(1, height);
}

void Screen::SetDpi(float dpi) {
  // The comparison is false for NaN as well, so the old density stays.
  if (dpi > 0) State().dpi = dpi;
}

void Screen::Reset() { State() = ScreenState{}; }

}  // namespace engine
