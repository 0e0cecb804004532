// Inputs with which the fuzz targets once found faults, kept in tests/fixtures/sound_fuzz:
// each loads safely, and a stream whose decoder cannot start is never decoded again.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LEAK_CHECKS 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define LEAK_CHECKS 1
#endif
#ifdef LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

#include "SoundFixture.h"
#include "fuzz/Checksums.h"
#include "platform/kernel/Heap.h"
#include "runtime/core/Heaps.h"
#include "runtime/sound/OggState.h"

namespace sound_test {
namespace {

using FuzzFindingTest = SoundTest;

const std::filesystem::path kFindings = std::filesystem::path(FIXTURE_FOLDER) / "sound_fuzz";

// The input as the fuzz target loaded it: with its Ogg pages' checksums corrected.
Bytes ReadFixture(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  Bytes image(std::istreambuf_iterator<char>(in), (std::istreambuf_iterator<char>()));
  fuzz::RepairOggChecksums(image.data(), image.size());
  return image;
}

// Leaks made while it lives go unreported: for faults of the libraries we link, which our code
// cannot mend.
class LibraryLeaksIgnored {
 public:
#ifdef LEAK_CHECKS
  LibraryLeaksIgnored() { __lsan_disable(); }
  ~LibraryLeaksIgnored() { __lsan_enable(); }
#else
  LibraryLeaksIgnored() = default;
#endif
  LibraryLeaksIgnored(const LibraryLeaksIgnored&) = delete;
  LibraryLeaksIgnored& operator=(const LibraryLeaksIgnored&) = delete;
};

// A stream whose setup header has a codebook with code lengths that make no prefix code:
// libvorbis refuses to start decoding it, and divides by zero when asked to start again.
const char kBrokenCodebook[] = "codebook-lengths-not-a-prefix-code.ogg";

TEST_F(FuzzFindingTest, EveryFindingLoadsSafelyAndLeavesNothingBehind) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(kFindings))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    const Bytes image = ReadFixture(file);
    ASSERT_FALSE(image.empty());
    const platform::HeapCounts before = platform::HeapCountsOf(MainHeap);
    const std::intptr_t result = Load(AnyNumber, image);
    if (result == 0) {
      EXPECT_EQ(platform::HeapCountsOf(MainHeap).liveBlocks, before.liveBlocks);
      continue;
    }
    EXPECT_EQ(SoundBytes(result).size() % SoundFormat(result).nBlockAlign, 0u);
    EXPECT_EQ(PlaySoundObject(result, 0), 1);
    Pull(512);
    FreeSoundObject(result);
  }
}

TEST_F(FuzzFindingTest, StreamWhoseDecoderCannotStartIsNotReadAgain) {
  const Bytes image = ReadFixture(kFindings / kBrokenCodebook);
  ASSERT_FALSE(image.empty());
  EXPECT_EQ(Load(0, image), 0);
  DecoderState* state = OggOpen(nullptr, image.data(), image.size(), 0);
  ASSERT_NE(state, nullptr) << "the headers themselves read";
  Bytes buffer(4096);
  for (std::int32_t flags : {0, kDecodeLooping}) {
    EXPECT_EQ(OggRead(state, buffer.data(), static_cast<std::int32_t>(buffer.size()), 0, flags), 0);
    OggRewind(state);
  }
  OggClose(state);
}

// libvorbisfile 1.3.7 loses the headers of the earlier links of a chained file when it cannot
// open a later one; the load still fails cleanly and keeps nothing of ours.
TEST_F(FuzzFindingTest, ChainedFileWithABrokenLinkIsRefused) {
  const Bytes image = ReadFixture(kFindings / "library-leaks" / "vorbisfile-broken-chained-link.ogg");
  ASSERT_FALSE(image.empty());
  const platform::HeapCounts before = platform::HeapCountsOf(MainHeap);
  {
    [[maybe_unused]] const LibraryLeaksIgnored ignored;
    EXPECT_EQ(Load(AnyNumber, image), 0);
  }
  EXPECT_EQ(platform::HeapCountsOf(MainHeap).liveBlocks, before.liveBlocks);
}

}  // namespace
}  // namespace sound_test
