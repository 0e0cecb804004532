// PNG through libpng's simplified reader, JPEG through libjpeg, Ogg Vorbis through vorbisfile
// reading from memory.
#include "Decoders.h"

#include <png.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

// jpeglib.h leans on size_t and FILE being declared before it.
#include <jpeglib.h>

namespace {

// True only when the file is at least as long as the signature and begins with it. Shorter files,
// including empty ones, fail before memcmp can read past the end.
bool StartsWith(const Bytes& file, const char* magic, size_t length) {
  return file.size() >= length && std::memcmp(file.data(), magic, length) == 0;
}

// A cursor over an in-memory file for vorbisfile's read callback. The position never passes the
// file size, because ReadMemory advances only by what it copied.
struct MemoryReader {
  const Bytes* file;
  size_t position;
};

// Copies up to size × count bytes from the cursor and returns the number of whole items copied,
// which is 0 at the end of data. Example: asked for 4000 one-byte items at position 8000 of a
// 10000-byte file, it copies 2000 and returns 2000.
size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
  auto* reader = static_cast<MemoryReader*>(source);
  size_t wanted = size * count;
  size_t available = reader->file->size() - reader->position;
  size_t taken = std::min(wanted, available);
  std::memcpy(out, reader->file->data() + reader->position, taken);
  reader->position += taken;
  // Returning 0 for zero-size items avoids dividing by zero.
  return size == 0 ? 0 : taken / size;
}

}  // namespace

bool IsPng(const Bytes& file) { return StartsWith(file, "\x89PNG\r\n\x1a\n", 8); }
bool IsJpeg(const Bytes& file) { return StartsWith(file, "\xFF\xD8\xFF", 3); }
bool IsOgg(const Bytes& file) { return StartsWith(file, "OggS", 4); }

// libpng's simplified API converts whatever the file holds into 8-bit RGBA. Whether the file had
// its own alpha is recorded before that conversion.
Picture DecodePng(const Bytes& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture picture;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return picture;
  // This must be read before the format is overwritten below, since after that it always includes
  // alpha.
  picture.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_RGBA;
  // PNG_IMAGE_SIZE uses the format just set, so the buffer is width × height × 4 bytes.
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    // On failure the result is an empty picture with width 0.
    return {};
  }
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  return picture;
}

// Reads straight from memory and asks libjpeg for RGB. Each row is then widened to RGBA with alpha
// 255, so the picture has the same layout as a decoded PNG.
Picture DecodeJpeg(const Bytes& file) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
  Picture picture;
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&cinfo);
    return picture;
  }
  // This is set after the header and before decompression starts, so every source comes out as
  // three-byte RGB rows, which the row buffer's size assumes.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  picture.width = static_cast<int>(cinfo.output_width);
  picture.height = static_cast<int>(cinfo.output_height);
  std::vector<std::uint8_t> row(static_cast<size_t>(picture.width) * 3);
  picture.rgba.reserve(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4);
  // Reads one scanline per call into the reused row buffer, then appends each pixel with alpha
  // 255.
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW rowPointer = row.data();
    jpeg_read_scanlines(&cinfo, &rowPointer, 1);
    for (int x = 0; x < picture.width; ++x)
      picture.rgba.insert(picture.rgba.end(), {row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 255});
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return picture;
}

// Only a read callback is given, with no seek, close or tell, so vorbisfile reads the data front
// to back as an unseekable stream.
Sound DecodeOggVorbis(const Bytes& file) {
  MemoryReader reader{&file, 0};
  ov_callbacks callbacks{ReadMemory, nullptr, nullptr, nullptr};
  OggVorbis_File vorbis;
  Sound sound;
  if (ov_open_callbacks(&reader, &vorbis, nullptr, 0, callbacks) != 0) return sound;
  // The -1 asks for the current bitstream's info, which is then used for the whole sound.
  vorbis_info* info = ov_info(&vorbis, -1);
  sound.channels = info->channels;
  sound.sampleRate = static_cast<int>(info->rate);
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    // Returns up to 4096 frames as one float array per channel. Zero means the end of the stream
    // and a negative value an error; both end the loop, keeping what decoded before.
    long frames = ov_read_float(&vorbis, &pcm, 4096, &section);
    if (frames <= 0) break;
    // Interleaves the channels frame by frame, matching Sound's sample layout.
    for (long i = 0; i < frames; ++i)
      for (int c = 0; c < sound.channels; ++c) sound.samples.push_back(pcm[c][i]);
  }
  ov_clear(&vorbis);
  return sound;
}
