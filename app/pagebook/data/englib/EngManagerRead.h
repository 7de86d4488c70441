#pragma once

#include <cstdint>
#include <memory>

class EngBase;
class StreamFile;

class EngManager {
 public:
  virtual ~EngManager();
};

// Chooses the engine of a page file by its first four bytes and owns it: FF D8 a
// bare JPEG stream, "HH" 02 00 version 2, "HH" 01 version 1, "HH" 02 "J" a JPEG page
// with header; anything else is no page file. The header is not parsed yet.
class EngManagerRead : public EngManager {
 public:
  EngManagerRead();
  ~EngManagerRead() override;

  // The engine (owned by this manager, which holds one at a time), or nothing.
  EngBase* constructEng(StreamFile* source, int64_t handle);

 private:
  std::unique_ptr<EngBase> m_pEngine;
};
