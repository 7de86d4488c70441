/*
 * Ties one scrolling table to the loading of a note and to two ways of typing a reply. The table
 * pulls its content through the data source overrides, while taps in rows and in the reply bar
 * arrive through delegate overrides, several of which just forward to a method of the page. Text
 * comes back either from the inline panel, through the replyInputDid... overrides, or from the
 * full composer, through didSubmitReply. Both routes work for the target kept in shared fields
 * such as replyID, replyLevel and curEditReplyInfo, so these must be right before an input opens.
 * The inline panel has to exist before its forwarders are called.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "app/group/composer/NewTopicReplyViewDelegate.h"
#include "app/group/composer/ReplyInputPanel.h"
#include "app/group/topic/NewTopicReplyBar.h"
#include "app/group/topic/ReplyPageFrame.h"
#include "platform/ui/UIAlertView.h"
#include "app/notes/page/NoteDetailTableViewCell.h"
#include "app/notes/page/NoteReplyTableViewCell.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/NSNotificationCenter.h"

// Forward declarations are enough where a type appears only behind a pointer, a reference or a
// shared_ptr. Code that calls members of such a type must include its header itself.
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
class NewTopicReplyView;

// The page of one note: the note in the first row, its replies (10 top-level ones
// a page, each with its sub-replies) below a header with the praisers and the sort
// switch, paged by a pull-up, optionally opened at one reply's floor, and the reply
// bar at the foot. Replies, praise and the note's own actions are answered by the
// rows' owners elsewhere; this page loads, shows and pages.
class NoteReplyViewController : public QMViewController,
                                public UIMyTableViewDataSource,
                                public UIMyTableViewDelegate,
                                public NoteDetailTableViewCellDelegate,
                                public NoteReplyTableViewCellDelegate,
                                public NewTopicReplyBarDelegate,
                                public NewTopicReplyViewDelegate,
                                public ReplyInputPanelHost {
 public:
  static constexpr const char* kScreen = "NoteReplyViewController";
  static constexpr const char* kDefaultTitle = "笔记";
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kNoRepliesText = "暂无评论";
  static constexpr const char* kNoMoreRepliesText = "没有更多评论了";
  static constexpr const char* kFloorFailedText = "数据获取失败啦O__O，稍后再试试吧";
  static constexpr const char* kReloadText = "点击屏幕 重新加载";
  static constexpr const char* kLocalEditTitle = "本地编辑";
  // %ld expects a long while praiseCountText receives an int64_t, so the argument must be
  // converted wherever the two types differ. A count of 3 reads " 3人赞过" and a count of 4 reads "
  // 等4人赞过".
  static constexpr const char* kPraiseFewFormat = " %ld人赞过";
  static constexpr const char* kPraiseManyFormat = " 等%ld人赞过";
  // Text rather than a number, which lets it be compared directly with orderReplyFloor and the
  // other floor strings.
  static constexpr const char* kAskFloor = "-100";
  static constexpr const char* kUpdateReplyFinished = "UpdateReplyFinished";
  static constexpr const char* kPopMenuHidden = "popMenuHiddenNotification";
  static constexpr const char* kPraiseListScreen = "NotePraiseListViewController";
  static constexpr const char* kNoteEditor = "NoteViewController";
  static constexpr const char* kPublishingText = "正在发表，请稍候！";
  static constexpr const char* kReplyFailedText = "回复失败！";
  static constexpr const char* kEditFailedText = "编辑回复失败！";
  static constexpr const char* kDeleteQuestion = "确定删除此回复吗？";
  static constexpr const char* kDeletingText = "正在删除回复...";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kDeleteTitle = "删除";
  // %@ is the Foundation placeholder for an object, which printf-style functions do not
  // understand. The name has to go in through a formatter or a replacement that knows %@.
  static constexpr const char* kReplyPlaceholderFormat = "回复 %@";
  static constexpr const char* kPagePlaceholder = "回复笔记";
  // Counts top-level replies and leaves sub-replies out. With 23 top-level replies there are three
  // pages, the last holding 3, however many sub-replies hang below them.
  static constexpr int64_t kPageSize = 10;

  // Registers the page by name ("uid", "noteCid", "noteId", "showOrderReply",
  // "orderReplyId", "orderReplyFloor", "isAttachment", "toolbarTitle").
  static void install();

  // The target's page and its row in an ascending or descending page.
  static int64_t orderReplyPageNum(const std::string& floor);
  // `loaded` is the number of replies already held, so the same floor can give another row once
  // more pages have arrived. Being static, the calculation depends on its arguments and not on a
  // page object.
  static int64_t orderReplyFloorAsce(const std::string& floor, size_t loaded);
  static int64_t orderReplyFloorDesc(const std::string& floor, size_t loaded);
  // " %ld人赞过" up to 3, " 等%ld人赞过" from 4, "" for none.
  static std::string praiseCountText(int64_t praiseCount);

  NoteReplyViewController();
  ~NoteReplyViewController() override;

  // --- what the opener sets ---
  std::string noteCid, noteId, uid;
  // Shared ownership: a change made through this pointer is seen by whoever else holds the same
  // NoteInfo. It is null until the opener assigns it.
  std::shared_ptr<NoteInfo> noteInfor;
  int32_t sortOrderType = 0;
  bool isReply = false, openReply = false, isAttachment = false, isFromNewNoteAndTopic = false;
  std::string noteBookName, createrId, createrName, noteBookCid, toolbarTitle;
  bool showOrderReply = false;
  // The floor travels as text. The getOrderReply... getters read it afresh on each call, so it
  // must be set before they are used, and a later change takes effect at once.
  std::string orderReplyId, orderReplyFloor;
  // This callback and the two below start empty, and calling an empty std::function throws, so
  // test it first. The page owns them: one that captures the page by shared_ptr would form a cycle
  // and keep the page alive.
  std::function<void(const std::shared_ptr<NoteInfo>&)> refreshPraiseCount;
  std::function<void(int64_t)> refreshReadCount;
  std::function<void(const std::string&)> deleteItem;

  // --- loading ---
  void getTopicAndOtherInfo();
  void getReplyFloorFromServer();
  void getTopicDetailInfor();
  // Three bools stand side by side and the compiler cannot tell them apart, so a swapped pair
  // still builds. Check the order at each call: indicator, first page, note in view.
  void getTopicReplyListDataWithSortOrder(int32_t order, bool showIndicator, bool fromFirstPage, bool keepNoteInView);
  int64_t getOrderReplyPageNum() const { return orderReplyPageNum(orderReplyFloor); }
  // Uses the size of the list at the moment of the call. Ask after the target's page has been
  // stored: with 10 replies held `loaded` is 10, and after another full page is appended it is 20.
  int64_t getOrderReplyFloorAsce() const { return orderReplyFloorAsce(orderReplyFloor, replyDataArray_.size()); }
  int64_t getOrderReplyFloorDesc() const { return orderReplyFloorDesc(orderReplyFloor, replyDataArray_.size()); }
  void refreshOrderSectionHeader();
  void calculateTopicCellHeight();
  void sortButtonAction();
  void loadAllAction();
  void reloadPlaceholderTapped();
  void updateReplyFinished(const Json& object);
  void toGoBack();

  // --- replies and praise ---
  // Sends a reply to the note (empty id) or to the reply `replyId` (the target
  // `replyLevel` and `subRelyCellIndex` say where it goes).
  void submitReplyWords(const std::string& text, const std::string& replyId,
                        const std::vector<std::vector<uint8_t>>& images);
  // Sends the edited reply `curEditReplyInfo` (kept picture addresses `oldImages`).
  void submitUpdateReplyWords(const std::string& text, const std::string& replyId,
                              const std::vector<std::vector<uint8_t>>& images, const std::vector<std::string>& oldImages);
  // Starts editing a reply of the row.
  void toggleEditReplyView(const std::shared_ptr<ReplyInfo>& reply, int64_t index);
  // Holds its own share of the reply, so the object stays alive during an edit even if a reload
  // replaces the list it came from. Null means that no reply has been set for editing.
  std::shared_ptr<ReplyInfo> curEditReplyInfo;
  bool isEditReplyMode = false;
  bool isPublisSucc = false;
  // Asks "确定删除此回复吗？"; "删除" deletes.
  void askToCancelReply(const std::string& replyId);
  // Takes the id directly and involves no question. Go through askToCancelReply when the user
  // still has to confirm.
  void cancelReply(const std::string& replyId);
  void praiseTopic(int action);
  void topicReplyPraiseWithAction(int action, const std::string& replyId, int64_t index);
  // The row of the reply (or of the top-level reply holding it) and its level.
  std::optional<std::pair<int64_t, int64_t>> getReplyIndexAndLevel(const std::string& replyId) const;
  // Starts empty, and an empty id means a reply to the note itself when passed to
  // submitReplyWords. Set it together with the level and the cell index below, because the three
  // describe one target.
  std::string replyID;
  // getReplyIndexAndLevel returns the row first and the level second. Both are int64_t, so mixing
  // them up compiles without complaint.
  int64_t replyLevel = 0;
  int64_t subRelyCellIndex = 0;
  bool isPraising() const { return isPraising_; }
  bool isReplyPraising() const { return isReplyPraising_; }
  // What the reply input shows as its placeholder.
  const std::string& replyPlaceholder() const { return replyPlaceholder_; }
  void customPushViewController(const std::shared_ptr<UIViewController>& screen, bool animated);

  // --- the reply input (NoteReplyInput.cpp) ---
  // The reply composer over the page for a new reply to `replyID` (style 5) or an
  // edit of `curEditReplyInfo` (style 6); nothing while the reply bar is disabled.
  void publicationBtnAction();
  void toggleNormalReplyViewWithContentPlaceholder(const std::string& placeholder, bool isImageInputType);
  void toggleEditReplyViewWithContent(const std::string& content, const std::string& placeholder, const Json& images,
                                      bool isImageInputType);
  // Accepts what the two calls above accept, plus the style and the title. Style 5 is a new reply,
  // which has no earlier content or pictures to show; style 6 is an edit, which brings its own.
  void toggleTopicReplyView(int64_t style, const std::string& title, const std::string& content,
                            const std::string& placeholder, const Json& images, bool isImageInputType);
  // A tap on the bar takes the same path as a direct call, so the check for a disabled bar applies
  // to both.
  void didTriggerReplyEventInReplyBar() override { publicationBtnAction(); }
  void didTriggerAddImageEventInReplyBar() override;
  // The inline input laid over the page above the keyboard (shared with the notice page).
  void createReplyComponent();
  // replyInput_ is null until the panel has been created, and this dereferences it without a test.
  // The forwarders below share that precondition.
  ReplyInputPanel& replyInput() const { return *replyInput_; }
  void showReplyInputView() { replyInput_->showReplyInputView(); }
  void dismissReplyInputView() { replyInput_->dismissReplyInputView(); }
  void resetAtToInfoWithContent(const std::string& text) { replyInput_->resetAtToInfoWithContent(text); }
  void submitButtonBepressed() { replyInput_->submitButtonBepressed(); }
  std::string getCurrentReplyString() const { return replyInput_->getCurrentReplyString(); }
  void setCurrentReplyString(const std::string& text) { replyInput_->setCurrentReplyString(text); }
  void removeAllSelectedImageUrl() { replyInput_->removeAllSelectedImageUrl(); }
  void setReplyCache();
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  ReplyInputTarget replyInputTarget() const override;
  // Hands out a plain pointer without ownership. The panel must not use it after the page is gone.
  UIViewController* replyInputScreen() override { return this; }
  // The arguments have the same types and order as those of submitReplyWords: text, reply id, then
  // the raw bytes of the pictures.
  void replyInputDidSubmit(const std::string& text, const std::string& replyId,
                           const std::vector<std::vector<uint8_t>>& images) override;
  // An edit has two picture lists: `images` carries bytes of new pictures, `keptImages` the
  // addresses of earlier ones that stay. An address left out of the second list is therefore not
  // reported as kept.
  void replyInputDidSubmitEdit(const std::string& text, const std::string& replyId,
                               const std::vector<std::vector<uint8_t>>& images,
                               const std::vector<std::string>& keptImages) override;
  void replyInputDidDismiss() override;
  double tableViewContentOffsetY = 0;
  // Null while no composer is held, so test the result, unlike that of replyInput(), which is a
  // reference.
  NewTopicReplyView* composer() const { return composer_.get(); }

  // The composer's reports.
  bool didSubmitReply(const std::string& content, const std::vector<std::vector<uint8_t>>& images,
                      const std::optional<std::vector<std::string>>& oldImages, int64_t style) override;
  void didSaveInfoCacheInNewTopicReplyView(const std::string& text) override;
  bool didSaveReplyCache(const std::string& text, const std::vector<std::string>& images) override;
  bool replyCacheInReplyView(const ReplyCacheCompletion& completion) override;
  void didCancelReply() override;

  // --- state, for owners and tests ---
  const std::vector<std::shared_ptr<ReplyInfo>>& replyDataArray() const { return replyDataArray_; }
  // Pages are counted from 1, so this is 1 even before the first answer from the server. Use
  // totalResult() or the list itself to see whether replies exist.
  int64_t currPageNum() const { return currPageNum_; }
  int64_t totalPage() const { return totalPage_; }
  int64_t totalResult() const { return totalResult_; }
  bool isLoadingReplyData() const { return isLoadingReplyData_; }
  bool orderbyEnabled() const { return orderbyEnabled_; }
  bool needShowOrderBy() const { return needShowOrderBy_; }
  bool isFirstPage() const { return isFirstPage_; }
  int64_t deleteTopReplyNum = 0;
  double topicCellHeight() const { return topicCellHeight_; }
  // Dereferences the member directly, as do the other accessors that return references, so the
  // views must have been built. Although the method is const, the table it returns can be changed,
  // because a shared_ptr does not pass constness on.
  UIMyTableView& replyTable() const { return *table_; }
  // A pointer rather than a reference, so a missing footer shows up as null and can be tested for.
  UILabel* footerLabel() const { return frame_.footerLabel.get(); }
  UIView& sectionHeaderView() const { return *sectionHeader_; }
  UILabel& praiseNamesLabel() const { return *praiseNames_; }
  UILabel& praiseCountLabel() const { return *praiseCount_; }
  UIButton& sortButton() const { return *sortButton_; }
  NewTopicReplyBar& bottomInputBar() const { return *frame_.replyBar; }
  MessageView& messageView() const { return *frame_.messageView; }
  LoadView& refreshView() const { return *refreshView_; }
  ToolbarWithTitle& titleBar() const { return *bar_; }
  // The last text a hint showed.
  const std::string& lastHint() const { return lastHint_; }

  // --- the page ---
  void viewDidLoad() override;
  // Fixed at two whatever has been loaded: section 0 is the note and section 1 the replies. The
  // row, cell, height and header methods must agree on these numbers, and section 1 exists even
  // with no replies, so its header can still be asked for.
  int64_t numberOfSetionsInMyTableView(UITableView&) override { return 2; }
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForHeaderInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t section) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;
  void TableViewWillBeginDragging(UITableView&) override;
  void TableViewDidScroll(UITableView&) override;
  void didTriggerPariseEventInReplyBar() override;

  // --- the note's actions and the screens the page opens (NoteReplyActions.cpp) ---
  static constexpr const char* kDeleteNoteQuestion = "删除笔记后将无法恢复！确认删除？";
  static constexpr const char* kTransmitScreen = "TransmitCenterViewController";
  static constexpr const char* kPersonScreen = "UserInforViewController";
  static constexpr const char* kReadersTitle = "阅读详情";
  // Tells the alert for deleting the note from other alerts by its tag. The page also keeps a
  // separate alert for deleting a reply, and mixing up their answers would delete the wrong thing.
  static constexpr long kDeleteNoteAlertTag = 20160420;
  void didTriggerTransmitEventInReplyBar() override { transmitBtnAction(); }
  void transmitBtnAction();
  void editBtnDidSelected() override;
  void praiseViewTapActionWithIndex(int64_t index);
  void headImgTapActionWithIndex(int64_t index) override;
  void toggleWebBrowserWithLinkUrl(const std::string& url, const std::string& title, bool hideTabbarFlag);
  void didTopicDetailViewCellSelectLinkWithURL(const std::string& url, int64_t index) override;
  void didTopicReplyTableViewCellSelectLinkWithURL(const std::string& url, int64_t index) override;
  void didTopicDetailSelectTransmitContentWithQuote(const Json& quote, int64_t type) override;
  void didTopicDetailSelectTransmitSourceWithQuote(const Json& quote, int64_t type) override;
  // Null until the question about deleting the note has created the alert.
  UIAlertView* deleteNoteAlert() const { return deleteNoteAlert_.get(); }

  // --- the rows' reports ---
  void didSelectedReadCountWithNoteCid(const std::string& noteCid, const std::string& createrId) override;
  void didDeleteNoteWithNoteCid(const std::string& noteCid) override;
  void addSubReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply, int64_t index) override;
  void cancelReplyInTopicReplyTableViewCell(const std::string& replyId, const std::string& topicId) override;
  void toShowUserDetailInfoWithUid(const std::string& uid, const std::string& name, const std::string& pic) override;
  void topicReplyTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& images,
                                            bool showSubViews) override;
  void didTopicReplyTableViewCellPraisePressedWithReplyInfo(const std::shared_ptr<ReplyInfo>& reply,
                                                            int64_t index) override;
  // The row index is passed on unchanged, so it must still match the list when the edit starts.
  void editReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply, int64_t index) override {
    toggleEditReplyView(reply, index);
  }

 private:
  // An owning pointer for work that finishes later. A callback stored in the page itself should
  // keep only a weak_ptr made from it, otherwise the page would hold itself alive.
  std::shared_ptr<NoteReplyViewController> self();
  void showHint(const std::string& text);
  void displayHintAtBottom(const std::string& text);
  void dismissHint();
  void createFooter();
  void refreshFooterAtTheEnd();
  // A reply row (section 1) that is not on screen is scrolled in at the bottom.
  void scrollReplyRowIntoView(int64_t row);
  void postRefreshSingleNote();

  // Replacing or extending this list changes the size that the floor getters pass on, so rows
  // worked out earlier should be calculated again.
  std::vector<std::shared_ptr<ReplyInfo>> replyDataArray_;
  // Current and total page both start at 1, so before the first load the page looks as if it were
  // already on its last page. Paging code must not take that for a finished load.
  int64_t currPageNum_ = 1, totalPage_ = 1, totalResult_ = 0;
  bool isLoadingReplyData_ = false, isOrderbySelected_ = false, orderbyEnabled_ = false, needShowOrderBy_ = false;
  bool isFirstPage_ = false, shouldDisplayTopButton_ = false;
  // Stays 0 until a height has been calculated, so anything that sizes the note from it must run
  // after that.
  double topicCellHeight_ = 0;
  std::string lastHint_;
  std::string replyPlaceholder_;
  // Separate flags let praise for the note and praise for a reply be in progress independently.
  // The second is one flag for the whole list and does not say which reply is meant.
  bool isPraising_ = false, isReplyPraising_ = false;
  std::shared_ptr<UIAlertView> deleteAlert_, deleteNoteAlert_;
  // Kept here because a UIKit alert view does not retain its delegate. The answer object has to
  // live at least as long as its alert can still report.
  std::shared_ptr<UIAlertViewDelegate> deleteNoteAnswer_;
  std::shared_ptr<AlertAnswer> deleteAnswer_;
  // The user answers after askToCancelReply has returned, so the reply id has to outlive that
  // call. There is one slot, so it can hold the id of one open question at a time.
  std::string pendingDeleteId_;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<UIView> sectionHeader_;
  std::shared_ptr<UILabel> praiseNames_, praiseCount_;
  std::shared_ptr<UIButton> praiseButton_, sortButton_, btnLoadAll_, topButton_;
  // The frame is held by value and exists as soon as the page does, but its bar, label and message
  // view sit behind pointers and must be filled in before they are used.
  ReplyPageFrame frame_;
  std::shared_ptr<LoadView> refreshView_;
  NSNotificationCenter::ObserverToken updateObserver_{};

  // The reply input.
  struct ReplyTargetCopy {
    // Plain values only, with no pointer to the page or to a ReplyInfo, so a worker can go on
    // using its copy whatever the page changes meanwhile.
    std::string cacheId, replyId;
    int64_t replyLevel = 0;
    bool editing = false;
  };
  // What the composer's worker callbacks read: copied when the composer opens.
  ReplyTargetCopy composerTarget() const;
  // Mutable because composerTarget() is const yet has to lock it. Writes to composerTarget_ need
  // the same lock, since reading a string on one thread while another assigns it is a data race.
  mutable std::mutex composerTargetLock_;
  // A snapshot: if replyID moves to another reply after the composer opens, callbacks still see
  // the reply the composer was opened for. Refresh it at each opening, or they would work on the
  // previous target.
  ReplyTargetCopy composerTarget_;
  // Members are destroyed in reverse order, so the page lets go of the composer before the target
  // and the lock its callbacks use. Keep it declared after them.
  std::shared_ptr<NewTopicReplyView> composer_;
  std::shared_ptr<ReplyInputPanel> replyInput_;
};
