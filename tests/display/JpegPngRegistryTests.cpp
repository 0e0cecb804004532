// The JPEG and PNG decoders enabled in the game's order and found through the registry, from
// files and from memory, each decoding its own pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "runtime/display/PictureFormats.h"
#include "tests/display/JpegTestImages.h"
#include "tests/display/PngTestImages.h"

namespace {

using namespace picture_test;

// Finds a decoder for the picture and decodes it as a caller of the registry does.
Decoded FindAndDecode(const Bytes& bytes, Source source, const TempFolder& folder) {
  const std::string path = folder.Write("picture.dat", bytes);
  const PixelKind kind = source == Source::kMemory ? FindPictureDecoder(nullptr, bytes.data(), bytes.size())
                                                   : FindPictureDecoder(path.c_str(), nullptr, 0);
  Decoded out;
  out.kind = kind;
  if (kind == kPixelsNone) return out;
  out.width = DecodedPictureWidth();
  out.height = DecodedPictureHeight();
  out.pitch = PitchFor(kind, out.width);
  out.buffer.assign(out.pitch * static_cast<std::size_t>(out.height + 1), kUntouched);
  out.result = DecodePicture(out.buffer.data(), static_cast<std::int32_t>(out.pitch), 0);
  return out;
}

TEST(PictureFormats, EnabledDecodersFindTheirOwnPictures) {
  // The game's order, JPEG first; enabling again changes nothing.
  EXPECT_EQ(EnableJpegPictures(), 1);
  EXPECT_NE(EnablePngPictures(), 0);
  EXPECT_EQ(EnableJpegPictures(), 1);
  EXPECT_NE(EnablePngPictures(), 0);

  const png_test::PngLayout pngLayout{"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, 7, 5};
  const jpeg_test::JpegLayout jpegLayout{"rgb", 10, 6};
  const Bytes png = png_test::EncodePng(pngLayout);
  const Bytes jpeg = jpeg_test::EncodeJpeg(jpegLayout);
  TempFolder folder;
  for (Source source : {Source::kMemory, Source::kFile}) {
    SCOPED_TRACE(SourceName(source));
    const Decoded fromPng = FindAndDecode(png, source, folder);
    ASSERT_EQ(fromPng.kind, kPixelsBgra);
    EXPECT_EQ(fromPng.width, 7);
    EXPECT_EQ(fromPng.height, 5);
    EXPECT_EQ(fromPng.result, 1);
    const png_test::Rgba corner = png_test::Expected(pngLayout, 6, 4);
    EXPECT_EQ(fromPng.Pixel(6, 4)[0], corner.b);
    EXPECT_EQ(fromPng.Pixel(6, 4)[3], corner.a);

    const Decoded fromJpeg = FindAndDecode(jpeg, source, folder);
    ASSERT_EQ(fromJpeg.kind, kPixelsBgr);
    EXPECT_EQ(fromJpeg.width, 10);
    EXPECT_EQ(fromJpeg.height, 6);
    EXPECT_EQ(fromJpeg.result, 1);

    EXPECT_EQ(FindAndDecode({'B', 'M', 0, 0, 0, 0}, source, folder).kind, kPixelsNone);
  }
}

}  // namespace
