// JPEG encoding into memory with libjpeg: baseline, optimised Huffman tables, no chroma
// subsampling.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "tools/data/Encoders.h"

// jpeglib.h leans on size_t and FILE being declared before it.
#include <jpeglib.h>

Bytes EncodeJpeg(const std::vector<std::uint8_t>& rows, int width, int height, int quality) {
  size_t stride = static_cast<size_t>(width) * 3;
  if (rows.size() != stride * static_cast<size_t>(height)) throw std::invalid_argument("JPEG rows of the wrong size");
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  // The default error handler ends the process on a fatal error, which for an encoder writing
  // into memory can only mean a programming fault.
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  cinfo.optimize_coding = TRUE;
  cinfo.dct_method = JDCT_ISLOW;
  for (int c = 0; c < 3; ++c) {
    cinfo.comp_info[c].h_samp_factor = 1;
    cinfo.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rows.data() + stride * cinfo.next_scanline);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}
