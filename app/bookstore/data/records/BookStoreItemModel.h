#pragma once

#include <cstdint>
#include <string>

// One element of the store's recommendation set: a single book, or a series
// whose books the book list fetches by `itemSeriesID`.
class BookStoreItemModel {
 public:
  static constexpr int32_t kTypeSeries = 0;
  static constexpr int32_t kTypeBook = 1;

  std::string itemTitle;
  std::string itemCoverAddress;
  std::string itemDetailInfo;
  int32_t itemType = kTypeSeries;
  std::string itemSeriesID;
  std::string itemDownloadAddress;
  std::string itemAuthor;
  std::string itemPublishDate;  // the recommendation reply leaves it empty
  std::string itemRzid;
  // Name and picture of the whole recommendation set, on series items only.
  std::string cateTitle;
  std::string cateImage;
};
