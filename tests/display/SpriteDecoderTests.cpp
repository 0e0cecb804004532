// The picture decoder registry and the sprites made through it, with two fake decoders that
// record what they were given: the block's real size, the file's position, the pitch.
#include <cstring>

#include "SpriteFixture.h"
#include "runtime/display/PictureDecoders.h"

namespace sprite_test {
namespace {

// What the fake decoders saw.
struct FakeLog {
  // The digit of the decoder that last accepted (1 for '1'); 0 if none has accepted since the last
  // reset.
  int acceptedBy = 0;
  // Set only on the memory path, to the size the check was handed.
  std::size_t size = 0;
  bool gotFile = false;
  // The ftell value at the moment the check starts; it stays -1 until a file is checked.
  long filePosition = -1;
  int decodes = 0;
  std::int32_t pitch = 0;
};
// Kept global because the decoder callbacks are plain function pointers with no context argument.
// SetUp and the loops reset it with fakeLog = {}.
FakeLog fakeLog;

// The picture the last check accepted.
struct FakePicture {
  PixelKind kind = kPixelsNone;
  std::int32_t width = 0;
  std::int32_t height = 0;
} fakePicture;

// A fake picture: "FAK" and the id of the decoder that takes it ('*' for both), the kind,
// then width and height in 16 bits each.
constexpr std::size_t kFakeHeader = 9;

// Width goes to bytes 5 and 6 and height to bytes 7 and 8, low byte first. For example, width 3 is
// stored as 3, 0.
Bytes FakeFile(char id, PixelKind kind, int width, int height) {
  Bytes file{'F', 'A', 'K', std::uint8_t(id), std::uint8_t(kind), 0, 0, 0, 0};
  Put16(file, 5, static_cast<std::uint32_t>(width));
  Put16(file, 7, static_cast<std::uint32_t>(height));
  return file;
}

// On the file path the check reads 9 bytes from wherever the file stands and logs that position.
// On the memory path it logs the size and refuses anything under 9 bytes. An accepted header is
// kept in fakePicture for the decode, width and height callbacks.
PixelKind FakeCheck(char id, std::FILE* file, const std::uint8_t* memory, std::size_t size) {
  std::uint8_t header[kFakeHeader];
  fakeLog.gotFile = file != nullptr;
  if (file) {
    fakeLog.filePosition = std::ftell(file);
    if (std::fread(header, 1, kFakeHeader, file) != kFakeHeader) return kPixelsNone;
  } else {
    fakeLog.size = size;
    if (size < kFakeHeader) return kPixelsNone;
    std::memcpy(header, memory, kFakeHeader);
  }
  // A wrong magic or another decoder's id returns kPixelsNone, which the registry treats as a
  // refusal.
  if (std::memcmp(header, "FAK", 3) != 0 || (header[3] != id && header[3] != '*')) return kPixelsNone;
  fakeLog.acceptedBy = id - '0';
  // The 16-bit fields are rebuilt low byte first, so 0xFF, 0xFF gives 65535.
  fakePicture = {static_cast<PixelKind>(header[4]), header[5] | header[6] << 8, header[7] | header[8] << 8};
  return fakePicture.kind;
}

PixelKind FirstCheck(std::FILE* file, const std::uint8_t* memory, std::size_t size, const char*) {
  return FakeCheck('1', file, memory, size);
}
PixelKind SecondCheck(std::FILE* file, const std::uint8_t* memory, std::size_t size, const char*) {
  return FakeCheck('2', file, memory, size);
}

// Pixel (x, y) is blue x, green y, red 0x40, alpha 0x80 + x.
std::int32_t FakeDecode(std::uint8_t* buffer, std::int32_t pitch, std::int32_t) {
  ++fakeLog.decodes;
  fakeLog.pitch = pitch;
  const int bytes = fakePicture.kind == kPixelsBgra ? 4 : 3;
  for (int y = 0; y < fakePicture.height; ++y)
    for (int x = 0; x < fakePicture.width; ++x) {
      std::uint8_t* pixel = buffer + static_cast<std::ptrdiff_t>(y) * pitch + x * bytes;
      pixel[0] = static_cast<std::uint8_t>(x);
      pixel[1] = static_cast<std::uint8_t>(y);
      pixel[2] = 0x40;
      if (bytes == 4) pixel[3] = static_cast<std::uint8_t>(0x80 + x);
    }
  return 1;
}
std::int32_t FakeWidth() { return fakePicture.width; }
std::int32_t FakeHeight() { return fakePicture.height; }

// The two decoders share everything except the id their check accepts.
const PictureDecoder kFirst{FirstCheck, FakeDecode, FakeWidth, FakeHeight};
const PictureDecoder kSecond{SecondCheck, FakeDecode, FakeWidth, FakeHeight};

// The registry lives for the whole process: the fakes go in once, or again after a test
// emptied it.
void RegisterFakes() {
  const Bytes probe = FakeFile('1', kPixelsBgr, 1, 1);
  // If a registered decoder already takes a '1' probe, the fakes are in place. The probe's 1×1
  // picture is then decoded into scratch so no accepted picture is left pending.
  if (FindPictureDecoder(nullptr, probe.data(), probe.size()) != kPixelsNone) {
    std::uint8_t scratch[8];
    DecodePicture(scratch, 4, 0);
    return;
  }
  RegisterPictureDecoder(&kFirst);
  RegisterPictureDecoder(&kSecond);
}

class SpriteDecoderTest : public SpriteFileTest {
 protected:
  void SetUp() override {
    SpriteFileTest::SetUp();
    Open(32);
    RegisterFakes();
    // The log is reset last, because the probe in RegisterFakes writes to it.
    fakeLog = {};
  }
};

TEST_F(SpriteDecoderTest, DecodedPicturesBecomeSprites) {
  struct {
    const char* name;
    PixelKind kind;
    int width, height;
    std::int32_t mode;
    std::int32_t pitch;
    bool alpha;
  } cases[] = {
      {"24-bit rows, width 3", kPixelsBgr, 3, 2, ModeTexture, 12, false},
      {"24-bit rows, width 4", kPixelsBgr, 4, 1, ModeTexture, 12, false},
      {"24-bit rows, width 5", kPixelsBgr, 5, 1, ModeTexture, 16, false},
      {"32-bit rows, alpha kept", kPixelsBgra, 3, 2, ModeTexture | ModeAlpha, 12, true},
      {"32-bit rows, no alpha asked", kPixelsBgra, 3, 2, ModeTexture, 12, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fakeLog = {};
    const Bytes file = FakeFile('1', c.kind, c.width, c.height);
    ASSERT_NE(LoadExact(3, file, c.mode), 0);
    EXPECT_EQ(fakeLog.size, file.size());  // the real size, not a nominal one
    EXPECT_EQ(fakeLog.decodes, 1);
    EXPECT_EQ(fakeLog.pitch, c.pitch);
    Pixels expected(c.height, std::vector<std::uint32_t>(c.width));
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        expected[y][x] = (c.alpha ? std::uint32_t(0x80 + x) << 24 : 0) | 0x40 << 16 | y << 8 | x;
    EXPECT_EQ(SpritePixels(3), expected);
    // A black source colour key is set exactly when the alpha channel is not kept.
    EXPECT_EQ(HasBlackKey(3), !c.alpha);
  }
}

TEST_F(SpriteDecoderTest, RegistrationOrderDecides) {
  struct {
    char id;
    int acceptedBy;
  } cases[] = {{'*', 1}, {'1', 1}, {'2', 2}};
  std::uint8_t buffer[16];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const Bytes file = FakeFile(c.id, kPixelsBgr, 1, 1);
    fakeLog = {};
    EXPECT_EQ(FindPictureDecoder(nullptr, file.data(), file.size()), kPixelsBgr);
    EXPECT_EQ(fakeLog.acceptedBy, c.acceptedBy);
    EXPECT_EQ(DecodedPictureWidth(), 1);
    EXPECT_EQ(DecodePicture(buffer, 4, 0), 1);
    // The decoder released the picture: a second decode is refused.
    EXPECT_EQ(DecodePicture(buffer, 4, 0), 0);
    EXPECT_EQ(fakeLog.decodes, 1);
  }
  const Bytes unknown = FakeFile('3', kPixelsBgr, 1, 1);
  // An id no decoder knows, and empty memory with no file, are both refused.
  EXPECT_EQ(FindPictureDecoder(nullptr, unknown.data(), unknown.size()), kPixelsNone);
  EXPECT_EQ(FindPictureDecoder(nullptr, nullptr, 0), kPixelsNone);
}

TEST_F(SpriteDecoderTest, FilesAreCheckedFromTheirStart) {
  const std::string path = WriteFile("second.fak", FakeFile('2', kPixelsBgra, 2, 2));
  EXPECT_EQ(FindPictureDecoder(path.c_str(), nullptr, 0), kPixelsBgra);
  // The first decoder read the header and refused; the second saw the file from its start.
  EXPECT_TRUE(fakeLog.gotFile);
  // Decoder 1 read 9 bytes before refusing, so position 0 here means the file was rewound before
  // decoder 2 checked it.
  EXPECT_EQ(fakeLog.filePosition, 0);
  EXPECT_EQ(fakeLog.acceptedBy, 2);
  // Each 2×2 BGRA row needs 8 bytes, hence pitch 8 and 24 bytes of buffer.
  std::uint8_t buffer[8 * 3];
  EXPECT_EQ(DecodePicture(buffer, 8, 0), 1);

  EXPECT_EQ(FindPictureDecoder(WindowsPath("missing.fak").c_str(), nullptr, 0), kPixelsNone);
  const std::string other = WriteFile("other.fak", FakeFile('3', kPixelsBgr, 1, 1));
  // The file exists, but its id '3' matches no registered decoder.
  EXPECT_EQ(FindPictureDecoder(other.c_str(), nullptr, 0), kPixelsNone);
}

TEST_F(SpriteDecoderTest, PictureFilesPassTheirRealSize) {
  Bytes file = FakeFile('2', kPixelsBgr, 2, 1);
  // The 0xEE bytes pad the file to 1000 bytes. The check must be handed all of them.
  file.resize(1000, 0xEE);
  ASSERT_NE(LoadSpriteFile(6, WriteFile("picture.fak", file).c_str(), ModeTexture), 0);
  EXPECT_EQ(fakeLog.size, 1000u);
  // A 2×1 BGR picture decodes to red 0x40, green y = 0 and blue x, so 0x400000 then 0x400001.
  EXPECT_EQ(SpritePixels(6), (Pixels{{0x400000, 0x400001}}));
}

TEST_F(SpriteDecoderTest, UnusablePicturesFreeTheNumber) {
  const struct {
    const char* name;
    Bytes file;
    std::int32_t mode;
  } cases[] = {
      {"no decoder takes it", Bytes{'h', 'e', 'l', 'l', 'o'}, ModeTexture},
      {"empty", Bytes{}, ModeTexture},
      {"zero width", FakeFile('1', kPixelsBgr, 0, 5), ModeTexture},
      {"zero height", FakeFile('1', kPixelsBgr, 5, 0), ModeTexture},
      {"too big for any surface", FakeFile('1', kPixelsBgra, 65535, 65535), ModeTexture},
      {"an unknown kind", FakeFile('1', PixelKind{7}, 2, 2), ModeTexture},
      {"raw memory", FakeFile('1', kPixelsBgr, 2, 2), ModeRawMemory},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with a blank sprite under 4. A failed load must free it and must never
    // reach the decode callback.
    ASSERT_NE(CreateBlankSprite(4, 2, 2, ModeTexture), 0);
    fakeLog = {};
    EXPECT_EQ(LoadExact(4, c.file, c.mode), 0);
    EXPECT_FALSE(IsSpriteObject(4));
    EXPECT_EQ(fakeLog.decodes, 0);
  }
}

}  // namespace
}  // namespace sprite_test
