#pragma once
// Identifiers of the questions asked on the request bus.
#include <cstdint>

namespace game {

/// What is asked; the key under which `RequestManager` keeps its one handler.
enum class RequestID : std::int32_t {
  GetBotCurCount = 0,     ///< enemy unit count of the current stage (int)
  GetEnemyCurAge = 1,     ///< age of the current stage's enemy (int)
  GetMaxMap = 2,          ///< number of stage rows (int)
  GetCurStageReward = 3,  ///< coin reward of the current stage, scaled by completed cycles (int)
};

}  // namespace game
