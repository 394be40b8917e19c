// libFuzzer target: A dev server's shop file read into its catalogue.
#include "fuzz/fuzz_entries.h"

LANEWAR_FUZZ_TARGET(fuzzing::DevServerShop)
