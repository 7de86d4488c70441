#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/notes/praise/NotePraiseListCell.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIAlertView.h"

class NoticeInfo;
class PersonListViews;
class PersonTongInfo;
class TopicInfo;
class ToolbarWithTitle;

// One paged list of people: the readers of a note or a group topic, or those who
// praised a note, a topic or a notice. Rows open the person's page, badges the
// petal pop-up, and the friend button adds or (after a question) removes the
// person as a friend; nothing else changes. A page is read and its friends marked
// on a worker, and put into the rows on the main thread.
class NotePraiseListViewController : public QMViewController,
                                     public UIMyTableViewDataSource,
                                     public UIMyTableViewDelegate,
                                     public NotePraiseListCellDelegate,
                                     public UIAlertViewDelegate {
 public:
  static constexpr const char* kScreen = "NotePraiseListViewController";
  static constexpr const char* kNotePraiseFormat = "%d人觉得这个笔记很赞";
  static constexpr const char* kNoticePraiseFormat = "%d人觉得这个通知很赞";
  static constexpr const char* kTopicPraiseFormat = "%d人觉得这个话题很赞";
  static constexpr const char* kReadersTitle = "阅读详情";
  static constexpr const char* kEmptyText = "数据为空";
  static constexpr const char* kNoPetalText =
      "你可以通过订阅专题、小组发话题、写笔记及跟好友聊天，这样您就可以看到您的成长值了";
  static constexpr const char* kDeleteFriendTitle = "提示";
  static constexpr const char* kDeleteFriendQuestion = "您确定要删除好友？";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kConfirmTitle = "确定";
  static constexpr const char* kCheckMessageScreen = "SendCheckMessageViewController";
  static constexpr const char* kPersonScreen = "UserInforViewController";
  static constexpr long kDeleteAlertTag = 20160407;
  static constexpr double kHintSeconds = 3;

  // Registers the screen by name: "type", "from", "toShowNoteReadMemberList" (or
  // "noteReaders"), "toShowTopicReadMemberList" (or "topicReaders"), "noteCid",
  // "topicId", "createrId", "relationId", "praiseCount", "noticeId",
  // "toolbarTitle" (or "title").
  static void install();

  NotePraiseListViewController();
  ~NotePraiseListViewController() override;

  // --- what the opener sets ---
  uint64_t type = 0;
  int64_t from = 0;
  bool toShowNoteReadMemberList = false;
  bool toShowTopicReadMemberList = false;
  std::string noteCid, topicId, createrId, relationId, toolbarTitle;
  int64_t praiseCount = 0;
  std::shared_ptr<TopicInfo> topicInfo;
  std::shared_ptr<NoticeInfo> noticeInfo;
  int32_t prViewTag() const;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // --- loading ---
  void refreshData();
  void DidPullDownTriggerRefreshInTableView(UITableView&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView&) override;
  // The title for the list's kind.
  std::string titleText() const;

  // --- rows ---
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return NotePraiseListCell::kRowHeight; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didPetalButtonPressed(const std::shared_ptr<NotePraiseListCellInfo>& info) override;
  void didAddOrCancelFriend(const std::shared_ptr<NotePraiseListCellInfo>& info) override;
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;
  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;

  // --- state, for tests ---
  const std::vector<std::shared_ptr<NotePraiseListCellInfo>>& rows() const { return rows_; }
  int64_t nextPage() const { return nextPage_; }
  bool hasAll() const { return hasAll_; }
  bool isLoading() const { return isLoading_; }
  bool isAddorCancelFriend() const { return friendBusy_->load(); }
  // Loads finished (successful, empty or failed), counted on the main thread.
  int64_t finishedLoads() const { return finishedLoads_; }
  const std::string& lastHint() const { return lastHint_; }
  UIMyTableView& tableView() const { return *table_; }
  ToolbarWithTitle& titleBar() const { return *bar_; }
  PersonListViews& hints() const { return *views_; }
  UIAlertView* deleteAlert() const { return deleteAlert_.get(); }

 private:
  struct Page {
    bool answered = false;
    bool hasAll = false;
    std::vector<std::shared_ptr<NotePraiseListCellInfo>> members;
  };
  std::shared_ptr<NotePraiseListViewController> self();
  // The request of the list's kind for a page; nothing for no answer.
  std::optional<Page> requestPage(int64_t page) const;
  void loadPage(int64_t page);
  void loadFinished(int64_t page, std::optional<Page> result);
  void requestPetals();
  void showHint(const std::string& text, double seconds = kHintSeconds);
  void runFriendRequest(const std::shared_ptr<NotePraiseListCellInfo>& info, bool add);
  void pushScreen(const std::shared_ptr<UIViewController>& screen);

  std::vector<std::shared_ptr<NotePraiseListCellInfo>> rows_;
  std::map<std::string, std::shared_ptr<PersonTongInfo>> statistics_;
  int64_t nextPage_ = 1;
  bool hasAll_ = false;
  bool isLoading_ = false;
  int64_t finishedLoads_ = 0;
  // Set on the main thread, cleared by the request's answer.
  std::shared_ptr<std::atomic<bool>> friendBusy_ = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<NotePraiseListCellInfo> deleteFriendInfo_;
  std::shared_ptr<UIAlertView> deleteAlert_;
  std::string lastHint_;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIMyTableView> table_;
  std::unique_ptr<PersonListViews> views_;
};
