#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/resource/data/store/rssSqlite.h"

class rssNewsInfo;

// The news cache of the subscription database: one table per source, named
// "site_" and the source id without "-", holding the source's items in arrival
// order (`newsOrder`, 1 for the oldest), their full texts and who has read them.
//
// Only ids of letters, digits, "_" and "-" form a table name; any other id has
// no table, and every operation on it answers false or nothing.
class rssSiteCacheSqlite : public rssSqlite {
 public:
  rssSiteCacheSqlite();

  static constexpr int kPageSize = 15;

  // The cache table name of a source; empty for an id that cannot name a table.
  static std::string siteIDToTableName(const std::string& siteID);

  int64_t allCacheCountInTableWithSiteID(const std::string& siteID);
  int64_t allCacheCountInTable(const std::string& table);
  // Caches the items not cached yet; the list comes newest first, so the newest
  // new item gets the highest order, above every order already stored.
  bool saveNewsIndex(const std::vector<std::shared_ptr<rssNewsInfo>>& list, const std::string& siteID);
  // Page `page` (from 1) of 15 items, newest first.
  std::vector<std::shared_ptr<rssNewsInfo>> cacheByPage(int64_t page, const std::string& siteID);
  std::shared_ptr<rssNewsInfo> newsInforWihtNewsID(const std::string& newsID, const std::string& siteID);
  bool saveNewsFullText(const std::string& fullText, const std::string& siteID, const std::string& newsID);
  bool hasFullText(const std::string& newsID, const std::string& siteID);
  // Adds the current owner to the item's readers.
  bool updateReadState(const std::string& newsID, const std::string& siteID);
  // Whether the current owner is one of the item's readers (a whole owner, not
  // a part of another one).
  bool getReadState(const std::string& newsID, const std::string& siteID);
  bool clearAllCachedNewsOfSite(const std::string& siteID);
  bool clearAllCachedNewsOfSites(const std::vector<std::string>& siteIDs);

 private:
  std::vector<std::shared_ptr<rssNewsInfo>> readNews(const std::string& table, const std::string& siteID,
                                                     const std::string& condition, const SqlArgs& args);
  int64_t highestOrderOnOpen(const std::string& table);
  // The LIKE pattern that finds the owner among ",a,b," readers.
  std::string readerPattern() const;
};
