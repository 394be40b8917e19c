// Every render test runs SDL without a display or a sound card: the dummy video and audio
// drivers, chosen before any test initialises SDL.
#include <cstdlib>

namespace {

struct DummySdlDrivers {
  DummySdlDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
};
const DummySdlDrivers kDummySdlDrivers;

}  // namespace
