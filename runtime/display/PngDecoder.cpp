// The PNG picture decoder: libpng reads a file stream or a memory block, never past the block's
// real size, and delivers rows of B, G, R, or B, G, R, A when the picture has an alpha channel.
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "runtime/display/PictureFormats.h"

namespace {

constexpr std::size_t kSignatureBytes = 8;

// A whole file image in memory and how far libpng has read it.
struct MemorySource {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t position;
};

// The one picture between a check and its decode. The size and kind outlive the libpng
// structures so that the registry can still ask for them after the decode.
struct PngState {
  png_structp png;
  png_infop info;
  MemorySource memory;
  png_uint_32 width;
  png_uint_32 height;
  int bitDepth;
  int colorType;
  PixelKind kind;
};

// Process-wide, as libpng long-jumps back into the frames that use it: nothing the error
// paths read lives in a local variable.
PngState state{};

void ReleasePngStructures() {
  if (state.png) png_destroy_read_struct(&state.png, &state.info, nullptr);
  state.png = nullptr;
  state.info = nullptr;
}

// Forgets the picture altogether: a failed check leaves no size behind.
void ForgetPicture() {
  ReleasePngStructures();
  state = PngState{};
}

// libpng's read callback for memory: a read past the end fails like a truncated file would.
void ReadFromMemory(png_structp png, png_bytep destination, png_size_t length) {
  auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
  if (length > source->size - source->position) png_error(png, "read past the end of the picture");
  std::memcpy(destination, source->data + source->position, length);
  source->position += length;
}

std::size_t RowBytes() { return static_cast<std::size_t>(state.width) * (state.kind == kPixelsBgra ? 4 : 3); }

// The rest of the check, after the jump point is set: libpng errors leave from anywhere here.
PixelKind ReadHeader(std::FILE* file, const std::uint8_t* memory, std::size_t size) {
  if (file) {
    png_init_io(state.png, file);
    png_set_sig_bytes(state.png, static_cast<int>(kSignatureBytes));
  } else {
    // The signature is read again from the block, so the stream is parsed from its start.
    state.memory = MemorySource{memory, size, 0};
    png_set_read_fn(state.png, &state.memory, ReadFromMemory);
  }
  // libpng refuses a larger header itself, before any row buffer exists.
  png_set_user_limits(state.png, kMaxPictureSide, kMaxPictureSide);
  // Only IHDR, PLTE, tRNS, IDAT and IEND shape the rows; every other chunk is skipped unkept.
  // libpng would allocate a text or profile chunk at the length its header gives, up to 2 GiB,
  // before finding that the file ends long before it (a limit set for chunks only warns).
  png_set_keep_unknown_chunks(state.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_read_info(state.png, state.info);
  png_get_IHDR(state.png, state.info, &state.width, &state.height, &state.bitDepth, &state.colorType, nullptr, nullptr,
               nullptr);
  if (!IsDecodablePictureSize(state.width, state.height)) return kPixelsNone;
  // Only a colour type with an alpha channel delivers alpha; a transparency chunk does not
  // (pictures that need transparency without alpha use the black colour key instead).
  state.kind = (state.colorType & PNG_COLOR_MASK_ALPHA) != 0 ? kPixelsBgra : kPixelsBgr;
  return state.kind;
}

PixelKind PngCheck(std::FILE* file, const std::uint8_t* memory, std::size_t size, const char* /*path*/) {
  // A picture checked earlier and never decoded goes now: one picture's state at a time.
  ForgetPicture();
  png_byte signature[kSignatureBytes];
  if (file) {
    if (std::fread(signature, 1, kSignatureBytes, file) != kSignatureBytes) return kPixelsNone;
  } else {
    if (!memory || size < kSignatureBytes) return kPixelsNone;
    std::memcpy(signature, memory, kSignatureBytes);
  }
  if (png_sig_cmp(signature, 0, kSignatureBytes) != 0) return kPixelsNone;

  state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!state.png) return kPixelsNone;
  state.info = png_create_info_struct(state.png);
  if (!state.info) {
    ForgetPicture();
    return kPixelsNone;
  }
  if (setjmp(png_jmpbuf(state.png))) {
    ForgetPicture();
    return kPixelsNone;
  }
  const PixelKind kind = ReadHeader(file, memory, size);
  if (kind == kPixelsNone) ForgetPicture();
  return kind;
}

// Transforms that turn every colour type and depth into 8-bit B, G, R(, A).
void RequestTransforms() {
  png_structp png = state.png;
  if (state.colorType == PNG_COLOR_TYPE_PALETTE) {
    png_set_palette_to_rgb(png);
    png_set_strip_alpha(png);  // expanding a palette would add its transparency chunk as alpha
  }
  if ((state.colorType & PNG_COLOR_MASK_COLOR) == 0) {
    if (state.bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    png_set_gray_to_rgb(png);
  }
  if (state.bitDepth == 16) png_set_strip_16(png);
  png_set_bgr(png);
}

// Reads every pass into the caller's rows; each pass adds its own pixels to what is there.
void ReadRows(std::uint8_t* buffer, std::size_t pitch) {
  png_structp png = state.png;
  RequestTransforms();
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, state.info);
  // The rows must have the layout the check promised, or the caller's buffer would overflow.
  if (png_get_rowbytes(png, state.info) != RowBytes()) png_error(png, "unexpected row layout");
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < state.height; ++y) png_read_row(png, buffer + y * pitch, nullptr);
  }
}

std::int32_t PngDecode(std::uint8_t* buffer, std::int32_t pitch, std::int32_t /*reserved*/) {
  if (!state.png) return 0;
  if (!buffer || pitch <= 0 || static_cast<std::size_t>(pitch) < RowBytes()) {
    ReleasePngStructures();
    return 0;
  }
  if (setjmp(png_jmpbuf(state.png))) {
    // The rows read before the failure stay in the buffer.
    ReleasePngStructures();
    return 0;
  }
  ReadRows(buffer, static_cast<std::size_t>(pitch));
  ReleasePngStructures();
  return 1;
}

std::int32_t PngWidth() { return static_cast<std::int32_t>(state.width); }

std::int32_t PngHeight() { return static_cast<std::int32_t>(state.height); }

const PictureDecoder kPngDecoder{PngCheck, PngDecode, PngWidth, PngHeight};

}  // namespace

const PictureDecoder& PngPictureDecoder() { return kPngDecoder; }

std::int32_t EnablePngPictures() {
  static bool registered = false;
  if (!registered) RegisterPictureDecoder(&kPngDecoder);
  registered = true;
  return 1;
}
