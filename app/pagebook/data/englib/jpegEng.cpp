/*
 * Serves JPEG pages by choosing between two openings on the first two bytes. Data without the page
 * magic is opened from byte 0 in the factory, while a page with a header waits for parseHeader,
 * which leaves time to call setWholeStream in between. parseHeader then fills either the held
 * stream or the row reader, and the size and read methods follow the same mode flag.
 */
#include "app/pagebook/data/englib/jpegEng.h"

#include <cstring>

#include "app/pagebook/data/englib/StreamFile.h"

jpegEng::jpegEng(StreamFile* source, int64_t handle) : EngBase(source, handle, kTypeJpeg) {}

std::unique_ptr<jpegEng> jpegEng::newAJpegEng(StreamFile* source, int64_t handle) {
  using namespace pdg_format;
  if (!source || handle == 0) return nullptr;
  std::unique_ptr<jpegEng> eng(new jpegEng(source, handle));
  eng->m_nFileLength = source->GetFileLength(handle);
  source->Seek(handle, 0, 0);
  auto fileHeader = std::make_unique<tagPDGFileHeader>();
  const int64_t n = source->Read(fileHeader->bytes, kFileHeaderSize, handle);
  if (n >= 2 && fileHeader->magic() == kMagicPage) {
    auto infoHeader = std::make_unique<tagPDGInfoHeader>();
    source->Read(infoHeader->bytes, kInfoHeaderSize, handle);
    eng->m_pFileHeader = std::move(fileHeader);
    eng->m_pInfoHeader = std::move(infoHeader);
    eng->m_nType = kTypeJpegWithHeader;
  } else {
    source->Seek(handle, 0, 0);
    eng->m_nType = kTypeJpeg;
    eng->m_jpeg.Open_Image(source, handle);
    eng->m_nState = eng->m_jpeg.opened();
  }
  // The reader is parked on the handle while this engine reads through it.
  source->SetTag(reinterpret_cast<int64_t>(&eng->m_jpeg), handle);
  return eng;
}

jpegEng::~jpegEng() {
  // The tag is cleared only while it still points at this reader, so a value parked later by
  // someone else survives and no pointer to a destroyed reader stays behind.
  if (m_pSource && m_pSource->GetTag(m_hFile) == reinterpret_cast<int64_t>(&m_jpeg)) m_pSource->SetTag(0, m_hFile);
  m_jpeg.Close_Image();
}

int jpegEng::parseHeader() {
  if (!m_pFileHeader) return 0;  // a bare JPEG file: its reader is already open
  m_pSource->Seek(m_hFile, pdg_format::kHeaderSize, 0);
  if (m_bWholeStream) {
    int64_t length = m_nFileLength;
    m_bStreamHeld = m_jpeg.Open_Image(m_pSource, m_hFile, m_stream, length) == 1;
    m_nState = m_bStreamHeld ? 1 : 0;
    return m_nState;
  }
  const int result = m_jpeg.Open_Image(m_pSource, m_hFile);
  m_nState = m_jpeg.opened();
  return result;
}

int32_t jpegEng::getWidth() {
  if (m_bWholeStream) return m_bStreamHeld ? kWholeStream : 0;
  return m_jpeg.getWidth();
}

int32_t jpegEng::getHeight() { return m_bWholeStream ? 0 : m_jpeg.getHeight(); }

int32_t jpegEng::getLineBufLen() {
  if (m_bWholeStream) return m_bStreamHeld ? static_cast<int32_t>(m_stream.size()) : 0;
  // Rounds the row up to a multiple of four bytes: a width of 5 gives 15 bytes of pixels and a
  // length of 16.
  return (3 * m_jpeg.getWidth() + 3) & ~3;
}

int jpegEng::readLine(uint8_t* buffer) {
  if (!buffer) return 0;
  if (m_bWholeStream) {
    if (!m_bStreamHeld) return 0;
    if (!m_stream.empty()) std::memcpy(buffer, m_stream.data(), m_stream.size());
    return 1;
  }
  if (m_nState != 1) return 0;
  return m_jpeg.ReadLine(buffer);  // 3 × width bytes, straight from the library
}
