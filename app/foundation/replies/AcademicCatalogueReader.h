#pragma once

#include "app/foundation/replies/ParsedReply.h"

// Readers of the academic sites' browsing answers: category trees, the journals of
// a category, years and issues, newspapers and their issue dates, the hot lists.
class AcademicCatalogueReader {
 public:
  // Book categories (the reply's "cate") and journal categories (the whole reply).
  static void setCatagory_book(const Json& list, ParsedReply& reply);
  static void setCatagory_jour(const Json& list, ParsedReply& reply);
  // Journals of a category, handed the reply's "results".
  static void setJourOfCatagory(const Json& list, ParsedReply& reply);
  // Years of a journal, or issues of one year (the whole reply, a list).
  static void get_journal_year_info(const Json& list, ParsedReply& reply);
  static void get_journal_issue_info(const Json& list, ParsedReply& reply);
  // Newspapers of the unit, handed the reply's "result".
  static void get_all_newspaper_info(const Json& list, ParsedReply& reply);
  // Issue dates of one newspaper: years, months of a year or days of a month, by address.
  static void getNewspaperInfoList(const Json& list, ParsedReply& reply);
  // The academic home's hot lists.
  static void setInfos_books_info(const Json& list, ParsedReply& reply);
  static void setInfos_journal_info(const Json& list, ParsedReply& reply);
  static void setInfos_newspaper_info(const Json& list, ParsedReply& reply);
};
