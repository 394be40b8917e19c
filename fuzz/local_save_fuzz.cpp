// libFuzzer target: A stored local save decrypted and loaded (first byte: raw stored text or a valid encryption).
#include "fuzz/fuzz_entries.h"

LANEWAR_FUZZ_TARGET(fuzzing::LocalSave)
