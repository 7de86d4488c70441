/*
 * Declares the screen that lists replies, mentions or own replies, with the small delegate through
 * which an embedding screen takes over its search entry. The screen acts as data source and
 * delegate of its own table and as delegate of the rows, so pulls, scrolling and taps arrive here,
 * while the row count comes from one ReplyMineFeed. It is also the delegate of the search view it
 * holds, which hands back items instead of row indexes.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/data/ReplyMineFeed.h"
#include "app/group/data/records/GroupScreenRequests.h"
#include "app/group/screens/composer/ReplyMineSearchView.h"
#include "app/group/screens/composer/ReplyMineTableCell.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/Json.h"

// Declarations are enough for the pointers and references below; code that calls into these types
// needs their full headers.
class LoadView;
class MessageCenterView;
class ReplyMyInfo;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
class UILabel;
class User_Infor;
struct NSNotification;

// An embedding screen that takes the feed's search entry over.
class ReplyMineListDelegate {
 public:
  virtual ~ReplyMineListDelegate() = default;
  virtual void didReplyMineTriggerSearchButton() = 0;
};

// The feed of replies to the user (`replyStyle` 0), of mentions of him (2) or of his
// own replies (3), 20 a page; an opened unread item of kinds 0 and 2 is marked read
// (only in one's own feed). Opened by `ReplyMineListRequest`.
class ReplyMineListViewController : public QMViewController,
                                    public UIMyTableViewDataSource,
                                    public UIMyTableViewDelegate,
                                    public ReplyMineTableCellDelegate,
                                    public ReplyMineSearchViewDelegate {
 public:
  static constexpr const char* kScreen = "ReplyMineListViewController";
  static constexpr const char* kDefaultTitle = "回复我的";
  static constexpr const char* kRepliesEmpty = "还没有人回复过我！";
  static constexpr const char* kMentionsEmpty = "还没有人@过我！";
  static constexpr const char* kOwnEmpty = "亲，还没有回复过话题哦！";
  static constexpr const char* kOtherEmpty = "还没有人回复过他！";
  static constexpr const char* kFailedText = "数据获取失败啦O__O，稍后再试试吧";
  static constexpr const char* kReloadText = "点击屏幕 重新加载";
  static constexpr const char* kEndText = "亲，已经到底啦~(>_<)~~";
  // ReplyMineSearchView registers for this same text as a literal of its own, so a change here has
  // to be made there too, or its rows stop following the read state.
  static constexpr const char* kReadNotification = "UpdateReplyReadStatusSuccessed";
  static constexpr int64_t kPageSize = 20;
  static constexpr double kHintSeconds = 3;

  static void install();
  static std::shared_ptr<ReplyMineListViewController> fromRequest(const ReplyMineListRequest& request);

  ReplyMineListViewController();
  ~ReplyMineListViewController() override;

  // Not checked on assignment: kind() and sendsReadMarks() each decide what an unknown value
  // means.
  int64_t replyStyle = 0;
  std::string uuId;
  // False turns the read marks off whatever the style, through sendsReadMarks().
  bool isReplyMine = true;
  std::shared_ptr<User_Infor> userInfo;
  bool hiddenTopBar = false;
  bool needBackToRootView = false;
  // Weak, so the screen does not keep its embedder alive; it has to be locked for each use.
  std::weak_ptr<ReplyMineListDelegate> delegate;
  std::string title;

  void viewDidLoad() override;
  void refreshTableView();
  void getDataWithPage(bool refresh);
  void toggleSelectRowDetailView(const std::shared_ptr<ReplyMyInfo>& item, int64_t cellIndex);
  void updateReplyReadStatusWithMessageId(const std::shared_ptr<ReplyMyInfo>& item, int64_t cellIndex);
  void triggerSearchButton();
  void showReplyMineSearchView();
  // Null while no search view is held. The screen keeps the ownership, so the pointer must not be
  // stored beyond it.
  ReplyMineSearchView* searchView() const { return searchView_.get(); }
  void didDismissReplyMineSearchView() override;
  // The calls from the search carry the item itself, because a row index there counts in the
  // search's own results and not in the feed.
  void didSelectedReplyInReplyMineSearchView(const std::shared_ptr<ReplyMyInfo>& item) override;
  void didTapCellBottomBarInReplyMineSearchView(const std::shared_ptr<ReplyMyInfo>& item) override;
  void didTapHeadImageInReplyMineSearchView(const std::shared_ptr<ReplyMyInfo>& item) override;
  void setTableViewEnabled(bool on);
  void goBack();

  // For tests.
  // The feed's pages; there once the view is loaded.
  const ReplyMineFeed& feed() const { return *feed_; }
  size_t readMarksInFlight() const { return readMarks_; }
  UIMyTableView& table() const { return *table_; }
  MessageCenterView& hintBox() const { return *hint_; }
  LoadView& reloadView() const { return *reload_; }
  UIView* searchStrip() const { return searchStrip_.get(); }
  ToolbarWithTitle* titleBar() const { return bar_.get(); }

  // Reads feed_ without a check, so the feed has to exist before the table first asks for its
  // rows.
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(feed_->items().size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void TableViewDidScroll(UITableView&) override;
  void TableViewWillBeginDragging(UITableView&) override;
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView&) override;
  void DidPullDownTriggerRefreshInTableView(UITableView&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;

  void didTapImageInReplyMineTableCellWithIndex(int32_t index, const Json& images) override;
  // The path is the one last set on the cell, so after a reload it can name a row the feed no
  // longer has.
  void didTapHeadImageInReplyMineTableCell(const NSIndexPath& path) override;
  void didTapAddressInReplyMineTableCellWithComponents(const Json& components) override;
  void didTapBottomBarInReplyMineTableCell(const NSIndexPath& path) override;

 private:
  std::weak_ptr<ReplyMineListViewController> weakScreen();
  // Folds unknown styles into the replies feed: 2 and 3 stay as they are, while 0, 1 or 7 give 0.
  int64_t kind() const { return replyStyle == 2 || replyStyle == 3 ? replyStyle : 0; }
  // Tests the raw style and not kind(): a style of 1 has kind 0 and yet sends no marks.
  bool sendsReadMarks() const { return isReplyMine && (replyStyle == 0 || replyStyle == 2); }
  std::string emptyText() const;
  void pageReplied(bool loaded);
  void showAndDismissMessage(const std::string& text);
  void push(const std::shared_ptr<UIViewController>& screen);
  void openNotice(const ReplyMyInfo& item);
  void openPerson(const std::string& uid, const std::string& pic, const std::string& name);

  std::shared_ptr<ReplyMineFeed> feed_;
  // Unsigned, so one decrement too many would wrap to a huge count instead of going below zero.
  size_t readMarks_ = 0;

  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<UIView> searchStrip_, footer_;
  std::shared_ptr<UIButton> topButton_;
  std::shared_ptr<MessageCenterView> hint_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<LoadView> reload_;
  // The search view points back only through a weak delegate, so holding it here makes no
  // ownership cycle.
  std::shared_ptr<ReplyMineSearchView> searchView_;
};
