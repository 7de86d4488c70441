#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Json.h"

class book_info;

// The book store's screens as other screens open them through the screen makers.

// The store home. The subscription market's function link and the shelf's sheet
// open it by name ({} or with a title).
struct BookStoreHomeRequest {
  static constexpr const char* kScreen = "BookStoreRecommendCon";
  std::string title;  // empty: "在线书城"
  bool isShowUpLoad = true;
  bool isUseGrayToolBar = false;
  Json toJson() const;
  static BookStoreHomeRequest fromJson(const Json& arguments);
};

// The paged book list: a series (0), a hot category (1) or a word search in one of
// the built-in collections (2, `cateID` the collection's content type).
struct BookListRequest {
  static constexpr const char* kScreen = "BookListController";
  std::string title;
  int32_t listType = 0;
  std::string seriesID;
  int32_t cateID = -1;
  std::string searchWord;
  Json toJson() const;
};

// The book detail: a ready record, else an rzid, else a detail address (the first
// present wins). Pushes and pages hand the record over as JSON under "bookInfo",
// in the fields of the reader's book arguments and the store's extras.
struct BookDetailRequest {
  static constexpr const char* kScreen = "BookDetailCon";
  std::shared_ptr<book_info> bookInfo;
  std::string bookRzid;
  std::string bookInterfdetailurl;
  std::optional<bool> canPopToBookShelf;  // none: the screen's default (true)
  Json toJson() const;
  static BookDetailRequest fromJson(const Json& arguments);
};

// One of the built-in collections ("书库" 1, "页海集" 2, "青箬书坊" 3 as content
// type): layout 1 a side menu of categories beside their books, 2 one list; data
// type 2 the category names, 3 the books of the category `menuTitle`.
struct SystemVevAvovBooksRequest {
  static constexpr const char* kScreen = "SystemVevAvovBooksCon";
  std::string title;
  int32_t contentType = 2;
  int32_t layoutType = 1;
  int32_t dataType = 1;
  std::string menuTitle;
  Json toJson() const {
    return Json{{"title", title}, {"contentType", contentType}, {"layoutType", layoutType},
                {"dataType", dataType}, {"menuTitle", menuTitle}};
  }
};
