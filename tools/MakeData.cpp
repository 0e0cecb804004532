// make_data <out-folder>: writes the game's pictures and music under <out-folder>/Data.
#include <cstdio>
#include <exception>

#include "tools/data/GameData.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_data <out-folder>\n");
    return 2;
  }
  try {
    WriteGameData(argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_data: %s\n", error.what());
    return 1;
  }
  return 0;
}
