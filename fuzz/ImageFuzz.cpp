// Fuzz target: the image loader on a file (BMP, icon, or a picture the decoders accept): the
// input is written to one temporary file per input and loaded from there; the same bytes are
// then loaded from memory, and each loaded bitmap that is not huge is stretched to a small size.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "runtime/display/Images.h"
#include "runtime/display/PictureFormats.h"

namespace {

constexpr ObjectNumber kFromFile = 1;
constexpr ObjectNumber kFromMemory = 2;
// The stretch reads every source pixel: tens of seconds for the largest pictures under the
// sanitizers, where loading them takes a fraction of one. Larger ones are only loaded.
constexpr std::int64_t kMostStretchedPixels = std::int64_t{1} << 20;

std::string hostFolder;
std::string hostPath;
std::string programPath;  // the same file as the program names it: a drive and backslashes

void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(hostFolder, ignored);
}

void MakeTemporaryFile() {
  std::string pattern = (std::filesystem::temp_directory_path() / "image-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  hostFolder = pattern;
  hostPath = hostFolder + "/picture";
  programPath = "C:" + hostPath;
  for (char& c : programPath) c = c == '/' ? '\\' : c;
  std::atexit(RemoveFolder);
}

void WriteFile(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(hostPath.c_str(), "wb");
  if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
}

// A live image has a size the record can hold; a bitmap survives a stretch either way.
void Exercise(std::intptr_t result, ObjectNumber number) {
  if ((result != 0) != (IsPicture(number) != 0)) std::abort();
  if (result == 0) return;
  const std::int64_t width = PictureWidth(number);
  const std::int64_t height = PictureHeight(number);
  if (width <= 0 || height == 0) std::abort();
  if (width * (height < 0 ? -height : height) <= kMostStretchedPixels) StretchPicture(number, 7, 5);
  FreePicture(number);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  fuzz::StartProgram();
  StartImages();
  ResetPictureDecoders();
  EnableJpegPictures();
  EnablePngPictures();
  MakeTemporaryFile();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bytes = fuzz::ExactCopy(data, size);
  fuzz::RepairPngChecksums(bytes.get(), size);
  WriteFile(bytes.get(), size);
  Exercise(LoadPictureFile(kFromFile, programPath.c_str()), kFromFile);
  Exercise(PictureFromMemory(kFromMemory, bytes.get(), size), kFromMemory);
  return 0;
}
