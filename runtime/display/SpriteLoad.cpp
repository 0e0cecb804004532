// Loading sprites from picture files and from file images in memory.
#include <algorithm>
#include <cstring>

#include "platform/kernel/File.h"
#include "runtime/core/Heaps.h"
#include "runtime/display/BmpFile.h"
#include "runtime/display/DisplayState.h"
#include "runtime/display/SpriteInternal.h"
#include "runtime/display/SpritePicture.h"

namespace {

// A raw-memory sprite: the picture's rows as 8-bit pixels, top-down, without padding.
void CopyRawRows(const PictureRows& rows, BYTE* block) {
  const auto width = static_cast<std::size_t>(rows.width);
  for (std::int32_t y = 0; y < rows.height; ++y)
    std::memcpy(block + width * static_cast<std::size_t>(y), rows.RowFor(y), width);
}

// Converts the picture into the record's new surface; false when the surface cannot be locked.
bool FillSurface(IDirectDrawSurface7* surface, const PictureRows& rows, std::int32_t mode) {
  // Only a 32-bit source has alpha to keep; any other keeps the black colour key.
  const bool keepAlpha = (mode & ModeAlpha) && rows.bits >= 32;
  Display.lockDesc = {};
  Display.lockDesc.dwSize = sizeof(DDSURFACEDESC2);
  if (surface->Lock(nullptr, &Display.lockDesc, DDLOCK_WAIT, nullptr) != DD_OK) return false;
  WritePictureRows(rows, Display.lockDesc, keepAlpha);
  surface->Unlock(nullptr);
  if (!keepAlpha) surface->SetColorKey(DDCKEY_SRCBLT, &Display.blackKey);
  return true;
}

// Makes the sprite from a prepared picture; the result of the load, 0 on failure.
std::intptr_t MakeSprite(Sprite* record, ObjectNumber requested, ObjectNumber allocated, const PictureRows& rows,
                         std::int32_t mode) {
  void* surface = CreateSpriteSurface(record, rows.width, rows.height, rows.bits, mode);
  if (!surface) return 0;
  if (mode == ModeRawMemory) {
    CopyRawRows(rows, static_cast<BYTE*>(surface));
    return SpriteCreated(requested, allocated, surface);
  }
  if (!FillSurface(static_cast<IDirectDrawSurface7*>(surface), rows, mode)) return 0;
  return SpriteCreated(requested, allocated, surface);
}

}  // namespace

std::intptr_t LoadSpriteFromMemory(ObjectNumber number, const BYTE* bytes, std::size_t size, std::int32_t mode) {
  const ObjectAllocation allocation = AllocateObject(Display.spriteTable, number);
  auto* record = static_cast<Sprite*>(allocation.record);
  if (!record) return 0;
  if (!bytes) size = 0;

  LoadedPicture picture;
  bool prepared = false;
  if (IsBmpFile(bytes, size)) {
    // Raw memory is 8-bit pixels only; together with other bits it would be locked as a surface.
    prepared = (mode == ModeRawMemory || !(mode & ModeRawMemory)) && PrepareBmpPicture(bytes, size, mode, picture);
  } else if (!(mode & ModeRawMemory) && size > 0) {
    // A raw-memory sprite takes its pixel bytes from a BMP header; other formats have none.
    prepared = PrepareDecodedPicture(bytes, size, picture);
  }
  const std::intptr_t result = prepared ? MakeSprite(record, number, allocation.number, picture.rows, mode) : 0;
  FreeLoadedPicture(picture);
  if (!result) AbandonSprite(allocation.number);
  return result;
}

std::intptr_t LoadSpriteFile(ObjectNumber number, const char* path, std::int32_t mode) {
  HANDLE file =
      CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  std::intptr_t result = 0;
  DWORD sizeHigh = 0;
  const DWORD size = GetFileSize(file, &sizeHigh);
  // A file of 4 GiB or more could never be a sprite's picture.
  if (size != INVALID_FILE_SIZE && sizeHigh == 0) {
    auto* block = static_cast<BYTE*>(HeapAlloc(MainHeap, 0, std::max<SIZE_T>(size, 1)));
    if (block) {
      DWORD read = 0;
      if (!ReadFile(file, block, size, &read, nullptr)) read = 0;
      // What was really read is what the loader may look at.
      result = LoadSpriteFromMemory(number, block, read, mode);
      HeapFree(MainHeap, 0, block);
    }
  }
  CloseHandle(file);
  return result;
}
