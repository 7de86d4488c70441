/*
 * Assembles page files in memory: a header that begins with two H bytes and a version number, then
 * the page's data and, in version 2, the complete page files of embedded pictures. version1() and
 * version2() encode a bilevel picture and leave the layout to version1Coded() and version2Coded().
 * jpegStream() compresses raw samples, and jpegWithHeader() puts a version 2 header before a JPEG
 * stream. A picture that cannot be written gives nullopt, failed JPEG compression an empty vector.
 */
#include "tools/pagefile/PageFileWriter.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "app/pagebook/data/englib/PdgHeaders.h"
#include "tools/pagefile/BilevelPageEncoder.h"
#include "tools/pagefile/BilevelPicture.h"

namespace page_file_writer_detail {

// Stores the low byte first and drops bits above the sixteenth; both bytes must already be in the
// file.
void put16(std::vector<uint8_t>& file, size_t at, uint32_t v) {
  file[at] = static_cast<uint8_t>(v);
  file[at + 1] = static_cast<uint8_t>(v >> 8);
}

void put32(std::vector<uint8_t>& file, size_t at, uint32_t v) {
  put16(file, at, v & 0xFFFF);
  put16(file, at + 2, v >> 16);
}

// Coded data with the layout variant's filler bytes after its first 128 bytes.
std::vector<uint8_t> laidOut(const std::vector<uint8_t>& coded, uint8_t variant) {
  const size_t filler = variant == 4 ? 1 : variant == 5 ? 2 : 0;
  // Data of 128 bytes or less gets no filler. With variant 5, 200 coded bytes become 202, and the
  // byte at 128 moves to 130.
  if (filler == 0 || coded.size() <= 128) return coded;
  std::vector<uint8_t> out(coded.begin(), coded.begin() + 128);
  out.insert(out.end(), filler, 0xEE);
  out.insert(out.end(), coded.begin() + 128, coded.end());
  return out;
}

// `mgr` has to stay the first member: libjpeg hands back a pointer to it, which the error handler
// casts to the whole struct to reach `jump`.
struct JpegWriterError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

}  // namespace page_file_writer_detail

std::vector<uint8_t> PageFileWriter::version2Coded(uint16_t width, uint16_t height, const std::vector<uint8_t>& coded,
                                                   const PageFileOptions& options) {
  using namespace pdg_format;
  using namespace page_file_writer_detail;
  const size_t records = options.pictures.size();
  // The picture records sit between the header and the page data, so their room is reserved first
  // and filled in once the positions are known.
  std::vector<uint8_t> file(kHeaderSize + kImageRecordSize * records, 0);
  file[0] = file[1] = 'H';
  file[2] = 2;
  const size_t info = kFileHeaderSize;
  file[info + 3] = options.pageKind;
  put16(file, info + 4, width);
  put16(file, info + 6, height);
  // The count has one byte, so a page can name at most 255 pictures.
  file[info + 9] = static_cast<uint8_t>(records);
  file[info + 10] = options.layoutVariant;
  const std::vector<uint8_t> data = laidOut(coded, options.layoutVariant);
  // The file's size before the append is the place where the data will start, just behind the last
  // record.
  put32(file, info + 12, static_cast<uint32_t>(file.size()));
  file.insert(file.end(), data.begin(), data.end());
  for (size_t k = 0; k < records; ++k) {
    const EmbeddedPicture& picture = options.pictures[k];
    const size_t record = kHeaderSize + kImageRecordSize * k;
    put16(file, record + 4, picture.x);
    put16(file, record + 6, picture.y);
    // The same holds here: the position is taken before this picture's bytes are added, so each
    // record points behind the picture before it.
    put32(file, record + 12, static_cast<uint32_t>(file.size()));
    put32(file, record + 16, static_cast<uint32_t>(picture.pageFile.size()));
    file.insert(file.end(), picture.pageFile.begin(), picture.pageFile.end());
  }
  return file;
}

std::vector<uint8_t> PageFileWriter::version1Coded(uint16_t width, uint16_t height, const std::vector<uint8_t>& coded,
                                                   uint8_t layoutVariant, const Regions& regions) {
  using namespace pdg_format;
  using namespace page_file_writer_detail;
  std::vector<uint8_t> file(kV1DataOffset, 0);
  file[0] = file[1] = 'H';
  file[2] = 1;
  put16(file, 3, width);
  put16(file, 5, height);
  file[7] = layoutVariant;
  for (size_t r = 0; r < regions.size(); ++r) {
    // Each region takes eight bytes from offset 9 on: value 2 of region 1 goes to 9 + 8 + 4 = 21.
    for (size_t v = 0; v < 4; ++v) put16(file, 9 + 8 * r + 2 * v, regions[r][v]);
  }
  const std::vector<uint8_t> data = laidOut(coded, layoutVariant);
  file.insert(file.end(), data.begin(), data.end());
  // Short coded data is followed by zeros until the file has at least this length.
  if (file.size() < 1 + kV1HeaderBlock) file.resize(1 + kV1HeaderBlock, 0);
  return file;
}

std::optional<std::vector<uint8_t>> PageFileWriter::version2(const BilevelPicture& picture,
                                                             const PageFileOptions& options) {
  // The header's fields have 16 bits: without this check a width of 70000 would be stored as 4464.
  if (picture.width() > 0xFFFF || picture.height() > 0xFFFF) return std::nullopt;
  const auto coded = BilevelPageEncoder::encode(picture);
  if (!coded) return std::nullopt;
  return version2Coded(static_cast<uint16_t>(picture.width()), static_cast<uint16_t>(picture.height()), *coded,
                       options);
}

std::optional<std::vector<uint8_t>> PageFileWriter::version1(const BilevelPicture& picture, uint8_t layoutVariant,
                                                             const Regions& regions) {
  if (picture.width() > 0xFFFF || picture.height() > 0xFFFF) return std::nullopt;
  const auto coded = BilevelPageEncoder::encode(picture);
  if (!coded) return std::nullopt;
  return version1Coded(static_cast<uint16_t>(picture.width()), static_cast<uint16_t>(picture.height()), *coded,
                       layoutVariant, regions);
}

std::vector<uint8_t> PageFileWriter::jpegWithHeader(const std::vector<uint8_t>& jpeg, uint16_t width,
                                                    uint16_t height) {
  using namespace pdg_format;
  using namespace page_file_writer_detail;
  std::vector<uint8_t> file(kHeaderSize, 0);
  file[0] = file[1] = 'H';
  file[2] = 2;
  file[3] = 'J';
  const size_t info = kFileHeaderSize;
  file[info + 3] = kPageKindJpeg;
  put16(file, info + 4, width);
  put16(file, info + 6, height);
  // There are no picture records here, so the stream starts right after the header; it is copied
  // as it is, without filler.
  put32(file, info + 12, kHeaderSize);
  file.insert(file.end(), jpeg.begin(), jpeg.end());
  return file;
}

std::vector<uint8_t> PageFileWriter::jpegStream(const uint8_t* samples, int width, int height, int components,
                                                int quality) {
  using page_file_writer_detail::JpegWriterError;
  // Rows are taken as packed, width * components bytes each, with no padding between them.
  if (!samples || width <= 0 || height <= 0 || (components != 1 && components != 3 && components != 4)) return {};
  jpeg_compress_struct info;
  JpegWriterError error;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  info.err = jpeg_std_error(&error.mgr);
  // libjpeg's own error_exit ends the process, and a replacement must not return, so this one
  // jumps back to the setjmp below.
  error.mgr.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegWriterError*>(c->err)->jump, 1); };
  // Set before the first libjpeg call, since each of them may raise an error. No object with a
  // destructor is created until the last of those calls is done, so the jump skips none.
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return {};
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  // Must be set before jpeg_set_defaults, which chooses the JPEG's colour space from it.
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  const size_t stride = static_cast<size_t>(width) * components;
  while (info.next_scanline < info.image_height) {
    // libjpeg's row type is not const, though compression only reads the samples.
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    JSAMPROW row = const_cast<JSAMPROW>(samples + stride * info.next_scanline);
    jpeg_write_scanlines(&info, &row, 1);
  }
  // The memory destination stores the final `buffer` and `size` only on finishing, so neither may
  // be read earlier.
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<uint8_t> out(buffer, buffer + size);
  // jpeg_mem_dest allocates the buffer with malloc and leaves it to the caller, and
  // jpeg_destroy_compress does not free it.
  std::free(buffer);
  return out;
}
