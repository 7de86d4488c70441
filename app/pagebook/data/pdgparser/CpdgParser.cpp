#include "app/pagebook/data/pdgparser/CpdgParser.h"

#include <algorithm>
#include <cstring>

#include "app/pagebook/data/englib/EngBase.h"
#include "app/pagebook/data/englib/EngManagerRead.h"
#include "app/pagebook/data/englib/PdgHeaders.h"
#include "app/pagebook/data/englib/jpegEng.h"
#include "app/pagebook/data/imageScale/BWImageScalingAlgorithm.h"
#include "platform/media/ImageLimits.h"
#include "platform/media/KitImage.h"

namespace pdg_parser_detail {

// Bytes of a stored row: width × depth bits in whole 32-bit words.
int64_t rowLengthOf(int64_t width, int64_t depth) { return (width * depth + 31) / 32 * 4; }

// Every line of an engine, bottom row first, into a white buffer of `rowLength`
// bytes a row. With `tolerant`, a line that cannot be read stays white; otherwise
// it fails the read.
bool readRows(EngBase& engine, int32_t height, int64_t rowLength, bool tolerant, std::vector<uint8_t>& rows) {
  const int64_t lineLength = engine.getLineBufLen();
  if (lineLength <= 0 || rowLength <= 0) return false;
  rows.assign(static_cast<size_t>(rowLength * height), 0xFF);
  std::vector<uint8_t> line(static_cast<size_t>(lineLength) + 16);
  const size_t copied = static_cast<size_t>(std::min(rowLength, lineLength));
  for (int32_t n = 0; n < height; ++n) {
    std::fill(line.begin(), line.end(), 0xFF);
    if (!engine.readLine(line.data())) {
      if (!tolerant) return false;
      continue;
    }
    std::memcpy(rows.data() + static_cast<size_t>(height - 1 - n) * static_cast<size_t>(rowLength), line.data(),
                copied);
  }
  return true;
}

bool supportedDepth(int32_t depth) { return depth == 1 || depth == 8 || depth == 24; }

// Whether `bytes` of page file can hold a picture of this size at all: a bi-level row
// takes two bits at the least (an all-white row), so a file of n bytes holds at most
// 4 × n rows. A damaged header that declares more would have every row beyond the data
// decoded from stale bytes, and scaled and mixed after that.
bool dataHoldsRows(int32_t depth, int32_t height, int64_t bytes) {
  return depth != 1 || int64_t{height} <= 4 * bytes;
}

// Whether the file is long enough for `count` image records after its header.
bool picturesFit(int32_t count, int64_t bytes) {
  return count <= 0 || pdg_format::kHeaderSize + int64_t{count} * pdg_format::kImageRecordSize <= bytes;
}

}  // namespace pdg_parser_detail

CpdgParser::CpdgParser() : m_file(this), m_pictureFile(this) {}

CpdgParser::~CpdgParser() = default;

void CpdgParser::mOnProgress(int64_t, int64_t) {}
void CpdgParser::mOnBeginTransfer(int64_t, int64_t) {}
void CpdgParser::mOnTransfering(int64_t, int64_t) {}
void CpdgParser::mOnEndTransfer(int64_t, int64_t) {}
void CpdgParser::mOnException(int64_t, int64_t) {}

template <class Read>
int CpdgParser::readPage(const uint8_t* bytes, int64_t length, Read read) {
  if (!bytes || length <= 0) return 0;
  const int64_t handle = m_file.LoadPdgFile(bytes, length, 0, 0, 0);
  if (handle == 0) return 0;
  int result = 0;
  {
    EngManagerRead manager;
    if (EngBase* engine = manager.constructEng(&m_file, handle)) result = read(*engine, handle);
  }
  m_file.Close(handle);
  return result;
}

int CpdgParser::parserPdgEx(const uint8_t* bytes, int64_t length, std::vector<uint8_t>& out) {
  out.clear();
  return readPage(bytes, length, [&](EngBase& engine, int64_t) {
    int result = 0;
    const int32_t type = engine.getType();
    if (type == EngBase::kTypeJpegWithHeader || type == 7) {
      if (auto* jpeg = dynamic_cast<jpegEng*>(&engine)) jpeg->setWholeStream(true);
      engine.parseHeader();
      if (engine.getWidth() == jpegEng::kWholeStream && engine.getLineBufLen() > 0) {
        out.assign(static_cast<size_t>(engine.getLineBufLen()), 0xFF);
        result = engine.readLine(out.data());
        if (!result) out.clear();
      }
    } else if (type == EngBase::kTypeJpeg) {
      out.assign(bytes, bytes + length);
      result = 1;
    }
    if (!result) m_nLastError = engine.getException();
    return result;
  });
}

int CpdgParser::parserPdgEx(const uint8_t* bytes, int64_t length, KitImage& image) {
  using namespace pdg_parser_detail;
  image = KitImage();
  const int result = readPage(bytes, length, [&](EngBase& engine, int64_t handle) {
    const int parsed = engine.parseHeader();
    const int32_t type = engine.getType();
    if (!parsed && (type == EngBase::kTypeV2 || type == 7)) {
      m_nLastError = engine.getException();
      return 0;
    }
    if (engine.state() != 1) return 0;
    int32_t width = engine.getWidth();
    const int32_t height = engine.getHeight();
    const int32_t depth = engine.getBitdepth();
    const int32_t pictures = engine.getImageNum();
    width -= width % kWidthMultiple;
    const int64_t rowLength = rowLengthOf(width, depth);
    std::vector<uint8_t> rows;
    if (!supportedDepth(depth) || !ImageLimits::accept({width, height}) || !dataHoldsRows(depth, height, length) ||
        !picturesFit(pictures, length) || !readRows(engine, height, rowLength, pictures > 0, rows))
      return 0;
    image = KitImage::createFromArray(std::move(rows), width, height, depth, static_cast<size_t>(rowLength), true);
    int read = image.isValid() ? 1 : 0;
    if (read && pictures > 0) read = mixPictures(handle, length, pictures, width, height, image);
    return read;
  });
  if (!result) image = KitImage();
  return result;
}

// Every embedded picture is read and scaled to two thirds, then the base (bi-level)
// goes to two thirds of its size as grey by area and the pictures are copied over it
// at their places.
int CpdgParser::mixPictures(int64_t handle, int64_t pageLength, int32_t count, int32_t width, int32_t height,
                            KitImage& image) {
  using namespace pdg_parser_detail;
  if (image.bitsPerPixel() != 1) return 0;
  const KitImage::PaletteEntry black = image.paletteEntry(0), white = image.paletteEntry(1);
  const int32_t whiteBit = white.red + white.green + white.blue >= black.red + black.green + black.blue ? 1 : 0;
  const int32_t scaledWidth = 2 * width / 3, scaledHeight = 2 * height / 3;
  // Every picture is read and checked before the page is scaled, so a damaged one costs
  // nothing of the page's work. The pictures together cover no more than the page: the
  // work of decoding them is bounded by the page's own size, however many records point
  // at the same bytes.
  struct Placed {
    KitImage shown;
    int64_t x, y;
  };
  std::vector<Placed> placed;
  int64_t pixelsLeft = int64_t{width} * height;
  for (int32_t k = 0; k < count; ++k) {
    uint8_t record[pdg_format::kImageRecordSize];
    if (!m_file.Seek(handle, pdg_format::kHeaderSize + int64_t{k} * pdg_format::kImageRecordSize, 0) ||
        m_file.Read(record, sizeof record, handle) != static_cast<int64_t>(sizeof record)) {
      return 0;
    }
    const tagPDGImageHeaderShort picture = tagPDGImageHeaderShort::fromBytes(record);
    if (picture.length == 0 || picture.offset > pageLength || picture.length > pageLength - picture.offset) return 0;
    std::vector<uint8_t> bytes(picture.length);
    if (!m_file.Seek(handle, picture.offset, 0) ||
        m_file.Read(bytes.data(), static_cast<int64_t>(bytes.size()), handle) != static_cast<int64_t>(bytes.size())) {
      return 0;
    }
    const int64_t pictureHandle = m_pictureFile.LoadPdgFile(bytes.data(), static_cast<int64_t>(bytes.size()), 0, 0, 0);
    if (pictureHandle == 0) return 0;
    KitImage embedded;
    {
      EngManagerRead manager;
      EngBase* engine = manager.constructEng(&m_pictureFile, pictureHandle);
      if (engine) engine->parseHeader();
      if (engine && engine->state() == 1) {
        const int32_t w = engine->getWidth(), h = engine->getHeight(), depth = engine->getBitdepth();
        const int64_t lineLength = engine->getLineBufLen();
        std::vector<uint8_t> rows;
        // A picture larger than the page it is drawn on is damaged: it would cost more
        // than the page itself to decode and most of it could never show.
        pixelsLeft -= int64_t{w} * h;
        if (supportedDepth(depth) && ImageLimits::accept({w, h}) && w <= width + kWidthMultiple && h <= height && pixelsLeft >= 0 &&
            dataHoldsRows(depth, h, static_cast<int64_t>(bytes.size())) &&
            readRows(*engine, h, lineLength, true, rows)) {
          embedded = KitImage::createFromArray(std::move(rows), w, h, depth, static_cast<size_t>(lineLength), true);
        }
      }
    }
    m_pictureFile.Close(pictureHandle);
    if (!embedded.isValid()) return 0;
    const int64_t shownWidth = int64_t{embedded.width()} * scaledWidth / width;
    const int64_t shownHeight = int64_t{embedded.height()} * scaledHeight / height;
    if (shownWidth < 1 || shownHeight < 1) continue;
    const KitImage shown =
        embedded.resample(static_cast<int>(shownWidth), static_cast<int>(shownHeight), KitResampleMode::Fast);
    const int64_t x = int64_t{picture.x} * scaledWidth / width;
    const int64_t y = scaledHeight - shownHeight - int64_t{picture.y} * scaledHeight / height;
    if (shown.isValid()) placed.push_back({shown, x, y});
  }
  BWImageScalingAlgorithm scaler;
  if (!scaler.Init(image.bits().data(), width, height, 1, whiteBit, scaledWidth, scaledHeight, 0, 24) ||
      !scaler.DoZoom1(true)) {
    return 0;
  }
  image = KitImage::decode(std::span<const uint8_t>(scaler.GetBMP(), static_cast<size_t>(scaler.GetSize())),
                           KitImageType::Bmp);
  if (!image.isValid()) return 0;
  for (const Placed& picture : placed) image.mix(picture.shown, static_cast<int>(picture.x), static_cast<int>(picture.y));
  return 1;
}
