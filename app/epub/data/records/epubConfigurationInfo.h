#pragma once

#include <cstdint>
#include <memory>

class book_info;

// The reader's two choices: the font step and the page turning (1 curl, 0 slide).
struct epubConfigurationInfo {
  int32_t zoomRatio = 0;
  int32_t flip_mode = 1;
  std::shared_ptr<book_info> m_book_info;  // where they were made; not stored
};
