#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/NSNotificationCenter.h"

class GroupInfo;

// What a market list lends the joining of its rows.
class MarketJoinHost {
 public:
  virtual ~MarketJoinHost() = default;
  virtual std::vector<std::shared_ptr<GroupInfo>>& marketGroups() = 0;
  virtual void reloadMarketRows() = 0;
  virtual void showMarketHint(const std::string& text) = 0;
  virtual void setMarketBusy(bool busy) = 0;
  // Puts the verification dialog up for the group.
  virtual void showJoinCheck(const std::string& groupId) = 0;
};

// Joining from the market's lists (a category's groups and the market search): a
// group that admits anyone is joined at once, its row marked before the reply and
// turned back when the service refuses or does not answer; a group that asks for a
// message gets the verification dialog, and the request with the message runs one
// at a time. One join request at a time per row. The three group notifications
// bring joins, departures and new names made elsewhere into the rows.
class MarketJoining {
 public:
  static constexpr const char* kAddGroupFinished = "AddGroupFinished";
  static constexpr const char* kEscapeGroupFinished = "EscapeGroupFinished";
  static constexpr const char* kNameChanged = "modifyGroupNameSucced";
  static constexpr int64_t kJoinedDirectly = 1;
  static constexpr int64_t kRequestSent = 0;
  static constexpr int64_t kRequestFailed = -2;

  // `noReplyText` is shown when a direct join gets no reply; `namesMayBeEmpty`
  // lets a notification's empty name replace the row's.
  MarketJoining(std::weak_ptr<MarketJoinHost> host, std::string noReplyText, bool namesMayBeEmpty);
  ~MarketJoining();
  MarketJoining(const MarketJoining&) = delete;
  MarketJoining& operator=(const MarketJoining&) = delete;

  void didJoinCircleSelected(int64_t index);
  void confirmJoinGroupCheck(const std::string& message, const std::string& groupId);
  bool joinRequestRunning() const { return checkRunning_; }
  bool isJoining(const std::string& groupId) const { return directJoins_.count(groupId) > 0; }

 private:
  void directJoin(const std::shared_ptr<GroupInfo>& group);
  void groupChanged(const NSNotification& notification);

  std::weak_ptr<MarketJoinHost> host_;
  std::string noReplyText_;
  bool namesMayBeEmpty_;
  bool checkRunning_ = false;
  std::set<std::string> directJoins_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<NSNotificationCenter::ObserverToken> observers_;
};
