/*
 * Declares a screen that pages between three feeds and serves as data source and delegate for
 * their tables, their cells and the pager between them. The public loading methods and the pull
 * callbacks all go through the private load, whose result ends in loaded. Per-feed view and paging
 * state lives in feeds_, while the records sit in three separately typed vectors. The views are
 * created in viewDidLoad, so whatever touches a table, a segment or the pager has to come after
 * it.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/friendcircle/screens/FocusFeedScreen.h"
#include "app/friendcircle/screens/GroupActivityTableViewCell.h"
#include "app/friendcircle/screens/ShareDataTableViewCell.h"
#include "platform/ui/UIScrollView.h"

class GroupActivityInfo;
class QMPromptView;
class ShareDataInfo;
class ShareNoteInfo;
class UIButton;

// "关注": three feeds side by side under the segments "共享资料", "好友动态" and
// "共享笔记", opening on "好友动态"; each page loads the first time it is shown.
// Registered by name (`kScreen`); a user not logged in is asked to log in first.
class FocusMainPageViewController : public FocusFeedScreen,
                                    public GroupActivityTableViewCellDelegate,
                                    public ShareDataTableViewCellDelegate,
                                    public UIScrollViewDelegate {
 public:
  static constexpr const char* kScreen = "FocusMainPageViewController";
  static constexpr const char* kTitle = "关注";
  // The values are used directly as indices into feeds_ and segments_ and as page positions in the
  // pager, so they have to stay 0, 1 and 2 in the order of the titles.
  enum Feed : int { kShareDataFeed = 0, kGroupActivityFeed = 1, kShareNoteFeed = 2 };

  void viewDidLoad() override;
  void scrollToTable(UIButton& button);
  // True starts over at page 1 and false asks for the next page. In both cases the call has no
  // effect while that feed is still loading.
  void getShareData(bool refresh) { load(kShareDataFeed, refresh); }
  void getGroupActivity(bool refresh) { load(kGroupActivityFeed, refresh); }
  void getShareNote(bool refresh) { load(kShareNoteFeed, refresh); }
  void refreshShareNoteTable() { getShareNote(true); }
  // The state is the wanted one, 1 for praised and 0 for not, rather than a toggle; the caller
  // works it out from the note.
  void praiseShareNote(int64_t state, const std::shared_ptr<ShareNoteInfo>& info);
  void userDidChanged();
  void showOrHideSheetView();
  // A notebook's list from a shared note: its name cut to 5 characters.
  void openNotebook(const std::shared_ptr<ShareNoteInfo>& info);
  void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

  // For tests.
  const std::vector<std::shared_ptr<ShareDataInfo>>& shareDataArray() const { return shareData_; }
  // These accessors return references to the live vectors, whose contents change when a reply
  // arrives or the user logs out.
  const std::vector<std::shared_ptr<GroupActivityInfo>>& groupActivityArray() const { return activity_; }
  const std::vector<std::shared_ptr<ShareNoteInfo>>& shareNoteArray() const { return notes_; }
  bool isLoading(Feed feed) const { return feeds_[feed].loading; }
  bool isPraisingNote() const { return praising_; }
  int shownPage() const;
  // This and the next three accessors dereference pointers that are null until viewDidLoad has
  // run.
  UIButton& segmentButton(Feed feed) const { return *segments_[feed]; }
  UIMyTableView& list(Feed feed) const { return *feeds_[feed].table; }
  UIScrollView& pager() const { return *pager_; }
  QMPromptView& prompt(Feed feed) const { return *feeds_[feed].prompt; }

  int64_t numberOfRowsInSection(UITableView& table, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  // Pulling down replaces the feed from page 1 when the reply comes; pulling up appends the next
  // page.
  void DidPullDownTriggerRefreshInTableView(UITableView& table) override { load(feedOf(table), true); }
  void DidPullUpTriggerRefreshInTableView(UITableView& table) override { load(feedOf(table), false); }

  void openActionCreaterInfoInGroupActivityTableViewCell(const GroupActivityTableViewCellDelegate::Info& info) override;
  void openGroupInGroupActivityTableViewCell(const GroupActivityTableViewCellDelegate::Info& info) override;
  void openTopicCreaterInfoInGroupActivityTableViewCell(const GroupActivityTableViewCellDelegate::Info& info) override;
  void openTopicInGroupActivityTableViewCell(const GroupActivityTableViewCellDelegate::Info& info) override;
  void openReplyCreaterInfoInGroupActivityTableViewCell(const GroupActivityTableViewCellDelegate::Info& info) override;
  void openReplyInGroupActivityTableViewCell(const GroupActivityTableViewCellDelegate::Info& info) override;
  void openUserInfoInShareDataTableViewCell(const ShareDataTableViewCellDelegate::Info& info) override;

 private:
  // What one feed needs besides its records, which are kept apart because each feed has its own
  // record type.
  struct FeedState {
    std::shared_ptr<UIMyTableView> table;
    std::shared_ptr<QMPromptView> prompt;
    std::shared_ptr<UIActivityIndicatorView> spinner;
    // currentPage is the page to ask for next, not the last one received, so a feed is used up
    // when it exceeds totalPage. Starting both at 1 lets the first load through.
    int64_t currentPage = 1, totalPage = 1;
    // Set by load and cleared by loaded, so each started request has to reach loaded before the
    // feed can load again.
    bool loading = false;
  };
  Feed feedOf(const UITableView& table) const;
  size_t countOf(Feed feed) const;
  void load(Feed feed, bool refresh);
  void loaded(Feed feed, bool received, const std::string& msg);
  std::weak_ptr<FocusMainPageViewController> weakMain();

  std::array<FeedState, 3> feeds_;
  std::array<std::shared_ptr<UIButton>, 3> segments_;
  std::shared_ptr<UIView> segmentBar_, sheetBackView_, line_;
  std::shared_ptr<UIButton> memberBtn_, searchBtn_;
  std::shared_ptr<UIScrollView> pager_;
  // Row n of a table is element n of its vector. The records are shared, so callbacks may hold one
  // after it has left the list.
  std::vector<std::shared_ptr<ShareDataInfo>> shareData_;
  std::vector<std::shared_ptr<GroupActivityInfo>> activity_;
  std::vector<std::shared_ptr<ShareNoteInfo>> notes_;
  // True from the sending of a praise or its withdrawal until the reply, for the screen as a whole
  // and not per note.
  bool praising_ = false;
};
