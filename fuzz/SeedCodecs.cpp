// PNG, JPEG and Ogg Vorbis seed files, encoded with the libraries the runtime decodes with.
#include <png.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>

// jpeglib.h uses FILE and size_t without including their headers: it comes after <cstdio>.
// clang-format off
#include <jpeglib.h>
// clang-format on
#include <vorbis/vorbisenc.h>

#include "fuzz/SeedFiles.h"

namespace seeds {

namespace {

// A sample of channel c at x, y for a depth, from a hash so that neighbouring samples differ.
unsigned Sample(unsigned x, unsigned y, unsigned c, int depth) {
  // Each coordinate and the channel number plus one, so that channel 0 still counts, is multiplied
  // by its own constant and the three are combined with XOR, so x, y and c all change the hash.
  std::uint32_t h = (x * 73856093u) ^ (y * 19349663u) ^ ((c + 1) * 83492791u);
  h *= 2654435761u;
  // A further multiply and a fold of the high bits into the low ones mix the value before the mask
  // keeps only `depth` low bits: 0 to 1 for depth 1, 0 to 65535 for depth 16.
  return (h ^ (h >> 15)) & ((1u << depth) - 1);
}

// One PNG seed: its file name, libpng colour type, bits per sample, Adam7 interlacing or none, and
// whether a tRNS chunk is written.
struct PngLayout {
  const char* name;
  int colorType;
  int depth;
  bool interlaced;
  bool transparency;
};

// libpng's write callback, installed by EncodePng with the output vector as its I/O pointer; chunk
// bytes are appended in the order libpng emits them.
void AppendPng(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Palette and gray fall to the default of one sample per pixel, a palette index being a single
// sample.
int ChannelsOf(int colorType) {
  switch (colorType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB:
      return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
      return 4;
    default:
      return 1;
  }
}

// Rows packed as PNG stores them: small samples high bits first, 16-bit ones big-endian.
Bytes PackedRow(const PngLayout& layout, unsigned width, unsigned y) {
  const int channels = ChannelsOf(layout.colorType);
  // The row's bits rounded up to bytes: a 9-pixel palette row of depth 1 takes (9 + 7) / 8 = 2
  // bytes, an RGBA row of depth 16 takes (9 × 64 + 7) / 8 = 72.
  Bytes row((width * static_cast<unsigned>(channels * layout.depth) + 7) / 8, 0);
  std::size_t bit = 0;
  for (unsigned x = 0; x < width; ++x) {
    for (int c = 0; c < channels; ++c, bit += static_cast<std::size_t>(layout.depth)) {
      const unsigned v = Sample(x, y, static_cast<unsigned>(c), layout.depth);
      // 16-bit samples always start on a byte boundary, so two whole bytes are written, high byte
      // first.
      if (layout.depth == 16) {
        row[bit / 8] = static_cast<std::uint8_t>(v >> 8);
        row[bit / 8 + 1] = static_cast<std::uint8_t>(v);
      } else {
        // Smaller samples are OR-ed in left-aligned at their bit offset: depth 2 at bit 6 shifts
        // by 8 − 2 − 6 = 0, into the lowest two bits. This relies on the row starting zeroed.
        row[bit / 8] |= static_cast<std::uint8_t>(v << (8 - layout.depth - static_cast<int>(bit % 8)));
      }
    }
  }
  return row;
}

Bytes EncodePng(const PngLayout& layout) {
  constexpr unsigned kWidth = 9, kHeight = 7;  // 9 × 7 puts pixels in every interlace pass
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // A libpng error after this point returns here with a nonzero value; the structs are freed and
  // the failure becomes an exception.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng could not write a seed");
  }
  png_set_write_fn(png, &out, AppendPng, nullptr);
  // Several small IDAT chunks, as many writers make them.
  png_set_compression_buffer_size(png, 64);
  // Every layout in PngSeeds pairs a colour type with a depth that PNG allows for it.
  png_set_IHDR(png, info, kWidth, kHeight, layout.depth, layout.colorType,
               layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  std::vector<png_byte> alphas;
  // One palette entry per index the depth can hold: 2, 16 or 256. The byte casts wrap the
  // products, so entry 7 gets red 7 × 37 = 259, stored as 3.
  if (layout.colorType == PNG_COLOR_TYPE_PALETTE) {
    for (unsigned i = 0; i < (1u << layout.depth); ++i) {
      palette.push_back(
          {static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i * 11), static_cast<png_byte>(i * 101)});
      alphas.push_back(static_cast<png_byte>(i * 53));
    }
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  }
  if (layout.transparency) {
    png_color_16 key{};
    // The key is the colour of pixel (1, 0), built with the same Sample calls PackedRow makes, so
    // at least that pixel matches it; gray images use key.gray, RGB images the three colour
    // fields.
    key.gray = key.red = static_cast<png_uint_16>(Sample(1, 0, 0, layout.depth));
    key.green = static_cast<png_uint_16>(Sample(1, 0, 1, layout.depth));
    key.blue = static_cast<png_uint_16>(Sample(1, 0, 2, layout.depth));
    const bool indexed = layout.colorType == PNG_COLOR_TYPE_PALETTE;
    // Indexed images get alphas only for the first half of the palette, 8 of 16 entries at depth
    // 4, and the later entries stay opaque; other images get the colour key instead.
    png_set_tRNS(png, info, indexed ? alphas.data() : nullptr, indexed ? static_cast<int>(alphas.size() / 2) : 0,
                 indexed ? nullptr : &key);
  }
  png_text text{};
  text.compression = PNG_TEXT_COMPRESSION_zTXt;
  // png_text's fields are non-const char pointers, hence the casts on string literals.
  text.key = const_cast<char*>("Comment");
  text.text = const_cast<char*>("a seed of the fuzz corpus");
  png_set_text(png, info, &text, 1);
  // Writes the signature and the chunks set so far, all of which must come before the image data.
  png_write_info(png, info);
  std::vector<Bytes> rows;
  std::vector<png_bytep> pointers;
  // The pointers are gathered only once `rows` is complete; it keeps every row alive until the
  // image is written.
  for (unsigned y = 0; y < kHeight; ++y) rows.push_back(PackedRow(layout, kWidth, y));
  for (Bytes& row : rows) pointers.push_back(row.data());
  // For interlaced layouts png_write_image runs the Adam7 passes itself from these full rows.
  png_write_image(png, pointers.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

// One JPEG seed: file name, size in pixels, input colour space, progressive or baseline, chroma
// subsampling, and MCU rows between restart markers (0 for none).
struct JpegLayout {
  const char* name;
  int width;
  int height;
  J_COLOR_SPACE space;
  bool progressive;
  bool subsampled;
  unsigned restartRows;
};

Bytes EncodeJpeg(const JpegLayout& layout) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates and grows this buffer itself and sets `buffer` and `size` when compression
  // finishes.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  const int components = layout.space == JCS_GRAYSCALE ? 1 : 3;
  cinfo.image_width = static_cast<JDIMENSION>(layout.width);
  cinfo.image_height = static_cast<JDIMENSION>(layout.height);
  cinfo.input_components = components;
  cinfo.in_color_space = layout.space;
  // The defaults depend on in_color_space, so they are set after it and before each override
  // below.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 70, TRUE);
  if (layout.progressive) jpeg_simple_progression(&cinfo);
  // The defaults sample the first component 2 × 2 (4:2:0); setting it to 1 × 1 gives all three
  // components full resolution (4:4:4).
  if (components == 3 && !layout.subsampled) {
    cinfo.comp_info[0].h_samp_factor = 1;
    cinfo.comp_info[0].v_samp_factor = 1;
  }
  // 1 puts a restart marker after each MCU row; 0 writes none.
  cinfo.restart_in_rows = static_cast<int>(layout.restartRows);
  jpeg_start_compress(&cinfo, TRUE);
  const char comment[] = "a seed of the fuzz corpus";
  // A marker fits only between jpeg_start_compress and the first scanline; the length leaves out
  // the terminating NUL.
  jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET*>(comment), sizeof comment - 1);
  Bytes row(static_cast<std::size_t>(layout.width * components));
  while (cinfo.next_scanline < cinfo.image_height) {
    for (std::size_t i = 0; i < row.size(); ++i)
      row[i] = static_cast<std::uint8_t>(Sample(static_cast<unsigned>(i) / 4, cinfo.next_scanline / 2, 0, 8));
    JSAMPROW pointer = row.data();
    jpeg_write_scanlines(&cinfo, &pointer, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // Copied before the library's buffer is freed.
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

void AppendPage(Bytes& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// A tone of `frames` frames, a different pitch in each channel, at a low quality.
Bytes EncodeOgg(int channels, int rate, int frames) {
  vorbis_info info;
  vorbis_info_init(&info);
  // Quality 0.0 sits at the low end of the VBR range; a refusal throws.
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.0f) != 0) throw std::runtime_error("vorbisenc refused");
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // A fixed serial number keeps the output identical from run to run.
  ogg_stream_init(&stream, 0x5EED);
  ogg_packet header, commentHeader, codeHeader;
  // The three Vorbis header packets go into the stream first and are flushed onto their own pages,
  // so the audio starts on a new page.
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  Bytes out;
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

  float** input = vorbis_analysis_buffer(&dsp, frames);
  // Channel c sounds 220 × (c + 1) Hz at half amplitude: 220 Hz in mono, 220 and 440 Hz in stereo.
  for (int c = 0; c < channels; ++c)
    for (int i = 0; i < frames; ++i) input[c][i] = 0.5f * std::sin(6.2831853f * 220.0f * (c + 1) * i / rate);
  vorbis_analysis_wrote(&dsp, frames);
  // Writing zero frames marks the end of input, so the encoder emits the last blocks and an
  // end-of-stream packet.
  vorbis_analysis_wrote(&dsp, 0);
  ogg_packet packet;
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
      // pageout emits only full pages; the flush after the loop writes the rest.
      ogg_stream_packetin(&stream, &packet);
      while (ogg_stream_pageout(&stream, &page) != 0) AppendPage(out, page);
    }
  }
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace

// Tone colour types appear with depths from 1 to 16; tRNS goes only on palette, gray and RGB
// layouts, since those types carry no alpha channel.
std::vector<SeedFile> PngSeeds() {
  const PngLayout layouts[] = {
      {"palette1.png", PNG_COLOR_TYPE_PALETTE, 1, false, false},
      {"palette4-trns.png", PNG_COLOR_TYPE_PALETTE, 4, false, true},
      {"palette8-interlaced.png", PNG_COLOR_TYPE_PALETTE, 8, true, false},
      {"gray2.png", PNG_COLOR_TYPE_GRAY, 2, false, false},
      {"gray16-trns-interlaced.png", PNG_COLOR_TYPE_GRAY, 16, true, true},
      {"gray-alpha8.png", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
      {"rgb8.png", PNG_COLOR_TYPE_RGB, 8, false, false},
      {"rgb16-trns.png", PNG_COLOR_TYPE_RGB, 16, false, true},
      {"rgba8-interlaced.png", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false},
      {"rgba16.png", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
  };
  std::vector<SeedFile> files;
  for (const PngLayout& layout : layouts) files.push_back({layout.name, EncodePng(layout)});
  return files;
}

std::vector<SeedFile> JpegSeeds() {
  // Sizes such as 13 × 9 and 17 × 11 are not multiples of 8, so the last blocks are partial.
  const JpegLayout layouts[] = {
      {"rgb-420.jpg", 16, 12, JCS_RGB, false, true, 0},
      {"rgb-444-restarts.jpg", 13, 9, JCS_RGB, false, false, 1},
      {"rgb-progressive.jpg", 17, 11, JCS_RGB, true, true, 0},
      {"gray.jpg", 9, 7, JCS_GRAYSCALE, false, false, 0},
      {"gray-progressive.jpg", 8, 8, JCS_GRAYSCALE, true, false, 0},
  };
  std::vector<SeedFile> files;
  for (const JpegLayout& layout : layouts) files.push_back({layout.name, EncodeJpeg(layout)});
  return files;
}

std::vector<SeedFile> OggSeeds() {
  // 800 frames at 8000 Hz and 2205 frames at 44100 Hz are 0.1 s and 0.05 s of sound.
  return {{"mono-8000.ogg", EncodeOgg(1, 8000, 800)}, {"stereo-44100.ogg", EncodeOgg(2, 44100, 2205)}};
}

}  // namespace seeds
