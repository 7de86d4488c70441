#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QMResInfo;

// The my-subscriptions screen's writes to the subscription store: each resource
// row, and for sources and apps their rows in the source and bound-app tables too;
// the merge of a server list into the rows of the current user and unit; the
// order a moved resource takes. Main thread only.
class MySubscribedResStore {
 public:
  using ResList = std::vector<std::shared_ptr<QMResInfo>>;
  static constexpr int64_t kSourceType = 300;
  static constexpr int64_t kAppType = 400;
  static constexpr const char* kBoundAppTable = "binded_app_new";

  // A new row above all others (the smallest order minus one).
  static bool addToResSubscription(QMResInfo& res);
  static void deleteResSubscription(const QMResInfo& res);
  static bool updateResSubscription(QMResInfo& res);

  // Merges a server list (nothing: the request failed) into the stored rows: rows
  // whose content, pin state or folder changed are rewritten in place, rows the
  // list lacks go (a guest keeps them), new ones are added above the rest. Whether
  // the store changed.
  static bool mergeServerList(const std::optional<ResList>& server, bool guest);

  // Moves `res` into the folder `folderID` (-1: the root), `members` being the
  // folder's members in stored order: the resource takes the order of the first
  // member minus one (-1 in an empty folder) and is written. False when it already
  // lies there.
  static bool moveToFolder(QMResInfo& res, int64_t folderID, const ResList& members);
};
