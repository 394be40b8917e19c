#include "engine/base/assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/log.h"

namespace engine::detail {

void AssertionFailed(const char* condition, const char* message, const char* file, int line) {
  const std::string text = std::string("Assertion failed: ") + condition + " (" + message + ") at " + file + ":" +
                           std::to_string(line);
  Log::Error(text);
  // Also straight to stderr: the log's own echo may be off (tests silence it).
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine::detail
