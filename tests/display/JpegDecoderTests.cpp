// The JPEG decoder on real files made with libjpeg: colour, gray and progressive pictures
// delivered as B, G, R rows close to their source, and cut, damaged or hostile files.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/display/PictureFormats.h"
#include "tests/display/JpegTestImages.h"

namespace {

using namespace picture_test;
using jpeg_test::JpegLayout;

const PictureDecoder& Jpeg() { return JpegPictureDecoder(); }

// How far a decoded sample may stray from the source at quality 95 with chroma subsampling:
// far below the gaps between the pattern's channels, so a swapped or shifted channel shows.
constexpr int kTolerance = 16;

// The whole picture at its exact size, every sample near the source, gray ones with R = G = B.
void ExpectNearSource(const Decoded& decoded, const JpegLayout& layout, int firstRows = -1) {
  ASSERT_EQ(decoded.kind, kPixelsBgr);
  ASSERT_EQ(decoded.width, layout.width);
  ASSERT_EQ(decoded.height, layout.height);
  ASSERT_EQ(decoded.result, 1);
  const int rows = firstRows < 0 ? layout.height : firstRows;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < layout.width; ++x) {
      jpeg_test::Rgb want = jpeg_test::Source(layout, x, y);
      if (layout.input == JCS_GRAYSCALE) want.r = want.g = want.b = jpeg_test::Gray(want);
      const std::uint8_t* got = decoded.Pixel(x, y);
      ASSERT_NEAR(got[0], want.b, kTolerance) << x << "," << y;
      ASSERT_NEAR(got[1], want.g, kTolerance) << x << "," << y;
      ASSERT_NEAR(got[2], want.r, kTolerance) << x << "," << y;
      if (layout.input == JCS_GRAYSCALE) {
        ASSERT_TRUE(got[0] == got[1] && got[1] == got[2]) << x << "," << y;
      }
    }
  }
  ExpectOnlyPixelsWritten(decoded);
}

TEST(JpegDecoder, DecodesCloseToTheSourceAtItsExactSize) {
  const JpegLayout layouts[] = {
      {"rgb 33x17", 33, 17},
      {"rgb 16x16", 16, 16},
      {"rgb 1x1", 1, 1},
      {"rgb progressive 33x17", 33, 17, JCS_RGB, true},
      {"gray 35x9", 35, 9, JCS_GRAYSCALE},
  };
  TempFolder folder;
  for (const JpegLayout& layout : layouts) {
    const Bytes jpeg = jpeg_test::EncodeJpeg(layout);
    for (Source source : {Source::kMemory, Source::kFile}) {
      SCOPED_TRACE(std::string(layout.name) + " from " + SourceName(source));
      ExpectNearSource(Decode(Jpeg(), jpeg, source, folder), layout);
    }
  }
}

TEST(JpegDecoder, RefusesFourChannelPictures) {
  const Bytes cmyk = jpeg_test::EncodeJpeg({"cmyk", 8, 8, JCS_CMYK});
  TempFolder folder;
  for (Source source : {Source::kMemory, Source::kFile}) {
    EXPECT_EQ(Decode(Jpeg(), cmyk, source, folder).kind, kPixelsNone) << SourceName(source);
  }
}

TEST(JpegDecoder, PictureWithoutEndMarkerDecodesWhole) {
  const JpegLayout layout{"rgb", 33, 17};
  const Bytes jpeg = jpeg_test::EncodeJpeg(layout);
  const Decoded whole = DecodeFromMemory(Jpeg(), jpeg);
  const Bytes withoutEnd(jpeg.begin(), jpeg.end() - 2);
  TempFolder folder;
  for (Source source : {Source::kMemory, Source::kFile}) {
    SCOPED_TRACE(SourceName(source));
    const Decoded decoded = Decode(Jpeg(), withoutEnd, source, folder);
    ExpectNearSource(decoded, layout);
    EXPECT_EQ(decoded.buffer, whole.buffer);
  }
}

TEST(JpegDecoder, PictureCutInItsDataDecodesAtFullSize) {
  const JpegLayout layout{"rgb", 64, 64};
  const Bytes jpeg = jpeg_test::EncodeJpeg(layout);
  const std::size_t scan = jpeg_test::AfterMarker(jpeg, 0xDA);
  ASSERT_GT(scan, 0u);
  const Bytes part(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(scan + (jpeg.size() - scan) / 2));
  // The rows the cut left whole are still the picture; the rest is the library's fill.
  ExpectNearSource(DecodeFromMemory(Jpeg(), part), layout, 8);
}

// Every cut either is refused or decodes at the picture's size, never reading past the cut.
TEST(JpegDecoder, TruncatedFilesNeverReadPastTheirEnd) {
  const JpegLayout layouts[] = {{"rgb", 21, 13}, {"gray progressive", 19, 11, JCS_GRAYSCALE, true}};
  TempFolder folder;
  for (const JpegLayout& layout : layouts) {
    const Bytes jpeg = jpeg_test::EncodeJpeg(layout);
    const std::size_t scan = jpeg_test::AfterMarker(jpeg, 0xDA);
    for (std::size_t cut = 0; cut < jpeg.size(); cut += 7) {
      const Bytes part(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(cut));
      for (Source source : {Source::kMemory, Source::kFile}) {
        SCOPED_TRACE(std::string(layout.name) + " cut at " + std::to_string(cut) + " from " + SourceName(source));
        const Decoded decoded = Decode(Jpeg(), part, source, folder);
        if (cut < scan) {
          EXPECT_EQ(decoded.kind, kPixelsNone);
        }
        if (decoded.kind == kPixelsNone) continue;
        EXPECT_EQ(decoded.width, layout.width);
        EXPECT_EQ(decoded.height, layout.height);
        ExpectOnlyPixelsWritten(decoded);
      }
    }
  }
}

TEST(JpegDecoder, HostileInputsAreRefusedOrDecodedSafely) {
  const JpegLayout layout{"rgb", 24, 16};
  const Bytes jpeg = jpeg_test::EncodeJpeg(layout);
  const std::size_t frame = jpeg_test::AfterMarker(jpeg, 0xC0) - 2;
  const std::size_t scan = jpeg_test::AfterMarker(jpeg, 0xDA);

  struct Case {
    std::string name;
    Bytes bytes;
    bool refused;
  };
  std::vector<Case> cases = {
      {"empty", {}, true},
      {"one byte", {0xFF}, true},
      {"start marker only", {0xFF, 0xD8}, true},
      {"start marker and garbage", {0xFF, 0xD8, 0x12, 0x34, 0xFF, 0x00, 0x99}, true},
      {"a PNG signature", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, true},
  };
  Bytes tablesOnly(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(frame));
  tablesOnly.insert(tablesOnly.end(), {0xFF, 0xD9});
  cases.push_back({"tables only", tablesOnly, true});
  struct Size {
    std::uint16_t width, height;
  };
  for (Size size : {Size{65000, 65000}, Size{16385, 1}, Size{1, 16385}, Size{16384, 16384}, Size{0, 16}, Size{24, 0}}) {
    Bytes resized = jpeg;
    jpeg_test::SetFrameSize(resized, size.width, size.height);
    cases.push_back({"frame " + std::to_string(size.width) + "x" + std::to_string(size.height), resized, true});
  }
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    Bytes damaged = jpeg;
    for (std::size_t i = scan + seed; i + 2 < damaged.size(); i += 3 + seed)
      damaged[i] ^= static_cast<std::uint8_t>(seed * 37);
    cases.push_back({"scan damaged " + std::to_string(seed), damaged, false});
  }
  Bytes headerDamaged = jpeg;
  for (std::size_t i = 4; i < scan; i += 5) headerDamaged[i] = 0xFF;
  cases.push_back({"header damaged", headerDamaged, false});

  TempFolder folder;
  for (const Case& c : cases) {
    for (Source source : {Source::kMemory, Source::kFile}) {
      SCOPED_TRACE(c.name + " from " + SourceName(source));
      const Decoded decoded = Decode(Jpeg(), c.bytes, source, folder);
      if (c.refused) {
        EXPECT_EQ(decoded.kind, kPixelsNone);
      }
      if (decoded.kind != kPixelsNone) ExpectOnlyPixelsWritten(decoded);
    }
  }
}

TEST(JpegDecoder, KeepsOnePictureAndEachCheckReleasesTheLast) {
  const Bytes first = jpeg_test::EncodeJpeg({"first", 40, 30});
  const JpegLayout layout{"second", 12, 10, JCS_GRAYSCALE};
  // Checked and never decoded: the next check must free it (LeakSanitizer would tell).
  ASSERT_EQ(Jpeg().check(nullptr, first.data(), first.size(), nullptr), kPixelsBgr);
  TempFolder folder;
  ExpectNearSource(DecodeFromFile(Jpeg(), jpeg_test::EncodeJpeg(layout), folder), layout);

  // The decode released the picture: a second decode has nothing to write.
  std::uint8_t row[64] = {};
  EXPECT_EQ(Jpeg().decode(row, sizeof row, 0), 0);

  // A pitch narrower than a row is refused and still releases the picture.
  ASSERT_EQ(Jpeg().check(nullptr, first.data(), first.size(), nullptr), kPixelsBgr);
  Bytes buffer(120 * 31, kUntouched);
  EXPECT_EQ(Jpeg().decode(buffer.data(), 40 * 3 - 1, 0), 0);
  EXPECT_EQ(buffer, Bytes(120 * 31, kUntouched));
  EXPECT_EQ(Jpeg().decode(buffer.data(), 120, 0), 0);
}

}  // namespace
