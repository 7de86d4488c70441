#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/notes/screens/praise/NotePraiseListCell.h"
#include "app/widgets/ListScreen.h"
#include "platform/ui/UIAlertView.h"

class NoticeInfo;
class PersonListViews;
class PersonTongInfo;
class TopicInfo;

// One paged list of people: the readers of a note or a group topic, or those who
// praised a note, a topic or a notice. Rows open the person's page, badges the
// petal pop-up, and the friend button adds or (after a question) removes the
// person as a friend; nothing else changes. A page is read and its friends marked
// on a worker, and put into the rows on the main thread; the badges' counts that
// follow redraw only the rows they change.
class NotePraiseListViewController
    : public ListScreen<NotePraiseListViewController, std::shared_ptr<NotePraiseListCellInfo>>,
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

  // Registers the screen for `NotePraiseListRequest`.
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

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // --- loading ---
  // Page 1 again: through the list's own pull-down while rows are shown, else
  // straight away with the spinner.
  void refreshData();
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView&) override;
  // The title for the list's kind.
  std::string titleText() const;

  // --- rows ---
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return NotePraiseListCell::kRowHeight; }
  void didPetalButtonPressed(const std::shared_ptr<NotePraiseListCellInfo>& info) override;
  void didAddOrCancelFriend(const std::shared_ptr<NotePraiseListCellInfo>& info) override;
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;
  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;

  // --- state, for tests ---
  const std::vector<std::shared_ptr<NotePraiseListCellInfo>>& rows() const { return model().items(); }
  int64_t nextPage() const { return model().nextPage(); }
  bool hasAll() const { return !model().hasMore(); }
  bool isLoading() const { return model().loading(); }
  bool isAddorCancelFriend() const { return friendBusy_->load(); }
  // Loads finished (successful, empty or failed), counted on the main thread.
  int64_t finishedLoads() const { return model().finishedLoads(); }
  const std::string& lastHint() const { return lastHint_; }
  PersonListViews& hints() const { return *views_; }
  UIAlertView* deleteAlert() const { return deleteAlert_.get(); }

 private:
  // The request of the list's kind for a page; nothing for no answer, and for a
  // kind that asks nothing.
  std::function<Reply()> pageRequest(int64_t page) override;
  std::shared_ptr<UITableViewCell> cellForItem(UITableView& table,
                                               const std::shared_ptr<NotePraiseListCellInfo>& info) override;
  void didSelectItem(const std::shared_ptr<NotePraiseListCellInfo>& person) override;
  void listDidLoad(UIView& root) override;
  void pageDidFinish(Outcome outcome) override;
  void requestPetals();
  void showHint(const std::string& text, double seconds = kHintSeconds);
  void runFriendRequest(const std::shared_ptr<NotePraiseListCellInfo>& info, bool add);
  void pushScreen(const std::shared_ptr<UIViewController>& screen);

  std::map<std::string, std::shared_ptr<PersonTongInfo>> statistics_;
  // Set on the main thread, cleared by the request's answer.
  std::shared_ptr<std::atomic<bool>> friendBusy_ = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<NotePraiseListCellInfo> deleteFriendInfo_;
  std::shared_ptr<UIAlertView> deleteAlert_;
  std::string lastHint_;
  std::unique_ptr<PersonListViews> views_;
};
