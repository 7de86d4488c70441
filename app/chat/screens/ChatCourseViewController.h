#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/chat/data/ChatCourseStream.h"
#include "app/chat/screens/ChatMessageRows.h"
#include "app/chat/screens/ChatScoreFlower.h"
#include "app/chat/screens/rows/EMChatViewCell.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/Json.h"

class ChatCourse;
class ChatCourseSheet;
class DXMessageToolBar;
class MessageCenterView;
class MessageModel;
class QMPromptView;
class ToolbarWithTitle;
class UILabel;

// The course message stream of one class: the course service's items (homework,
// notices, pages), ten a page with older pages on each pull-down (`ChatCourseStream`), drawn as course
// cards sent by the course, with time rows where the minute changes. Read-only: a
// fixed banner "班级禁言中" stands where the input bar would be. The top bar's menu
// button opens the course sheet; a student also has the score flower.
class ChatCourseViewController : public QMViewController,
                                 public UIMyTableViewDataSource,
                                 public UIMyTableViewDelegate,
                                 public EMChatViewCellDelegate {
 public:
  static constexpr const char* kScreen = "ChatCourseViewController";
  static constexpr size_t kLimit = ChatCourseStream::kLimit;
  static constexpr const char* kEmptyText = "亲，此课程暂时还没有消息哦";
  static constexpr const char* kBannerText = "班级禁言中";
  static constexpr int64_t kCourseHomeTag = 160311;
  static constexpr int64_t kDiscussTag = 160312;
  static constexpr int64_t kHomeworkTag = 160313;
  static constexpr int64_t kExamTag = 160314;
  static constexpr int64_t kAnswerTag = 160315;
  static constexpr int64_t kMembersTag = 160316;

  ChatCourseViewController();
  ~ChatCourseViewController() override;

  void setChatCourse(std::shared_ptr<ChatCourse> course) { chatCourse_ = std::move(course); }
  const std::shared_ptr<ChatCourse>& chatCourse() const { return chatCourse_; }
  void setToolbarTitle(const std::string& title) { toolbarTitle_ = title; }
  const std::string& toolbarTitle() const { return toolbarTitle_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // NO: the first page; YES: an older one. Ignored while a request runs.
  void loadMoreMessages(bool older);
  // The rows of models with their time stamps (equal counts), time rows in front.
  std::vector<ChatRow> formatMessages(const std::vector<std::shared_ptr<MessageModel>>& models,
                                      const std::vector<int64_t>& timestamps);
  // The row model of one item: a card from the course.
  std::shared_ptr<MessageModel> modelOfItem(const Json& item) const;
  void containControlActionWithAttachment(const Json& attachment) override;
  void didTransmitInfoTapSourceWithQuoteInfo(const Json&, int64_t) override {}
  void didTransmitInfoTapContentWithQuoteInfo(const Json&, int64_t) override {}
  void switchAttachmentTag(int64_t tag, const std::shared_ptr<ChatCourse>& course);
  Json menuArray() const;
  void showOrHideSheetView();
  void hideSheetView();
  void courseStatistical(const std::string& courseId);
  void studyStatistical(const std::string& courseId, const std::string& classId);
  void showAndDismissMessage(const std::string& text);

  // --- What tests read ---
  const std::vector<ChatRow>& rows() const { return rows_; }
  size_t offset() const { return stream_ ? stream_->offset() : 0; }
  bool isRefreshing() const { return stream_ && stream_->loading(); }
  bool allLoaded() const { return stream_ && stream_->allLoaded(); }
  UIMyTableView& tableView() const { return *table_; }
  QMPromptView* promptView() const { return prompt_.get(); }
  ChatCourseSheet* sheetBackView() const { return sheet_.get(); }
  UILabel& banner() const { return *banner_; }
  // A student's score flower on the top bar (made with the view).
  ChatScoreFlower& scoreFlower() const { return *scoreFlower_; }
  ToolbarWithTitle& topToolbar() const { return *topBar_; }

  // --- The list ---
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void DidPullDownTriggerRefreshInTableView(UITableView&) override { loadMoreMessages(true); }

 private:
  std::weak_ptr<ChatCourseViewController> weakSelf();
  void applyPage(const ChatCourseStream::Page& page);
  void pushScreen(const std::shared_ptr<UIViewController>& screen);
  void openPage(const std::string& link, const std::string& title, int64_t toolbarType);

  std::shared_ptr<ChatCourse> chatCourse_;
  std::string toolbarTitle_;
  std::shared_ptr<ChatCourseStream> stream_;
  std::vector<ChatRow> rows_;
  std::optional<int64_t> timeMark_;
  std::string todayText_ = "今天";

  std::shared_ptr<ToolbarWithTitle> topBar_;
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<QMPromptView> prompt_;
  std::shared_ptr<MessageCenterView> messageView_;
  std::shared_ptr<ChatCourseSheet> sheet_;
  std::shared_ptr<DXMessageToolBar> bottomBar_;
  std::shared_ptr<UILabel> banner_;
  std::shared_ptr<ChatScoreFlower> scoreFlower_;
};
