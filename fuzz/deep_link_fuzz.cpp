// libFuzzer target: A deep link's query parsed into parameters.
#include "fuzz/fuzz_entries.h"

LANEWAR_FUZZ_TARGET(fuzzing::DeepLink)
