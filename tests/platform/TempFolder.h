// A fresh folder of real files for the kernel's file tests, removed after each test, with
// the Windows-style spelling of the paths inside it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/kernel/File.h"

class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kernel-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    startFolder_ = std::filesystem::current_path();
  }

  void TearDown() override {
    std::filesystem::current_path(startFolder_);
    for (char letter = 'D'; letter <= 'Z'; ++letter) platform::MapDrive(letter, "");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // The host path of a name inside the folder (the folder itself for an empty name).
  std::string Host(std::string_view name = {}) const {
    return name.empty() ? folder_ : folder_ + "/" + std::string(name);
  }

  // The same place as the program would spell it: "C:\tmp\kernel-test-...\name".
  std::string Windows(std::string_view name = {}) const {
    std::string path = "C:" + Host(name);
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
  }

  void MakeFile(std::string_view name, std::string_view contents = {}) const {
    std::ofstream out(Host(name), std::ios::binary);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    ASSERT_TRUE(out.good()) << name;
  }

  void MakeFolder(std::string_view name) const { ASSERT_TRUE(std::filesystem::create_directory(Host(name))) << name; }

  std::string Contents(std::string_view name) const {
    std::ifstream in(Host(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  bool Exists(std::string_view name) const { return std::filesystem::exists(Host(name)); }

  std::string folder_;
  std::filesystem::path startFolder_;
};
