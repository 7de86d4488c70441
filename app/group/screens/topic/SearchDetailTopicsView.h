#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/screens/topic/TopicDetailTableViewCell.h"
#include "app/group/data/TopicListPaging.h"
#include "app/group/screens/topic/TopicReplyTableViewCell.h"
#include "app/group/screens/topic/TopicSearchOverlay.h"
#include "app/widgets/View.h"
#include "platform/core/Json.h"

struct GroupAPIResult;
class ReplyInfo;
class TopicInfo;
class UserAuthority;
struct NSNotification;

// What the reply search hands to the topic page; every message is optional.
class SearchDetailTopicsViewss {
 public:
  virtual ~SearchDetailTopicsViewss() = default;
  virtual void dismissSearchDetailTopicsWithSearchWords(const std::string& words) { (void)words; }
  virtual void didTapHeadImageInSearchDetailTopicsView(const std::shared_ptr<TopicInfo>& topic) { (void)topic; }
  virtual void toShowUserDetailInfoWithUid(const std::string& uid, const std::string& name, const std::string& pic) {
    (void)uid;
    (void)name;
    (void)pic;
  }
  virtual void topicDetailTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& images,
                                                     bool showSubViews) {
    (void)index;
    (void)images;
    (void)showSubViews;
  }
  virtual void topicReplyTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& images,
                                                    bool showSubViews) {
    (void)index;
    (void)images;
    (void)showSubViews;
  }
  virtual void didTopicDetailTableViewCellSelectLinkWithURL(const std::string& url) { (void)url; }
  // 1 praise, 0 withdraw.
  virtual void topicReplyPraiseInSearchDetailViewWithAction(int64_t action, const std::string& replyId) {
    (void)action;
    (void)replyId;
  }
  virtual void replyTopicDetailInTopicDetailViewCell1() {}
  virtual void addSubReplyInTopicReplyTableViewCell1(const std::shared_ptr<ReplyInfo>& reply, int64_t index) {
    (void)reply;
    (void)index;
  }
};

// The search among one topic's replies, laid over the topic page: a title bar with
// the back control and the field, the recent words (a channel bar) or the results:
// the topic (once a search ran, its words coloured) and the matching replies, ten a
// page. Every tap goes to the page; the page tells the outcome of a praise through
// "PraiseSearchReplyFinished". Made with `create(frame)`.
class SearchDetailTopicsView : public View<SearchDetailTopicsView, TopicSearchOverlay>,
                               public TopicDetailTableViewCellDelegate,
                               public TopicReplyTableViewCellDelegate {
 public:
  static constexpr const char* kTopicCell = "TopicCell";
  static constexpr const char* kReplyCell = "ReplyCell";
  static constexpr int64_t kPageSize = 10;
  static constexpr double kSaveDelay = 0.3;

  explicit SearchDetailTopicsView(CGRect frame);

  void setDelegate(std::weak_ptr<SearchDetailTopicsViewss> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<TopicInfo> topicInfo;
  std::string topicId;
  std::shared_ptr<UserAuthority> userAuth;
  std::string textContent;
  // 1 and 2 keep their recent words apart (4, 5); any other value shares the group
  // page's list (3) and is the only one that takes replies in.
  int64_t searchType = 3;

  void showSearchBar();
  void dismissSearchBar();
  void cancelSearch();
  int64_t historyType() const override;

  // The search of the field's words, as the return key starts it.
  bool textFieldShouldReturn(UITextField&) override;
  bool textFieldShouldBeginEditing(UITextField&) override;
  void didChangeChannel(int64_t index, int64_t style) override;
  // A tap on the free part of the recent words.
  void recordsBgViewTapped();
  void getDataWithPage(bool firstPage, const std::string& words);
  void getReplyTopicData(const std::optional<GroupAPIResult>& result, int64_t page);
  void refreshPariesSearchReply(const NSNotification& note);
  void refreshTableView();
  // The recent words' panel above a keyboard of `keyboardHeight` (0: none).
  void resetScrollViewSize(double keyboardHeight, double duration);

  // For the page and tests.
  const std::vector<std::shared_ptr<ReplyInfo>>& results() const { return data_; }
  const std::string& searchWords() const { return searchWords_; }
  int64_t totalResult() const { return totoalResult_; }
  int64_t currentResultPageIndex() const { return paging_.page(); }
  bool isUpdating() const { return paging_.loading(); }
  bool isFirstUpload() const { return isFirstUpload_; }

  // The list.
  int64_t numberOfSetionsInMyTableView(UITableView&) override { return 2; }
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView&) override;
  void DidPullDownTriggerRefreshInTableView(UITableView&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;

  // The topic row.
  void headImgTapActionWithIndex(int64_t index) override;
  void replyTopicDetailInTopicDetailViewCell() override;
  void topicDetailTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& images,
                                             bool showSubViews) override;
  void didTopicDetailViewCellSelectLinkWithURL(const std::string& url, int64_t index) override;
  // The reply rows.
  void addSubReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply, int64_t index) override;
  void cancelReplyInTopicReplyTableViewCell(const std::string&, const std::string&) override {}
  void toShowUserDetailInfoWithUid(const std::string& uid, const std::string& name, const std::string& pic) override;
  void topicReplyTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& images,
                                            bool showSubViews) override;
  void didTopicReplyTableViewCellSelectLinkWithURL(const std::string& url, int64_t index) override;
  void didTopicReplyTableViewCellPraisePressedWithReplyInfo(const std::shared_ptr<ReplyInfo>& reply,
                                                            int64_t index) override;

 private:
  std::weak_ptr<SearchDetailTopicsView> weakView();
  std::shared_ptr<SearchDetailTopicsViewss> delegate() const { return delegate_.lock(); }
  void didCreate() override;
  void keyboardWillChange(const NSNotification& note, double height) override;
  // Watches the praises, topics and groups.
  void addSectionObserver() override;
  // Searches `searchWords_`, shows the results and keeps the words among the recent
  // ones a moment later.
  void searchAndKeepWords();
  void resignAllResponder();
  void hideResultTable();

  std::weak_ptr<SearchDetailTopicsViewss> delegate_;
  std::string searchWords_;
  std::vector<std::shared_ptr<ReplyInfo>> data_;
  TopicListPaging paging_{kPageSize};
  int64_t totoalResult_ = 0, totalResultPages_ = 0;
  bool isFirstUpload_ = true;
};
