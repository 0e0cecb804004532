// The JPEG picture decoder: libjpeg decompresses a whole file image held in memory through a
// source manager of our own and delivers rows of B, G, R.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// jpeglib.h uses FILE and size_t without including their headers: it comes after <cstdio>.
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "runtime/display/PictureFormats.h"

namespace {

// libjpeg's error manager with the jump point its error exit returns to.
struct ErrorManager {
  jpeg_error_mgr library;  // first, so libjpeg's pointer to it is a pointer to the whole
  std::jmp_buf jump;
};

// Hands libjpeg the whole block at once, then fake end-of-image markers once it is used up,
// so a picture cut short decodes with a warning instead of reading past the block.
struct MemorySource {
  jpeg_source_mgr library;  // first, for the same reason
  const JOCTET* data;
  std::size_t size;
  bool handedOver;
};

const JOCTET kFakeEndOfImage[2] = {0xFF, JPEG_EOI};

// The one picture between a check and its decode.
struct JpegState {
  jpeg_decompress_struct info;
  ErrorManager errors;
  bool created;               // info holds a decompressor that must be destroyed
  bool started;               // the decompressor is started and waits for the decode
  std::uint8_t* ownedBlock;   // the file read whole by the check; null for memory sources
  const std::uint8_t* block;  // what the source reads
  std::size_t blockSize;
  JSAMPARRAY row;  // one output row of B, G, R samples, from the image pool
  std::int32_t width;
  std::int32_t height;
};

// Process-wide, as libjpeg long-jumps back into the frames that use it: nothing the error
// paths read lives in a local variable.
JpegState state{};

[[noreturn]] void JpegErrorExit(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void InitSource(j_decompress_ptr /*info*/) {}

void TermSource(j_decompress_ptr /*info*/) {}

boolean FillInputBuffer(j_decompress_ptr info) {
  auto* source = reinterpret_cast<MemorySource*>(info->src);
  if (!source->handedOver) {
    source->handedOver = true;
    source->library.next_input_byte = source->data;
    source->library.bytes_in_buffer = source->size;
    if (source->size > 0) return TRUE;
  }
  WARNMS(info, JWRN_JPEG_EOF);
  source->library.next_input_byte = kFakeEndOfImage;
  source->library.bytes_in_buffer = sizeof kFakeEndOfImage;
  return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count) {
  if (count <= 0) return;
  jpeg_source_mgr* source = info->src;
  while (static_cast<unsigned long>(count) > source->bytes_in_buffer) {
    count -= static_cast<long>(source->bytes_in_buffer);
    source->fill_input_buffer(info);
  }
  source->next_input_byte += count;
  source->bytes_in_buffer -= static_cast<std::size_t>(count);
}

void AttachMemorySource(const std::uint8_t* data, std::size_t size) {
  auto* source = static_cast<MemorySource*>(
      state.info.mem->alloc_small(reinterpret_cast<j_common_ptr>(&state.info), JPOOL_PERMANENT, sizeof(MemorySource)));
  source->library.init_source = InitSource;
  source->library.fill_input_buffer = FillInputBuffer;
  source->library.skip_input_data = SkipInputData;
  source->library.resync_to_restart = jpeg_resync_to_restart;
  source->library.term_source = TermSource;
  source->library.next_input_byte = nullptr;
  source->library.bytes_in_buffer = 0;
  source->data = data;
  source->size = size;
  source->handedOver = false;
  state.info.src = &source->library;
}

// Frees the decompressor and the file block; the size stays for the registry to ask.
void ReleaseJpeg() {
  if (state.created) jpeg_destroy_decompress(&state.info);
  std::free(state.ownedBlock);
  state.created = false;
  state.started = false;
  state.ownedBlock = nullptr;
  state.block = nullptr;
  state.blockSize = 0;
  state.row = nullptr;
}

bool StartsWithImageMarker(const std::uint8_t* bytes) { return bytes[0] == 0xFF && bytes[1] == 0xD8; }

// Reads the whole file into a block of its own when it starts like a JPEG; null otherwise.
std::uint8_t* ReadWholeFile(std::FILE* file, std::size_t& size) {
  if (std::fseek(file, 0, SEEK_END) != 0) return nullptr;
  const long length = std::ftell(file);
  if (length < 2 || std::fseek(file, 0, SEEK_SET) != 0) return nullptr;
  auto* block = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(length)));
  if (!block) return nullptr;
  if (std::fread(block, 1, 2, file) != 2 || !StartsWithImageMarker(block)) {
    std::free(block);
    return nullptr;
  }
  // A file that shrank since its length was taken is as short as what could be read.
  size = 2 + std::fread(block + 2, 1, static_cast<std::size_t>(length) - 2, file);
  return block;
}

// Reads the header and starts the decompressor; libjpeg errors leave from anywhere here.
bool StartDecompressor() {
  state.created = true;
  jpeg_create_decompress(&state.info);
  AttachMemorySource(state.block, state.blockSize);
  if (jpeg_read_header(&state.info, TRUE) != JPEG_HEADER_OK) return false;
  state.info.dct_method = JDCT_ISLOW;
  switch (state.info.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
      // libjpeg-turbo orders the samples itself, with the same arithmetic as for R, G, B.
      state.info.out_color_space = JCS_EXT_BGR;
      break;
    default:
      // CMYK and YCCK pictures have no agreed conversion to RGB (inverted or not): refused.
      return false;
  }
  jpeg_calc_output_dimensions(&state.info);
  // Checked before jpeg_start_decompress, which allocates for the whole picture.
  if (state.info.output_components != 3 || !IsDecodablePictureSize(state.info.output_width, state.info.output_height))
    return false;
  state.row = state.info.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&state.info), JPOOL_IMAGE,
                                           state.info.output_width * 3, 1);
  jpeg_start_decompress(&state.info);
  state.width = static_cast<std::int32_t>(state.info.output_width);
  state.height = static_cast<std::int32_t>(state.info.output_height);
  state.started = true;
  return true;
}

PixelKind JpegCheck(std::FILE* file, const std::uint8_t* memory, std::size_t size, const char* /*path*/) {
  // A picture checked earlier and never decoded goes now: one picture's state at a time.
  ReleaseJpeg();
  state.width = 0;
  state.height = 0;
  if (file) {
    state.ownedBlock = ReadWholeFile(file, size);
    state.block = state.ownedBlock;
  } else if (memory && size >= 2 && StartsWithImageMarker(memory)) {
    state.block = memory;
  }
  if (!state.block) {
    ReleaseJpeg();
    return kPixelsNone;
  }
  state.blockSize = size;
  state.info.err = jpeg_std_error(&state.errors.library);
  state.errors.library.error_exit = JpegErrorExit;
  if (setjmp(state.errors.jump)) {
    ReleaseJpeg();
    state.width = 0;
    state.height = 0;
    return kPixelsNone;
  }
  if (StartDecompressor()) return kPixelsBgr;
  ReleaseJpeg();
  state.width = 0;
  state.height = 0;
  return kPixelsNone;
}

// Copies each decoded row into the caller's buffer once libjpeg has finished it, so a failure
// part-way leaves no half-written row there.
bool WriteRows(std::uint8_t* buffer, std::size_t pitch) {
  const std::size_t rowBytes = static_cast<std::size_t>(state.info.output_width) * 3;
  while (state.info.output_scanline < state.info.output_height) {
    std::uint8_t* out = buffer + static_cast<std::size_t>(state.info.output_scanline) * pitch;
    if (jpeg_read_scanlines(&state.info, state.row, 1) != 1) return false;
    std::memcpy(out, state.row[0], rowBytes);
  }
  return true;
}

std::int32_t JpegDecode(std::uint8_t* buffer, std::int32_t pitch, std::int32_t /*reserved*/) {
  if (!state.started) return 0;
  if (!buffer || pitch <= 0 || static_cast<std::size_t>(pitch) < static_cast<std::size_t>(state.width) * 3) {
    ReleaseJpeg();
    return 0;
  }
  if (setjmp(state.errors.jump)) {
    // The rows written before the failure stay in the buffer.
    ReleaseJpeg();
    return 0;
  }
  const bool complete = WriteRows(buffer, static_cast<std::size_t>(pitch));
  if (complete) jpeg_finish_decompress(&state.info);
  ReleaseJpeg();
  return complete ? 1 : 0;
}

std::int32_t JpegWidth() { return state.width; }

std::int32_t JpegHeight() { return state.height; }

const PictureDecoder kJpegDecoder{JpegCheck, JpegDecode, JpegWidth, JpegHeight};

}  // namespace

const PictureDecoder& JpegPictureDecoder() { return kJpegDecoder; }

std::int32_t EnableJpegPictures() {
  static bool registered = false;
  if (!registered) RegisterPictureDecoder(&kJpegDecoder);
  registered = true;
  return 1;
}
