#include "engine/app/input.h"

#include <cstdint>
#include <map>

#include "engine/loop/time.h"

namespace engine {
namespace {
struct KeyState {
  std::int64_t down_frame = -1;  // frame that sees the press
  std::int64_t up_frame = -1;    // frame that sees the release
  bool held = false;
};
std::map<KeyCode, KeyState>& Keys() {
  static std::map<KeyCode, KeyState> keys;
  return keys;
}
// A report made now (between frames or inside one) belongs to the frame after the current one.
std::int64_t NextFrame() { return Time::FrameCount() + 1; }
const KeyState* Find(KeyCode key) {
  auto it = Keys().find(key);
  return it == Keys().end() ? nullptr : &it->second;
}
}  // namespace

bool Input::GetKeyDown(KeyCode key) {
  const KeyState* k = Find(key);
  return k && k->down_frame == Time::FrameCount();
}

bool Input::GetKeyUp(KeyCode key) {
  const KeyState* k = Find(key);
  return k && k->up_frame == Time::FrameCount();
}

bool Input::GetKey(KeyCode key) {
  const KeyState* k = Find(key);
  if (!k) return false;
  if (k->held) return Time::FrameCount() >= k->down_frame;
  return k->up_frame == Time::FrameCount() && k->down_frame == k->up_frame;  // a tap is held for its frame
}

void Input::KeyDownEvent(KeyCode key) {
  KeyState& k = Keys()[key];
  if (k.held) return;  // key repeat
  k.held = true;
  k.down_frame = NextFrame();
}

void Input::KeyUpEvent(KeyCode key) {
  KeyState& k = Keys()[key];
  k.held = false;
  k.up_frame = NextFrame();
}

void Input::PressKey(KeyCode key) {
  KeyDownEvent(key);
  KeyUpEvent(key);
}

void Input::Reset() { Keys().clear(); }

}  // namespace engine
