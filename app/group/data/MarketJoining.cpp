/*
 * Joins the user to groups listed on a market screen and keeps the rows in step with changes made
 * elsewhere. A tap enters through `didJoinCircleSelected`, which either sends the join through
 * `directJoin` or has the host ask for a message that comes back through `confirmJoinGroupCheck`.
 * Both requests run on a global queue, and their replies are tied to `alive_`, so one that
 * outlives this object is dropped. The rows belong to the host, held weakly and locked again in
 * each reply, because the screen may have closed in between.
 */
#include "app/group/data/MarketJoining.h"

#include <algorithm>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/GroupInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"

namespace {

// Accepted means a "result" of exactly 1; a reply without that member counts as refused.
bool marketJoinAccepted(const Json& reply) {
  const Json* result = DictionaryValues::member(reply, "result");
  return result && JsonValues::integer(*result) == 1;
}

// Null when no row has the id, which can happen if the list was reloaded while the dialog was up.
std::shared_ptr<GroupInfo> marketGroupWithId(const std::vector<std::shared_ptr<GroupInfo>>& groups,
                                             const std::string& groupId) {
  const auto found = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g->groupId == groupId; });
  return found == groups.end() ? nullptr : *found;
}

}  // namespace

MarketJoining::MarketJoining(std::weak_ptr<MarketJoinHost> host, std::string noReplyText, bool namesMayBeEmpty)
    : host_(std::move(host)), noReplyText_(std::move(noReplyText)), namesMayBeEmpty_(namesMayBeEmpty) {
  auto& center = NSNotificationCenter::defaultCenter();
  // One handler serves all three names. It captures `this` raw, so it must lock the weak `alive_`
  // before touching any member.
  for (const char* name : {kAddGroupFinished, kEscapeGroupFinished, kNameChanged}) {
    observers_.push_back(center.addObserverForName(
        name, nullptr, [this, alive = std::weak_ptr<bool>(alive_)](const NSNotification& notification) {
          if (alive.lock()) groupChanged(notification);
        }));
  }
}

// The tokens are handed back so that the center does not keep handlers for a destroyed object.
MarketJoining::~MarketJoining() {
  auto& center = NSNotificationCenter::defaultCenter();
  for (const auto& token : observers_) center.removeObserver(token);
}

void MarketJoining::didJoinCircleSelected(int64_t index) {
  auto host = host_.lock();
  if (!host) return;
  auto& groups = host->marketGroups();
  // With 5 rows, 0 to 4 pass, while -1 and 5 are ignored.
  if (index < 0 || static_cast<size_t>(index) >= groups.size()) return;
  const auto group = groups[static_cast<size_t>(index)];
  group->index = index;
  // `hasJoin` stops a second tap on the same record. `isJoining` goes by id, so it still holds
  // when a reload has replaced the record with a new one not yet marked as joined.
  if (group->hasJoin || isJoining(group->groupId)) return;
  if (group->needCheckJoin) {
    host->showJoinCheck(group->groupId);
    return;
  }
  // Marked before the request goes out, so the row changes at once; the reply handler in
  // `directJoin` takes the mark back on failure.
  group->hasJoin = true;
  group->checkState = kJoinedDirectly;
  host->reloadMarketRows();
  directJoin(group);
}

void MarketJoining::directJoin(const std::shared_ptr<GroupInfo>& group) {
  directJoins_.insert(group->groupId);
  if (auto host = host_.lock()) host->setMarketBusy(true);
  // The worker gets its own copies of both texts and does not read the shared record off the main
  // queue.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = group->groupId;
  MainQueueReply::run(
      DispatchQueue::global(), std::weak_ptr<bool>(alive_),
      [uid, groupId] { return GroupAPI::goJoinGroupWithUUID(uid, groupId, ""); },
      [this, group](GroupAPI::Reply reply) {
        // Erased before the host check, so the id is released even when the screen has gone.
        directJoins_.erase(group->groupId);
        auto host = host_.lock();
        if (!host) return;
        host->setMarketBusy(false);
        if (reply && marketJoinAccepted(*reply)) {
          const auto& groups = host->marketGroups();
          // Compared by pointer: the join is announced only if this very record is still listed.
          // The captured `group` keeps the raw pointer in the notification valid while it is
          // posted, and `groupChanged` receives that notification too.
          if (std::find(groups.begin(), groups.end(), group) != groups.end())
            NSNotificationCenter::defaultCenter().postNotificationName(kAddGroupFinished, group.get());
          host->showMarketHint(DictionaryValues::text(*reply, "msg"));
          return;
        }
        // Refused or unanswered: the row is offered again.
        group->hasJoin = false;
        host->reloadMarketRows();
        // A refusal brings its own text; `noReplyText_` stands in only when there was no reply at
        // all.
        host->showMarketHint(reply ? DictionaryValues::text(*reply, "errorMsg") : noReplyText_);
      });
}

void MarketJoining::confirmJoinGroupCheck(const std::string& message, const std::string& groupId) {
  auto host = host_.lock();
  if (!host) return;
  const auto group = marketGroupWithId(host->marketGroups(), groupId);
  if (!group) return;
  // Sending a message is not yet joining, so the row stays unjoined and only its `checkState`
  // tells of the request.
  group->hasJoin = false;
  group->checkState = kRequestSent;
  host->reloadMarketRows();
  // A single flag covers all groups, unlike the per-id set of direct joins.
  if (checkRunning_) return;
  checkRunning_ = true;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(), std::weak_ptr<bool>(alive_),
      [uid, groupId, message] { return GroupAPI::goJoinGroupWithUUID(uid, groupId, message); },
      [this, group](GroupAPI::Reply reply) {
        // Cleared before any early return; otherwise no later request with a message could start.
        checkRunning_ = false;
        auto host = host_.lock();
        if (!host) return;
        if (reply) host->showMarketHint(DictionaryValues::text(*reply, "msg"));
        // Accepted: the request waits for the managers and the row stays as it is.
        if (reply && marketJoinAccepted(*reply)) return;
        // Reached both by a refusal and by a missing reply.
        group->checkState = kRequestFailed;
        host->reloadMarketRows();
      });
}

void MarketJoining::groupChanged(const NSNotification& notification) {
  // The cast is unchecked, so whoever posts one of the three names must pass a `GroupInfo` as the
  // object, or null, which is ignored.
  const auto* changed = static_cast<const GroupInfo*>(notification.object);
  auto host = host_.lock();
  if (!changed || !host) return;
  auto& groups = host->marketGroups();
  for (size_t row = 0; row < groups.size(); ++row) {
    GroupInfo& group = *groups[row];
    if (group.groupId != changed->groupId) continue;
    group.hasJoin = changed->hasJoin;
    // The stored index is renewed from the row's present position, as the list may have changed
    // since it was last set.
    group.index = static_cast<int64_t>(row);
    // A changed name of "" keeps the row's old name unless `namesMayBeEmpty_` is set.
    if (namesMayBeEmpty_ || !changed->groupName.empty()) group.groupName = changed->groupName;
    host->reloadMarketRows();
    return;
  }
}
