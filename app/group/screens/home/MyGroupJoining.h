#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/group/screens/members/CircleTableCell.h"
#include "app/group/screens/members/JoinGroupCheckView.h"
#include "platform/core/DispatchQueue.h"

class GroupInfo;
class MyGroupLists;
class UIMyTableView;
class UIViewController;
struct NSNotification;

// Joining a recommended group from the groups home: at once among the joined
// groups (back among the recommendations when the service refuses), or, for a
// group that checks its members, through the verification dialog, the row then
// showing the request's state. A group joined elsewhere moves the same way. The
// home owns it and hears from it through the host.
class MyGroupJoining : public CircleTableCellDelegate,
                       public JoinGroupCheckViewDelegate,
                       public std::enable_shared_from_this<MyGroupJoining> {
 public:

  struct Host {
    // The home: the dialog lies over its view.
    std::weak_ptr<UIViewController> screen;
    // Takes no touches while the dialog is up.
    std::weak_ptr<UIMyTableView> table;
    std::shared_ptr<MyGroupLists> lists;
    std::function<void(const std::string& text)> hint;
    // The joined and recommended lists changed: the pull-up and the rows again.
    std::function<void()> listsChanged;
    std::shared_ptr<DispatchQueue> queue;
  };

  explicit MyGroupJoining(Host host) : host_(std::move(host)) {}

  // The join button of a recommended row.
  void didJoinCircleSelected(int64_t index) override;
  // The verification dialog for a group that checks its members.
  void askToJoin(const GroupInfo& group);
  void cancelJoinGroupCheck(const std::string& message, const std::string& groupId) override;
  void confirmJoinGroupCheck(const std::string& message, const std::string& groupId) override;
  // A group joined on another screen ("AddGroupFinished").
  void joinedElsewhere(const NSNotification& notification);
  JoinGroupCheckView* checkView() const { return checkView_.get(); }

 private:
  void addJoinedGroup(const std::shared_ptr<GroupInfo>& group);
  void sendJoin(const std::shared_ptr<GroupInfo>& group);
  void closeCheckView();

  Host host_;
  std::shared_ptr<JoinGroupCheckView> checkView_;
};
