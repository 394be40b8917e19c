// libFuzzer target: A login or info answer's "data" read into a profile.
#include "fuzz/fuzz_entries.h"

LANEWAR_FUZZ_TARGET(fuzzing::ProfileReader)
