#pragma once
// The "sheet" command of the zunbo command line: spreadsheet export tools that work on local
// files, with no network access.
#include <ostream>
#include <string>
#include <vector>

namespace zunbo {

/// Runs `zunbo sheet <args...>`; `args` are the words after "sheet".
///   tsv2json FILE   prints FILE (a tab-separated sheet export) as the compact JSON array of
///                   its rows, followed by a line break.
///   help            prints the usage.
/// Returns the exit status: 0 on success, 1 when the file cannot be read (reason on `err`),
/// 2 for bad usage (usage on `err`).
int RunSheetCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zunbo
