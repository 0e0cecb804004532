// Encoding Ogg Vorbis streams for the tests.
#include "OggImages.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sound_test {
namespace {

// Frames handed to the encoder per call; the last chunk takes what is left, so 2500 frames go in
// as 1024, 1024 and 452.
constexpr int kChunkFrames = 1024;
constexpr float kQuality = 0.5f;

// An Ogg page on the wire is its header followed by its body, so appending both gives the bytes as
// a file holds them.
void AppendPage(std::vector<std::uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Moves every block the encoder has ready into pages.
void Drain(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, bool pagePerPacket,
           std::vector<std::uint8_t>& out) {
  ogg_packet packet;
  ogg_page page;
  // A return of 1 means a block is ready. Passing a null packet to vorbis_analysis hands the block
  // to the bitrate manager, and the inner loop then takes its packets out.
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
      ogg_stream_packetin(&stream, &packet);
      // ogg_stream_flush emits a page at once, even one holding a single packet, which gives the
      // smallest pages. ogg_stream_pageout waits until a page is full enough, which gives the
      // usual larger pages.
      if (pagePerPacket) {
        while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);
      } else {
        while (ogg_stream_pageout(&stream, &page)) AppendPage(out, page);
      }
    }
  }
}

}  // namespace

// If vorbis_encode_init_vbr refuses the channels or rate, only `info` has been set up, so only it
// is cleared before the empty vector is returned.
std::vector<std::uint8_t> EncodeOgg(int channels, int rate, int frames, const Signal& signal, bool pagePerPacket) {
  std::vector<std::uint8_t> out;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, kQuality) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // A fixed serial number instead of a random one keeps the output byte-for-byte the same for the
  // same arguments.
  ogg_stream_init(&stream, 0x5EED);

  ogg_packet header, commentHeader, codebooks;
  // The three Vorbis headers go in before any audio. The flush after them closes the header pages,
  // so the first audio packet starts a new page.
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codebooks);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);

  for (int done = 0; done < frames;) {
    const int count = std::min(kChunkFrames, frames - done);
    // Gives one float array per channel with room for `count` frames; each is filled before
    // vorbis_analysis_wrote commits them.
    float** buffers = vorbis_analysis_buffer(&dsp, count);
    // The signal is sampled at the absolute frame done + i, so chunks join without a seam.
    for (int c = 0; c < channels; ++c)
      for (int i = 0; i < count; ++i) buffers[c][i] = signal(c, done + i);
    vorbis_analysis_wrote(&dsp, count);
    Drain(dsp, block, stream, pagePerPacket, out);
    done += count;
  }
  // Writing zero frames marks the end of the stream. The Drain after it emits the last packets,
  // and the final flush pushes out the last partly filled page.
  vorbis_analysis_wrote(&dsp, 0);
  Drain(dsp, block, stream, pagePerPacket, out);
  while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);

  // Teardown runs in the reverse order of setup.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

// The channel argument is ignored, so every channel gets the same sample. Example: 441 Hz at 44100
// Hz repeats every 100 frames, and frame 0 is 0.
Signal Sine(double hertz, double amplitude, int rate) {
  return [=](int, int frame) {
    return static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hertz * frame / rate));
  };
}

// Only the first n = min(sizes) values take part. If either side is all zeros the result is 0, so
// nothing divides by zero. Example: a = {1,2}, b = {2,4} gives ab = 10, aa = 5, bb = 20, and 10 /
// sqrt(100) = 1.
double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < n; ++i) {
    ab += a[i] * b[i];
    aa += a[i] * a[i];
    bb += b[i] * b[i];
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

}  // namespace sound_test
