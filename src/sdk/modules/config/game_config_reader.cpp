/*
 * Sends the config reader's conversion failures to the engine's error log.
 */
#include "sdk/modules/config/game_config_reader.h"

#include "engine/base/log.h"

namespace zunbo {

void GameConfigReader::LogError(const std::string& what, const std::string& error) {
  engine::Log::Error("ZunboUser." + what + ": " + error);
}

}  // namespace zunbo
