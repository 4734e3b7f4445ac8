#pragma once
#include <string>
#include <vector>

namespace tumblewick::app {

// Parses the command line and runs the game; returns the process exit code.
int Main(int argc, char** argv);
int Run(const std::vector<std::string>& args);

} // namespace tumblewick::app
