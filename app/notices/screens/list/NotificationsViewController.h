#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/notices/data/NoticeDeletion.h"
#include "app/notices/screens/list/NoticeSearchView.h"
#include "app/widgets/ListScreen.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"

class MessageCenterView;
class NoticeInfo;
class UIButton;
class UILabel;

// The notices the user sent and received, 20 a page in the service's order, or in
// course mode one course's notices (type 1, tag "courseId" and the course id). A
// row opens the notice; "删除" removes it after a question and puts it back where
// it was when the service refuses or does not answer; "发通知" opens the composer;
// the header's field lays the search over the loaded notices.
class NotificationsViewController : public ListScreen<NotificationsViewController, std::shared_ptr<NoticeInfo>>,
                                    public NoticeSearchViewDelegate,
                                    public UIAlertViewDelegate,
                                    public UITableViewRowEditing {
 public:
  static constexpr const char* kScreen = "NotificationsViewController";
  static constexpr const char* kTitle = "通知";
  static constexpr const char* kSendTitle = "发通知";
  static constexpr const char* kDeleteTitle = "删除";
  static constexpr const char* kAskTitle = "提示";
  static constexpr const char* kDeleteQuestion = "您确定要删除通知？";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kConfirmTitle = "确定";
  static constexpr const char* kEndText = "亲，已经到底啦~(>_<)~~";
  static constexpr const char* kNoAnswerText = NoticeDeletion::kNoAnswerText;
  static constexpr const char* kReadNoticeNotification = "ReadNoticeNotification";
  static constexpr const char* kNoticePage = "NoticeReplyListViewController";
  static constexpr int64_t kPageSize = 20;
  static constexpr int64_t kSearchChannel = 3;
  static constexpr long kDeleteAlertTag = 2015112301;

  // Registers the list for `NotificationsRequest`.
  static void install();

  NotificationsViewController();
  ~NotificationsViewController() override;

  // --- what the opener sets ---
  bool isOk = false;
  std::string CouseId;
  Json CourseList = Json::array();
  int64_t dataType = 0;
  std::vector<std::shared_ptr<NoticeInfo>> dataArray;

  // --- loading ---
  void refreshTableView() { getDataWithPage(true); }
  // Both load the screen's mode (`isOk` is the course mode): page 1 with `refresh`, else the next.
  void getDataWithPage(bool refresh);
  void getDataWithNewTeacher(bool refresh) { getDataWithPage(refresh); }
  void DidPullUpTriggerRefreshInTableView(UITableView&) override { getDataWithPage(false); }
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView&) override;
  void resetSearchBarHiddenState();
  void readNoticeNotification(const NSNotification& note);

  // --- rows ---
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return true; }
  UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return UITableViewCellEditingStyleDelete;
  }
  std::string titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return kDeleteTitle;
  }
  void commitEditingStyle(UITableView&, UITableViewCellEditingStyle, const NSIndexPath&) override;

  // --- deleting, composing, searching ---
  void deleteTip(int64_t row);
  void deleteNotice(std::shared_ptr<NoticeInfo> notice);
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;
  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;
  void toSendNotification();
  void triggerSearchButton() { showSectionSearchView(); }
  void showSectionSearchView();
  void didSelectInfoWith(const std::shared_ptr<NoticeInfo>& notice) override;
  void dismissSectionSearchWithSearchWords(const std::string* words) override;

  // --- state, for tests ---
  const std::vector<std::shared_ptr<NoticeInfo>>& data() const { return model().items(); }
  int64_t currentResultPageIndex() const { return model().nextPage(); }
  int64_t totalResultPages() const { return model().totalPages(); }
  bool isUpdating() const { return model().loading(); }
  // Loads and deletions answered, counted on the main thread.
  int64_t finishedLoads() const { return model().finishedLoads(); }
  int64_t answeredDeletes() const { return answeredDeletes_; }
  const std::string& lastHint() const { return lastHint_; }
  UIView& searchHeader() const { return *header_; }
  UIButton& searchButton() const { return *searchButton_; }
  UIButton& sendButton() const { return *sendButton_; }
  NoticeSearchView* searchView() const { return searchView_.get(); }
  UIAlertView* deleteAlert() const { return deleteAlert_.get(); }
  UILabel* endFooterLabel() const { return footerLabel_.get(); }

 private:
  std::function<Reply()> pageRequest(int64_t page) override;
  std::shared_ptr<UITableViewCell> cellForItem(UITableView& table, const std::shared_ptr<NoticeInfo>& notice) override;
  void didSelectItem(const std::shared_ptr<NoticeInfo>& notice) override { openNotice(notice, true); }
  void listDidLoad(UIView& root) override;
  void pageDidFinish(Outcome) override { resetSearchBarHiddenState(); }
  void openNotice(const std::shared_ptr<NoticeInfo>& notice, bool markRead);
  void showHint(const std::string& text);
  void pushScreen(const std::shared_ptr<UIViewController>& screen);

  int64_t answeredDeletes_ = 0;
  int64_t deleteRow_ = -1;
  std::string lastHint_;
  std::shared_ptr<UIView> header_, footer_;
  std::shared_ptr<UILabel> footerLabel_;
  std::shared_ptr<UIButton> searchButton_, sendButton_;
  std::shared_ptr<MessageCenterView> messageView_;
  std::shared_ptr<NoticeSearchView> searchView_;
  std::shared_ptr<UIAlertView> deleteAlert_;
  NSNotificationCenter::ObserverToken readObserver_{};
};
