/*
 * Turns a favourite record into the words its row shows and leaves building the row to a maker
 * installed at run time. That maker sits in one function-local static, which setMaker, hasMaker
 * and make share.
 */
#include "app/news/data/FavoriteRows.h"

#include "app/resource/data/records/rssNewsInfo.h"

namespace {

FavoriteRows::Maker& favoriteRowsMaker() {
  static FavoriteRows::Maker maker;
  return maker;
}

}  // namespace

const char* FavoriteRows::kindWordOf(const rssNewsInfo& item) {
  return item.type == 1 ? "图书" : item.type == 2 ? "期刊" : item.type == 3 ? "报纸" : "";
}

std::string FavoriteRows::authorTextOf(const rssNewsInfo& item) {
  if (item.type == 1) return item.author;
  if (item.type == 2) {
    // The issue joins only behind a year: source "S", year "2014" and issue "3" give "S,2014,3",
    // while an issue without a year is left out.
    std::string issue = item.year;
    if (!item.year.empty() && !item.issue.empty()) issue += "," + item.issue;
    return issue.empty() ? item.originateFrom : item.originateFrom + "," + issue;
  }
  if (item.type == 3) return item.newsPubDate.empty() ? item.originateFrom : item.originateFrom + "," + item.newsPubDate;
  return "";
}

void FavoriteRows::setMaker(Maker maker) { favoriteRowsMaker() = std::move(maker); }

bool FavoriteRows::hasMaker() { return static_cast<bool>(favoriteRowsMaker()); }

std::shared_ptr<UITableViewCell> FavoriteRows::make(const rssNewsInfo& item, const std::string& kindWord,
                                                    const std::string& authorText, const std::string& reuseIdentifier) {
  // Calling an empty std::function throws, so the maker is tested first.
  if (const auto& maker = favoriteRowsMaker()) return maker(item, kindWord, authorText, reuseIdentifier);
  return nullptr;
}
