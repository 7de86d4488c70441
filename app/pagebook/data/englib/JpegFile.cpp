#include "app/pagebook/data/englib/JpegFile.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>

#include "app/pagebook/data/englib/StreamFile.h"
#include "platform/media/ImageLimits.h"

// Every libjpeg call runs after setjmp(error.jump): the error exit formats the
// library's message and jumps back there, so it never returns into the library.
struct JpegFile::Decoder {
  struct Error {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char* message = nullptr;  // the reader's text, JMSG_LENGTH_MAX bytes
  };
  struct Source {
    jpeg_source_mgr mgr;
    StreamFile* file = nullptr;
    int64_t handle = 0;
    bool started = false;
    std::vector<JOCTET> block;
  };

  jpeg_decompress_struct info;
  Error error;
  Source source;
  JSAMPARRAY row = nullptr;  // one output row, from the library's image pool
  bool failed = false;

  static void errorExit(j_common_ptr common) {
    Error* e = reinterpret_cast<Error*>(common->err);
    e->mgr.format_message(common, e->message);
    std::longjmp(e->jump, 1);
  }
  // Counts warnings (a corrupt or short stream) quietly; a counted warning ends the page.
  static void emitMessage(j_common_ptr common, int level) {
    if (level < 0) ++common->err->num_warnings;
  }

  static void initSource(j_decompress_ptr) {}
  static boolean fillInputBuffer(j_decompress_ptr info) {
    Source* s = reinterpret_cast<Source*>(info->src);
    int64_t n = s->file->Read(s->block.data(), static_cast<int64_t>(s->block.size()), s->handle);
    if (n <= 0) {
      if (!s->started) ERREXIT(info, JERR_INPUT_EMPTY);
      WARNMS(info, JWRN_JPEG_EOF);
      s->block[0] = 0xFF;  // an end-of-image marker in place of the missing data
      s->block[1] = JPEG_EOI;
      n = 2;
    }
    s->started = true;
    s->mgr.next_input_byte = s->block.data();
    s->mgr.bytes_in_buffer = static_cast<size_t>(n);
    return TRUE;
  }
  static void skipInputData(j_decompress_ptr info, long count) {
    jpeg_source_mgr* src = info->src;
    if (count <= 0) return;
    while (count > static_cast<long>(src->bytes_in_buffer)) {
      count -= static_cast<long>(src->bytes_in_buffer);
      fillInputBuffer(info);
    }
    src->next_input_byte += count;
    src->bytes_in_buffer -= static_cast<size_t>(count);
  }
  static void termSource(j_decompress_ptr) {}

  void attach(StreamFile* file, int64_t handle, char* message) {
    info.err = jpeg_std_error(&error.mgr);
    error.message = message;
    error.mgr.error_exit = errorExit;
    error.mgr.emit_message = emitMessage;
    source.file = file;
    source.handle = handle;
    const int64_t rest = file->GetFileLength(handle) - file->GetPosition(handle);
    source.block.resize(static_cast<size_t>(std::clamp<int64_t>(rest, JpegFile::kBlockSize, JpegFile::kReadAhead)));
    source.mgr.init_source = initSource;
    source.mgr.fill_input_buffer = fillInputBuffer;
    source.mgr.skip_input_data = skipInputData;
    source.mgr.resync_to_restart = jpeg_resync_to_restart;
    source.mgr.term_source = termSource;
    source.mgr.next_input_byte = nullptr;
    source.mgr.bytes_in_buffer = 0;
  }
};

JpegFile::JpegFile() = default;

JpegFile::~JpegFile() { Close_Image(); }

int JpegFile::Open_Image(StreamFile* file, int64_t handle) {
  Close_Image();
  if (!file || handle == 0) return 0;
  m_pDecoder = std::make_unique<Decoder>();
  Decoder& d = *m_pDecoder;
  d.attach(file, handle, m_szMessage);
  if (setjmp(d.error.jump)) {
    jpeg_destroy_decompress(&d.info);
    m_pDecoder.reset();
    return 0;
  }
  jpeg_create_decompress(&d.info);
  d.info.src = &d.source.mgr;
  jpeg_read_header(&d.info, TRUE);
  const bool grey = d.info.num_components == 1 && d.info.jpeg_color_space == JCS_GRAYSCALE;
  const bool colour = d.info.num_components == 3 &&
                      (d.info.jpeg_color_space == JCS_YCbCr || d.info.jpeg_color_space == JCS_RGB);
  // Sizes are checked before the library allocates anything for the picture.
  if ((!grey && !colour) || !ImageLimits::accept({d.info.image_width, d.info.image_height})) {
    jpeg_destroy_decompress(&d.info);
    m_pDecoder.reset();
    return 0;
  }
  d.info.out_color_space = JCS_EXT_BGR;  // blue, green, red; greyscale into all three
  jpeg_start_decompress(&d.info);
  const JDIMENSION rowBytes = (d.info.output_width * 3 + 3) & ~3u;
  d.row = (*d.info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&d.info), JPOOL_IMAGE, rowBytes, 1);
  m_nOpened = 1;
  return 1;
}

int JpegFile::Open_Image(StreamFile* file, int64_t handle, std::vector<uint8_t>& buffer, int64_t& length) {
  Close_Image();
  buffer.clear();
  if (!file || handle == 0) return 0;
  uint8_t block[kBlockSize];
  for (;;) {
    const int64_t n = file->Read(block, kBlockSize, handle);
    if (n <= 0) break;
    if (static_cast<int64_t>(buffer.size()) + n > length) {
      buffer.clear();
      buffer.shrink_to_fit();
      return 0;
    }
    buffer.insert(buffer.end(), block, block + n);
  }
  length = static_cast<int64_t>(buffer.size());
  m_nOpened = 1;
  return 1;
}

const uint8_t* JpegFile::ReadLine() { return m_pDecoder && ReadLine(m_pDecoder->row[0]) ? m_pDecoder->row[0] : nullptr; }

int JpegFile::ReadLine(uint8_t* row) {
  if (!m_pDecoder || m_pDecoder->failed || !row) return 0;
  Decoder& d = *m_pDecoder;
  if (d.info.output_scanline >= d.info.output_height) return 0;
  if (setjmp(d.error.jump)) {
    d.failed = true;
    return 0;
  }
  JSAMPROW rows[1] = {row};
  jpeg_read_scanlines(&d.info, rows, 1);
  // A warning (a short or corrupt stream) ends the page, this row included.
  if (d.error.mgr.num_warnings > 0) {
    d.failed = true;
    return 0;
  }
  return 1;
}

int32_t JpegFile::getWidth() const { return m_pDecoder ? static_cast<int32_t>(m_pDecoder->info.output_width) : 0; }

int32_t JpegFile::getHeight() const {
  return m_pDecoder ? static_cast<int32_t>(m_pDecoder->info.output_height) : 0;
}

void JpegFile::Close_Image() {
  m_nOpened = 0;
  if (!m_pDecoder) return;
  Decoder& d = *m_pDecoder;
  if (!setjmp(d.error.jump)) {
    if (!d.failed && d.info.output_scanline >= d.info.output_height) jpeg_finish_decompress(&d.info);
  }
  jpeg_destroy_decompress(&d.info);
  m_pDecoder.reset();
}

