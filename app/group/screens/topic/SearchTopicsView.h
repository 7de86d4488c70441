#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/screens/topic/SectionTopicCell.h"
#include "app/group/data/TopicListPaging.h"
#include "app/group/screens/topic/TopicSearchOverlay.h"
#include "app/widgets/View.h"
#include "platform/core/Json.h"
#include "platform/ui/UIAlertView.h"

struct GroupAPIResult;
class GroupInfo;
class ReplyInfo;
class TopicInfo;
struct NSNotification;

// What the topic search hands to its owner; every operation is optional.
class SearchTopicsViewDelegate {
 public:
  virtual ~SearchTopicsViewDelegate() = default;
  virtual void dismissSearchTopicsWithSearchWords() {}
  virtual void didSelectRowInSearchTopicsView(const std::shared_ptr<TopicInfo>& topic) { (void)topic; }
  virtual void didTapReplyButtonInSearchTopicsView(const std::shared_ptr<TopicInfo>& topic) { (void)topic; }
  virtual void didTapHeadImageInSearchTopicsView(const std::shared_ptr<TopicInfo>& topic) { (void)topic; }
  virtual void didTapImageInSearchTopicsViewWithIndex(int32_t index, const Json& images) {
    (void)index;
    (void)images;
  }
  virtual void didTapBottomBarInSearchTopicsView(const std::shared_ptr<TopicInfo>& topic) { (void)topic; }
  virtual void didTapBottomBarReplyName(const std::shared_ptr<ReplyInfo>& reply) { (void)reply; }
  virtual void didTapReadCountInSearchTopicsView(const std::shared_ptr<TopicInfo>& topic) { (void)topic; }
  virtual void inSearchTopicsViewDidClick(const std::shared_ptr<TopicInfo>& topic) { (void)topic; }
  // A praise (1) or its withdrawal (0) the service took.
  virtual void didTapPraiseSuccessInSearchTopicsView(const std::shared_ptr<TopicInfo>& topic, int64_t action) {
    (void)topic;
    (void)action;
  }
};

// The keyword search over topics, a full-screen view its owner lays over its own
// screen: a title bar with the back control and the field, under it the recent
// words of the scope (a channel bar) or the results, 20 a page. Scope 0 searches
// `groupInfo`'s topics, 1 the user's own, 2 another user's (`uuId`).
class SearchTopicsView : public View<SearchTopicsView, TopicSearchOverlay>,
                         public SectionTopicCellDelegate,
                         public UIAlertViewDelegate {
 public:
  explicit SearchTopicsView(CGRect frame);

  void setDelegate(std::weak_ptr<SearchTopicsViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void setSearchType(int64_t type) { searchType_ = type; }
  int64_t searchType() const { return searchType_; }
  void setGroupInfo(std::shared_ptr<GroupInfo> group) { groupInfo_ = std::move(group); }
  void setUuId(std::string uid) { uuId_ = std::move(uid); }

  // Clears the field, slides it into the bar and gives it the keyboard.
  void showSearchBar();
  void dismissSearchBar();
  // The history type of the scope (3, 4, 5).
  int64_t historyType() const override;

  // For tests and the owner.
  const std::vector<std::shared_ptr<TopicInfo>>& results() const { return results_; }
  int64_t totalResults() const { return total_; }
  bool isLoading() const { return paging_.loading(); }

  // Runs the search of the field's text as the return key does.
  bool textFieldShouldReturn(UITextField&) override;
  void textFieldDidBeginEditing(UITextField&) override;
  void didChangeChannel(int64_t index, int64_t style) override;

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView&) override;
  void DidPullDownTriggerRefreshInTableView(UITableView&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;

  void imgTapActionWithIndex(int32_t index, const Json& images) override;
  void replyButtonAction(const std::shared_ptr<TopicInfo>& topic) override;
  void pariseButtionAction(const std::shared_ptr<TopicInfo>& topic) override;
  void headImgTapActionWithIndex(const NSIndexPath& path) override;
  void sectionCellSelectBottomBarWithIndexPath(const NSIndexPath& path) override;
  void sectionCellSelectBottomBarReplyName(const std::shared_ptr<ReplyInfo>& reply, const NSIndexPath& path) override;
  void sectionCellReadCountDidSelect(const std::shared_ptr<TopicInfo>& topic, const NSIndexPath& path) override;
  void sectionCellImageSetTopicTopState(bool top, const NSIndexPath& path) override;
  void sectionCellLabelSetTopicTopState(bool top, const NSIndexPath& path) override;
  void sectionCellLabelDeleteTopicWithIndexPath(const NSIndexPath& path) override;
  void sectionpsViewDidClick(const std::shared_ptr<TopicInfo>& topic) override;

  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;

 private:
  std::weak_ptr<SearchTopicsView> weakView();
  void didCreate() override;
  void keyboardWillChange(const NSNotification& note, double height) override;
  void startSearch(const std::string& word);
  void loadPage(bool firstPage, const std::string& word);
  void pageReplied(const std::optional<GroupAPIResult>& result, int64_t page, bool firstPage);
  void showResults();
  void showKeywords();
  void reloadRule();
  void searchAgain();
  // The results drawn: `anew` (another word) reloads the list whole; otherwise the rows
  // change in place by topic id, so a finger, an open menu and the place read stay.
  void showRows(bool anew);
  void setTopState(bool top, const NSIndexPath& path);
  std::optional<size_t> selectedRow() const;
  void praiseOrReplyFinished(const NSNotification& note);
  void lastReplyOnly(const NSNotification& note);
  void cancelTopReplyFinished(const NSNotification& note);
  void topicDeleted(const NSNotification& note);
  void topSetLocally(const NSNotification& note);
  // Watches the topics' changes.
  void addSectionObserver() override;

  std::weak_ptr<SearchTopicsViewDelegate> delegate_;
  int64_t searchType_ = 0;
  std::shared_ptr<GroupInfo> groupInfo_;
  std::string uuId_;

  std::vector<std::shared_ptr<TopicInfo>> results_;
  TopicListPaging paging_;
  int64_t total_ = 0;
  std::optional<size_t> selected_;
  std::optional<size_t> deleteRow_;
  bool settingTop_ = false;
  bool deleting_ = false;
  std::vector<std::string> shownIds_;  // the topics the table shows, in order
};
