// Makes a data file on first request only: each test makes just the files it looks at.
#include "MadeFile.h"

#include <map>
#include <stdexcept>
#include <string>

#include "tools/data/GameData.h"

const Bytes& MadeFile(std::string_view path) {
  static std::map<std::string, Bytes, std::less<>> made;
  if (auto found = made.find(path); found != made.end()) return found->second;
  for (const DataFile& file : GameDataFiles())
    if (path == file.path) return made.emplace(std::string(path), file.make()).first->second;
  throw std::invalid_argument("no data file " + std::string(path));
}
