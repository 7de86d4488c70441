#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class book_info;

// A book record and its cover bytes, carried to the thread that fetches a cover.
class DownloadThreadArgs {
 public:
  std::shared_ptr<book_info> bookinfo;
  std::vector<uint8_t> coverData;
};
