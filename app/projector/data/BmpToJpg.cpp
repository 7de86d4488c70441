/*
 * Compresses rows of pixels to JPEG in memory with libjpeg. The three public functions check their
 * input and pass a row layout to encodeRows, which runs the compressor. The output goes through a
 * custom destination that enlarges a vector, and a library error jumps back into encodeRows, which
 * then returns an empty result.
 */
#include "app/projector/data/BmpToJpg.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

constexpr size_t kJpgBlock = 4096;

// A memory destination that grows by one block each time it is full.
struct JpgGrowingDestination {
  // Must stay the first member: the callbacks get a pointer to it and cast that back to the whole
  // struct.
  jpeg_destination_mgr manager{};
  std::vector<uint8_t>* out = nullptr;
  size_t used = 0;  // bytes of full blocks
};

void jpgInitDestination(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<JpgGrowingDestination*>(cinfo->dest);
  dest->out->resize(kJpgBlock);
  dest->used = 0;
  dest->manager.next_output_byte = dest->out->data();
  dest->manager.free_in_buffer = kJpgBlock;
}

boolean jpgEmptyBuffer(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<JpgGrowingDestination*>(cinfo->dest);
  // libjpeg calls this when the block is full, so all bytes so far count as used. Resizing may
  // move the vector, which is why the write pointer is taken anew.
  dest->used = dest->out->size();
  dest->out->resize(dest->used + kJpgBlock);
  dest->manager.next_output_byte = dest->out->data() + dest->used;
  dest->manager.free_in_buffer = kJpgBlock;
  return TRUE;
}

void jpgTermDestination(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<JpgGrowingDestination*>(cinfo->dest);
  // Cuts off the unused end of the last block: for 5000 bytes the vector is 8192 long with 3192
  // free.
  dest->out->resize(dest->out->size() - dest->manager.free_in_buffer);
}

struct JpgErrorExit {
  jpeg_error_mgr manager{};
  std::jmp_buf jump{};
};

// The library's own handler ends the process, and an error_exit handler must not return to its
// caller, hence the jump.
void jpgOnError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpgErrorExit*>(cinfo->err)->jump, 1); }

}  // namespace

namespace {

// Rows of `components` bytes a pixel, `stride` apart; bottom-up when flip.
std::vector<uint8_t> encodeRows(const uint8_t* base, size_t stride, int components, J_COLOR_SPACE space,
                                uint32_t width, uint32_t height, int quality, bool flip) {
  std::vector<uint8_t> out;
  jpeg_compress_struct cinfo{};
  JpgErrorExit error;
  JpgGrowingDestination dest;
  dest.out = &out;
  cinfo.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = jpgOnError;
  // Returns 0 when set and 1 after an error. It has to be set before the first library call that
  // can fail; cinfo starts zeroed, so destroying it is valid even if its creation failed.
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&cinfo);
    return {};
  }
  jpeg_create_compress(&cinfo);
  dest.manager.init_destination = jpgInitDestination;
  dest.manager.empty_output_buffer = jpgEmptyBuffer;
  dest.manager.term_destination = jpgTermDestination;
  // jpeg_create_compress clears the struct, so the destination and image fields can be set only
  // after it.
  cinfo.dest = &dest.manager;
  cinfo.image_width = width;
  cinfo.image_height = height;
  cinfo.input_components = components;
  cinfo.in_color_space = space;
  // The defaults depend on in_color_space and also set a quality, so this call belongs between the
  // two.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // Flipped, a picture of 3 rows is read as 2, 1, 0. jpeg_write_scanlines advances next_scanline
    // itself.
    const size_t row = flip ? height - 1 - cinfo.next_scanline : cinfo.next_scanline;
    JSAMPROW line = const_cast<JSAMPROW>(base + row * stride);
    jpeg_write_scanlines(&cinfo, &line, 1);
  }
  // Writes out what is still buffered and calls jpgTermDestination, so `out` has its true length
  // only after this.
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return out;
}

}  // namespace

std::vector<uint8_t> bmpToJpg(const uint8_t* bitmap, size_t bitmapSize, uint32_t width, uint32_t height,
                              int quality, bool flip) {
  const size_t stride = bmpRowStride(width);
  // The padding of the last row counts too: 5 × 2 pixels need 2 × 16 = 32 bytes.
  if (width == 0 || height == 0 || !bitmap || bitmapSize < stride * height) return {};
  return encodeRows(bitmap, stride, 3, JCS_RGB, width, height, quality, flip);
}

std::vector<uint8_t> rgbxToJpg(const uint8_t* pixels, size_t pixelsSize, uint32_t width, uint32_t height,
                               int quality) {
  const size_t stride = static_cast<size_t>(width) * 4;
  if (width == 0 || height == 0 || !pixels || pixelsSize < stride * height) return {};
  // JCS_EXT_RGBX, a libjpeg-turbo extension, reads four bytes a pixel and ignores the fourth.
  return encodeRows(pixels, stride, 4, JCS_EXT_RGBX, width, height, quality, false);
}

std::vector<uint8_t> rgbxRegionToJpg(const uint8_t* pixels, size_t stride, uint32_t width, uint32_t height,
                                     int quality) {
  // There is no buffer size to check here: the caller must ensure that (height - 1) × stride +
  // width × 4 bytes can be read from `pixels`.
  if (width == 0 || height == 0 || !pixels || stride < static_cast<size_t>(width) * 4) return {};
  return encodeRows(pixels, stride, 4, JCS_EXT_RGBX, width, height, quality, false);
}
