#pragma once
// The save inspector for developers and support. Reads a save file without changing
// anything (a damaged file stays where it is) and prints it as readable JSON, and runs
// the value cipher by hand.
//
//   savetool dump --data-dir DIR [--product-name P] [--device-model M]
//   savetool encrypt-value --key K --iv-source S JSON_TEXT
//   savetool decrypt-value --key K --iv-source S TEXT
//   savetool export --data-dir DIR --out FILE           (prints the new transfer code)
//   savetool import --data-dir DIR --code CODE FILE
//   savetool show --code CODE FILE
//
// Exit status: 0 done, 1 the file or text does not read (or an import is refused),
// 2 bad arguments.

#include <ostream>
#include <string>
#include <vector>

namespace tools {

int RunSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools
