/*
 * Fetches persons' counts in batches and offers them in two ways. loadTongInfo fills a
 * process-wide cache keyed by uid, which getTongInfoByUid and the petal lookups read without
 * fetching; getPetalInfoByUidArray hands a fresh map to its caller and leaves that cache alone.
 * initData has to run before the loadTongInfo with callbacks, which needs the serial queue made
 * there, and dealocData drops queue and records again.
 */
#include "app/contacts/data/TongInfoHelper.h"

#include <algorithm>
#include <mutex>

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/records/PersonTongInfo.h"
#include "app/contacts/data/records/PetalPublic.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/resource/data/records/PetalInfo.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"

namespace {

struct TongInfoCache {
  std::mutex lock;  // _tongDictLock
  bool ready = false;
  TongInfoHelper::TongMap tongInfoDict;
  std::shared_ptr<DispatchQueue> mySerQue;
};

TongInfoCache& tongInfoCache() {
  static TongInfoCache cache;
  return cache;
}

}  // namespace

void TongInfoHelper::initData() {
  auto& cache = tongInfoCache();
  std::lock_guard guard(cache.lock);
  if (cache.ready) return;
  cache.ready = true;
  cache.mySerQue = DispatchQueue::serial("TongInfoHelper");
}

void TongInfoHelper::dealocData() {
  auto& cache = tongInfoCache();
  std::lock_guard guard(cache.lock);
  cache.ready = false;
  cache.tongInfoDict.clear();
  cache.mySerQue.reset();
}

std::vector<std::pair<size_t, size_t>> TongInfoHelper::batches(size_t count) {
  std::vector<std::pair<size_t, size_t>> ranges;
  // Half-open ranges: a count of two full batches plus one gives three, the last holding a single
  // element; a count of 0 gives none.
  for (size_t begin = 0; begin < count; begin += kBatchSize)
    ranges.emplace_back(begin, std::min(count, begin + kBatchSize));
  return ranges;
}

void TongInfoHelper::getPetalInfoByUidArray(const std::vector<PetalPublic>& users,
                                            std::function<void(const TongMap&)> succeed) {
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [users] {
        auto result = std::make_shared<TongMap>();
        const std::string userUid = BaseUserConfigInfo::getUserUID();
        for (const auto& [begin, end] : batches(users.size())) {
          std::vector<std::string> uids;
          for (size_t i = begin; i < end; ++i) uids.push_back(users[i].uid);
          const auto reply = ContactsAPI::getUserTongInfoWithUid(userUid, uids);
          // A failed batch is passed over and the others still count; its uids have no entry in
          // the map, which PersonListEngine takes as no counts.
          if (!reply) continue;
          for (const auto& [uid, counts] : *reply) (*result)[uid] = PersonTongInfo::fromCounts(counts, true);
        }
        for (const auto& user : users) {
          const auto found = result->find(user.uid);
          if (found == result->end()) continue;
          found->second->userName = user.userName;
          found->second->uid = user.uid;
          found->second->puid = user.puid;
        }
        return result;
      },
      [succeed = std::move(succeed)](const std::shared_ptr<TongMap>& result) {
        if (succeed) succeed(*result);
      });
}

std::shared_ptr<PersonTongInfo> TongInfoHelper::getTongInfoByUid(const std::string& uid) {
  auto& cache = tongInfoCache();
  std::lock_guard guard(cache.lock);
  const auto found = cache.tongInfoDict.find(uid);
  // The record is shared with the cache, but a later load puts a new object in its place, so a
  // caller keeps the old counts it holds.
  return found == cache.tongInfoDict.end() ? nullptr : found->second;
}

std::shared_ptr<PetalInfo> TongInfoHelper::convertPersonTongInfo2PetalInfo(
    const std::shared_ptr<PersonTongInfo>& info) {
  if (!info) return nullptr;
  auto petal = std::make_shared<PetalInfo>();
  petal->visitCount = info->visitCount;
  // Two similar names cross over here: subCount takes subScribeCount, while subscribeCount further
  // down takes mySpecialsSubCount.
  petal->subCount = info->subScribeCount;
  petal->topicCount = info->topicCount;
  petal->friendCount = info->myFriendCount;
  petal->noteCount = info->noteCount;
  petal->starCount = info->myStarCount;
  petal->subscribeCount = info->mySpecialsSubCount;
  petal->mySpecialCount = info->mySpecialCount;
  petal->userName = info->userName;
  petal->readDuration = info->readDuration;
  petal->note_topic_count = info->note_topic_count;
  petal->uid = info->uid;
  petal->puid = info->puid;
  return petal;
}

std::shared_ptr<PetalInfo> TongInfoHelper::getPetalInfoByUid(const std::string& uid) {
  return convertPersonTongInfo2PetalInfo(getTongInfoByUid(uid));
}

void TongInfoHelper::getPetalInfoByUid(
    const std::string& uid, const std::function<void(std::shared_ptr<PetalInfo>, int64_t, double)>& completion) {
  if (!completion) return;
  const auto info = getTongInfoByUid(uid);
  // completion runs at once on the calling thread, with zeros for an uncached uid; nothing is
  // fetched.
  if (!info) return completion(nullptr, 0, 0);
  completion(convertPersonTongInfo2PetalInfo(info), info->mySpecialsSubCount, info->myStarCount);
}

void TongInfoHelper::loadTongInfo(const std::vector<std::string>& uids, std::function<void()> onSucc,
                                  std::function<void()> onFail) {
  if (uids.empty()) return;
  std::shared_ptr<DispatchQueue> queue;
  {
    auto& cache = tongInfoCache();
    std::lock_guard guard(cache.lock);
    // Copied out so that dealocData can drop its own reference while this call still uses the
    // queue, and so that the lock is free before async.
    queue = cache.mySerQue;
  }
  // Neither callback runs here, nor for empty uids.
  if (!queue) return;
  queue->async([uids, onSucc = std::move(onSucc), onFail = std::move(onFail)] {
    const int64_t count = loadTongInfo(uids);
    DispatchQueue::main().async([count, onSucc, onFail] {
      // One answered batch can be enough for onSucc: a failed batch and one with 40 records make
      // 40. onFail needs a total of 0.
      if (count <= 0) {
        if (onFail) onFail();
      } else if (onSucc) {
        onSucc();
      }
    });
  });
}

int64_t TongInfoHelper::loadTongInfo(const std::vector<std::string>& uids) {
  int64_t count = 0;
  const std::string userUid = BaseUserConfigInfo::getUserUID();
  for (const auto& [begin, end] : batches(uids.size())) {
    const auto reply = ContactsAPI::getUserTongInfoWithUid(
        userUid, std::vector<std::string>(uids.begin() + static_cast<std::ptrdiff_t>(begin),
                                          uids.begin() + static_cast<std::ptrdiff_t>(end)));
    if (!reply) continue;
    count += static_cast<int64_t>(reply->size());
    // Locked after the reply has arrived, so readers of the cache do not wait for the request;
    // batches become visible one by one.
    auto& cache = tongInfoCache();
    std::lock_guard guard(cache.lock);
    for (const auto& [uid, counts] : *reply) cache.tongInfoDict[uid] = PersonTongInfo::fromCounts(counts, false);
  }
  return count;
}
