#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/widgets/UIMyTableView.h"

class NoteDetailTableViewCellDelegate;
class NoteInfo;
class ReplyInfo;
class ReplyRowCellDelegate;
class UIView;

// The note page's list: the note alone in the first section, its top-level replies
// (with their sub-replies) in the second under the praisers' header, none for an
// attachment; the pull-up that asks for the next page and the scrolling the page's
// buttons follow. The note row reports to the page's openings; a reply row to the
// page. Main thread.
class NotePageRows : public UIMyTableViewDataSource, public UIMyTableViewDelegate {
 public:
  static constexpr const char* kPopMenuHidden = "popMenuHiddenNotification";

  // What the rows show besides the note and its replies, read as each is made.
  struct Look {
    bool isAttachment = false, orderbyEnabled = false, showsHeader = false;
    int32_t sortOrderType = 0;
    double noteHeight = 0, width = 0;
  };
  struct Host {
    std::function<std::shared_ptr<NoteInfo>()> note;
    std::function<const std::vector<std::shared_ptr<ReplyInfo>>&()> rows;
    std::function<Look()> look;
    std::shared_ptr<UIView> header;
    std::weak_ptr<NoteDetailTableViewCellDelegate> noteDelegate;
    std::weak_ptr<ReplyRowCellDelegate> replyDelegate;
    // The pull-up, and every scroll.
    std::function<void()> loadMore;
    std::function<void(UITableView&)> scrolled;
  };
  explicit NotePageRows(Host host) : host_(std::move(host)) {}

  int64_t numberOfSetionsInMyTableView(UITableView&) override { return 2; }
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForHeaderInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t section) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;
  void TableViewWillBeginDragging(UITableView&) override;
  void TableViewDidScroll(UITableView& table) override;

 private:
  Host host_;
};
