// The game's data files: where each lives under the output folder and the function that makes
// its bytes. Every file is made the same way on every run.
#pragma once

#include <filesystem>
#include <span>

#include "tools/data/Encoders.h"

struct DataFile {
  const char* path;  // relative to the output folder, with forward slashes
  Bytes (*make)();
};

std::span<const DataFile> GameDataFiles();

// Makes every file and writes it under folder, creating the subfolders. Throws on failure.
void WriteGameData(const std::filesystem::path& folder);
