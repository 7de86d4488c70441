/*
 * Runs the page of one note: the note itself is table section 0, its replies are section 1, and
 * the header of section 1 carries the praise line and the sort switch. The maker fills in the
 * arguments, viewDidLoad builds the views and then asks for the note, and the note's answer starts
 * the first load of replies. Service calls run on a background queue with copied values; their
 * handlers hold the page weakly and do nothing once it is gone. Those handlers change noteInfor,
 * replyDataArray_ and the page counters, which the table callbacks read at the next reload.
 * Posting, editing, deleting and praising patch the loaded rows instead of fetching the list
 * again.
 */
#include "app/notes/page/NoteReplyViewController.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/records/ReplyInfo.h"
#include "app/group/topic/ReplyPageLoading.h"
#include "app/group/topic/TopicReplyPaging.h"
#include "app/notes/NoteApi.h"
#include "app/notes/NoteTool.h"
#include "app/notes/NoteSqlite.h"
#include "app/notes/NoteSyncManage.h"
#include "app/notes/list/NoteScreenChrome.h"
#include "app/account/records/User_Infor.h"
#include "app/notes/records/NoteInfo.h"
#include "app/notices/page/ReplyRows.h"
#include "app/petal/PetalApi.h"
#include "app/resource/records/PetalInfo.h"
#include "app/widgets/AlertAnswer.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"

namespace note_reply_page_detail {

// Picks between two layouts by device class. Sizes that must line up, such as the header height in
// viewDidLoad, refreshOrderSectionHeader and heightForHeaderInSection, repeat the same pair (40,
// 35), so a change to one has to be made in all three.
double notePageSize(double large, double small) { return Device::isIphone6OrLater() ? large : small; }

// A floor travels as text. It is read as a double and the cast drops any fraction, so "12.7"
// counts as floor 12.
int64_t notePageFloor(const std::string& floor) { return static_cast<int64_t>(Strings::doubleValue(floor)); }

// The signed-in user's own petal counts, or nothing (blocking: a background queue).
std::shared_ptr<PetalInfo> notePageOwnPetal(const std::string& uid) {
  // The answer may list several users, so the entry is matched by exact uid. A failed call, a
  // negative result and a list without the user all end as null, which leaves a reply without
  // petal counts.
  const auto answer = PetalApi::getMyPetalInfoWithUUID(uid);
  if (!answer || !answer->result) return nullptr;
  for (const auto& info : answer->infolist)
    if (info && info->uid == uid) return info;
  return nullptr;
}

}  // namespace note_reply_page_detail

void NoteReplyViewController::install() {
  ScreenMakers::registerMaker(kScreen, [](const Json& arguments) -> std::shared_ptr<UIViewController> {
    // Arguments that are not an object are replaced by an empty one, so the readers below can look
    // up their keys without a check each. The fields must be set before the view loads, because
    // viewDidLoad already lays out by isAttachment and toolbarTitle.
    const Json args = arguments.is_object() ? arguments : Json::object();
    auto page = std::make_shared<NoteReplyViewController>();
    page->uid = DictionaryValues::text(args, "uid");
    page->noteCid = DictionaryValues::text(args, "noteCid");
    page->noteId = DictionaryValues::text(args, "noteId");
    page->showOrderReply = DictionaryValues::flag(args, "showOrderReply");
    page->orderReplyId = DictionaryValues::text(args, "orderReplyId");
    page->orderReplyFloor = DictionaryValues::text(args, "orderReplyFloor");
    page->isAttachment = DictionaryValues::flag(args, "isAttachment");
    page->toolbarTitle = DictionaryValues::text(args, "toolbarTitle");
    return page;
  });
}

int64_t NoteReplyViewController::orderReplyPageNum(const std::string& floor) {
  if (floor.empty()) return 0;
  const int64_t f = note_reply_page_detail::notePageFloor(floor);
  return static_cast<int64_t>(std::ceil(static_cast<double>(f) / kPageSize));
}

// Row of a floor inside its page when the oldest reply comes first. If kPageSize is 10, floor 23
// leaves 3 and gives row 2. A floor that ends its page leaves 0, so the floor itself is used and
// the clamp brings it to the last loaded row: floor 20 with 10 rows loaded gives row 9.
int64_t NoteReplyViewController::orderReplyFloorAsce(const std::string& floor, size_t loaded) {
  if (floor.empty() || loaded == 0) return 0;
  const int64_t f = note_reply_page_detail::notePageFloor(floor);
  const int64_t row = f % kPageSize > 0 ? f % kPageSize - 1 : f;
  return std::min<int64_t>(row, static_cast<int64_t>(loaded) - 1);
}

// The mirrored row for the newest-first order: a remainder of 3 gives 9 - 3 = row 6. With no
// remainder the floor itself is taken and clamped to the last loaded row. The lower bound of 0
// keeps the result a usable row whenever something is loaded; with nothing loaded the method
// returns 0 early.
int64_t NoteReplyViewController::orderReplyFloorDesc(const std::string& floor, size_t loaded) {
  if (floor.empty() || loaded == 0) return 0;
  const int64_t f = note_reply_page_detail::notePageFloor(floor);
  const int64_t row = f % kPageSize <= 0 ? f : 9 - f % kPageSize;
  return std::max<int64_t>(0, std::min<int64_t>(row, static_cast<int64_t>(loaded) - 1));
}

// A count of zero or less gives empty text, so the header label takes no room. Counts 1 to 3 use
// one format and 4 upwards the other.
std::string NoteReplyViewController::praiseCountText(int64_t praiseCount) {
  if (praiseCount <= 0) return "";
  return stringWithFormat(praiseCount <= 3 ? kPraiseFewFormat : kPraiseManyFormat, praiseCount);
}

NoteReplyViewController::NoteReplyViewController() = default;

NoteReplyViewController::~NoteReplyViewController() {
  // The observer was registered with the shared notification center, which outlives the page, so
  // it has to be taken off here.
  NSNotificationCenter::defaultCenter().removeObserver(updateObserver_);
}

// Gives the page as a shared pointer of its own type. The closures below turn it into a weak one,
// and the table, the bar and the cells get it as their delegate.
std::shared_ptr<NoteReplyViewController> NoteReplyViewController::self() {
  return std::static_pointer_cast<NoteReplyViewController>(sharedController());
}

// --- building ---

void NoteReplyViewController::viewDidLoad() {
  using namespace note_reply_page_detail;
  // The order of building matters. Later subviews lie above earlier ones, and the load at the end
  // uses the message view, the reply bar and the header labels, so all of them must exist before
  // getTopicAndOtherInfo runs.
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  const CGRect area = root.bounds();
  const double top = NoteScreenChrome::kBarHeight;
  // Controls owned by the page store these closures. A strong pointer in them would make the page
  // own itself and never be destroyed, so each closure locks the weak one when it fires.
  std::weak_ptr<NoteReplyViewController> weak = self();

  refreshView_ = std::make_shared<LoadView>(CGRectMake(0, 73, area.size.width, area.size.height - 73));
  refreshView_->createContent();
  refreshView_->setBackgroundColor(UIColor::whiteColor());
  refreshView_->noticeLabel().setText(kReloadText);
  // The placeholder starts hidden and lies under the table, which is added later.
  // getTopicDetailInfor therefore both shows it and brings it to the front.
  refreshView_->setHidden(true);
  refreshView_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto page = weak.lock()) page->reloadPlaceholderTapped();
  }, UIControlEventTouchUpInside);
  auto localEdit = UIButton::buttonWithType(UIButtonTypeCustom);
  localEdit->setFrame(CGRectMake((area.size.width - 100) / 2, (refreshView_->frame().size.height - 30) / 2, 100, 30));
  localEdit->setTitle(std::string(kLocalEditTitle), UIControlStateNormal);
  localEdit->setTitleColor(UIColor::colorWithRGB255(179, 179, 179), UIControlStateNormal);
  localEdit->titleLabel()->setFont(getDefaultFontWithSize(16));
  localEdit->addTarget([weak](UIControl&, UIEvent*) {
    auto page = weak.lock();
    if (!page) return;
    page->customPushViewController(ScreenMakers::make(kNoteEditor, Json{{"noteType", 0}, {"noteCid", page->noteCid}}),
                                   true);
  }, UIControlEventTouchUpInside);
  refreshView_->addSubview(localEdit);
  root.addSubview(refreshView_);

  // The list ends above the reply bar, except for an attachment, where it runs to the bottom of
  // the view. An attachment also gets no pull-up loading, since it lists no replies.
  const double listHeight = isAttachment ? area.size.height - top : area.size.height - top - NewTopicReplyBar::kHeight;
  table_ = UIMyTableView::create(CGRectMake(0, top, area.size.width, listHeight), 0);
  table_->setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  table_->setRefreshViewType(isAttachment ? UIMyTableView::kNone : UIMyTableView::kPullUpOnly);
  UITableView& table = table_->tableView();
  table.setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  table.setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  table_->setDataSource(std::dynamic_pointer_cast<UIMyTableViewDataSource>(self()));
  table_->setDelegate(std::dynamic_pointer_cast<UIMyTableViewDelegate>(self()));
  root.addSubview(table_);

  bar_ = NoteScreenChrome::titleBar(area.size.width, toolbarTitle.empty() ? kDefaultTitle : toolbarTitle);
  bar_->addSubview(NoteScreenChrome::backButton([weak] {
    if (auto page = weak.lock()) page->toGoBack();
  }));
  root.addSubview(bar_);

  frame_.build(root, top, area.size.width, std::dynamic_pointer_cast<NewTopicReplyBarDelegate>(self()), kPagePlaceholder);

  // Edits made elsewhere arrive as this notification, with the changed reply in its user info. The
  // returned token is kept because the destructor needs it to unregister.
  updateObserver_ = NSNotificationCenter::defaultCenter().addObserverForName(
      kUpdateReplyFinished, nullptr, [weak](const NSNotification& note) {
        if (auto page = weak.lock()) page->updateReplyFinished(note.userInfo);
      });

  btnLoadAll_ = UIButton::buttonWithType(UIButtonTypeCustom);
  btnLoadAll_->setFrame(CGRectMake(area.size.width - 15 - 44, area.size.height - 108 - 44, 44, 44));
  btnLoadAll_->setImage(UIImage::imageNamed("reply_load_all_reply.png"), UIControlStateNormal);
  // Hidden until the list scrolls: TableViewDidScroll decides between this button and the one that
  // goes to the top.
  btnLoadAll_->setHidden(true);
  btnLoadAll_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto page = weak.lock()) page->loadAllAction();
  }, UIControlEventTouchUpInside);
  root.addSubview(btnLoadAll_);
  topButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  topButton_->setFrame(CGRectMake(area.size.width - 15 - 44, top + listHeight - 64 - 44, 44, 44));
  topButton_->setImage(UIImage::imageNamed("scrollToTop.png"), UIControlStateNormal);
  topButton_->setHidden(true);
  topButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto page = weak.lock()) page->replyTable().scrollToTopWithAnimationSet(true);
  }, UIControlEventTouchUpInside);
  root.addSubview(topButton_);

  // The section header: the praisers, their count and the sort switch.
  const double headerHeight = notePageSize(40, 35);
  // The header view is built once and kept. refreshOrderSectionHeader later changes its texts and
  // frames, and viewForHeaderInSection hands out this same view. The two labels start with zero
  // width because their text is not known yet.
  sectionHeader_ = std::make_shared<UIView>(CGRectMake(0, 0, area.size.width, headerHeight));
  sectionHeader_->setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  praiseNames_ = std::make_shared<UILabel>(CGRectMake(notePageSize(15, 10), 0, 0, headerHeight));
  praiseNames_->setFont(getDefaultFontWithSize(notePageSize(16, 14)));
  praiseNames_->setTextColor(UIColor::colorWithRGB255(102, 102, 102));
  sectionHeader_->addSubview(praiseNames_);
  praiseCount_ = std::make_shared<UILabel>(CGRectMake(notePageSize(15, 10), 0, 0, headerHeight));
  praiseCount_->setFont(getDefaultFontWithSize(notePageSize(16, 14)));
  praiseCount_->setTextColor(UIColor::colorWithRGB255(0, 102, 204));
  sectionHeader_->addSubview(praiseCount_);
  // Width kept free at the right edge for the sort switch: 40 + 34 = 74 points with the larger
  // sizes, 35 + 30 = 65 with the smaller. The praise button stops where the switch begins, so the
  // two tap areas do not overlap.
  const double switchWidth = notePageSize(40, 35) + notePageSize(34, 30);
  praiseButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  praiseButton_->setFrame(CGRectMake(0, 0, area.size.width - switchWidth, headerHeight));
  praiseButton_->setHidden(true);
  praiseButton_->addTarget([weak](UIControl&, UIEvent*) {
    auto page = weak.lock();
    if (!page || !page->noteInfor) return;
    // The names and the count are plain labels under this clear button, so a tap on either opens
    // the praisers through the same method that the note's cell reports to.
    page->praiseViewTapActionWithIndex(0);
  }, UIControlEventTouchUpInside);
  sectionHeader_->addSubview(praiseButton_);
  sortButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  sortButton_->setFrame(CGRectMake(area.size.width - switchWidth, 0, switchWidth, headerHeight));
  sortButton_->setImage(UIImage::imageNamed("group_topic_reply_asce_Btn.png"), UIControlStateNormal);
  sortButton_->setImage(UIImage::imageNamed("group_topic_reply_desc_Btn.png"), UIControlStateSelected);
  sortButton_->setHidden(true);
  sortButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto page = weak.lock()) page->sortButtonAction();
  }, UIControlEventTouchUpInside);
  sectionHeader_->addSubview(sortButton_);
  // One divided by the screen scale is a single device pixel in points, for example 0.5 at scale
  // 2. The line sits on the last pixel of the header.
  auto line = std::make_shared<UIView>(CGRectMake(notePageSize(15, 10), headerHeight - 1 / UIScreen::mainScreen().scale(),
                                                  area.size.width - notePageSize(30, 20),
                                                  1 / UIScreen::mainScreen().scale()));
  line->setBackgroundColor(UIColor::colorWithRGB255(197, 197, 197));
  sectionHeader_->addSubview(line);

  createReplyComponent();
  // Starts the first request. It needs the views built above, since it shows a hint straight away
  // and its handler goes on to fill the header, the footer and the table.
  getTopicAndOtherInfo();
  setReplyCache();
}

void NoteReplyViewController::createFooter() {
  // An attachment gets no footer, so frame_.footerLabel may be null, and the code that sets its
  // text tests it first.
  if (!isAttachment) frame_.makeFooter(*table_, note_reply_page_detail::notePageSize(16, 14), false);
}

// --- hints ---

void NoteReplyViewController::showHint(const std::string& text) {
  // lastHint_ remembers the latest text given to the message view. Code that shows a message by
  // another route, as cancelReply does, sets it by hand.
  lastHint_ = text;
  frame_.messageView->showMessageAtBottom(text);
}

void NoteReplyViewController::displayHintAtBottom(const std::string& text) {
  lastHint_ = text;
  frame_.messageView->displayMessageAtBottom(text);
}

// Takes the message off the screen but leaves lastHint_ as it was.
void NoteReplyViewController::dismissHint() { frame_.messageView->dismissMessageView(); }

// --- loading ---

void NoteReplyViewController::getTopicAndOtherInfo() {
  // A page opened for a certain reply may know only its id. The floor then holds the marker
  // kAskFloor, and the real position has to be asked for before any page number can be worked out;
  // the note is loaded from that answer.
  if (!orderReplyId.empty() && orderReplyFloor == kAskFloor) {
    getReplyFloorFromServer();
    return;
  }
  // Without a target reply the list starts at the top, so there is nothing earlier to offer and
  // the load-all button stays hidden.
  if (orderReplyId.empty()) isFirstPage_ = true;
  getTopicDetailInfor();
}

// Asks for the floor of orderReplyId and puts it in place of the marker, then goes on to the note.
// When the service refuses or gives nothing usable, only a message is shown and the note is not
// requested.
void NoteReplyViewController::getReplyFloorFromServer() {
  if (frame_.indicatorView->isHidden()) frame_.showIndicator(*view());
  std::weak_ptr<NoteReplyViewController> weak = self();
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  // Copied here because the request runs on another queue, where the page's own fields must not be
  // read.
  const std::string cid = noteCid, target = orderReplyId;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [viewer, cid, target] { return NoteApi::getNoteLastReplyFloorWithUID(viewer, cid, target); },
      [weak](auto answer) {
        auto page = weak.lock();
        if (!page) return;
        page->frame_.hideIndicator();
        const bool taken = answer && answer->is_object() && DictionaryValues::flag(*answer, "result");
        if (taken) {
          const Json data = answer->value("data", Json::object());
          const Json* record = data.is_object() ? DictionaryValues::member(data, "record") : nullptr;
          // A position that is no number keeps the page at its first page.
          page->orderReplyFloor = record ? JsonValues::text(*record).value_or("") : "";
          // A target on page 1, or one without a position (page 0), already shows the start of the
          // list, so the page counts as the first one.
          if (page->getOrderReplyPageNum() <= 1) page->isFirstPage_ = true;
          page->getTopicDetailInfor();
          return;
        }
        if (page->getOrderReplyPageNum() < 1) page->isFirstPage_ = true;
        // The service's "msg" is preferred, then its "errorMsg", and the fixed text is used only
        // when both are empty or there was no answer at all.
        std::string text = answer && answer->is_object() ? DictionaryValues::text(*answer, "msg") : "";
        if (text.empty() && answer && answer->is_object()) text = DictionaryValues::text(*answer, "errorMsg");
        page->displayHintAtBottom(text.empty() ? kFloorFailedText : text);
      });
}

// Loads the note first and the replies after it. The reply request is started from the handler, so
// a note that could not be loaded never leads to a list of replies without it.
void NoteReplyViewController::getTopicDetailInfor() {
  showHint(kLoadingText);
  std::weak_ptr<NoteReplyViewController> weak = self();
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  const std::string id = noteId, cid = noteCid;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [viewer, id, cid] { return NoteApi::getOpenNote(viewer, id, cid, 0); },
      [weak, viewer](auto answer) {
        auto page = weak.lock();
        if (!page) return;
        if (!answer || !answer->noteInfo) {
          page->dismissHint();
          NoteSqlite store;
          // Without a usable answer, the reload placeholder is offered only to the note's owner
          // and only when the local store has the note, since its edit button opens that local
          // copy. In other cases the service's message is shown if there is one.
          if (page->uid == viewer && store.selectnoteInfo(page->noteCid) && !store.noteArray().empty()) {
            page->refreshView_->setHidden(false);
            page->view()->bringSubviewToFront(page->refreshView_.get());
          } else if (answer && !answer->errorMsg.empty()) {
            page->displayHintAtBottom(answer->errorMsg);
          }
          return;
        }
        page->noteInfor = answer->noteInfo;
        const auto& note = *page->noteInfor;
        // Both callbacks are optional hooks set by whoever opened the page, so each is tested
        // before it is called.
        if (page->refreshReadCount) page->refreshReadCount(note.readCount);
        if (page->refreshPraiseCount) page->refreshPraiseCount(page->noteInfor);
        page->frame_.replyBar->setTopicPraiseState(note.isPraise, note.praiseCount);
        if (note.praiseCount >= 1) page->needShowOrderBy_ = true;
        page->refreshOrderSectionHeader();
        // The first load counts as starting from the first page when the newest replies come first
        // or when a certain reply is to be shown. That flag makes the handler scroll: to the
        // target row, or to row 0 without one. The last argument is true only for the oldest-first
        // order, and matters when the load fails with an empty list.
        page->getTopicReplyListDataWithSortOrder(
            page->sortOrderType, false, page->sortOrderType == 1 || page->showOrderReply, page->sortOrderType == 0);
      });
}

// Loads one page of replies and merges it into replyDataArray_. order 1 means newest first.
// fromFirstPage enters the choice of page and makes the handler scroll, and keepNoteInView says
// what to do when a failed load leaves the list empty. The steps after the answer are shared by
// success and failure up to the table's own loading state.
void NoteReplyViewController::getTopicReplyListDataWithSortOrder(int32_t order, bool showIndicator,
                                                                 bool fromFirstPage, bool keepNoteInView) {
  if (showIndicator) frame_.showIndicator(*view());
  else showHint(kLoadingText);
  orderbyEnabled_ = false;
  // Stays true until the answer arrives, and DidPullUpTriggerRefreshInTableView does nothing
  // meanwhile, so one long pull does not request several pages.
  isLoadingReplyData_ = true;
  const int64_t page = TopicReplyPaging::pageNumber(
      {replyDataArray_.size(), currPageNum_, deleteTopReplyNum, fromFirstPage, showOrderReply, orderReplyFloor});
  // The counter moves forward before the answer is known. The failure branch below must therefore
  // roll it back, or the next pull would skip a page.
  currPageNum_ = page;

  const double scale = UIScreen::mainScreen().scale();
  const double width = view()->bounds().size.width;
  // Widths are cut to whole points first and then turned into pixels: 90.6 points at scale 2
  // becomes 90 and then 180 pixels. The second width is asked for with the flag reversed.
  const double imageWidth = std::trunc(NoteReplyTableViewCell::getTopicReplyImageWidthWithCellWidth(width, true)) * scale;
  const double subWidth = std::trunc(NoteReplyTableViewCell::getTopicReplyImageWidthWithCellWidth(width, false)) * scale;
  std::weak_ptr<NoteReplyViewController> weak = self();
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  // The client id names the note when there is one, and the note id is the fallback. Posting and
  // praising choose the same way, so all requests address the same note.
  const std::string relation = noteCid.empty() ? noteId : noteCid;
  const bool attachment = isAttachment;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [viewer, relation, page, order, imageWidth, subWidth] {
        auto answer = ReplyPageLoading::withFriends(
            NoteApi::getReplyListInfo(viewer, relation, page, order == 1, imageWidth, subWidth), viewer);
        return answer;
      },
      [weak, page, order, fromFirstPage, keepNoteInView, attachment](auto answer) {
        auto screen = weak.lock();
        if (!screen) return;
        auto& rows = screen->replyDataArray_;
        screen->frame_.replyBar->setEnabled(true);
        screen->isLoadingReplyData_ = false;
        // A missing answer leaves the totals and the rows as they were, so replies already loaded
        // stay on screen after a failed pull.
        if (answer) {
          screen->totalPage_ = answer->totalPage;
          screen->totalResult_ = answer->totalResult;
          // An attachment's page lists no replies.
          ReplyPageLoading::merge(rows, *answer, page, !attachment);
        }
        // The footer is made before its label is used below. An empty list gets its text whether
        // the load succeeded or failed.
        screen->createFooter();
        if (screen->frame_.footerLabel && rows.empty()) screen->frame_.footerLabel->setText(kNoRepliesText);
        // Sorting makes sense only from two rows on, so one reply leaves the switch hidden.
        if (rows.size() > 1) {
          screen->orderbyEnabled_ = true;
          screen->needShowOrderBy_ = true;
        }
        screen->refreshOrderSectionHeader();
        // The cached height depends on the switch state decided just above, so it is worked out
        // after that and before the table asks for heights again.
        screen->calculateTopicCellHeight();
        UITableView& table = screen->table_->tableView();
        if (answer) {
          screen->table_->enablePullUpRefresh();
          // Pages are counted from 1, so on page 2 of 3 the table stays ready for another pull,
          // while on page 3 of 3 the footer says that the end is reached and loading is closed.
          if (screen->currPageNum_ < screen->totalPage_) {
            screen->table_->loadDataSucceed();
          } else {
            if (!rows.empty() && screen->frame_.footerLabel) screen->frame_.footerLabel->setText(kNoMoreRepliesText);
            screen->table_->reloadData();
            screen->table_->hasLoadAll();
          }
          // Scrolling comes after the table has been given its new rows, as the row must exist by
          // then. An empty list is left out because section 1 would have no row to scroll to.
          if (fromFirstPage && !rows.empty()) {
            int64_t row = 0;
            // With a target reply, the row follows from its floor, counted from the end that comes
            // first in the chosen order. Without a target, row 0 is used.
            if (screen->showOrderReply)
              row = order == 1 ? screen->getOrderReplyFloorDesc() : screen->getOrderReplyFloorAsce();
            if (order == 1 || screen->noteInfor)
              table.scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 1), UITableViewScrollPositionTop, false);
          }
          // Rows deleted here shift the later replies, and the count of them goes into the page
          // number of the next request. It is cleared only once a page has arrived; after a
          // failure it still stands for the next try.
          screen->deleteTopReplyNum = 0;
        } else {
          screen->table_->loadDataFaild();
          screen->currPageNum_ =
              TopicReplyPaging::rolledBack(rows.size(), screen->currPageNum_, screen->deleteTopReplyNum);
          // Nothing could be loaded, but the note itself is there: the table is drawn with section
          // 0 alone and pulling is switched off.
          if (rows.empty() && keepNoteInView) {
            screen->table_->reloadData();
            screen->table_->cancelPullUpRefresh();
          }
        }
        screen->dismissHint();
        screen->frame_.hideIndicator();
      });
}

// Fits the header to the current praise and sort state. It decides needShowOrderBy_ at its end,
// whatever was set before, so it has to run after noteInfor or orderbyEnabled_ changes and before
// the table asks for the header.
void NoteReplyViewController::refreshOrderSectionHeader() {
  using namespace note_reply_page_detail;
  // The praise line can be tapped only when there is a count and also at least one user to list,
  // because the two come as separate values.
  const bool praised = noteInfor && noteInfor->praiseCount > 0 && !noteInfor->praiseUserArray.empty();
  const double width = view()->bounds().size.width;
  const double height = notePageSize(40, 35);
  if (praised || orderbyEnabled_) {
    const std::string count = noteInfor ? praiseCountText(noteInfor->praiseCount) : "";
    const std::string names =
        noteInfor ? NoteDetailTableViewCell::getPraiseUserNameStr(noteInfor->praiseUserArray) : "";
    const double countWidth = TextMetrics::width(count, getDefaultFontWithSize(notePageSize(16, 14)), 35);
    // The count is shown whole and the names give way. On a view 375 points wide with margins of
    // 30 and a count of 60, the names get at most 285 points, and the count starts right where
    // they end.
    const double namesWidth = std::min(TextMetrics::width(names, getDefaultFontWithSize(notePageSize(16, 14)), 35),
                                       width - notePageSize(30, 20) - countWidth);
    praiseNames_->setText(names);
    praiseNames_->setFrame(CGRectMake(notePageSize(15, 10), 0, namesWidth, height));
    praiseCount_->setText(count);
    praiseCount_->setFrame(CGRectMake(CGRectGetMaxX(praiseNames_->frame()), 0, countWidth, height));
    praiseButton_->setHidden(!praised);
  } else {
    praiseNames_->setText("");
    praiseCount_->setText("");
    praiseButton_->setHidden(true);
  }
  sortButton_->setHidden(!orderbyEnabled_);
  sortButton_->setEnabled(orderbyEnabled_);
  sortButton_->setSelected(sortOrderType == 1);
  // heightForHeaderInSection and viewForHeaderInSection both read this flag, which keeps the
  // reserved height and the shown view in step.
  needShowOrderBy_ = praised || orderbyEnabled_;
}

// Works out the height of the note's row once and stores it, since heightForRowAtIndexPath only
// hands back the stored number. A new note or a changed switch state takes effect in the row's
// height after the next call. Without a note the height is 0.
void NoteReplyViewController::calculateTopicCellHeight() {
  topicCellHeight_ = noteInfor ? NoteDetailTableViewCell::getNoteCellHeightWithTopicInfo(
                                     *noteInfor, view()->bounds().size.width, true, orderbyEnabled_, isAttachment)
                               : 0;
}

// isOrderbySelected_ and sortOrderType hold the same choice and must change together: the pull-up
// and posting code read the first, the header and the note's cell read the second. The replies are
// then requested again with the new order.
void NoteReplyViewController::sortButtonAction() {
  if (isOrderbySelected_) {
    isOrderbySelected_ = false;
    sortOrderType = 0;
  } else {
    isOrderbySelected_ = true;
    sortOrderType = 1;
  }
  sortButton_->setSelected(sortOrderType == 1);
  getTopicReplyListDataWithSortOrder(sortOrderType, true, true, false);
}

void NoteReplyViewController::loadAllAction() {
  // Gives up the target reply before the request, as this flag feeds both the page number and the
  // row to scroll to. With it cleared, TableViewDidScroll keeps the load-all button hidden too.
  showOrderReply = false;
  isFirstPage_ = false;
  btnLoadAll_->setHidden(true);
  getTopicReplyListDataWithSortOrder(sortOrderType, true, true, true);
}

void NoteReplyViewController::reloadPlaceholderTapped() {
  refreshView_->setHidden(true);
  NoteSqlite store;
  // A stored note whose state is 1 is handed to the sync manager for upload and the method ends
  // there. Any other note, or one missing from the store, is requested from the service again. The
  // array is tested for being empty before its front is read.
  if (store.selectnoteInfo(noteCid) && !store.noteArray().empty() && store.noteArray().front()->state == 1) {
    NoteSyncManage::sharedManage().async_uploadNote(noteCid);
    return;
  }
  getTopicDetailInfor();
}

// Applies an edit reported by another screen. cellindex is a row of section 1 and replyId names
// either that row or one of its sub-replies. For cellindex 4 with a sub-reply's id, the sub-reply
// inside row 4 changes and row 4 is redrawn. A missing, non-numeric or out-of-range index, or an
// id not found there, changes nothing.
void NoteReplyViewController::updateReplyFinished(const Json& object) {
  if (!object.is_object()) return;
  const Json* index = DictionaryValues::member(object, "cellindex");
  if (!index || !index->is_number()) return;
  const int64_t at = JsonValues::integer(*index);
  if (at < 0 || at >= static_cast<int64_t>(replyDataArray_.size())) return;
  const std::string id = DictionaryValues::text(object, "replyId");
  std::shared_ptr<ReplyInfo> target = replyDataArray_[static_cast<size_t>(at)];
  if (target->replyID != id) {
    const auto& subs = target->subReplyListArray;
    // Entries of the sub-reply list may be null, so each one is tested before its id is read.
    const auto found = std::find_if(subs.begin(), subs.end(), [&](const auto& sub) { return sub && sub->replyID == id; });
    target = found == subs.end() ? nullptr : *found;
  }
  if (!target) return;
  target->replyContent = DictionaryValues::text(object, "content");
  const Json* images = DictionaryValues::member(object, "imgdata");
  // Without a picture array in the message the reply loses its pictures, so a sender has to
  // include the ones that remain.
  target->arrReplyImageList = images && images->is_array() ? std::make_shared<Json>(*images) : nullptr;
  table_->tableView().reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(at, 1)}, UITableViewRowAnimationAutomatic);
}

void NoteReplyViewController::toGoBack() {
  // Popping needs a screen underneath, so a stack with this page alone falls through to the
  // dismissal, and that happens only if the page was presented.
  if (UINavigationController* nav = navigationController(); nav && nav->viewControllers().size() > 1) {
    nav->popViewControllerAnimated(true);
    return;
  }
  if (presentingViewController()) dismissViewControllerAnimated(true);
}

void NoteReplyViewController::customPushViewController(const std::shared_ptr<UIViewController>& screen, bool animated) {
  if (!screen) return;
  // Set before the push, since the navigation controller looks at it while pushing. A null screen
  // is ignored above, so callers can pass on the result of a maker directly.
  screen->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, animated);
}

// --- replies and praise ---

void NoteReplyViewController::postRefreshSingleNote() {
  // The note's client id travels in the user info, where the notes lists read it.
  if (noteCid.empty()) return;
  // Reached only with a client id. A note known by its noteId alone posts nothing, as the message
  // would name no note.
  NSNotificationCenter::defaultCenter().postNotificationName(NoteSyncManage::NOTIFICATION_REFRESH_SINGLE_NOTE, nullptr,
                                                            Json{{"noteCid", noteCid}});
}

void NoteReplyViewController::refreshFooterAtTheEnd() {
  // With pages still to load, the end text would be wrong, so the footer is left alone. On the
  // last page it is made again and worded by whether any reply is left.
  if (currPageNum_ < totalPage_) return;
  createFooter();
  if (frame_.footerLabel) frame_.footerLabel->setText(replyDataArray_.empty() ? kNoRepliesText : kNoMoreRepliesText);
}

// The first number is the row in replyDataArray_, the second the level, where 0 is the row itself
// and anything else one of its sub-replies. It is empty when the reply is not loaded.
std::optional<std::pair<int64_t, int64_t>> NoteReplyViewController::getReplyIndexAndLevel(
    const std::string& replyId) const {
  return ReplyRows::indexAndLevel(replyDataArray_, replyId);
}

// Publishes a new reply and, once accepted, adds it to the loaded rows. replyLevel says what is
// answered: 0 the note, 1 a top-level row, 2 a sub-reply. An empty targetId always means the note,
// and the handler sets the level to match.
void NoteReplyViewController::submitReplyWords(const std::string& text, const std::string& targetId,
                                               const std::vector<std::vector<uint8_t>>& images) {
  showHint(kPublishingText);
  std::weak_ptr<NoteReplyViewController> weak = self();
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  const std::string relation = noteCid.empty() ? noteId : noteCid;
  const double width = std::trunc(NoteReplyTableViewCell::getTopicReplyImageWidthWithCellWidth(
                           view()->bounds().size.width, true)) * UIScreen::mainScreen().scale();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [text, targetId, images, viewer, relation, width] {
        const auto answer = NoteApi::submitReply(text, relation, viewer, targetId, images, width);
        const Json* sent = answer && answer->is_object() ? DictionaryValues::member(*answer, "data") : nullptr;
        // A new top-level row's petal badge: the user's own counts.
        std::shared_ptr<PetalInfo> petal;
        // Asked for on the background queue as well, because the call blocks, and only after the
        // service has returned a stored reply.
        if (sent && sent->is_object()) petal = note_reply_page_detail::notePageOwnPetal(viewer);
        return std::make_tuple(answer, petal);
      },
      [weak, text, targetId, viewer](auto values) {
        auto& [answer, petal] = values;
        auto page = weak.lock();
        if (!page) return;
        page->dismissHint();
        if (targetId.empty()) page->replyLevel = 0;
        const Json* data = answer && answer->is_object() ? DictionaryValues::member(*answer, "data") : nullptr;
        std::string message = answer && answer->is_object() ? DictionaryValues::text(*answer, "msg") : "";
        if (answer && answer->is_object() && !DictionaryValues::flag(*answer, "result"))
          message = DictionaryValues::text(*answer, "errorMsg");
        // Success is judged by the presence of the "data" object, from which the new row is built.
        // The "result" flag only chooses which message is shown.
        if (!data || !data->is_object()) {
          page->displayHintAtBottom(message.empty() ? kReplyFailedText : message);
          // The failed text comes back in the inline input, ready to retry.
          page->setCurrentReplyString(text);
          page->showReplyInputView();
          return;
        }
        // The row is built from the service's data together with the text just sent, so the list
        // need not be loaded again to show it.
        auto reply = ReplyRows::ownReply(*data, text, viewer, NoteApi::getSystemTimeStamp());
        const int64_t level = page->replyLevel;
        page->replyID.clear();
        page->replyPlaceholder_.clear();
        page->didSaveInfoCacheInNewTopicReplyView("");
        // Stores an empty draft for this note. This happens only after success; a failed reply has
        // returned above with its text still in the input.
        NoteTool::saveReplyCacheWithID(page->noteCid.empty() ? page->noteId : page->noteCid, 0, "", {}, "", 0);
        page->setCurrentReplyString("");
        page->removeAllSelectedImageUrl();
        page->isPublisSucc = true;
        page->displayHintAtBottom(message);
        page->postRefreshSingleNote();
        auto& rows = page->replyDataArray_;
        std::optional<int64_t> shownRow;  // the row to bring into view
        if (level == 0) {
          if (page->noteInfor) ++page->noteInfor->relplyCount;
          ++page->totalResult_;
          reply->replyLevel = 0;
          reply->replyFloor = DictionaryValues::text(*data, "floor");
          reply->petalInfo = petal;
          // Taken against the totals of the last load. With more pages to come, the end of the
          // loaded rows is not the end of the list.
          const bool lastPage = page->currPageNum_ >= page->totalPage_;
          // With the newest first, the new reply always goes to the front. With the oldest first,
          // it is appended only when the last page is loaded; otherwise it belongs behind replies
          // that are not loaded yet and will come with its own page. On page 1 of 3, for example,
          // only the counts rise.
          if (page->isOrderbySelected_) {
            rows.insert(rows.begin(), reply);
          } else if (lastPage) {
            rows.push_back(reply);
            shownRow = static_cast<int64_t>(rows.size()) - 1;
          }
          if (lastPage) page->refreshFooterAtTheEnd();
        } else {
          int64_t row = page->subRelyCellIndex;
          // An answer to a top-level reply looks its row up by id, since rows may have moved while
          // the request ran. An answer to a sub-reply uses the row noted when the input was
          // opened.
          if (level == 1) {
            row = 0;
            for (size_t n = 0; n < rows.size(); ++n)
              if (rows[n]->replyID == targetId) row = static_cast<int64_t>(n);
          }
          if (row >= 0 && row < static_cast<int64_t>(rows.size())) {
            auto& top = rows[static_cast<size_t>(row)];
            reply->replyLevel = level;
            // Answering a sub-reply also records whom it addresses, taken from that sub-reply. The
            // new one is still added to the same row's flat list, not nested below its target.
            if (level == 2)
              for (const auto& sub : top->subReplyListArray)
                if (sub && sub->replyID == targetId) {
                  reply->replyToName = sub->createrName;
                  reply->replyToUid = sub->createrID;
                }
            top->subReplyListArray.push_back(reply);
            shownRow = row;
          }
        }
        page->orderbyEnabled_ = rows.size() > 1;
        page->refreshOrderSectionHeader();
        page->calculateTopicCellHeight();
        page->table_->reloadData();
        // Scrolls after the reload, because the check inside compares the row with what the table
        // currently holds.
        if (shownRow) page->scrollReplyRowIntoView(*shownRow);
      });
}

// Brings a reply row into view at the bottom edge, but leaves the list still when any part of the
// row counts as visible. The range is tested against the table and not the array, so an
// attachment, whose section 1 has no rows, never scrolls.
void NoteReplyViewController::scrollReplyRowIntoView(int64_t row) {
  UITableView& table = table_->tableView();
  if (row < 0 || row >= table.numberOfRowsInSection(1)) return;
  const auto visible = table.indexPathsForVisibleRows();
  const bool shown = std::any_of(visible.begin(), visible.end(),
                                 [&](const NSIndexPath& path) { return path.section == 1 && path.row == row; });
  if (!shown) table.scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 1), UITableViewScrollPositionBottom, true);
}

// Opens the input with an existing reply's text and pictures. index is the top-level row even when
// the reply is a sub-reply of it. replyLevel is set one higher than the reply's own level, so
// editing a row gives 1 and editing a sub-reply gives 2 or more; submitUpdateReplyWords relies on
// this to find the reply again.
void NoteReplyViewController::toggleEditReplyView(const std::shared_ptr<ReplyInfo>& reply, int64_t index) {
  if (!reply || index < 0 || index >= static_cast<int64_t>(replyDataArray_.size())) return;
  table_->tableView().scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(index, 1), UITableViewScrollPositionTop, true);
  replyID = reply->replyID;
  replyLevel = reply->replyLevel + 1;
  subRelyCellIndex = index;
  isEditReplyMode = true;
  // Keeps the record being edited, as its id and its earlier picture count are needed on sending.
  // Without it submitUpdateReplyWords does nothing.
  curEditReplyInfo = reply;
  replyPlaceholder_ = reply->createrName.empty() ? "" : stringWithFormat(kReplyPlaceholderFormat, reply->createrName);
  resetAtToInfoWithContent(reply->replyContent);
  // A reply without pictures passes an empty array, because the pointer is null in that case and
  // must not be followed.
  toggleEditReplyViewWithContent(reply->replyContent, replyPlaceholder_,
                                 reply->arrReplyImageList ? *reply->arrReplyImageList : Json::array(), false);
}

// Sends the edited text and pictures, then patches the loaded reply. The edit state is cleared
// only after the service has accepted, so a refused edit keeps its record and can be sent again.
void NoteReplyViewController::submitUpdateReplyWords(const std::string& text, const std::string& targetId,
                                                     const std::vector<std::vector<uint8_t>>& images,
                                                     const std::vector<std::string>& oldImages) {
  if (!curEditReplyInfo) return;
  showHint(kPublishingText);
  // Unchanged pictures send no kept list.
  size_t had = 0;
  if (curEditReplyInfo->arrReplyImageList && curEditReplyInfo->arrReplyImageList->is_array())
    had = curEditReplyInfo->arrReplyImageList->size();
  std::optional<std::vector<std::string>> kept;
  // Compares by number. With 3 pictures before, keeping 3 and adding none leaves the list unset;
  // keeping 2 sends those 2; keeping 3 and adding 1 sends the 3 beside the new one.
  if (!(oldImages.size() == had && images.empty())) kept = oldImages;
  std::weak_ptr<NoteReplyViewController> weak = self();
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  // The id is copied now, because the page may turn to another reply before the request runs.
  const std::string editedId = curEditReplyInfo->replyID;
  const double width = std::trunc(NoteReplyTableViewCell::getTopicReplyImageWidthWithCellWidth(
                           view()->bounds().size.width, true)) * UIScreen::mainScreen().scale();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [text, images, kept, viewer, editedId, width] {
        return NoteApi::replyUpdatePublishWithUUID(viewer, editedId, "", text, images, kept, width);
      },
      [weak, text, targetId](auto answer) {
        auto page = weak.lock();
        if (!page) return;
        page->dismissHint();
        const bool taken = answer && answer->is_object() && DictionaryValues::flag(*answer, "result");
        const Json* data = answer && answer->is_object() ? DictionaryValues::member(*answer, "data") : nullptr;
        std::string message = answer && answer->is_object() ? DictionaryValues::text(*answer, "msg") : "";
        if (answer && answer->is_object() && !taken) message = DictionaryValues::text(*answer, "errorMsg");
        // The service answers a taken edit with its result; "data" carries the new pictures when it has any.
        if (!taken) {
          page->displayHintAtBottom(message.empty() ? kEditFailedText : message);
          return;
        }
        page->postRefreshSingleNote();
        const int64_t level = page->replyLevel;
        page->replyID.clear();
        page->replyPlaceholder_.clear();
        page->isPublisSucc = true;
        page->dismissReplyInputView();
        page->setCurrentReplyString("");
        page->removeAllSelectedImageUrl();
        page->isEditReplyMode = false;
        page->displayHintAtBottom(message);
        std::shared_ptr<ReplyInfo> edited;
        int64_t editedRow = -1;
        auto& rows = page->replyDataArray_;
        // A level below 2 means a top-level row, which is searched by id through the whole array.
        // Otherwise only the sub-replies of the remembered row are searched, and that row is the
        // one to scroll to.
        if (level < 2) {
          for (size_t n = 0; n < rows.size(); ++n)
            if (rows[n]->replyID == targetId) {
              edited = rows[n];
              editedRow = static_cast<int64_t>(n);
            }
        } else if (page->subRelyCellIndex >= 0 && page->subRelyCellIndex < static_cast<int64_t>(rows.size())) {
          for (const auto& sub : rows[static_cast<size_t>(page->subRelyCellIndex)]->subReplyListArray)
            if (sub && sub->replyID == targetId) edited = sub;
          if (edited) editedRow = page->subRelyCellIndex;
        }
        if (edited) {
          edited->replyContent = text;
          edited->replyEditHint = data && data->is_object() ? DictionaryValues::text(*data, "updateText") : "";
          const Json* pictures = data && data->is_object() ? DictionaryValues::member(*data, "img_data") : nullptr;
          // Pictures are replaced only when the answer brings an array. Without one the reply
          // keeps those it had.
          if (pictures && pictures->is_array()) edited->arrReplyImageList = std::make_shared<Json>(*pictures);
          page->table_->reloadData();
          page->scrollReplyRowIntoView(editedRow);
        }
        // The record is released whether or not the reply was still in the list, since the edit
        // itself is done.
        page->curEditReplyInfo.reset();
      });
}

// Asks before deleting. The id waits in pendingDeleteId_ while the question is open, and the alert
// and its answer object are members so that they outlast this call.
void NoteReplyViewController::askToCancelReply(const std::string& replyId) {
  pendingDeleteId_ = replyId;
  std::weak_ptr<NoteReplyViewController> weak = self();
  deleteAnswer_ = std::make_shared<AlertAnswer>([weak](long index) {
    auto page = weak.lock();
    if (!page) return;
    // Takes the id and empties the field in one step, so nothing is left pending whichever button
    // was pressed.
    const std::string id = std::exchange(page->pendingDeleteId_, "");
    page->deleteAlert_.reset();
    // The cancel button comes first and has index 0, so 1 is the delete button.
    if (index == 1) page->cancelReply(id);
  });
  deleteAlert_ = UIAlertView::create("", kDeleteQuestion, deleteAnswer_, std::string(kCancelTitle), {kDeleteTitle});
  deleteAlert_->show();
}

// Deletes a reply at the service first and changes the list only after it agrees, so a refusal
// leaves every row in place and shows just the message.
void NoteReplyViewController::cancelReply(const std::string& replyId) {
  lastHint_ = kDeletingText;
  frame_.messageView->showMessage(kDeletingText);
  std::weak_ptr<NoteReplyViewController> weak = self();
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [replyId, viewer] { return NoteApi::deleteReplyWithUserID(viewer, replyId); },
      [weak, replyId](auto answer) {
        auto page = weak.lock();
        if (!page) return;
        const bool taken = answer && answer->is_object() && DictionaryValues::flag(*answer, "result");
        std::string message = answer && answer->is_object() ? DictionaryValues::text(*answer, "msg") : "";
        if (!taken) {
          if (message.empty() && answer && answer->is_object()) message = DictionaryValues::text(*answer, "errorMsg");
          page->displayHintAtBottom(message);
          return;
        }
        // The reply is looked up now and not before the request, because a reload may have moved
        // or dropped it. If it is no longer loaded, only the message is shown.
        const auto found = page->getReplyIndexAndLevel(replyId);
        if (found) {
          page->postRefreshSingleNote();
          auto& rows = page->replyDataArray_;
          auto& top = rows[static_cast<size_t>(found->first)];
          // A sub-reply simply leaves its row's list. The note's reply count, the total and the
          // page counters count top-level replies here, so they stay unchanged.
          if (found->second != 0) {
            auto& subs = top->subReplyListArray;
            const auto sub =
                std::find_if(subs.begin(), subs.end(), [&](const auto& s) { return s && s->replyID == replyId; });
            if (sub != subs.end()) subs.erase(sub);
          } else {
            if (page->noteInfor) page->noteInfor->relplyCount = std::max<int64_t>(0, page->noteInfor->relplyCount - 1);
            const Json* data = DictionaryValues::member(*answer, "data");
            const std::string placeholder = data ? JsonValues::text(*data).value_or("") : "";
            // The answer may carry a text to stand in for the deleted reply. The row then stays,
            // with that text, no pictures and the deleted mark, and its sub-replies remain
            // readable. Without such a text the whole row goes, and totalResult_ falls by one.
            if (!placeholder.empty()) {
              top->replyContent = placeholder;
              top->arrReplyImageList = nullptr;
              top->isDelete = true;
            } else {
              page->totalResult_ = std::max<int64_t>(0, page->totalResult_ - 1);
              // Counted for the paging: the service's list has become one shorter, so the next
              // page number has to take the missing row into account.
              ++page->deleteTopReplyNum;
              rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(found->first));
            }
            page->refreshFooterAtTheEnd();
            page->orderbyEnabled_ = rows.size() > 1;
            page->refreshOrderSectionHeader();
          }
          page->table_->reloadData();
        }
        page->displayHintAtBottom(message);
      });
}

// Turns the present state round: a praised note asks for 0, which withdraws, and any other for 1.
// Before the note is loaded the tap does nothing.
void NoteReplyViewController::didTriggerPariseEventInReplyBar() {
  if (noteInfor) praiseTopic(noteInfor->isPraise ? 0 : 1);
}

// Sends the praise or its withdrawal and changes the count, the names and the bar only after the
// service has accepted it.
void NoteReplyViewController::praiseTopic(int action) {
  // Marked here, before the request is queued, so a second tap meanwhile sends nothing.
  if (isPraising_ || !noteInfor) return;
  isPraising_ = true;
  std::weak_ptr<NoteReplyViewController> weak = self();
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  const std::string relation = noteCid.empty() ? noteId : noteCid;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [action, viewer, relation] {
        return action == 1 ? NoteApi::praiseNote(viewer, relation) : NoteApi::cancelPraiseNote(viewer, relation);
      },
      [weak, action, viewer](auto answer) {
        auto page = weak.lock();
        if (!page) return;
        // Cleared before the answer is examined, so a failed request does not block the next tap.
        page->isPraising_ = false;
        if (!answer || !answer->is_object() || !DictionaryValues::flag(*answer, "result")) {
          page->displayHintAtBottom(answer && answer->is_object() ? DictionaryValues::text(*answer, "errorMsg") : "");
          return;
        }
        auto& note = *page->noteInfor;
        auto& users = note.praiseUserArray;
        if (action == 1) {
          ++note.praiseCount;
          note.isPraise = true;
          auto me = std::make_shared<User_Infor>();
          me->realName = BaseUserConfigInfo::getUserRealName();
          me->nickName = BaseUserConfigInfo::getUserNickName();
          me->uuid = viewer;
          // The user's own name goes to the front of the list, so it is the first one the header
          // builds its text from.
          users.insert(users.begin(), me);
        } else {
          // Stops at 0 even if the loaded count was already 0, so no negative count reaches the
          // header or the bar.
          note.praiseCount = std::max<int64_t>(0, note.praiseCount - 1);
          note.isPraise = false;
          const auto mine = std::find_if(users.begin(), users.end(), [&](const auto& user) {
            // Ids are compared in lower case, as the same id may be written with different letter
            // case in the two places.
            return user && Strings::lowercase(user->uuid) == Strings::lowercase(viewer);
          });
          if (mine != users.end()) users.erase(mine);
        }
        page->refreshOrderSectionHeader();
        page->calculateTopicCellHeight();
        page->table_->reloadData();
        page->frame_.replyBar->setTopicPraiseState(note.isPraise, note.praiseCount);
        if (page->refreshPraiseCount) page->refreshPraiseCount(page->noteInfor);
      });
}

// One flag covers all rows, so while one reply's praise is on its way, taps on other replies send
// nothing either. index is only a hint for where to apply the answer; the reply id decides.
void NoteReplyViewController::topicReplyPraiseWithAction(int action, const std::string& replyId, int64_t index) {
  if (isReplyPraising_) return;
  isReplyPraising_ = true;
  std::weak_ptr<NoteReplyViewController> weak = self();
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [action, replyId, viewer] {
        return action == 1 ? NoteApi::praiseNoteReply(viewer, replyId)
                           : NoteApi::cancelPraiseNoteReply(viewer, replyId);
      },
      [weak, action, replyId, index](auto answer) {
        auto page = weak.lock();
        if (!page) return;
        page->isReplyPraising_ = false;
        if (!answer || !answer->is_object() || !DictionaryValues::flag(*answer, "result")) {
          page->displayHintAtBottom(answer && answer->is_object() ? DictionaryValues::text(*answer, "errorMsg") : "");
          return;
        }
        auto& rows = page->replyDataArray_;
        // A list reloaded shorter meanwhile gets the praise on no row.
        if (index < 0 || index >= static_cast<int64_t>(rows.size()) ||
            rows[static_cast<size_t>(index)]->replyID != replyId)
          return;
        auto& reply = rows[static_cast<size_t>(index)];
        // Moves the count by one in the wanted direction and stops at 0: withdrawing from a count
        // of 0 leaves 0.
        reply->praiseCount = std::max<int64_t>(0, reply->praiseCount + (action == 1 ? 1 : -1));
        reply->isPraise = action == 1;
        page->table_->reloadData();
      });
}

void NoteReplyViewController::didTopicReplyTableViewCellPraisePressedWithReplyInfo(
    const std::shared_ptr<ReplyInfo>& reply, int64_t index) {
  // A cell may report a row that has since gone, so the index is tested against the current array
  // before anything is sent.
  if (!reply || index < 0 || index >= static_cast<int64_t>(replyDataArray_.size())) return;
  topicReplyPraiseWithAction(reply->isPraise ? 0 : 1, reply->replyID, index);
}

// --- the list ---

int64_t NoteReplyViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  // The note's row appears only once the note is loaded. An attachment reports no reply rows,
  // whatever the array holds.
  if (section == 0) return noteInfor ? 1 : 0;
  return isAttachment ? 0 : static_cast<int64_t>(replyDataArray_.size());
}

std::shared_ptr<UITableViewCell> NoteReplyViewController::cellForRowAtIndexPath(UITableView& table,
                                                                               const NSIndexPath& indexPath) {
  const double width = view()->bounds().size.width;
  if (indexPath.section == 0) {
    auto cell = std::dynamic_pointer_cast<NoteDetailTableViewCell>(
        table.dequeueReusableCellWithIdentifier(NoteDetailTableViewCell::kReuseIdentifier));
    // The table gives back a used cell or null, and only then is a new one made. A used cell still
    // carries its former content, so the delegate, the flags and the note are set every time.
    if (!cell) cell = NoteDetailTableViewCell::create(width);
    cell->setDelegate(std::dynamic_pointer_cast<NoteDetailTableViewCellDelegate>(self()));
    cell->isAttachment = isAttachment;
    cell->topicIndex = indexPath.row;
    cell->sortOrderType = sortOrderType;
    cell->orderbyEnabled = orderbyEnabled_;
    cell->setNoteInfo(noteInfor, width);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<NoteReplyTableViewCell>(
      table.dequeueReusableCellWithIdentifier(NoteReplyTableViewCell::kReuseIdentifier));
  if (!cell) cell = NoteReplyTableViewCell::create(width);
  cell->setDelegate(std::dynamic_pointer_cast<NoteReplyTableViewCellDelegate>(self()));
  // The cell hands this number back with its reports, where it arrives as the index that the
  // praise, answer and edit methods check.
  cell->replyIndex = indexPath.row;
  const auto row = static_cast<size_t>(indexPath.row);
  if (row < replyDataArray_.size()) cell->setReplyInfo(replyDataArray_[row], BaseUserConfigInfo::getUserUID());
  return cell;
}

CGFloat NoteReplyViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  const double width = view()->bounds().size.width;
  // The note's height comes from the stored value, while a reply's height is measured from its
  // record each time. A row beyond the array gets 0 instead of a read past its end.
  if (indexPath.section == 0) return noteInfor ? topicCellHeight_ : 0;
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= replyDataArray_.size()) return 0;
  return NoteReplyTableViewCell::getTopicReplyCellHeight(*replyDataArray_[row], width, BaseUserConfigInfo::getUserUID());
}

CGFloat NoteReplyViewController::heightForHeaderInSection(UITableView&, int64_t section) {
  return section == 1 && needShowOrderBy_ ? note_reply_page_detail::notePageSize(40, 35) : 0;
}

std::shared_ptr<UIView> NoteReplyViewController::viewForHeaderInSection(UITableView&, int64_t section) {
  return section == 1 && needShowOrderBy_ ? sectionHeader_ : nullptr;
}

void NoteReplyViewController::DidPullUpTriggerRefreshInTableView(UITableView&) {
  // Nothing is requested while a page is on its way or when the last one is loaded: on page 3 of 3
  // the pull has no effect.
  if (isLoadingReplyData_ || currPageNum_ >= totalPage_) return;
  getTopicReplyListDataWithSortOrder(isOrderbySelected_ ? 1 : 0, false, false, false);
}

// Announces the start of a drag, so that a pop-up menu left open over the rows can close.
void NoteReplyViewController::TableViewWillBeginDragging(UITableView&) {
  NSNotificationCenter::defaultCenter().postNotificationName(kPopMenuHidden);
}

// Offers one of two buttons. The way to the top appears after seven view heights, 4669 points on a
// view 667 high. While a certain reply is shown from a later page, the load-all button is shown
// instead and the top button is left as it was.
void NoteReplyViewController::TableViewDidScroll(UITableView& table) {
  shouldDisplayTopButton_ = table.contentOffset().y >= 7 * view()->bounds().size.height;
  btnLoadAll_->setHidden(!(showOrderReply && !isFirstPage_));
  if (btnLoadAll_->isHidden()) topButton_->setHidden(!shouldDisplayTopButton_);
}

// --- the rows' reports: the screens they open ---



void NoteReplyViewController::addSubReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply,
                                                                   int64_t index) {
  // Prepares an answer to a reply. As in editing, the level becomes one more than the reply's own
  // and index is the top-level row; submitReplyWords reads both when the answer arrives.
  if (!reply || index < 0 || index >= static_cast<int64_t>(replyDataArray_.size())) return;
  replyID = reply->replyID;
  replyLevel = reply->replyLevel + 1;
  subRelyCellIndex = index;
  replyPlaceholder_ = reply->createrName.empty() ? "" : stringWithFormat(kReplyPlaceholderFormat, reply->createrName);
  frame_.replyBar->setPlaceholder(replyPlaceholder_);
  // Noted before the scroll below, which changes the offset; afterwards the former position could
  // no longer be read from the table.
  tableViewContentOffsetY = table_->tableView().contentOffset().y;
  table_->tableView().scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(index, 1), UITableViewScrollPositionTop, true);
  toggleNormalReplyViewWithContentPlaceholder(replyPlaceholder_, false);
}

void NoteReplyViewController::cancelReplyInTopicReplyTableViewCell(const std::string& replyId, const std::string&) {
  // The row's delete button goes through the question first; cancelReply runs only from its
  // answer.
  askToCancelReply(replyId);
}


void NoteReplyViewController::topicReplyTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& images,
                                                                   bool) {
  // Opens the preview with the picture list and the index just as the cell reported them.
  customPushViewController(ScreenMakers::make("ImagePreviewViewController",
                                              Json{{"arrPreviewImg", images}, {"curIndex", index}, {"image_url_type", 1}}),
                           true);
}
