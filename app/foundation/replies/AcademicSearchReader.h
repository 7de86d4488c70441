#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/foundation/replies/ParsedReply.h"

// Readers of the academic search sites' hit lists, journal issue and comments.
class AcademicSearchReader {
 public:
  // The longest page list a journal issue may describe; a range from the server
  // beyond it is cut there before anything is allocated.
  static constexpr size_t kMaxPageListLength = 100000;

  // Hit lists, handed the reply's "results"; each stops before the next item once
  // the parse has been abandoned.
  static void setSearch_book(const Json& list, ParsedReply& reply);
  static void setSearch_chapter(const Json& list, ParsedReply& reply);
  static void setSearch_journal(const Json& list, ParsedReply& reply);
  static void setSearch_thesis(const Json& list, ParsedReply& reply);
  static void setSearch_newspaper(const Json& list, ParsedReply& reply);

  // One journal issue described by the whole reply, as a book record with its pages.
  static void getJourInfo(const Json& reply, ParsedReply& result);
  // Comments on a book, handed the reply's "result".
  static void setBookComment_info(const Json& list, ParsedReply& reply);

  // "1-3,5" -> 000001 000002 000003 000005.
  static std::vector<std::string> pageListFromRanges(const std::string& ranges);
};
