/*
 * Makes one object the data source and delegate of its table and the delegate of its row cells, of
 * the search overlay and of the alert view. Buttons in the screen's own rows report through
 * ReadCountTableCellDelegate, while taps in the overlay arrive through
 * ReaderListSearchViewDelegate. Pulling the table up runs getReadersInfo(), and readers_ holds
 * both the rows and the paging state that the accessors report.
 */
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/notices/screens/read/ReadCountTableCell.h"
#include "app/notices/screens/read/ReaderListSearchView.h"
#include "app/widgets/PagedList.h"
#include "app/widgets/Screen.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIAlertView.h"

// Forward declarations are enough for the pointers and references below; a file that calls methods
// on what the accessors return has to include that type's own header.
class NoticeInfo;
class NoticeReaderInfo;
class PersonListViews;
class ToolbarWithTitle;
class UIButton;

// Who of a notice's receivers has read it and who has not: two tabs ("已读(%ld)",
// "未读(%ld)") over a paged list (40 a page, a repeated uid listed once) of reader
// rows; the search over the tab's receivers; the person's page, the petal pop-up
// and the friend button (added, or removed after a question; one request at a
// time, an atomic flag). Pages are fetched with the friends on a worker and put
// into the list on main.
class NoticeReadCountViewController : public Screen<NoticeReadCountViewController>,
                                      public UIMyTableViewDataSource,
                                      public UIMyTableViewDelegate,
                                      public ReadCountTableCellDelegate,
                                      public ReaderListSearchViewDelegate,
                                      public UIAlertViewDelegate {
 public:
  static constexpr const char* kScreen = "NoticeReadCountViewController";
  // %ld takes a long, while the counts are kept as int64_t, so they need a cast wherever the two
  // types differ.
  static constexpr const char* kReadFormat = "已读(%ld)";
  static constexpr const char* kUnreadFormat = "未读(%ld)";
  static constexpr const char* kAskTitle = "提示";
  static constexpr const char* kDeleteQuestion = "您确定要删除好友？";
  static constexpr const char* kEndText = "亲，已经到底啦~(>_<)~~";
  static constexpr const char* kCheckMessageScreen = "SendCheckMessageViewController";
  static constexpr const char* kPersonScreen = "UserInforViewController";
  static constexpr long kDeleteAlertTag = 2015112320;
  static constexpr int64_t kSearchChannel = 10;

  // Registers the screen for `NoticeReadCountRequest`.
  static void install();

  NoticeReadCountViewController();

  // Null until it is set. The request built by NoticeReadViewController::showReadCountView()
  // carries an id, countAll and countRead, not a whole notice.
  std::shared_ptr<NoticeInfo> noticeInfo;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void getReadersInfo();
  void swichContent(long tag);
  void showSectionSearchView();
  void didAddOrCancelFriend(const std::shared_ptr<NoticeReaderInfo>& info) override;
  void didClickPital(const std::shared_ptr<NoticeReaderInfo>& info) override;
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;
  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;
  // The overlay's back button passes null here, so words has to be checked before it is read. By
  // then the overlay has already dropped its results.
  void dismissSectionSearchWithSearchWords(const std::string* words) override;
  void didSelectInfoWith(const std::shared_ptr<NoticeReaderInfo>& reader) override;
  // Friend button of a row in the overlay, relayed by ReaderListSearchView; the same button in
  // this screen's own table calls didAddOrCancelFriend() directly.
  void didSearchAddOrCancelFriend(const std::shared_ptr<NoticeReaderInfo>& reader) override;

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  // A fixed height of 60, so a full page of 40 readers adds 2400 points to the table.
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return ReadCountTableCell::kRowHeight; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override { getReadersInfo(); }
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView&) override;

  // --- state, for tests ---
  const std::vector<std::shared_ptr<NoticeReaderInfo>>& memData() const { return readers_.items(); }
  int64_t isread() const { return isread_; }
  // Reports the page the list would ask for next, which is not the number of the page last shown.
  int64_t currPage() const { return readers_.nextPage(); }
  bool hasLoadAll() const { return !readers_.hasMore(); }
  bool isLoading() const { return readers_.loading(); }
  // The flag is created together with the object, so this can be asked before any view exists.
  bool isAddorCancelFriend() const { return friendBusy_->load(); }
  int64_t finishedLoads() const { return readers_.finishedLoads(); }
  const std::string& lastHint() const { return lastHint_; }
  // The accessors that return references dereference their pointers unchecked and can be used only
  // once the views have been built.
  UIButton& leftButton() const { return *leftButton_; }
  UIButton& rightButton() const { return *rightButton_; }
  UIButton& searchButton() const { return *searchButton_; }
  UIMyTableView& memberListTable() const { return *table_; }
  // A plain pointer that owns nothing and is null while there is no overlay; the caller must not
  // keep it beyond the overlay's life.
  ReaderListSearchView* sectionSearchView() const { return searchView_.get(); }
  UIAlertView* deleteAlert() const { return deleteAlert_.get(); }
  PersonListViews& hints() const { return *views_; }

 private:
  void setCounts(int64_t read, int64_t unread);
  void runFriendRequest(const std::shared_ptr<NoticeReaderInfo>& reader, bool add);
  void showHint(const std::string& text);
  void pushScreen(const std::shared_ptr<UIViewController>& screen);
  void openPerson(const NoticeReaderInfo& reader);

  // The tab's readers, 40 a page, a repeated uid listed once.
  PagedList<std::shared_ptr<NoticeReaderInfo>> readers_;
  int64_t isread_ = 0, readCount_ = 0, notReadCount_ = 0;
  uint64_t generation_ = 0;
  // Shared rather than a plain member: a closure holding a copy of the pointer can still clear the
  // flag after the screen is destroyed.
  std::shared_ptr<std::atomic<bool>> friendBusy_ = std::make_shared<std::atomic<bool>>(false);
  // The alert callbacks bring just the alert and a button index, so the reader in question has to
  // be remembered between question and answer.
  std::shared_ptr<NoticeReaderInfo> deleteFriendInfo_;
  std::shared_ptr<UIAlertView> deleteAlert_;
  std::string lastHint_;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIView> segmentView_, indicatorView_, header_;
  std::shared_ptr<UIButton> leftButton_, rightButton_, searchButton_;
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<ReaderListSearchView> searchView_;
  // PersonListViews is incomplete here, so its full definition must be visible where the
  // constructor is defined and where the screen is destroyed.
  std::unique_ptr<PersonListViews> views_;
};
