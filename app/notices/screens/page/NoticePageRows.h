#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/widgets/UIMyTableView.h"

class NoticeInfo;
class NoticePageOpenings;
class NoticeReplyTableViewCellDelegate;
class ReplyInfo;
class UserAuthority;

// The notice page's list: the notice in the first row, a row for each top-level
// reply (with its sub-replies) under it, and the pull-up that asks for the next
// page. The notice row reports to the page's openings; a reply row to the page.
// Main thread.
class NoticePageRows : public UIMyTableViewDataSource, public UIMyTableViewDelegate {
 public:
  // What the notice row shows besides the notice, read as each row is made.
  struct Look {
    std::shared_ptr<UserAuthority> userAuth;
    bool isTopTopic = false, canOperateTopicTopState = false, orderbyEnabled = false, isHomeWorkNotice = false;
    int32_t sortOrderType = 1;
    double noticeHeight = 0;
  };
  struct Host {
    std::function<std::shared_ptr<NoticeInfo>()> notice;
    std::function<const std::vector<std::shared_ptr<ReplyInfo>>&()> rows;
    std::function<Look()> look;
    std::weak_ptr<NoticePageOpenings> openings;
    std::weak_ptr<NoticeReplyTableViewCellDelegate> replyDelegate;
    // The pull-up: the page loads its next page when it has one.
    std::function<void()> loadMore;
  };
  explicit NoticePageRows(Host host) : host_(std::move(host)) {}

  int64_t numberOfSetionsInMyTableView(UITableView&) override { return 1; }
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;
  void TableViewWillBeginDragging(UITableView&) override;

 private:
  Host host_;
};
