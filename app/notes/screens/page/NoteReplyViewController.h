#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "app/group/screens/topic/NewTopicReplyBar.h"
#include "app/group/screens/topic/ReplyPageFrame.h"
#include "app/notices/screens/page/ReplyComposing.h"
#include "app/notices/screens/page/ReplyListEnd.h"
#include "app/notices/screens/page/ReplyPageForwards.h"
#include "app/notices/screens/page/ReplyPageHints.h"
#include "app/notices/screens/page/ReplyPages.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UIAlertView.h"
#include "app/notes/screens/page/NoteDetail.h"
#include "app/notes/screens/page/NoteDetailTableViewCell.h"
#include "app/notes/screens/page/NoteListButtons.h"
#include "app/notes/screens/page/NotePageOpenings.h"
#include "app/notes/data/NotePageReactions.h"
#include "app/notes/screens/page/NotePageRows.h"
#include "app/notes/screens/page/NotePraiseHeader.h"
#include "app/notes/screens/page/NoteReplyChanges.h"
#include "app/notes/data/NoteReplyFloors.h"
#include "app/notes/screens/page/NoteReplyTableViewCell.h"
#include "app/widgets/Screen.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/NSNotificationCenter.h"

class LoadView;
class AlertAnswer;
class MessageView;
class NoteInfo;
class ReplyInfo;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIAlertView;
class UIButton;
class UILabel;

// The page of one note: the note in the first row, its replies (10 top-level ones
// a page, each with its sub-replies) below a header with the praisers and the sort
// switch, paged by a pull-up, optionally opened at one reply's floor, and the reply
// bar at the foot. Replies, praise and the note's own actions are answered by the
// rows' owners elsewhere; this page loads, shows and pages.
class NoteReplyViewController : public Screen<NoteReplyViewController>,
                                public ReplyPageForwards<NoteReplyTableViewCellDelegate, NotePageOpenings> {
 public:
  static constexpr const char* kScreen = "NoteReplyViewController";
  static constexpr const char* kDefaultTitle = "笔记";
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kNoRepliesText = ReplyListEnd::kNoRepliesText;
  static constexpr const char* kNoMoreRepliesText = ReplyListEnd::kNoMoreRepliesText;
  static constexpr const char* kAskFloor = NoteDetail::kAskFloor;
  static constexpr const char* kUpdateReplyFinished = "UpdateReplyFinished";
  static constexpr const char* kDeleteQuestion = NoteReplyChanges::kDeleteQuestion;
  static constexpr const char* kPagePlaceholder = "回复笔记";
  static constexpr int64_t kPageSize = NoteReplyFloors::kPageSize;

  // Registers the page for its request (`NoteReplyRequest`).
  static void install();

  NoteReplyViewController();
  ~NoteReplyViewController() override;

  // --- what the opener sets ---
  std::string noteCid, noteId, uid;
  std::shared_ptr<NoteInfo> noteInfor;
  int32_t sortOrderType = 0;
  bool isReply = false, openReply = false, isAttachment = false, isFromNewNoteAndTopic = false;
  std::string noteBookName, createrId, createrName, noteBookCid, toolbarTitle;
  bool showOrderReply = false;
  std::string orderReplyId, orderReplyFloor;
  std::function<void(const std::shared_ptr<NoteInfo>&)> refreshPraiseCount;
  std::function<void(int64_t)> refreshReadCount;
  std::function<void(const std::string&)> deleteItem;

  // --- loading ---
  // The note itself: loaded, opened at a reply's floor, the reload placeholder.
  NoteDetail& detail() const { return *detail_; }
  void getTopicReplyListDataWithSortOrder(int32_t order, bool showIndicator, bool fromFirstPage, bool keepNoteInView);
  void refreshOrderSectionHeader();
  void calculateTopicCellHeight();
  void sortButtonAction();
  void loadAllAction();
  void toGoBack();

  // --- replies and praise ---
  // A reply sent, edited or deleted.
  NoteReplyChanges& changes() const { return *changes_; }
  // The praise of the note and its replies.
  NotePageReactions& reactions() const { return *reactions_; }

  // --- composing (shared with the notice page, `composing()`), with the unsent reply
  // kept per note ---
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // --- state, for owners and tests ---
  // The replies and their pages.
  const ReplyPages& replies() const { return replies_; }
  const std::vector<std::shared_ptr<ReplyInfo>>& replyDataArray() const { return replies_.replyDataArray(); }
  bool orderbyEnabled() const { return orderbyEnabled_; }
  bool needShowOrderBy() const { return needShowOrderBy_; }
  bool isFirstPage() const { return isFirstPage_; }
  double topicCellHeight() const { return topicCellHeight_; }
  UIMyTableView& replyTable() const { return *table_; }
  UILabel* footerLabel() const { return frame_.footerLabel.get(); }
  // The praisers and the sort switch over the replies.
  NotePraiseHeader& header() const { return *header_; }
  NewTopicReplyBar& bottomInputBar() const { return *frame_.replyBar; }
  MessageView& messageView() const { return *frame_.messageView; }
  ToolbarWithTitle& titleBar() const { return *bar_; }
  // The page's hints: the last text and every text shown.
  const ReplyPageHints& pageHints() const { return *hints_; }

  // --- the page ---
  void viewDidLoad() override;
  void didTriggerPariseEventInReplyBar() override;

  // --- the note's actions and the screens the page opens (`openings()`), which
  // the reply rows' openings go to ---

  // --- the rows' reports ---
  void addSubReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply, int64_t index) override;
  void cancelReplyInTopicReplyTableViewCell(const std::string& replyId, const std::string& topicId) override;
  void didTopicReplyTableViewCellPraisePressedWithReplyInfo(const std::shared_ptr<ReplyInfo>& reply,
                                                            int64_t index) override;
  void editReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply, int64_t index) override;

 private:
  void makeComposing(UIView& root);
  void makeOpenings();
  void makeRows();
  void makeReactions();
  void makeChanges();
  void makeDetail();
  void createFooter();
  void refreshFooterAtTheEnd();

  ReplyPages replies_;
  bool isOrderbySelected_ = false, orderbyEnabled_ = false, needShowOrderBy_ = false;
  bool isFirstPage_ = false;
  double topicCellHeight_ = 0;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIMyTableView> table_;
  TableRowKeys shownRows_;  // the table's rows by key, per section (made with the view)
  std::shared_ptr<NotePraiseHeader> header_;
  std::shared_ptr<NotePageRows> rows_;
  std::shared_ptr<NoteListButtons> buttons_;
  ReplyPageFrame frame_;
  std::shared_ptr<ReplyPageHints> hints_;
  std::shared_ptr<NotePageReactions> reactions_;
  std::shared_ptr<NoteReplyChanges> changes_;
  std::shared_ptr<NoteDetail> detail_;
  NSNotificationCenter::ObserverToken updateObserver_{};
};
