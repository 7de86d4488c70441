/*
 * Declares the table screen that lists one user's topics and acts as the table's data source and
 * delegate. isMyTopic sets its shape: the own list has a replies section ahead of the topics,
 * another user's list has the topics alone. Loading runs through getDataWithPage and pageReplied,
 * with paging_ holding the page and the loading state and data_ the records. The keys of the
 * displayed rows are kept apart in shownKeys_, so new records can be compared with what the table
 * shows and brought in without a full reload.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/screens/composer/UserTopicRows.h"
#include "app/group/screens/topic/SearchTopicsView.h"
#include "app/group/data/TopicListPaging.h"
#include "app/widgets/EndOfListFooter.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/Json.h"

// Forward declarations suffice here because these types appear behind references and shared
// pointers. A source file that calls into one of them has to include its header itself.
struct GroupAPIResult;
struct MyTopicListRequest;
class LoadView;
class MessageCenterView;
class TopicInfo;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UILabel;
class User_Infor;
struct NSNotification;

// The topics one user has published across the groups, 20 a page: one's own
// (`isMyTopic`, under the row of one's replies) or another user's (with a hint of
// the topics one may not see). Opened by its `MyTopicListRequest`.
class MyTopicListViewController : public QMViewController,
                                  public UIMyTableViewDataSource,
                                  public UIMyTableViewDelegate {
 public:
  static constexpr const char* kScreen = "MyTopicListViewController";
  static constexpr const char* kTopicCell = "toipc_Cell";
  static constexpr const char* kDefaultTitle = "我的话题";
  // Takes the title first and the number second, so 我的话题 with 12 topics reads 我的话题(12).
  static constexpr const char* kTitleCountFormat = "%@(%ld)";
  static constexpr const char* kMyRepliesTitle = "我的回复";
  static constexpr const char* kOwnEmptyText = "没有话题！";
  static constexpr const char* kOtherEmptyText = "此人很懒，没有发过话题！";
  static constexpr const char* kFailedText = "数据获取失败啦O__O，稍后再试试吧";
  static constexpr const char* kReloadText = "点击屏幕 重新加载";
  static constexpr const char* kEndText = EndOfListFooter::kText;
  static constexpr const char* kGroupEmptyText = "还没有话题哦，快去发表一个吧！";
  static constexpr const char* kPrivacyFormat = "    其中有%ld个话题您无权限看到哦";
  static constexpr const char* kRepliesScreen = "ReplyMineListViewController";
  static constexpr const char* kPersonScreen = UserTopicRows::kPersonScreen;
  static constexpr double kPrivacySeconds = 5;
  static constexpr double kHintSeconds = 3;

  static void install();
  static std::shared_ptr<MyTopicListViewController> fromJson(const Json& arguments);
  static std::shared_ptr<MyTopicListViewController> fromRequest(const MyTopicListRequest& request);

  MyTopicListViewController();
  ~MyTopicListViewController() override;

  bool needBackToRootView = false;
  std::string uuId;
  std::string title;
  std::shared_ptr<User_Infor> userInfo;
  // Read afresh by the section count and by topicSection. Changing it once the table has loaded
  // moves the topics between sections 0 and 1, so the table must be reloaded along with it.
  bool isMyTopic = true;
  int64_t topicPrivacyCount = 0;

  void viewDidLoad() override;
  void refreshTableView();
  void getDataWithPage(bool refresh);
  void getMyReplyCount();
  void refreshPariesAndReply(const NSNotification& note);
  void goBack();

  // For tests.
  const std::vector<std::shared_ptr<TopicInfo>>& topics() const { return data_; }
  int64_t totalResult() const { return total_; }
  int64_t currentResultPageIndex() const { return paging_.page(); }
  int64_t myReplyTotalCount() const { return myReplyTotalCount_; }
  bool isUpdating() const { return paging_.loading(); }
  // The rows' taps, praise and the topic search.
  UserTopicRows& rows() const { return *rows_; }
  UIMyTableView& table() const { return *table_; }
  ToolbarWithTitle& titleBar() const { return *bar_; }
  MessageCenterView& hintBox() const { return *hint_; }
  LoadView& reloadView() const { return *reload_; }
  UIView& searchStrip() const { return *searchStrip_; }
  // Hands out a pointer where its neighbours return references: it is null as long as no label has
  // been made, so callers have to test it.
  UILabel* privacyLabel() const { return privacyLabel_.get(); }

  int64_t numberOfSetionsInMyTableView(UITableView&) override { return isMyTopic ? 2 : 1; }
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  CGFloat heightForHeaderInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t section) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void TableViewWillBeginDragging(UITableView&) override;
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView&) override;
  void DidPullDownTriggerRefreshInTableView(UITableView&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;

 private:
  // Gives callbacks a handle that does not own the screen; they lock it first and do nothing when
  // the screen has gone.
  std::weak_ptr<MyTopicListViewController> weakScreen();
  // The rows' part, over the list's records (the part lives no longer than the list).
  void makeRows();
  // Topic 3 sits at section 1, row 3 in one's own list and at section 0, row 3 in another user's.
  // Code that builds or reads an index path for a topic should take the section from here.
  int64_t topicSection() const { return isMyTopic ? 1 : 0; }
  // The rows by key, per section, and the table brought to them in place.
  std::vector<std::vector<std::string>> rowKeys() const;
  void showRowsInPlace();
  std::shared_ptr<TopicInfo> topicAt(const NSIndexPath& path) const;
  // The result may be an empty optional and must be tested before it is read. The page number
  // comes along so that the reply can be matched to the page it was asked for.
  void pageReplied(const std::optional<GroupAPIResult>& result, int64_t page);
  void showAndDismissMessage(const std::string& text);
  void showPrivacyHint(int64_t hidden);
  void updateTitle();
  void requestPetals();
  void reloadTopicRow(int64_t index);
  void cancelReplyFinished(const NSNotification& note);
  void cancelTopicFinished(const NSNotification& note);
  void addMyObserver();
  void removeMyObserver();

  std::vector<std::shared_ptr<TopicInfo>> data_;
  std::vector<std::vector<std::string>> shownKeys_;  // the table's rows by key, per section
  // The single source for the page index and the loading flag: currentResultPageIndex and
  // isUpdating read it directly, so no second copy can drift from it.
  TopicListPaging paging_;
  bool isLoadReplyCount_ = false, isFirstUptopicData_ = true, privacyShown_ = false;
  // topicPrivacyData_ is separate from the public topicPrivacyCount; writing one leaves the other
  // unchanged.
  int64_t total_ = 0, myReplyTotalCount_ = 0, topicPrivacyData_ = 0;
  std::shared_ptr<UserTopicRows> rows_;

  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<MessageCenterView> hint_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<LoadView> reload_;
  std::shared_ptr<UIView> searchStrip_, footer_;
  std::shared_ptr<UILabel> privacyLabel_;
};
