/*
 * Writes subscription changes through short-lived rssSqlite objects. Add, delete and update each
 * touch the resource row first and then, for the source and app types, the matching row in a
 * second table; the results of add and update speak for the resource row alone. mergeServerList
 * compares a server list with the stored rows and applies the difference through those three.
 */
#include "app/subscriptions/data/MySubscribedResStore.h"

#include <algorithm>

#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"

bool MySubscribedResStore::addToResSubscription(QMResInfo& res) {
  rssSqlite store;
  res.resOrder = store.getMinOrderInResInfoTable() - 1;
  const bool added = store.addToResSubscription(res);
  if (res.resType == kSourceType) {
    // A row whose site record can't be parsed is still stored; just the second table goes without.
    if (auto site = QMResParser::realRssSiteInfoWithInfo(res)) store.addToRssSiteSubscription(*site);
  } else if (res.resType == kAppType) {
    if (auto app = QMResParser::realAppSiteInfoWithInfo(res)) store.addToRssAppSubscription(*app, kBoundAppTable);
  }
  return added;
}

void MySubscribedResStore::deleteResSubscription(const QMResInfo& res) {
  rssSqlite store;
  store.deleteResSubscription(res);
  if (res.resType == kSourceType) {
    if (auto site = QMResParser::realRssSiteInfoWithInfo(res)) store.deleteRssSiteSubscription(*site);
  } else if (res.resType == kAppType) {
    store.deleteRssSiteWithArrSiteID({res.resSiteUID}, kBoundAppTable);
  }
}

bool MySubscribedResStore::updateResSubscription(QMResInfo& res) {
  rssSqlite store;
  const bool updated = store.updateResContentInfo(res);
  if (res.resType == kSourceType) {
    if (auto site = QMResParser::realRssSiteInfoWithInfo(res)) store.updateRssSiteInTableCollections(*site);
  } else if (res.resType == kAppType) {
    if (auto app = QMResParser::realAppSiteInfoWithInfo(res)) store.updateWebAppSiteInfo(*app, kBoundAppTable);
  }
  return updated;
}

bool MySubscribedResStore::mergeServerList(const std::optional<ResList>& server, bool guest) {
  // No list leaves the store untouched, so a failed request is not taken for an empty answer,
  // which clears the rows below.
  if (!server) return false;
  const ResList stored = rssSqlite().allResInforForCurrentUser();
  if (server->empty()) {
    for (const auto& row : stored) deleteResSubscription(*row);
    return !stored.empty();
  }
  // Starts as the full server list and loses each entry that a stored row matches; what is left at
  // the end is new.
  ResList toAdd = *server;
  ResList toDelete;
  bool changed = false;
  for (const auto& row : stored) {
    const auto same = std::find_if(toAdd.begin(), toAdd.end(), [&](const std::shared_ptr<QMResInfo>& s) {
      return s && s->resUID == row->resUID && s->cateIdStr == row->cateIdStr;
    });
    if (same == toAdd.end()) {
      // A resource already matched earlier, or one the list lacks.
      const bool listed = std::any_of(server->begin(), server->end(), [&](const std::shared_ptr<QMResInfo>& s) {
        return s && s->resUID == row->resUID && s->cateIdStr == row->cateIdStr;
      });
      if (!listed && !guest) toDelete.push_back(row);
      continue;
    }
    QMResInfo& fresh = **same;
    if (fresh.resJsonContent != row->resJsonContent || fresh.resTop != row->resTop || fresh.parentFid != row->parentFid) {
      // The server copy takes over the local order, so the rewritten row keeps its place in the
      // list.
      fresh.resOrder = row->resOrder;
      updateResSubscription(fresh);
      changed = true;
    }
    toAdd.erase(same);
  }
  for (const auto& row : toDelete) deleteResSubscription(*row);
  changed = changed || !toDelete.empty();
  for (const auto& res : toAdd) {
    // Each add takes the smallest stored order minus one: with 0 as the smallest, the first gets
    // -1 and the next -2.
    if (res) addToResSubscription(*res);
  }
  return changed || !toAdd.empty();
}

bool MySubscribedResStore::moveToFolder(QMResInfo& res, int64_t folderID, const ResList& members) {
  if (res.parentFid == folderID) return false;
  res.parentFid = folderID;
  // Members at 7 and 9 put the resource at 6, above both.
  res.resOrder = members.empty() || !members.front() ? -1 : members.front()->resOrder - 1;
  rssSqlite().updateResContentInfo(res);
  return true;
}
