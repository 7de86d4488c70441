#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Json.h"

class book_info;

// The readers a document opener opens, each made through the screen makers by its
// typed request (below); the subsystems register the makers: the page reader and
// the office preview in app/pagebook/screens, the EPUB/TXT reader in
// app/epub/screens. A request not registered makes a recording stub that keeps the
// request's JSON: {"bookInfo": {...}}, the page reader also {"user": {"uuid",
// "status"}} and, for a range-limited book, {"sectionRange": {"startPage",
// "range"}}, the EPUB reader also {"delegate": <opener>}.
class ReaderScreens {
 public:
  static constexpr const char* kReaderViewController = "ReaderViewController";
  static constexpr const char* kEpubController = "ePubController";
  static constexpr const char* kPreviewController = "UIPreviewViewController";
  // Pages a range-limited book shows around its start page.
  static constexpr int kSectionRange = 5;

  // The fields of the book record the readers take, in JSON.
  static Json bookArguments(const book_info& book);
  // The record back from bookArguments; a missing or mistyped member stays empty.
  static std::shared_ptr<book_info> bookFromArguments(const Json& arguments);
  // The reader's own record of a book: the fields bookArguments holds, copied, with
  // the book's page types and page list.
  static std::shared_ptr<book_info> readerRecord(const book_info& book);
};

// The page-image reader on a book, for a user.
struct PageReaderRequest {
  static constexpr const char* kScreen = ReaderScreens::kReaderViewController;
  std::shared_ptr<book_info> book;
  bool rangeLimited = false;  // kSectionRange pages from the book's start page
  std::string userUUID;
  bool loginStatus = false;

  // The first page of a range-limited book: its start page's number.
  int64_t sectionStart() const;
  Json toJson() const;
};

// The EPUB/TXT reader on a book; `delegateName` names the opener that waits for
// the reader's release call.
struct EpubReaderRequest {
  static constexpr const char* kScreen = ReaderScreens::kEpubController;
  std::shared_ptr<book_info> book;
  std::string delegateName;

  Json toJson() const;
};

// The preview of an office file (Word, PowerPoint, Excel) on its record.
struct OfficePreviewRequest {
  static constexpr const char* kScreen = ReaderScreens::kPreviewController;
  std::shared_ptr<book_info> book;

  Json toJson() const;
};
