// Ogg Vorbis encoding into memory with libvorbisenc and libogg, at a fixed stream serial
// number so that the same samples always give the same bytes.
#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

#include "tools/data/Encoders.h"

namespace {

// The samples are read as interleaved pairs, and buffer[0] and buffer[1] below are filled for
// exactly these two channels.
constexpr int kChannels = 2;
// The number of frames copied into the encoder per vorbis_analysis_buffer call.
constexpr int kChunkFrames = 1024;
constexpr int kStreamSerial = 0x4C414E45;

void AppendPage(Bytes& out, const ogg_page& page) {
  // A page is its header followed by its body. Both point into the stream's own storage, so they
  // are copied at once.
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Moves every finished block through the encoder and every full page into out.
void DrainEncoder(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, Bytes& out) {
  ogg_packet packet;
  ogg_page page;
  // A return of 1 means a block is ready. Passing nullptr to vorbis_analysis sends its packet
  // through the bitrate manager, which then hands it out through flushpacket.
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
      // pageout yields only full pages, so the rest waits for a later drain or the final flush.
      ogg_stream_packetin(&stream, &packet);
      while (ogg_stream_pageout(&stream, &page)) AppendPage(out, page);
    }
  }
}

}  // namespace

Bytes EncodeOggVorbis(const std::vector<float>& samples, int sampleRate, float quality) {
  vorbis_info info;
  vorbis_info_init(&info);
  // Bad settings, such as a quality out of range, fail here. At this point only info needs
  // clearing.
  if (vorbis_encode_init_vbr(&info, kChannels, sampleRate, quality) != 0) {
    vorbis_info_clear(&info);
    throw std::runtime_error("libvorbisenc refused the encoding settings");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, kStreamSerial);

  Bytes out;
  ogg_packet identification, comments, codebooks;
  // The three header packets must reach the stream before any audio packet.
  vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
  ogg_stream_packetin(&stream, &identification);
  ogg_stream_packetin(&stream, &comments);
  ogg_stream_packetin(&stream, &codebooks);
  // The audio starts on a page of its own, as the format asks.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);

  // Integer division drops a lone trailing sample.
  size_t frames = samples.size() / kChannels;
  for (size_t first = 0; first < frames; first += kChunkFrames) {
    // The last chunk may be short: 2500 frames go in as 1024, 1024 and 452.
    int count = static_cast<int>(std::min<size_t>(kChunkFrames, frames - first));
    // The encoder's buffer holds one array per channel, so the interleaved pairs are split here.
    float** buffer = vorbis_analysis_buffer(&dsp, count);
    for (int i = 0; i < count; ++i) {
      buffer[0][i] = samples[(first + static_cast<size_t>(i)) * kChannels];
      buffer[1][i] = samples[(first + static_cast<size_t>(i)) * kChannels + 1];
    }
    vorbis_analysis_wrote(&dsp, count);
    DrainEncoder(dsp, block, stream, out);
  }
  // Writing zero frames marks the end of the input, so the encoder releases its last blocks and
  // the final packet carries end-of-stream.
  vorbis_analysis_wrote(&dsp, 0);
  DrainEncoder(dsp, block, stream, out);
  while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);

  // Teardown runs in reverse order of setup, and info goes last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  // With no samples the stream still holds the three headers and the end-of-stream packet.
  return out;
}
