#pragma once

#include <cstdint>
#include <string>

// One news item, newspaper article or favourite.
class rssNewsInfo {
 public:
  std::string newsTitle;
  std::string newsID;
  std::string siteID;
  int64_t siteType = 0;  // 0 web item, 1 newspaper article, 6/7/8 favourites
  std::string newsCover;
  std::string newsAbastract;
  std::string newsLink;
  std::string newsPubDate;
  std::string newsFullText;
  std::string newsOwner;
  int64_t newsOrder = 0;
  int64_t alreadyReaded = 0;
  int64_t type = 0;  // 0 news or article, 1 book, 2 journal, 3 newspaper favourite
  std::string revision;
  int64_t languageType = 0;
  std::string author;
  std::string detailUrl;
  std::string isbn;
  std::string originateFrom;
  std::string keyWords;
  std::string pages;
  std::string year;
  std::string issue;
  int64_t interfaceFlag = 0;  // 1 once the full text is loaded

  // Two items are the same item when their ids are.
  bool isEqual(const rssNewsInfo& other) const { return newsID == other.newsID; }
};
