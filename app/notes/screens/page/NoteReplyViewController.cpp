/*
 * Runs the note page by joining parts that do the work: one loads the note, one holds the replies
 * and their paging, others draw the rows, compose, change and praise. viewDidLoad builds them and
 * then asks for the note. The note's arrival starts the first load of replies; later loads come
 * from the sort switch, the list's end and "load all". The parts reach noteInfor, the reply array
 * and the sort flags through host callbacks, so the shared state stays in this page.
 */
#include "app/notes/screens/page/NoteReplyViewController.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/ReplyPageLoading.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/notes/screens/list/NoteScreenChrome.h"
#include "app/notes/screens/page/NoteListButtons.h"
#include "app/notes/screens/page/NoteReplyChanges.h"
#include "app/notes/screens/page/NoteReplyDrafts.h"
#include "app/notes/data/NoteReplyFloors.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"

namespace note_reply_page_detail {

double notePageSize(double large, double small) { return Device::isIphone6OrLater() ? large : small; }

}  // namespace note_reply_page_detail

void NoteReplyViewController::install() {
  // The fields are filled in before the page is returned, because viewDidLoad reads isAttachment
  // and toolbarTitle once and builds the layout from them.
  ScreenMakers::registerRequest<NoteReplyRequest>([](const NoteReplyRequest& request) -> std::shared_ptr<UIViewController> {
    auto page = std::make_shared<NoteReplyViewController>();
    page->uid = request.uid;
    page->noteCid = request.noteCid;
    page->noteId = request.noteId;
    page->showOrderReply = request.showOrderReply;
    page->orderReplyId = request.orderReplyId;
    page->orderReplyFloor = request.orderReplyFloor;
    page->isAttachment = request.isAttachment;
    page->noteBookName = request.noteBookName;
    page->toolbarTitle = request.toolbarTitle;
    page->isFromNewNoteAndTopic = request.isFromNewNoteAndTopic;
    page->noteBookCid = request.noteBookCid;
    page->createrId = request.createrId;
    page->createrName = request.createrName;
    page->refreshPraiseCount = request.refreshPraiseCount;
    page->refreshReadCount = request.refreshReadCount;
    page->deleteItem = request.deleteItem;
    return page;
  });
}

NoteReplyViewController::NoteReplyViewController() = default;

NoteReplyViewController::~NoteReplyViewController() {
  // The notification centre would otherwise go on holding the block after the page has gone; the
  // block itself has only a weak reference.
  NSNotificationCenter::defaultCenter().removeObserver(updateObserver_);
}

// --- building ---

void NoteReplyViewController::viewDidLoad() {
  using namespace note_reply_page_detail;
  QMViewController::viewDidLoad();
  // The note and its replies by id, as the data source lists them.
  shownRows_ = TableRowKeys([this] {
    TableRowKeys::Keys keys(2);
    UITableView& table = table_->tableView();
    const auto source = table.dataSource();
    if (!source) return keys;
    if (source->numberOfRowsInSection(table, 0) > 0) keys[0].push_back("note");
    const auto& rows = replies_.replyDataArray();
    // The keys have to match the rows the table counts, so the smaller number wins: 10 replies
    // held but 0 reported give no keys. A negative report is raised to 0 first, as the cast to
    // size_t would turn -1 into a huge number.
    const auto replies = std::min<size_t>(rows.size(), static_cast<size_t>(std::max<int64_t>(0, source->numberOfRowsInSection(table, 1))));
    for (size_t r = 0; r < replies; ++r) keys[1].push_back(rows[r] ? rows[r]->replyID : std::string());
    return keys;
  });
  // Made before the rows, because makeRows copies openings_ as the note row's delegate.
  makeOpenings();
  makeReactions();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  const CGRect area = root.bounds();
  const double top = NoteScreenChrome::kBarHeight;
  std::weak_ptr<NoteReplyViewController> weak = self();

  makeDetail();
  detail_->build(root, 73);

  // An attachment page lists no replies, so its list runs down to the bottom without leaving room
  // for a reply bar, and it has no pull-up for more.
  const double listHeight = isAttachment ? area.size.height - top : area.size.height - top - NewTopicReplyBar::kHeight;
  table_ = UIMyTableView::create(CGRectMake(0, top, area.size.width, listHeight), 0);
  table_->setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  table_->setRefreshViewType(isAttachment ? UIMyTableView::kNone : UIMyTableView::kPullUpOnly);
  UITableView& table = table_->tableView();
  table.setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  table.setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  root.addSubview(table_);

  bar_ = NoteScreenChrome::titleBar(area.size.width, toolbarTitle.empty() ? kDefaultTitle : toolbarTitle);
  bar_->addSubview(NoteScreenChrome::backButton([weak] {
    if (auto page = weak.lock()) page->toGoBack();
  }));
  root.addSubview(bar_);

  frame_.build(root, top, area.size.width, std::dynamic_pointer_cast<NewTopicReplyBarDelegate>(self()), kPagePlaceholder);
  // Takes the frame's message view, so it has to follow frame_.build.
  hints_ = std::make_shared<ReplyPageHints>(frame_.messageView, nullptr);

  updateObserver_ = NSNotificationCenter::defaultCenter().addObserverForName(
      kUpdateReplyFinished, nullptr, [weak](const NSNotification& note) {
        if (auto page = weak.lock()) page->changes_->updateReplyFinished(note.userInfo);
      });

  buttons_ = std::make_shared<NoteListButtons>(
      root, top + listHeight,
      [weak] {
        if (auto page = weak.lock()) page->loadAllAction();
      },
      [weak] {
        if (auto page = weak.lock()) page->replyTable().scrollToTopWithAnimationSet(true);
      });

  // The header over the replies: the praisers, their count and the sort switch.
  NotePraiseHeader::Host headerHost;
  headerHost.praisersTapped = [weak] {
    auto page = weak.lock();
    if (page && page->noteInfor) page->openings_->praiseViewTapActionWithIndex(0);
  };
  headerHost.sortTapped = [weak] {
    if (auto page = weak.lock()) page->sortButtonAction();
  };
  header_ = std::make_shared<NotePraiseHeader>(area.size.width, std::move(headerHost));
  makeRows();
  table_->setDataSource(rows_);
  table_->setDelegate(rows_);

  // The order counts here. makeChanges copies the composing_ pointer, so composing comes first.
  // The note is asked for only when the parts stand, since its arrival uses the header, the reply
  // bar and the table.
  makeComposing(root);
  makeChanges();
  detail_->getTopicAndOtherInfo();
  composing_->setReplyCache();
}

void NoteReplyViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  if (composing_) composing_->replyInput().addKeyBoardHeightObserver();
}

void NoteReplyViewController::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  if (composing_) composing_->replyInput().removeKeyBoardHeightObserver();
}

void NoteReplyViewController::createFooter() {
  // An attachment page gets no footer here, so callers have to check footerLabel before writing to
  // it.
  if (!isAttachment) frame_.makeFooter(*table_, note_reply_page_detail::notePageSize(16, 14), false);
}

// --- loading ---

void NoteReplyViewController::getTopicReplyListDataWithSortOrder(int32_t order, bool showIndicator,
                                                                 bool fromFirstPage, bool keepNoteInView) {
  // Either the indicator or the loading text is shown, and the end of the answering block removes
  // both without asking which.
  if (showIndicator) frame_.showIndicator(*view());
  else hints_->showHint(kLoadingText);
  // The order counts as fixed while a load runs; the answer frees it again when there are at least
  // two replies.
  orderbyEnabled_ = false;
  const int64_t page = replies_.ask(fromFirstPage, showOrderReply, orderReplyFloor);

  const double scale = UIScreen::mainScreen().scale();
  const double width = view()->bounds().size.width;
  // Points are cut to whole numbers before they are scaled to pixels: 300.7 points at scale 2 ask
  // for 600, not 601.
  const double imageWidth = std::trunc(NoteReplyTableViewCell::getTopicReplyImageWidthWithCellWidth(width, true)) * scale;
  const double subWidth = std::trunc(NoteReplyTableViewCell::getTopicReplyImageWidthWithCellWidth(width, false)) * scale;
  std::weak_ptr<NoteReplyViewController> weak = self();
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  // The client id is preferred, and noteId serves when there is none. Drafts, praise and sent
  // replies follow the same rule, so that they refer to the same note.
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
        // The bar is enabled whether or not the load succeeded, so a reply can be written even
        // when the list did not come.
        screen->frame_.replyBar->setEnabled(true);
        // An attachment's page lists no replies.
        screen->replies_.answered(answer, page, !attachment);
        const auto& rows = screen->replies_.replyDataArray();
        screen->createFooter();
        if (screen->frame_.footerLabel && rows.empty()) screen->frame_.footerLabel->setText(kNoRepliesText);
        // A single reply has no order to change. The flag is set before the header is refreshed
        // and the height is measured, because both read it.
        if (rows.size() > 1) {
          screen->orderbyEnabled_ = true;
          screen->needShowOrderBy_ = true;
        }
        screen->refreshOrderSectionHeader();
        screen->calculateTopicCellHeight();
        // A further page comes in place; the first (another order, a refresh) shows anew.
        const bool inPlace = answer.has_value() && !fromFirstPage;
        if (inPlace) screen->shownRows_.showInPlace(screen->table_->tableView());
        // shownRows_ hears of an answer once: through showInPlace before this call for a further
        // page, or through reloaded after it for a first page or a failed load.
        screen->replies_.settle(answer.has_value(), *screen->table_, screen->frame_.footerLabel.get(), keepNoteInView,
                                inPlace);
        if (!inPlace) screen->shownRows_.reloaded();
        // Only a first page moves the list. Row 0 is the target unless a reply's floor was opened;
        // then the floor is turned into a row by the rule for the current order. An empty list is
        // left alone, as row 0 would not exist. In ascending order the scroll also needs a loaded
        // note.
        if (answer && fromFirstPage && !rows.empty()) {
          int64_t row = 0;
          if (screen->showOrderReply)
            row = order == 1 ? NoteReplyFloors::orderReplyFloorDesc(screen->orderReplyFloor, rows.size())
                           : NoteReplyFloors::orderReplyFloorAsce(screen->orderReplyFloor, rows.size());
          if (order == 1 || screen->noteInfor)
            screen->table_->tableView().scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 1),
                                                               UITableViewScrollPositionTop, false);
        }
        screen->hints_->dismissHint();
        screen->frame_.hideIndicator();
      });
}

void NoteReplyViewController::refreshOrderSectionHeader() {
  // The header answers whether it has anything to show, and the rows read that through
  // needShowOrderBy_.
  needShowOrderBy_ =
      header_->refreshOrderSectionHeader(noteInfor.get(), orderbyEnabled_, sortOrderType, view()->bounds().size.width);
}

void NoteReplyViewController::calculateTopicCellHeight() {
  // The height depends on orderbyEnabled_, so it has to be measured again after that flag changes.
  // Without a note it is 0.
  topicCellHeight_ = noteInfor ? NoteDetailTableViewCell::getNoteCellHeightWithTopicInfo(
                                     *noteInfor, view()->bounds().size.width, true, orderbyEnabled_, isAttachment)
                               : 0;
}

void NoteReplyViewController::sortButtonAction() {
  // The two fields say the same thing and must move together: false with 0, true with 1. The
  // loading of further pages reads the first and loadAllAction the second, so a mismatch would mix
  // pages of both orders.
  if (isOrderbySelected_) {
    isOrderbySelected_ = false;
    sortOrderType = 0;
  } else {
    isOrderbySelected_ = true;
    sortOrderType = 1;
  }
  header_->sortButton().setSelected(sortOrderType == 1);
  // Starts from the first page, since pages loaded in the other order cannot be continued.
  getTopicReplyListDataWithSortOrder(sortOrderType, true, true, false);
}

void NoteReplyViewController::loadAllAction() {
  // Cleared before the request, so that it asks for the plain list and not for the opened floor.
  // It also stops the scroll callback from asking for the "load all" button again.
  showOrderReply = false;
  isFirstPage_ = false;
  buttons_->hideLoadAll();
  getTopicReplyListDataWithSortOrder(sortOrderType, true, true, true);
}

void NoteReplyViewController::toGoBack() {
  // The root of a navigation stack cannot be popped, so a page alone there is dismissed if it was
  // presented; otherwise it stays.
  if (UINavigationController* nav = navigationController(); nav && nav->viewControllers().size() > 1) {
    nav->popViewControllerAnimated(true);
    return;
  }
  if (presentingViewController()) dismissViewControllerAnimated(true);
}

// --- replies and praise ---

void NoteReplyViewController::refreshFooterAtTheEnd() {
  // While pages remain, the end of the list is not the end of the replies, so the footer keeps its
  // text.
  if (replies_.morePages()) return;
  createFooter();
  if (frame_.footerLabel)
    frame_.footerLabel->setText(replies_.replyDataArray().empty() ? kNoRepliesText : kNoMoreRepliesText);
}

void NoteReplyViewController::editReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply,
                                                                 int64_t index) {
  // The index comes from a row and may be out of date, so it is checked before the table is told
  // to scroll there.
  if (!reply || index < 0 || index >= static_cast<int64_t>(replies_.replyDataArray().size())) return;
  table_->tableView().scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(index, 1), UITableViewScrollPositionTop, true);
  composing_->editReply(reply, index);
  composing_->replyPlaceholder = ReplyComposing::placeholderFor(*reply);
  composing_->toggleEditReplyViewWithContent(reply->replyContent, composing_->replyPlaceholder,
                                             reply->arrReplyImageList ? *reply->arrReplyImageList : Json::array(),
                                             false);
}

void NoteReplyViewController::didTriggerPariseEventInReplyBar() {
  // The argument is the state wanted, not the present one: 0 for a praised note, 1 for one that is
  // not. Nothing happens before the note has loaded.
  if (noteInfor) reactions_->praiseTopic(noteInfor->isPraise ? 0 : 1);
}

void NoteReplyViewController::didTopicReplyTableViewCellPraisePressedWithReplyInfo(
    const std::shared_ptr<ReplyInfo>& reply, int64_t index) {
  if (!reply || index < 0 || index >= static_cast<int64_t>(replies_.replyDataArray().size())) return;
  reactions_->topicReplyPraiseWithAction(reply->isPraise ? 0 : 1, reply->replyID, index);
}

// --- the note ---

void NoteReplyViewController::makeDetail() {
  std::weak_ptr<NoteReplyViewController> weak = self();
  // The part lives only as long as the page that owns it: it reads the page's fields.
  NoteDetail::Host host;
  host.opening = [this] { return NoteDetail::Opening{noteCid, noteId, uid, orderReplyId}; };
  // Returned by reference, so the part can change the floor that the next reply request reads.
  host.orderReplyFloor = [this]() -> std::string& { return orderReplyFloor; };
  host.firstPage = [this] { isFirstPage_ = true; };
  host.hints = [this]() -> ReplyPageHints& { return *hints_; };
  host.indicator = [this](bool shown) {
    if (!shown) frame_.hideIndicator();
    else if (frame_.indicatorView->isHidden()) frame_.showIndicator(*view());
  };
  host.loaded = [weak](std::shared_ptr<NoteInfo> loaded) {
    auto page = weak.lock();
    if (!page) return;
    // Stored before anything else, because the header and the opener's callbacks below read it.
    // `loaded` must not be null, as it is dereferenced at once.
    page->noteInfor = std::move(loaded);
    const auto& note = *page->noteInfor;
    if (page->refreshReadCount) page->refreshReadCount(note.readCount);
    if (page->refreshPraiseCount) page->refreshPraiseCount(page->noteInfor);
    page->frame_.replyBar->setTopicPraiseState(note.isPraise, note.praiseCount);
    if (note.praiseCount >= 1) page->needShowOrderBy_ = true;
    page->refreshOrderSectionHeader();
    // The first load of the replies. In ascending order with no opened floor the call is (0,
    // false, false, true): it goes by the paging state and keeps the note in view. Descending
    // order gives (1, false, true, false) and starts from the first page, as an opened floor does.
    page->getTopicReplyListDataWithSortOrder(
        page->sortOrderType, false, page->sortOrderType == 1 || page->showOrderReply, page->sortOrderType == 0);
  };
  host.editLocally = [weak] {
    if (auto page = weak.lock())
      page->openings_->customPushViewController(
          ScreenMakers::make(NotePageOpenings::kNoteEditor, Json{{"noteType", 0}, {"noteCid", page->noteCid}}), true);
  };
  detail_ = std::make_shared<NoteDetail>(std::move(host));
}

// --- the list ---

void NoteReplyViewController::makeRows() {
  std::weak_ptr<NoteReplyViewController> weak = self();
  NotePageRows::Host host;
  host.note = [weak] {
    auto page = weak.lock();
    return page ? page->noteInfor : nullptr;
  };
  // The part lives only as long as the page that owns it.
  host.rows = [this]() -> const std::vector<std::shared_ptr<ReplyInfo>>& { return replies_.replyDataArray(); };
  // Gathered anew at each call, so the rows draw with the page's present flags, height and width.
  host.look = [this] {
    return NotePageRows::Look{isAttachment,  orderbyEnabled_,   needShowOrderBy_,
                              sortOrderType, topicCellHeight_, view()->bounds().size.width};
  };
  host.header = header_->sectionHeaderView();
  host.noteDelegate = openings_;
  host.replyDelegate = std::dynamic_pointer_cast<NoteReplyTableViewCellDelegate>(self());
  host.loadMore = [weak] {
    auto page = weak.lock();
    // If the list's end is reported again while a page is loading, this check keeps a second
    // request from going out.
    if (!page || page->replies_.isLoadingReplyData() || !page->replies_.morePages()) return;
    page->getTopicReplyListDataWithSortOrder(page->isOrderbySelected_ ? 1 : 0, false, false, false);
  };
  // Far down the list offers the way back to the top, unless a reply's floor was
  // opened: then "load all" shows.
  host.scrolled = [weak](UITableView& table) {
    auto page = weak.lock();
    if (!page) return;
    page->buttons_->scrolled(table, page->showOrderReply && !page->isFirstPage_, page->view()->bounds().size.height);
  };
  rows_ = std::make_shared<NotePageRows>(std::move(host));
}

// --- composing ---

void NoteReplyViewController::makeComposing(UIView& root) {
  std::weak_ptr<NoteReplyViewController> weak = self();
  ReplyComposing::Host host;
  host.screen = weak;
  host.replyBar = [this] { return frame_.replyBar.get(); };
  host.table = [this] { return table_ ? &table_->tableView() : nullptr; };
  host.submit = [weak](const std::string& text, const std::string& replyId,
                       const std::vector<std::vector<uint8_t>>& images, bool fromComposer) {
    auto page = weak.lock();
    if (!page) return;
    // Clears the flag so that it tells of this send; a send from the composer leaves it as it was.
    // changes_ is looked up at call time, since it is made after composing_.
    if (!fromComposer) page->changes_->isPublisSucc = false;
    page->changes_->submitReplyWords(text, replyId, images);
  };
  host.submitEdit = [weak](const std::string& text, const std::string& replyId,
                           const std::vector<std::vector<uint8_t>>& images,
                           const std::optional<std::vector<std::string>>& kept, bool fromComposer) {
    auto page = weak.lock();
    if (!page) return;
    if (!fromComposer) page->changes_->isPublisSucc = false;
    // No list means that the old pictures all stay. keptPictures then gives as many entries as the
    // reply has pictures, so an edit of the text alone sends no list.
    page->changes_->submitUpdateReplyWords(text, replyId, images,
                                 kept ? *kept : NoteReplyChanges::keptPictures(page->composing_->curEditReplyInfo));
  };
  // The unsent reply is kept per note, under its client id.
  host.draftId = [weak] {
    auto page = weak.lock();
    // The same id as relationId in makeChanges, so the blank draft saved after a successful send
    // replaces the one kept here.
    return !page ? std::string() : page->noteCid.empty() ? page->noteId : page->noteCid;
  };
  host.saveDraft = &NoteReplyDrafts::save;
  host.readDraft = &NoteReplyDrafts::read;
  composing_ = ReplyComposing::create(std::move(host), root, kPagePlaceholder);
}

// --- the replies' changes ---

void NoteReplyViewController::makeChanges() {
  std::weak_ptr<NoteReplyViewController> weak = self();
  // The part lives only as long as the page that owns it: it reads the page's fields.
  NoteReplyChanges::Host host;
  host.note = [this] { return noteInfor; };
  host.noteCid = [this] { return noteCid; };
  host.relationId = [this] { return noteCid.empty() ? noteId : noteCid; };
  host.rows = [this]() -> std::vector<std::shared_ptr<ReplyInfo>>& { return replies_.replyDataArray(); };
  host.composing = composing_;
  host.hints = hints_;
  host.table = [this] { return table_ ? &table_->tableView() : nullptr; };
  // The same measure as the first width in the list request, so a new reply's pictures are asked
  // for in the size of those already listed.
  host.imageWidth = [this] {
    return std::trunc(NoteReplyTableViewCell::getTopicReplyImageWidthWithCellWidth(view()->bounds().size.width, true)) *
           UIScreen::mainScreen().scale();
  };
  host.descending = [this] { return isOrderbySelected_; };
  host.lastPage = [this] { return !replies_.morePages(); };
  host.topAdded = [this] { replies_.countNewReply(); };
  host.topRemoved = [this] { replies_.countRemovedReply(); };
  host.footer = [this] { refreshFooterAtTheEnd(); };
  host.orderChanged = [this] {
    // Counted from the rows after the change: a fall from 2 replies to 1 turns the switch off.
    orderbyEnabled_ = replies_.replyDataArray().size() > 1;
    refreshOrderSectionHeader();
  };
  host.heightChanged = [this] { calculateTopicCellHeight(); };
  host.reload = [this] { shownRows_.showInPlace(table_->tableView()); };
  changes_ = std::make_shared<NoteReplyChanges>(std::move(host));
}

// --- praise ---

void NoteReplyViewController::makeReactions() {
  std::weak_ptr<NoteReplyViewController> weak = self();
  NotePageReactions::Host host;
  host.note = [weak] {
    auto page = weak.lock();
    return page ? page->noteInfor : nullptr;
  };
  host.relationId = [weak] {
    auto page = weak.lock();
    return !page ? std::string() : page->noteCid.empty() ? page->noteId : page->noteCid;
  };
  // The part lives only as long as the page that owns it.
  host.rows = [this]() -> std::vector<std::shared_ptr<ReplyInfo>>& { return replies_.replyDataArray(); };
  host.hint = [weak](const std::string& text) {
    if (auto page = weak.lock()) page->hints_->displayHintAtBottom(text);
  };
  // The header and the height are brought up to date before the table is shown again, and the
  // opener is told last through refreshPraiseCount.
  host.notePraised = [weak] {
    auto page = weak.lock();
    if (!page || !page->noteInfor) return;
    page->refreshOrderSectionHeader();
    page->calculateTopicCellHeight();
    page->shownRows_.showInPlace(page->table_->tableView());
    page->frame_.replyBar->setTopicPraiseState(page->noteInfor->isPraise, page->noteInfor->praiseCount);
    if (page->refreshPraiseCount) page->refreshPraiseCount(page->noteInfor);
  };
  host.replyPraised = [weak] {
    if (auto page = weak.lock()) page->shownRows_.showInPlace(page->table_->tableView());
  };
  reactions_ = std::make_shared<NotePageReactions>(std::move(host));
}

// --- the screens the page opens ---

void NoteReplyViewController::makeOpenings() {
  std::weak_ptr<NoteReplyViewController> weak = self();
  NotePageOpenings::Host host;
  host.screen = weak;
  host.note = [weak] {
    auto page = weak.lock();
    return page ? page->noteInfor : nullptr;
  };
  host.opening = [weak] {
    auto page = weak.lock();
    return page ? NotePageOpenings::Opening{page->noteCid, page->uid, page->noteBookName} : NotePageOpenings::Opening{};
  };
  host.deleted = [weak](const std::string& cid) {
    auto page = weak.lock();
    if (!page) return;
    // The opener is told before the page leaves. The local `page` keeps this object alive until
    // the block ends, even if leaving releases it.
    if (page->deleteItem) page->deleteItem(cid);
    page->toGoBack();
  };
  openings_ = std::make_shared<NotePageOpenings>(std::move(host));
}

// --- the rows' reports ---

void NoteReplyViewController::addSubReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply,
                                                                   int64_t index) {
  if (!reply || index < 0 || index >= static_cast<int64_t>(replies_.replyDataArray().size())) return;
  // Runs first, because the lines below read the placeholder it leaves in composing_.
  composing_->answerReply(reply, index);
  frame_.replyBar->setPlaceholder(composing_->replyPlaceholder);
  table_->tableView().scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(index, 1), UITableViewScrollPositionTop, true);
  composing_->toggleNormalReplyViewWithContentPlaceholder(composing_->replyPlaceholder, false);
}

void NoteReplyViewController::cancelReplyInTopicReplyTableViewCell(const std::string& replyId, const std::string&) {
  // Only the id is passed on: the row is looked up when the deletion is answered, so the list may
  // change while the question is open.
  changes_->askToCancelReply(replyId);
}
