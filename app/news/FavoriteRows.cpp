/*
 * Makes the table cell for a favourite through a maker function installed from elsewhere, or as a
 * plain subtitle cell while none is installed.
 */
#include "app/news/FavoriteRows.h"

#include "app/resource/records/rssNewsInfo.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"

namespace {

// Created at first use, so setMaker works even when called during static initialization elsewhere.
FavoriteRows::Maker& favoriteRowsMaker() {
  static FavoriteRows::Maker maker;
  return maker;
}

}  // namespace

// Replaces the earlier maker for all callers; an empty one brings the plain cell back.
void FavoriteRows::setMaker(Maker maker) { favoriteRowsMaker() = std::move(maker); }

bool FavoriteRows::hasMaker() { return static_cast<bool>(favoriteRowsMaker()); }

std::shared_ptr<UITableViewCell> FavoriteRows::make(const rssNewsInfo& item, const std::string& kindWord,
                                                    const std::string& authorText, const std::string& reuseIdentifier) {
  if (const auto& maker = favoriteRowsMaker()) return maker(item, kindWord, authorText, reuseIdentifier);
  auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyleSubtitle, reuseIdentifier);
  cell->textLabel()->setText("[" + kindWord + "] " + item.newsTitle);
  cell->detailTextLabel()->setText(authorText);
  return cell;
}
