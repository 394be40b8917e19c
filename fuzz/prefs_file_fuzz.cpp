// libFuzzer target: The preference file loaded from the data folder.
#include "fuzz/fuzz_entries.h"

LANEWAR_FUZZ_TARGET(fuzzing::PrefsFile)
