// libFuzzer target: A downloaded sheet converted from tab-separated text to JSON.
#include "fuzz/fuzz_entries.h"

LANEWAR_FUZZ_TARGET(fuzzing::TsvConversion)
