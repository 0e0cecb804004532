// The picture decoder registry: decoders in registration order, the one whose check accepted
// last, and the file its search opened, which stays open until the decode.
#include "runtime/display/PictureDecoders.h"

#include "platform/kernel/File.h"

namespace {

const PictureDecoder* decoders[kMaxPictureDecoders];
int decoderCount = 0;
const PictureDecoder* current = nullptr;
std::FILE* currentFile = nullptr;
// A check accepted and its picture has not been decoded yet: decoders keep one picture's
// state, which their decode releases, so a second decode is refused.
bool picturePending = false;

// A search that was never followed by its decode still holds its stream; it goes now.
void CloseCurrentFile() {
  if (currentFile) std::fclose(currentFile);
  currentFile = nullptr;
}

PixelKind FindInMemory(const std::uint8_t* memory, std::size_t size) {
  for (int i = 0; i < decoderCount; ++i) {
    const PixelKind kind = decoders[i]->check(nullptr, memory, size, nullptr);
    if (kind != kPixelsNone) {
      current = decoders[i];
      picturePending = true;
      return kind;
    }
  }
  return kPixelsNone;
}

PixelKind FindInFile(const char* path) {
  std::FILE* file = crt::fopen(path, "rb");
  if (!file) return kPixelsNone;
  currentFile = file;
  for (int i = 0; i < decoderCount; ++i) {
    std::fseek(file, 0, SEEK_SET);
    const PixelKind kind = decoders[i]->check(file, nullptr, 0, path);
    if (kind != kPixelsNone) {
      current = decoders[i];
      picturePending = true;
      return kind;
    }
  }
  CloseCurrentFile();
  return kPixelsNone;
}

}  // namespace

void ResetPictureDecoders() {
  decoderCount = 0;
  current = nullptr;
  picturePending = false;
  CloseCurrentFile();
}

void RegisterPictureDecoder(const PictureDecoder* decoder) {
  if (!decoder || !decoder->check || !decoder->decode || !decoder->width || !decoder->height) return;
  if (decoderCount < kMaxPictureDecoders) decoders[decoderCount++] = decoder;
}

PixelKind FindPictureDecoder(const char* path, const std::uint8_t* memory, std::size_t size) {
  CloseCurrentFile();
  if (memory) return FindInMemory(memory, size);
  return path ? FindInFile(path) : kPixelsNone;
}

std::int32_t DecodedPictureWidth() { return current ? current->width() : 0; }

std::int32_t DecodedPictureHeight() { return current ? current->height() : 0; }

std::int32_t DecodePicture(std::uint8_t* buffer, std::int32_t pitch, std::int32_t reserved) {
  std::int32_t result = 0;
  if (current && picturePending && buffer) result = current->decode(buffer, pitch, reserved);
  picturePending = false;
  CloseCurrentFile();
  return result;
}
