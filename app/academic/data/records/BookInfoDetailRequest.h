#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Json.h"

class book_info;

// The academic book detail page on a book record, made through the screen makers:
// {"m_title" the book's name, "m_bookInfo" its record (bookRecord), "m_nType" the
// kind of caller (1 a push, 3 a shared link or a page), "languageType" (1 a
// foreign-language book), "m_remote_url" the record's detail address}.
struct BookInfoDetailRequest {
  static constexpr const char* kScreen = "DetailViewController";
  std::shared_ptr<book_info> bookInfo;  // none: an empty record
  int64_t type = 0;
  int64_t languageType = 0;
  std::string title;      // empty: the book's name
  std::string remoteUrl;  // empty: the book's detail address
  bool faulty = false;
  Json toJson() const;
  // By name: every field optional; a mistyped one is a fault.
  static BookInfoDetailRequest fromJson(const Json& arguments);

  // The book's fields the detail pages take: the reader's book arguments with the
  // search and store pages' extras (authority, ISBN, summary, cover, detail
  // address, uploader, unit, first-pages flag, and the reading, download,
  // delivery, holdings, comment and purchase links).
  static Json bookRecord(const book_info& book);
  // The book of such a record (fields it lacks stay empty).
  static std::shared_ptr<book_info> bookFromRecord(const Json& record);
};
