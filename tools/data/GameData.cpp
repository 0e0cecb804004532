// The list of data files and writing them out.
#include "tools/data/GameData.h"

#include <fstream>
#include <stdexcept>

#include "tools/data/Cars.h"
#include "tools/data/Music.h"
#include "tools/data/Panel.h"
#include "tools/data/Road.h"

namespace {

// Files are written in this order, each made by one call to its function. GameDataFiles hands out
// this same array, so callers see exactly the files WriteGameData writes.
const DataFile kFiles[] = {
    {"Data/Cars/Player.png", MakePlayerCar},
    {"Data/Cars/Player_Stop.png", MakePlayerBrakeLights},
    {"Data/Cars/1.png", MakeTrafficCar},
    {"Data/Cars/2.png", MakeWreckedCar},
    {"Data/Sprites/Road.jpg", MakeRoad},
    {"Data/GUI/Panel.jpg", MakePanel},
    {"Data/GUI/PB.png", MakeBar},
    {"Data/GUI/PBf.png", MakeBarBackground},
    {"Data/Music/1.ogg", MakeMusic},
};

}  // namespace

// The span views the static array itself, so it stays valid for the whole run and never copies the
// entries.
std::span<const DataFile> GameDataFiles() { return kFiles; }

void WriteGameData(const std::filesystem::path& folder) {
  for (const DataFile& file : kFiles) {
    std::filesystem::path path = folder / file.path;
    // The bytes are made before any folder is created, so a make function that throws leaves no
    // new folder for its file.
    Bytes bytes = file.make();
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing before the check means a failed final flush also sets the fail state. A failed open
    // is caught too, because the write on a stream that never opened does nothing and leaves it
    // failed.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
  }
}
