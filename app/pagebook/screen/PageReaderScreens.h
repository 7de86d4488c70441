#pragma once

#include <memory>

#include "platform/core/Json.h"

class ReaderViewController;

// Puts the page-image reader screen in the registry of screen makers under the name
// the document openers ask for ("ReaderViewController"), made from their arguments:
// {"bookInfo": {...}, "user": {"uuid", "status"}, "sectionRange": {"startPage", "range"}}.
class PageReaderScreens {
 public:
  static void install();
  static std::shared_ptr<ReaderViewController> makeReader(const Json& arguments);
};
