#pragma once

#include <cstdint>
#include <memory>

#include "app/pagebook/data/englib/PDGEngine.h"
#include "app/pagebook/data/englib/PdgHeaders.h"

// Bi-level page, header version 2: the 12-byte file header, the 128-byte
// information header, image records of 20 bytes from byte 140, and the coded data
// at the position the information header names.
class PDGEngV2 : public PDGEngine {
 public:
  int getImageInfo(tagPDGImageHeaderShort* records) override;

 protected:
  PDGEngV2(StreamFile* source, int64_t handle);

  std::unique_ptr<tagPDGFileHeader> m_pFileHeader;
  std::unique_ptr<tagPDGInfoHeader> m_pInfoHeader;
};

// The version 2 engine that reads pages.
class PDGEngV2Read : public PDGEngV2 {
 public:
  PDGEngV2Read(StreamFile* source, int64_t handle);
  int parseHeader() override;

  // Recorded when header parsing starts.
  static constexpr int32_t kExceptionHeader = 3;
};
