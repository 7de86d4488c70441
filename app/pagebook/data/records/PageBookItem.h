#pragma once

#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/RequestFields.h"

// A book as a web page hands it to the client to put on the shelf
// ("CLIENT_DOWNLOAD_BOOK") or to read online ("CLIENT_READ_BOOK"): its address
// (required), name, file type ("pdf", "epub", "docx", ...), cover, the page's own id
// for it ("" names it by its address) and the hint for a book already on the shelf.
struct PageBookItem {
  static constexpr const char* kReader = "page book";

  std::string remoteUrl;
  std::string bookName;
  std::string type;
  std::string coverUrl;
  std::string uniqueID;
  std::string tipMessage;
  std::vector<std::string> faults;

  static PageBookItem fromJson(const Json& arguments) {
    RequestFields fields(arguments, kReader);
    PageBookItem item;
    item.remoteUrl = fields.text("remoteUrl");
    item.bookName = fields.optionalText("bookName");
    item.type = fields.optionalText("type");
    item.coverUrl = fields.optionalText("coverUrl");
    item.uniqueID = fields.optionalText("uniqueID");
    item.tipMessage = fields.optionalText("tipMessage");
    fields.logFaults();
    item.faults = fields.faults();
    return item;
  }
};
