// libFuzzer target: A bearer token checked by the dev server.
#include "fuzz/fuzz_entries.h"

LANEWAR_FUZZ_TARGET(fuzzing::DevServerToken)
