#pragma once

#include <cstdint>

#include "app/pagebook/data/englib/PDGEngine.h"
#include "app/pagebook/data/englib/PdgHeaders.h"

// Bi-level page, header version 1: "HH" 01, width and height at bytes 3 and 5, the
// data layout variant at byte 7, three region records at bytes 9-32, coded data from
// byte 56. The header is read as one 72-byte block from byte 1, so files shorter
// than 73 bytes are refused.
class PDGEngV1 : public PDGEngine {
 public:
  PDGEngV1(StreamFile* source, int64_t handle);
  int parseHeader() override;

 private:
  uint8_t m_header[pdg_format::kV1HeaderBlock] = {};
};
