// libFuzzer target: A server answer's body read as the response envelope, and its members as remote settings.
#include "fuzz/fuzz_entries.h"

LANEWAR_FUZZ_TARGET(fuzzing::ResponseEnvelope)
