#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/group/screens/topic/NewTopicReplyBar.h"
#include "app/group/screens/topic/ReplyPageFrame.h"
#include "app/notices/data/NoticeDetail.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/notices/screens/page/NoticePageOpenings.h"
#include "app/notices/data/NoticePageReactions.h"
#include "app/notices/screens/page/NoticePageRows.h"
#include "app/notices/screens/page/NoticeReplyChanges.h"
#include "app/notices/screens/page/NoticeReplyTableViewCell.h"
#include "app/notices/screens/page/ReplyComposing.h"
#include "app/notices/screens/page/ReplyListEnd.h"
#include "app/notices/screens/page/ReplyPageForwards.h"
#include "app/notices/screens/page/ReplyPageHints.h"
#include "app/notices/screens/page/ReplyPages.h"
#include "app/widgets/Screen.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"

class MessageView;
class NoticeInfo;
class AlertAnswer;
class ReplyInfo;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UILabel;
class UserAuthority;

// The page of one notice: the notice as the first row, its replies (10 top-level
// ones a page, each with its sub-replies) below it, paged by a pull-up, and the
// reply bar at the foot. Replies are sent, edited, deleted, praised and, by the
// sender, pinned in place; a received unread notice is marked read once.
class NoticeReplyListViewController
    : public Screen<NoticeReplyListViewController>,
      public ReplyPageForwards<NoticeReplyTableViewCellDelegate, NoticePageOpenings> {
 public:
  static constexpr const char* kScreen = NoticeReplyListRequest::kScreen;
  static constexpr const char* kReceivedTitle = "通知";
  static constexpr const char* kSentTitle = "发通知";
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kNoRepliesText = ReplyListEnd::kNoRepliesText;
  static constexpr const char* kNoMoreRepliesText = ReplyListEnd::kNoMoreRepliesText;
  static constexpr const char* kPagePlaceholder = "回复通知";
  static constexpr const char* kReadNoticeNotification = NoticeDetail::kReadNoticeNotification;
  static constexpr const char* kUpdateReplyFinished = "UpdateReplyFinished";
  static constexpr int64_t kPageSize = 10;

  static void install();
  // The reply page the loader asks for: the next one after a full page, the same
  // after a short one, a page earlier for every ten deleted top-level replies, 1
  // for an empty list or a restart.
  static int64_t nextReplyPage(size_t loaded, int64_t currPageNum, int64_t deletedTopReplies, bool fromFirstPage);
  NoticeReplyListViewController();
  ~NoticeReplyListViewController() override;

  // --- what the opener sets ---
  std::shared_ptr<NoticeInfo> noticeInfo;
  int64_t isRead = 0;
  std::string toolbarTitle;
  bool isHomeWorkNotice = false;
  std::string classId;
  bool isReply = false;
  std::shared_ptr<UserAuthority> userAuth;
  int32_t sortOrderType = 1;
  bool isTopTopic = false, canOperateTopicTopState = false;

  // --- loading ---
  // The notice's detail and its reading.
  NoticeDetail& detail() const { return *detail_; }
  void getTopicReplyListDataWithSortOrder(int32_t order, bool showIndicator, bool fromFirstPage, bool keepNoticeInView);
  void calculateTopicCellHeight();
  void updateReplyFinished(const Json& object);
  void toGoBack();

  // --- replies, pinning and praise ---
  // A reply sent, edited or deleted.
  NoticeReplyChanges& changes() const { return *changes_; }
  // The praise of the notice and its replies, the pins of replies.
  NoticePageReactions& reactions() const { return *reactions_; }
  // (Composing, shared with the note page: `composing()`.)

  // --- state, for owners and tests ---
  // The replies and their pages.
  const ReplyPages& replies() const { return replies_; }
  const std::vector<std::shared_ptr<ReplyInfo>>& replyDataArray() const { return replies_.replyDataArray(); }
  bool orderbyEnabled() const { return orderbyEnabled_; }
  double topicCellHeight() const { return topicCellHeight_; }
  UIMyTableView& replyTable() const { return *table_; }
  UILabel* footerLabel() const { return frame_.footerLabel.get(); }
  NewTopicReplyBar& bottomInputBar() const { return *frame_.replyBar; }
  ToolbarWithTitle& titleBar() const { return *bar_; }
  MessageView& messageView() const { return *frame_.messageView; }
  // The page's hints: the last text and every text shown.
  const ReplyPageHints& pageHints() const { return *hints_; }
  const std::string& title() const { return title_; }

  // --- the page ---
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // --- the rows' and the bar's reports ---
  void addSubReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply, int64_t index) override;
  void cancelReplyInTopicReplyTableViewCell(const std::string& replyId, const std::string&) override {
    changes_->askToCancelReply(replyId);
  }
  void didTopicReplyTableViewCellPraisePressedWithReplyInfo(const std::shared_ptr<ReplyInfo>& reply,
                                                            int64_t index) override;
  void editReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply, int64_t index) override;
  void topTopicInTopicDetailViewCell(const std::shared_ptr<ReplyInfo>& reply) override {
    reactions_->changeTopState(reply, true);
  }
  void cancelTopTopicInTopicDetailViewCell(const std::shared_ptr<ReplyInfo>& reply) override {
    reactions_->changeTopState(reply, false);
  }
  void didTriggerPariseEventInReplyBar() override { reactions_->triggerPariseEvent(); }

  // --- the screens the page opens (`openings()`), which the reply rows' openings go to ---
  void didTopicReplyTableViewCellSelectAddressWithComponents(const Json& components) override {
    openings_->didTopicReplyTableViewCellSelectAddressWithComponents(components);
  }

 private:
  // The rows by key, and the table brought to them in place.
  std::vector<std::string> rowKeys() const;
  void showRowsInPlace();
  void createFooter();
  void refreshFooterAtTheEnd();
  double replyImageWidth(bool top);
  void loadPetals();
  void makeOpenings();
  void makeReactions();
  void makeRows();
  void makeComposing(UIView& root);
  void makeChanges();
  void makeDetail();

  ReplyPages replies_;
  bool orderbyEnabled_ = false;
  double topicCellHeight_ = 0;
  std::string title_;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIMyTableView> table_;
  std::vector<std::string> shownKeys_;  // the table's rows by key
  ReplyPageFrame frame_;
  std::shared_ptr<ReplyPageHints> hints_;
  std::shared_ptr<NoticePageRows> rows_;
  std::shared_ptr<NoticeReplyChanges> changes_;
  std::shared_ptr<NoticeDetail> detail_;
  NSNotificationCenter::ObserverToken updateObserver_{};
  std::shared_ptr<NoticePageReactions> reactions_;
};
