#include "app/pagebook/data/englib/PDGEngV1.h"

#include <algorithm>

#include "app/pagebook/data/englib/StreamFile.h"

PDGEngV1::PDGEngV1(StreamFile* source, int64_t handle) : PDGEngine(source, handle, kTypeV1) {}

int PDGEngV1::parseHeader() {
  using namespace pdg_format;
  if (!m_pSource || m_hFile == 0) return 0;
  m_nState = 0;
  uint8_t magic[2] = {};
  m_pSource->Seek(m_hFile, 0, 0);
  m_pSource->Read(magic, sizeof magic, m_hFile);
  m_pSource->Seek(m_hFile, 1, 0);
  if (m_pSource->Read(m_header, kV1HeaderBlock, m_hFile) < kV1HeaderBlock) return 0;
  // Block offset k is file byte k + 1.
  const uint8_t variant = m_header[6];  // the low byte of the word at byte 7
  int regions = 0;
  for (int r = 0; r < 3; ++r) {
    const uint8_t* record = m_header + 8 + 8 * r;
    regions += std::any_of(record, record + 8, [](uint8_t v) { return v != 0; }) ? 1 : 0;
  }
  if (!acceptHeader(u16(m_header + 2), u16(m_header + 4), variant, kV1DataOffset)) return 0;
  m_nImageNum = regions;
  m_nState = 1;
  reset();
  return 1;
}
