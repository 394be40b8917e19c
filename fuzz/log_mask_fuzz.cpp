// libFuzzer target: Text bound for the log masked (the first line is a named secret).
#include "fuzz/fuzz_entries.h"

LANEWAR_FUZZ_TARGET(fuzzing::LogMask)
