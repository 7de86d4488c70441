#include "app/pagebook/data/englib/EngManagerRead.h"

#include "app/pagebook/data/englib/PDGEngV1.h"
#include "app/pagebook/data/englib/PDGEngV2.h"
#include "app/pagebook/data/englib/StreamFile.h"
#include "app/pagebook/data/englib/jpegEng.h"

EngManager::~EngManager() = default;

EngManagerRead::EngManagerRead() = default;

EngManagerRead::~EngManagerRead() = default;

EngBase* EngManagerRead::constructEng(StreamFile* source, int64_t handle) {
  using namespace pdg_format;
  m_pEngine.reset();
  if (!source || handle == 0) return nullptr;
  uint8_t head[4] = {};
  source->Seek(handle, 0, 0);
  source->Read(head, sizeof head, handle);
  const uint16_t magic = u16(head);
  const uint16_t version = u16(head + 2);
  if (magic == kMagicJpeg) {
    m_pEngine = jpegEng::newAJpegEng(source, handle);
  } else if (magic != kMagicPage) {
    return nullptr;
  } else if (version == 2) {
    m_pEngine = std::make_unique<PDGEngV2Read>(source, handle);
  } else if ((version & 0xFF) == 1) {
    m_pEngine = std::make_unique<PDGEngV1>(source, handle);
  } else if (version == kVersionJpeg) {
    m_pEngine = jpegEng::newAJpegEng(source, handle);
  }
  return m_pEngine.get();
}
