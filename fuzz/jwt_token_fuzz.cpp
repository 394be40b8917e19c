// libFuzzer target: A bearer token decoded and checked for expiry.
#include "fuzz/fuzz_entries.h"

LANEWAR_FUZZ_TARGET(fuzzing::JwtToken)
