/*
 * Passes the arguments after the program name to RunSaveTool and returns its status.
 */
#include <iostream>

#include "tools/savetool/save_tool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return tools::RunSaveTool(args, std::cout, std::cerr);
}
