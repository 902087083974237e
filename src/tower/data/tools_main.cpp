/*
 * Runs the levels command on the program's arguments, dropping a leading "levels" word if present.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tower/data/level_tool.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args.front() == "levels") args.erase(args.begin());
  return kf::RunLevelsCommand(args, std::cout, std::cerr);
}
