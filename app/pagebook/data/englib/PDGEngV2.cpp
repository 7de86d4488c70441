#include "app/pagebook/data/englib/PDGEngV2.h"

#include "app/pagebook/data/englib/StreamFile.h"

PDGEngV2::PDGEngV2(StreamFile* source, int64_t handle) : PDGEngine(source, handle, kTypeV2) {}

// Reads the records without disturbing the decoder, which goes on reading coded data
// from where it stood.
int PDGEngV2::getImageInfo(tagPDGImageHeaderShort* records) {
  using namespace pdg_format;
  if (m_nState != 1 || !records || !m_pSource) return 0;
  const int64_t position = m_pSource->GetPosition(m_hFile);
  int ok = m_pSource->Seek(m_hFile, kHeaderSize, 0);
  for (int32_t i = 0; ok && i < m_nImageNum; ++i) {
    uint8_t record[kImageRecordSize];
    ok = m_pSource->Read(record, kImageRecordSize, m_hFile) == kImageRecordSize;
    if (ok) records[i] = tagPDGImageHeaderShort::fromBytes(record);
  }
  m_pSource->Seek(m_hFile, position, 0);
  return ok ? 1 : 0;
}

PDGEngV2Read::PDGEngV2Read(StreamFile* source, int64_t handle) : PDGEngV2(source, handle) {}

int PDGEngV2Read::parseHeader() {
  using namespace pdg_format;
  m_nException = kExceptionHeader;
  if (!m_pSource || m_hFile == 0) return 0;
  m_nState = 0;
  m_pFileHeader.reset();
  m_pInfoHeader.reset();
  auto fileHeader = std::make_unique<tagPDGFileHeader>();
  auto infoHeader = std::make_unique<tagPDGInfoHeader>();
  m_pSource->Seek(m_hFile, 0, 0);
  if (m_pSource->Read(fileHeader->bytes, kFileHeaderSize, m_hFile) < kFileHeaderSize) return 0;
  if (m_pSource->Read(infoHeader->bytes, kInfoHeaderSize, m_hFile) < kInfoHeaderSize) return 0;
  const tagPDGInfoHeader& info = *infoHeader;
  m_pSource->Seek(m_hFile, info.dataOffset(), 0);
  if (!acceptHeader(info.width(), info.height(), info.layoutVariant(), info.dataOffset())) return 0;
  m_nImageNum = info.imageCount();
  m_pFileHeader = std::move(fileHeader);
  m_pInfoHeader = std::move(infoHeader);
  m_nState = 1;
  if (info.pageKind() != kPageKindJpeg) reset();
  return 1;
}
