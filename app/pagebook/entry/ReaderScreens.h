#pragma once

#include <memory>
#include <string>

#include "platform/core/Json.h"

class book_info;
class UIViewController;

// The readers the document openers prepare. The page reader and the EPUB/TXT
// reader are made by name through the screen makers (their subsystems
// register them, the page reader in app/pagebook/screen; a name not registered makes
// a recording stub). Each gets the book
// record as arguments: {"bookInfo": {...}}, the page reader also {"user": {"uuid",
// "status"}} and, for a range-limited book, {"sectionRange": {"startPage", "range"}}.
class ReaderScreens {
 public:
  static constexpr const char* kReaderViewController = "ReaderViewController";
  static constexpr const char* kEpubController = "ePubController";
  // Pages a range-limited book shows around its start page.
  static constexpr int kSectionRange = 5;

  static Json bookArguments(const book_info& book);
  // The record back from bookArguments; a missing or mistyped member stays empty.
  static std::shared_ptr<book_info> bookFromArguments(const Json& arguments);
  static std::shared_ptr<UIViewController> makePageReader(const book_info& book, bool rangeLimited,
                                                          const std::string& userUUID, bool loginStatus);
  // `delegateName` names the opener that waits for the reader's release call.
  static std::shared_ptr<UIViewController> makeEpubReader(const book_info& book, const std::string& delegateName);
};
