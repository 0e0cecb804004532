// What the images library's files share (private to the library): the image table and filling
// a record from a bitmap or an icon.
#pragma once

#include "runtime/core/ObjectTable.h"
#include "runtime/display/Images.h"

// The image table; null until StartImages.
extern ObjectTable* imageTable;

// An image just made: its handle and what the record keeps of it.
struct LoadedImage {
  void* handle = nullptr;
  bool icon = false;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t depth = 0;
};

// Reads size and depth from a bitmap (GetObjectA); false when it tells nothing.
bool DescribeBitmap(HBITMAP bitmap, LoadedImage& image);
// Reads size and depth from an icon's colour bitmap (GetIconInfo); false when it has none.
bool DescribeIcon(HICON icon, LoadedImage& image);
// Frees what an image handle holds, bitmap or icon.
void DeleteImageHandle(void* handle);

// Enters a made image under `number` (the slot was already allocated as `allocation`) and
// returns what the creating operation returns; an image that failed releases the allocation.
std::intptr_t StoreImage(ObjectNumber number, const ObjectAllocation& allocation, const LoadedImage& image,
                         std::uint8_t mode);
