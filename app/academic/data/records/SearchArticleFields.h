#pragma once

#include "platform/core/Json.h"

class journal_info;
class newspaper_info;

// The fields a journal article and a newspaper article of the academic search
// carry wherever they are read: in a hit list, in the answer to a shared link and
// in a pushed message. The article's id stands under `articleIdKey` ("rzid"; a
// pushed message's "rzNumber"), a newspaper article's day under `dateKey` ("year"
// in a hit list, "date" elsewhere). Each answer adds its own addresses.
class SearchArticleFields {
 public:
  static void readJournal(const Json& item, journal_info& journal, const char* articleIdKey);
  static void readNewspaper(const Json& item, newspaper_info& paper, const char* articleIdKey, const char* dateKey);
};
