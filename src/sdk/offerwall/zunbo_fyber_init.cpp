#include "sdk/offerwall/zunbo_fyber_init.h"

#include <utility>

namespace zunbo {

ZunboFyberInit& ZunboFyberInit::Instance() {
  static ZunboFyberInit instance;
  return instance;
}

void ZunboFyberInit::Init() {
  if (initializer_) initializer_();
}

void ZunboFyberInit::SetInitializer(std::function<void()> initializer) {
  Instance().initializer_ = std::move(initializer);
}

}  // namespace zunbo
