#pragma once

// What the page engines' tests share: a page file loaded into a memory source with
// its engine, and the rows an engine delivers.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/pagebook/data/englib/CpdgFile.h"
#include "app/pagebook/data/englib/EngBase.h"
#include "app/pagebook/data/englib/EngManagerRead.h"
#include "tools/pagefile/BilevelPicture.h"

struct LoadedPage {
  explicit LoadedPage(const std::vector<uint8_t>& bytes)
      : handle(file.LoadPdgFile(bytes.data(), static_cast<int64_t>(bytes.size()), 0, 0, 0)),
        engine(manager.constructEng(&file, handle)) {}

  CpdgFile file;
  int64_t handle;
  EngManagerRead manager;
  EngBase* engine;
};

// The next `rows` rows of a bi-level engine as a picture.
inline BilevelPicture readRows(EngBase& engine, int rows) {
  BilevelPicture picture(engine.getWidth(), rows);
  std::vector<uint8_t> line(static_cast<size_t>(engine.getLineBufLen()) + 8);
  for (int y = 0; y < rows; ++y) {
    if (!engine.readLine(line.data())) return {};
    std::copy(line.begin(), line.begin() + picture.stride(), picture.row(y));
  }
  return picture;
}

// The whole page through readAll, turned top down again.
inline BilevelPicture readAllRows(EngBase& engine) {
  const int height = engine.getHeight();
  const size_t stride = static_cast<size_t>(engine.getLineBufLen());
  std::vector<uint8_t> all(static_cast<size_t>(engine.getAllBufLen()));
  if (!engine.readAll(all.data())) return {};
  BilevelPicture picture(engine.getWidth(), height);
  for (int y = 0; y < height; ++y) {
    const uint8_t* slot = all.data() + static_cast<size_t>(height - 1 - y) * stride;
    std::copy(slot, slot + picture.stride(), picture.row(y));
  }
  return picture;
}
