/*
 * Supplies what the stores of this database file have in common: whose rows to use, the reading of
 * column groups that several tables share, and a wrapper that runs work in a transaction. The row
 * readers go by position, so a select must list its columns in the order they expect.
 */
#include "app/resource/data/store/RssStoreFile.h"

#include <limits>

#include "app/foundation/SqliteSession.h"
#include "app/foundation/SqliteTransaction.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/resource/data/records/rssNewsInfo.h"

std::string RssStoreFile::currentUserUid() const {
  std::string uid = BaseUserConfigInfo::getUserUID();
  return uid.empty() ? BaseUserConfigInfo::getUserName() : uid;
}

std::string RssStoreFile::currentPPFacility() const { return BaseUserConfigInfo::getppFidString(); }

int64_t RssStoreFile::orderQuery(const std::string& sql, const SqlArgs& args) {
  // A caller that computes a neighbouring order must test for this value first, since subtracting
  // 1 from it overflows.
  return integerOfQuery(sql, args).value_or(std::numeric_limits<int64_t>::min());
}

void RssStoreFile::readNewsHead(rssNewsInfo& news, const SqliteStatement& row) {
  news.newsID = row.text(0);
  news.newsTitle = row.text(1);
  news.newsCover = row.text(2);
  news.newsPubDate = row.text(3);
  news.newsFullText = row.text(4);
  news.newsAbastract = row.text(5);
  news.newsOwner = row.text(6);
  news.newsOrder = row.int64(7);
}

std::string RssStoreFile::loginConfigText(const Json& config) {
  return config.is_object() ? jsonCompact(config) : std::string();
}

void RssStoreFile::readLoginConfig(Json& config, const std::string& stored) {
  if (auto parsed = parseJsonLenient(stored); parsed && parsed->is_object()) config = std::move(*parsed);
}

bool RssStoreFile::inOwnTransaction(
    const std::function<void(const std::string& owner, const std::string& unit)>& work) {
  const SqliteSession session(*this);
  if (!session) return false;
  // Owner and unit are read once, before the transaction, so that all statements of the work use
  // the same pair.
  const std::string owner = currentUserUid();
  const std::string unit = currentPPFacility();
  // Being declared after the session, it is destroyed before it, while the connection is still
  // open.
  SqliteTransaction transaction(*this);
  if (transaction.began()) {
    work(owner, unit);
    transaction.commit();
  }
  return true;
}
