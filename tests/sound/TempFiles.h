// A fresh folder for the files a test loads by path, removed with the object, and the
// Windows-style spelling the program uses for them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sound_test {

class TempFiles {
 public:
  TempFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sound-test-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
  }
  ~TempFiles() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  TempFiles(const TempFiles&) = delete;
  TempFiles& operator=(const TempFiles&) = delete;

  std::string Host(const std::string& name) const { return folder_ + "/" + name; }

  // "C:\tmp\sound-test-…\name"
  std::string Windows(const std::string& name) const {
    std::string path = "C:" + Host(name);
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
  }

  // Writes the file and answers its Windows-style path.
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(Host(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << name;
    return Windows(name);
  }

 private:
  std::string folder_;
};

}  // namespace sound_test
