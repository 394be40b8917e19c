// libFuzzer target: The number and text helpers: numbers from JSON and text, abbreviations, Roman numerals, Base64.
#include "fuzz/fuzz_entries.h"

LANEWAR_FUZZ_TARGET(fuzzing::NumbersAndText)
