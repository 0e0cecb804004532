// The PNG decoder on real files made with libpng: every colour type and depth delivered as
// exact B, G, R(, A) rows from memory and from a file, and hostile files refused safely.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/display/PictureFormats.h"
#include "tests/display/PngTestImages.h"

namespace {

using namespace picture_test;
using png_test::PngLayout;

// Every test goes through this one decoder, whose check keeps the picture that its decode then
// writes, so each test's order of check and decode calls matters.
const PictureDecoder& Png() { return PngPictureDecoder(); }

// Alpha comes only with an alpha channel: a transparency chunk is ignored.
PixelKind KindOf(const PngLayout& layout) {
  // Only the gray+alpha and RGBA colour types carry the alpha bit, so a palette or gray picture
  // with a transparency chunk still expects three bytes a pixel.
  return (layout.colorType & PNG_COLOR_MASK_ALPHA) != 0 ? kPixelsBgra : kPixelsBgr;
}

// Every pixel exactly as the layout's pattern says, and nothing written outside the pixels.
void ExpectPicture(const Decoded& decoded, const PngLayout& layout) {
  ASSERT_EQ(decoded.kind, KindOf(layout));
  ASSERT_EQ(decoded.width, static_cast<std::int32_t>(layout.width));
  ASSERT_EQ(decoded.height, static_cast<std::int32_t>(layout.height));
  ASSERT_EQ(decoded.result, 1);
  for (std::uint32_t y = 0; y < layout.height; ++y) {
    for (std::uint32_t x = 0; x < layout.width; ++x) {
      const png_test::Rgba want = png_test::Expected(layout, x, y);
      const std::uint8_t* got = decoded.Pixel(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
      ASSERT_EQ(got[0], want.b) << x << "," << y;
      ASSERT_EQ(got[1], want.g) << x << "," << y;
      ASSERT_EQ(got[2], want.r) << x << "," << y;
      // A BGR pixel is three bytes, so its fourth byte belongs to the next pixel and is not
      // checked here.
      if (decoded.kind == kPixelsBgra) {
        ASSERT_EQ(got[3], want.a) << x << "," << y;
      }
    }
  }
  // Both the padding PitchFor adds after each row and the spare row below the picture must still
  // hold kUntouched.
  ExpectOnlyPixelsWritten(decoded);
}

constexpr int kPalette = PNG_COLOR_TYPE_PALETTE;
constexpr int kGray = PNG_COLOR_TYPE_GRAY;
constexpr int kGrayAlpha = PNG_COLOR_TYPE_GRAY_ALPHA;
constexpr int kRgb = PNG_COLOR_TYPE_RGB;
constexpr int kRgba = PNG_COLOR_TYPE_RGB_ALPHA;

// The two booleans after the depth turn on interlacing and a transparency chunk, as the names
// beside them show; "rgb 8 width 4" has rows of 12 bytes and a pitch of 12 + (4 & 3) = 12, so no
// padding follows.
const PngLayout kLayouts[] = {
    {"palette 1", kPalette, 1},
    {"palette 4", kPalette, 4},
    {"palette 8", kPalette, 8},
    {"palette 8 tRNS", kPalette, 8, false, true},
    {"palette 2 tRNS interlaced", kPalette, 2, true, true},
    {"gray 1", kGray, 1},
    {"gray 2", kGray, 2},
    {"gray 4", kGray, 4},
    {"gray 8", kGray, 8},
    {"gray 16", kGray, 16},
    {"gray 4 tRNS", kGray, 4, false, true},
    {"gray 16 tRNS", kGray, 16, false, true},
    {"gray+alpha 8", kGrayAlpha, 8},
    {"gray+alpha 16", kGrayAlpha, 16},
    {"rgb 8", kRgb, 8},
    {"rgb 16", kRgb, 16},
    {"rgb 8 tRNS", kRgb, 8, false, true},
    {"rgb 16 tRNS", kRgb, 16, false, true},
    {"rgba 8", kRgba, 8},
    {"rgba 16", kRgba, 16},
    {"gray 1 interlaced", kGray, 1, true},
    {"gray+alpha 8 interlaced", kGrayAlpha, 8, true},
    {"rgb 8 interlaced", kRgb, 8, true},
    {"rgba 16 interlaced", kRgba, 16, true},
    // Passes with no pixels at all, and rows without padding.
    {"rgb 8 interlaced 1x1", kRgb, 8, true, false, 1, 1},
    {"gray 2 interlaced 3x2", kGray, 2, true, false, 3, 2},
    {"rgb 8 width 4", kRgb, 8, false, false, 4, 3},
};

// Each layout is encoded once and then decoded twice, from an exact memory block and from a file,
// with both required to match the pattern exactly.
TEST(PngDecoder, DeliversEveryLayoutExactly) {
  TempFolder folder;
  for (const PngLayout& layout : kLayouts) {
    const Bytes png = png_test::EncodePng(layout);
    for (Source source : {Source::kMemory, Source::kFile}) {
      SCOPED_TRACE(std::string(layout.name) + " from " + SourceName(source));
      ExpectPicture(Decode(Png(), png, source, folder), layout);
    }
  }
}

TEST(PngDecoder, KeepsOnePictureAndEachCheckReleasesTheLast) {
  TempFolder folder;
  const PngLayout first{"rgba 8", kRgba, 8};
  const PngLayout second{"gray 4 interlaced", kGray, 4, true, false, 5, 6};
  const Bytes firstPng = png_test::EncodePng(first);
  // Checked and never decoded: the next check must free it (LeakSanitizer would tell).
  ASSERT_EQ(Png().check(nullptr, firstPng.data(), firstPng.size(), nullptr), kPixelsBgra);
  // Decode runs its own check on the second picture, which must free the first, checked but never
  // decoded.
  ExpectPicture(Decode(Png(), png_test::EncodePng(second), Source::kFile, folder), second);

  // The decode released the picture: a second decode has nothing to write.
  std::uint8_t row[64] = {};
  // With nothing pending, decode returns 0, and the 64-byte row is never looked at.
  EXPECT_EQ(Png().decode(row, sizeof row, 0), 0);

  // A pitch narrower than a row is refused and still releases the picture.
  ASSERT_EQ(Png().check(nullptr, firstPng.data(), firstPng.size(), nullptr), kPixelsBgra);
  Bytes buffer(64 * 8, kUntouched);
  // A pitch of 35 bytes, one fewer than 9 * 4, must be refused before anything is written, which
  // the next line checks byte by byte.
  EXPECT_EQ(Png().decode(buffer.data(), 9 * 4 - 1, 0), 0);
  EXPECT_EQ(buffer, Bytes(64 * 8, kUntouched));
  // Even with a fitting pitch, the result is 0 because the refused decode already released the
  // picture.
  EXPECT_EQ(Png().decode(buffer.data(), 9 * 4, 0), 0);
}

TEST(PngDecoder, RefusesWhatIsNotAPng) {
  // A bare signature, a signature cut by one byte, and a signature followed by 64 bytes of 0x41
  // must all fail the check, as must JPEG and BMP headers.
  const Bytes signature = png_test::Signature();
  const Bytes cases[] = {
      {},
      Bytes(signature.begin(), signature.end() - 1),
      signature,
      [&] {
        Bytes b = signature;
        b.insert(b.end(), 64, 0x41);
        return b;
      }(),
      {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1},
      {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0},
  };
  TempFolder folder;
  for (const Bytes& bytes : cases) {
    for (Source source : {Source::kMemory, Source::kFile}) {
      SCOPED_TRACE(std::to_string(bytes.size()) + " bytes from " + SourceName(source));
      EXPECT_EQ(Decode(Png(), bytes, source, folder).kind, kPixelsNone);
    }
  }
}

TEST(PngDecoder, RefusesHugeSizesFromTheHeader) {
  struct Case {
    std::uint32_t width, height;
    bool accepted;
  };
  // Each side may reach 16384 on its own, but 16384 x 16384 is refused as well, so the per-side
  // limit is not the only bound; a zero side is refused too.
  const Case cases[] = {
      {16384, 1, true},      {1, 16384, true},          {16385, 1, false},      {1, 16385, false},
      {16384, 16384, false}, {1000000, 1000000, false}, {0x7FFFFFFF, 1, false}, {0, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const Bytes png = png_test::HeaderOnlyPng(c.width, c.height);
    const Decoded decoded = DecodeFromMemory(Png(), png);
    if (!c.accepted) {
      EXPECT_EQ(decoded.kind, kPixelsNone);
      continue;
    }
    // An accepted header-only picture still yields a BGR check and the header's size, and the
    // buffer is allocated at that size, e.g. 49152 bytes a row for a width of 16384.
    EXPECT_EQ(decoded.kind, kPixelsBgr);
    EXPECT_EQ(decoded.width, static_cast<std::int32_t>(c.width));
    EXPECT_EQ(decoded.height, static_cast<std::int32_t>(c.height));
    EXPECT_EQ(decoded.result, 0) << "the IDAT is empty";
  }
}

// Cuts every picture every 7 bytes: a cut before the image data ends never reports success,
// a success is always the exact picture, and nothing is read past the cut.
TEST(PngDecoder, TruncatedFilesFailCleanly) {
  const PngLayout layouts[] = {
      {"rgb 8", kRgb, 8, false, false, 40, 30},
      {"palette 4 tRNS interlaced", kPalette, 4, true, true, 21, 13},
  };
  TempFolder folder;
  for (const PngLayout& layout : layouts) {
    const Bytes png = png_test::EncodePng(layout);
    std::size_t imageDataEnd = 0;
    // chunk.offset + 8 skips the length and type fields, so imageDataEnd is the end of the last
    // IDAT's data, just before its CRC.
    for (const auto& chunk : png_test::ChunksOf(png))
      if (chunk.type == "IDAT") imageDataEnd = chunk.offset + 8 + chunk.length;
    ASSERT_GT(imageDataEnd, 0u);
    // Cuts run 0, 7, 14 and so on, and never include the whole file.
    for (std::size_t cut = 0; cut < png.size(); cut += 7) {
      const Bytes part(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(cut));
      for (Source source : {Source::kMemory, Source::kFile}) {
        SCOPED_TRACE(std::string(layout.name) + " cut at " + std::to_string(cut) + " from " + SourceName(source));
        const Decoded decoded = Decode(Png(), part, source, folder);
        if (cut < imageDataEnd) {
          // A refused check also leaves result at 0, so this holds whether the cut stops the check
          // or the decode.
          EXPECT_EQ(decoded.result, 0);
        }
        // A cut inside or after the last CRC may still succeed, and then the picture must be
        // exact.
        if (decoded.result == 1) ExpectPicture(decoded, layout);
        if (decoded.kind != kPixelsNone) ExpectOnlyPixelsWritten(decoded);
      }
    }
  }
}

TEST(PngDecoder, FailedDecodeKeepsTheRowsItReached) {
  const PngLayout layout{"rgb 8", kRgb, 8, false, false, 40, 30};
  const Bytes png = png_test::EncodePng(layout);
  // Half the file: the first rows' IDAT chunks are whole, the rest is missing.
  const Decoded decoded =
      DecodeFromMemory(Png(), Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)));
  // The header survives the cut, so the check accepts and only the decode fails.
  ASSERT_EQ(decoded.kind, kPixelsBgr);
  EXPECT_EQ(decoded.result, 0);
  for (std::uint32_t x = 0; x < layout.width; ++x) {
    const png_test::Rgba want = png_test::Expected(layout, x, 0);
    const std::uint8_t* got = decoded.Pixel(static_cast<std::int32_t>(x), 0);
    // Only row 0 is compared, since how far the kept rows reach depends on where the IDAT chunks
    // split; the channels are compared as arrays so one message shows all three.
    ASSERT_EQ((std::array<int, 3>{got[0], got[1], got[2]}), (std::array<int, 3>{want.b, want.g, want.r})) << x;
  }
  ExpectOnlyPixelsWritten(decoded);
}

TEST(PngDecoder, DamagedChunksFailOrDecodeSafely) {
  const PngLayout layout{"rgba 8", kRgba, 8, true, false, 17, 11};
  const Bytes png = png_test::EncodePng(layout);
  const auto chunks = png_test::ChunksOf(png);
  ASSERT_GE(chunks.size(), 3u);
  const png_test::ChunkSpan ihdr = chunks.front();
  const png_test::ChunkSpan idat =
      *std::find_if(chunks.begin(), chunks.end(), [](const auto& c) { return c.type == "IDAT"; });

  struct Case {
    const char* name;
    Bytes bytes;
    bool mustFail;
  };
  std::vector<Case> cases;
  // Each case copies the whole file; fixing the CRCs of the IHDR and the first IDAT lets the
  // damage get past the CRC check to the field's meaning.
  auto damaged = [&](const char* name, auto change, bool fixCrc, bool mustFail) {
    Bytes bytes = png;
    change(bytes);
    if (fixCrc) {
      png_test::FixChunkCrc(bytes, ihdr);
      png_test::FixChunkCrc(bytes, idat);
    }
    cases.push_back({name, std::move(bytes), mustFail});
  };
  // Offset 10 is the third byte of the IHDR width, and its CRC is left wrong, so the file must
  // fail.
  damaged(
      "IHDR byte flipped", [&](Bytes& b) { b[ihdr.offset + 10] ^= 0x40; }, false, true);
  damaged(
      "IDAT byte flipped", [&](Bytes& b) { b[idat.offset + 8 + idat.length / 2] ^= 0x01; }, false, true);
  // Offset 16 is the bit depth: a depth of 4 is not allowed for RGB.
  damaged(
      "RGB with 4-bit depth", [&](Bytes& b) { b[ihdr.offset + 16] = 4; }, true, true);
  // Offset 17 is the colour type, and 5 is not a defined colour type.
  damaged(
      "unknown colour type", [&](Bytes& b) { b[ihdr.offset + 17] = 5; }, true, true);
  damaged(
      "zlib header zeroed",
      [&](Bytes& b) {
        // The first two IDAT data bytes are the zlib header.
        b[idat.offset + 8] = 0;
        b[idat.offset + 9] = 0;
      },
      true, true);
  damaged(
      "IDAT length past the end", [&](Bytes& b) { b[idat.offset] = 0x7F; }, false, true);
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    damaged(
        "IDAT scrambled, CRC right",
        [&](Bytes& b) {
          // Starting at 2 leaves the zlib header intact; seed 1 XORs 29 into bytes 2, 8, 14 and so
          // on, so the data may decode to garbage or fail, and mustFail is false.
          for (std::size_t i = 2; i < idat.length; i += 5 + seed)
            b[idat.offset + 8 + i] ^= static_cast<std::uint8_t>(seed * 29);
        },
        true, false);
  }

  TempFolder folder;
  for (const Case& c : cases) {
    for (Source source : {Source::kMemory, Source::kFile}) {
      SCOPED_TRACE(std::string(c.name) + " from " + SourceName(source));
      const Decoded decoded = Decode(Png(), c.bytes, source, folder);
      if (c.mustFail) {
        EXPECT_EQ(decoded.result, 0);
      }
      // Whatever the outcome, an accepted picture may never write outside its pixel bytes.
      if (decoded.kind != kPixelsNone) ExpectOnlyPixelsWritten(decoded);
    }
  }
}

}  // namespace
