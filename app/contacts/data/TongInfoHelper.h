#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class PersonTongInfo;
class PetalInfo;
class PetalPublic;

// Per-user statistics for many users at once, from the group service in batches
// of 500 uids, and their conversion to the petal badge's counters. Class-level
// operations over a process-wide cache (uid -> record, guarded by its lock) and
// its serial queue "TongInfoHelper"; initData makes them, dealocData drops them.
class TongInfoHelper {
 public:
  using TongMap = std::map<std::string, std::shared_ptr<PersonTongInfo>>;
  static constexpr size_t kBatchSize = 500;

  static void initData();
  static void dealocData();

  // Returns at once; on the global high-priority queue each batch is asked for
  // (a failed one skipped), the records get the names of the entries with their
  // uid, and the completion runs once on the main thread with what was gathered
  // (an empty map for an empty list). The cache is not touched.
  static void getPetalInfoByUidArray(const std::vector<PetalPublic>& users,
                                     std::function<void(const TongMap&)> succeed);

  static std::shared_ptr<PersonTongInfo> getTongInfoByUid(const std::string& uid);
  static std::shared_ptr<PetalInfo> convertPersonTongInfo2PetalInfo(const std::shared_ptr<PersonTongInfo>& info);
  static std::shared_ptr<PetalInfo> getPetalInfoByUid(const std::string& uid);
  // At once on the calling thread: the cached record's petal counters, its
  // special-topic subscriptions and stars (nothing, 0, 0 when not cached).
  static void getPetalInfoByUid(const std::string& uid,
                                const std::function<void(std::shared_ptr<PetalInfo>, int64_t, double)>& completion);

  // Fills the cache on the serial queue, then calls onSucc (records came) or
  // onFail (none) on the main thread. Nothing for an empty list.
  static void loadTongInfo(const std::vector<std::string>& uids, std::function<void()> onSucc,
                           std::function<void()> onFail);
  // Fills the cache on this thread; the number of records received.
  static int64_t loadTongInfo(const std::vector<std::string>& uids);

  // The batches of a list of `count` entries: [begin, end) ranges in order.
  static std::vector<std::pair<size_t, size_t>> batches(size_t count);
};
