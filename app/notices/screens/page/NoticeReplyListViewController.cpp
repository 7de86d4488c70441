/*
 * Shows one notice with its replies beneath it and joins the parts that load, draw, compose and
 * change them. viewDidLoad builds those parts in dependency order, handing each a Host of
 * callbacks through which it reads the page's fields or reports back. The notice's detail arrives
 * first, and its loaded hook starts the request for replies, whose answer comes back on the main
 * queue. List changes that keep the reader's place go through showRowsInPlace, which compares
 * shownKeys_ with the current rows, so code that reloads the table another way must bring
 * shownKeys_ up to date itself.
 */
#include "app/notices/screens/page/NoticeReplyListViewController.h"

#include <algorithm>
#include <cmath>

#include "app/contacts/data/TongInfoHelper.h"
#include "app/contacts/data/records/PetalPublic.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/ReplyPageLoading.h"
#include "app/group/data/TopicReplyPaging.h"
#include "app/notices/data/NotificationAPI.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"

namespace notice_reply_page_detail {

// Picks one of two measures by device: noticePageSize(30, 20) is 30 on an iPhone 6 or later and 20
// on smaller models.
double noticePageSize(double large, double small) { return Device::isIphone6OrLater() ? large : small; }

}  // namespace notice_reply_page_detail

// Registers the factory that turns a request into a page. A request carrying only a noticeId still
// opens, since a blank NoticeInfo takes the id and the detail request can then use it.
void NoticeReplyListViewController::install() {
  ScreenMakers::registerRequest<NoticeReplyListRequest>(
      [](const NoticeReplyListRequest& request) -> std::shared_ptr<UIViewController> {
        auto page = std::make_shared<NoticeReplyListViewController>();
        // The page keeps the result of copy() rather than the opener's own object, because praise,
        // pins and edits work on the page's notice later.
        auto notice = request.notice ? request.notice->copy() : std::make_shared<NoticeInfo>();
        // A non-empty noticeId in the request wins over the id inside the handed-over notice; an
        // empty one leaves that id alone.
        if (!request.noticeId.empty()) notice->noticeId = request.noticeId;
        page->noticeInfo = notice;
        page->isReply = request.isReplyMode;
        page->isRead = request.isRead;
        page->toolbarTitle = request.toolbarTitle;
        page->isHomeWorkNotice = request.isHomeWorkNotice;
        page->classId = request.classId;
        page->setHidesBottomBarWhenPushed(true);
        return page;
      });
}

// Passes the counts to the shared paging rule as one record; the last two fields are fixed here
// because callers of this function have no say in them.
int64_t NoticeReplyListViewController::nextReplyPage(size_t loaded, int64_t currPageNum, int64_t deletedTopReplies,
                                                     bool fromFirstPage) {
  return TopicReplyPaging::pageNumber({loaded, currPageNum, deletedTopReplies, fromFirstPage, false, ""});
}

NoticeReplyListViewController::NoticeReplyListViewController() = default;

// toGoBack empties the token after removing the observer, so the validity check keeps a page that
// was left that way from removing it twice.
NoticeReplyListViewController::~NoticeReplyListViewController() {
  if (updateObserver_.isValid()) NSNotificationCenter::defaultCenter().removeObserver(updateObserver_);
}

// --- building ---

void NoticeReplyListViewController::viewDidLoad() {
  using namespace notice_reply_page_detail;
  QMViewController::viewDidLoad();
  // The order of the make calls matters: makeRows copies openings_, and makeChanges copies
  // composing_ and hints_, so each of those must exist before the part that takes it. A part built
  // too early would keep a null pointer for good.
  makeOpenings();
  makeReactions();
  makeDetail();
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  const CGRect area = root.bounds();
  const double top = ScreenParts::barHeight();
  // The button, gesture and observer closures are held by objects that the page itself owns or
  // registers with. A strong pointer in them would keep the page alive after it has left the
  // screen.
  const std::weak_ptr<NoticeReplyListViewController> weak = self();

  // The table fills the space between the title bar and the reply bar, so both heights come off
  // the page's height.
  table_ = UIMyTableView::create(
      CGRectMake(0, top, area.size.width, area.size.height - top - NewTopicReplyBar::kHeight), 0);
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  table_->setRefreshViewType(UIMyTableView::kPullUpOnly);
  table_->tableView().setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  table_->tableView().setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  makeRows();
  table_->setDataSource(rows_);
  table_->setDelegate(rows_);
  root.addSubview(table_);

  // The title, decided once with the notice as handed over.
  title_ = !toolbarTitle.empty() ? toolbarTitle
           : noticeInfo && noticeInfo->sendSign == 1 ? std::string(kSentTitle)
                                                     : std::string(kReceivedTitle);
  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, area.size.width, top));
  bar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  bar_->setTitle(title_);
  const bool large = Device::isIphone6OrLater();
  auto back = UIButton::buttonWithType(UIButtonTypeCustom);
  // The button ends 10 points above the bar's lower edge: with a bar 64 high it runs from 29 to
  // 54.
  back->setFrame(CGRectMake(0, top - 35, 65, 25));
  back->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  // Opposite left and right insets move the image without resizing it across: -12 and 12 shift it
  // 12 points to the left inside the wider touch area.
  back->setImageEdgeInsets(UIEdgeInsetsMake(3, large ? -12 : -14, 4, large ? 12 : 14));
  back->addTarget([weak](UIControl&, UIEvent*) {
    if (auto page = weak.lock()) page->toGoBack();
  }, UIControlEventTouchUpInside);
  bar_->addSubview(back);
  root.addSubview(bar_);

  // A homework notice hands the frame a width 50 points larger than the page, so 375 becomes 425.
  // The frame must be built before the hints and the composer, which use its message view and
  // reply bar.
  frame_.build(root, top, area.size.width + (isHomeWorkNotice ? 50 : 0),
               std::dynamic_pointer_cast<NewTopicReplyBarDelegate>(self()), kPagePlaceholder);

  // The hints come to the front of the page: the inline input lies over it.
  hints_ = std::make_shared<ReplyPageHints>(frame_.messageView, &root);
  makeComposing(root);
  makeChanges();

  // The token is kept because removing the observer needs it, both in toGoBack and in the
  // destructor.
  updateObserver_ = NSNotificationCenter::defaultCenter().addObserverForName(
      kUpdateReplyFinished, nullptr, [weak](const NSNotification& note) {
        if (auto page = weak.lock()) page->updateReplyFinished(note.userInfo);
      });
  // A swipe leaves the page; the list's own gestures wait for it to fail.
  auto swipe = std::make_shared<UISwipeGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto page = weak.lock()) page->toGoBack();
  });
  root.addGestureRecognizer(swipe);
  for (const auto& recognizer : table_->tableView().gestureRecognizers()) recognizer->requireGestureRecognizerToFail(swipe);
  // Comes last because the detail part's hooks touch the table, the hints and the reply bar, which
  // all exist by now.
  detail_->readNotice();
}

void NoticeReplyListViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  // Runs at each appearance, not just the first, so returning from a screen opened over this one
  // asks for the detail again.
  detail_->getNoticeDetailInfor();
  // Paired with the removal in viewWillDisappear, so the input follows the keyboard only while
  // this page is showing and not when a screen above it is typing.
  if (composing_) composing_->replyInput().addKeyBoardHeightObserver();
}

void NoticeReplyListViewController::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  if (composing_) composing_->replyInput().removeKeyBoardHeightObserver();
}

void NoticeReplyListViewController::createFooter() {
  frame_.makeFooter(*table_, notice_reply_page_detail::noticePageSize(16, 14), true);
}

void NoticeReplyListViewController::refreshFooterAtTheEnd() {
  // The footer is made first because the text must land on the label that createFooter leaves in
  // frame_.
  createFooter();
  frame_.footerLabel->setText(replies_.replyDataArray().empty() ? kNoRepliesText : kNoMoreRepliesText);
}

// --- loading ---

double NoticeReplyListViewController::replyImageWidth(bool top) {
  // The width is cut to whole points before scaling to pixels: 103.6 points at scale 2 gives 206,
  // where scaling first would give 207.
  return std::trunc(NoticeReplyTableViewCell::getTopicReplyImageWidthWithCellWidth(view()->bounds().size.width, top)) *
         UIScreen::mainScreen().scale();
}

void NoticeReplyListViewController::calculateTopicCellHeight() {
  // The height depends on orderbyEnabled_ as well as on the notice, so callers that change that
  // flag set it before calling here. Without a notice the height is 0.
  topicCellHeight_ = noticeInfo ? NoticeDetailTableViewCellNew::getTopicCellHeightWithTopicInfo(
                                      *noticeInfo, view()->bounds().size.width, true, orderbyEnabled_, isHomeWorkNotice)
                                : 0;
}

void NoticeReplyListViewController::getTopicReplyListDataWithSortOrder(int32_t order, bool showIndicator,
                                                                       bool fromFirstPage, bool keepNoticeInView) {
  // Leaves before any indicator or hint is shown, since without a notice no answer would come to
  // take it away.
  if (!noticeInfo) return;
  if (showIndicator) frame_.showIndicator(*view());
  else hints_->showHint(kLoadingText);
  // Sorting stays disabled while the request is under way and is enabled again only if the answer
  // leaves replies in the list.
  orderbyEnabled_ = false;
  // The page number is fixed here, before the work leaves this thread, and the same number goes to
  // answered() so that the reply is matched to the page it was asked for.
  const int64_t page = replies_.ask(fromFirstPage);

  const std::weak_ptr<NoticeReplyListViewController> weak = self();
  // Everything the background work needs is read now and captured by value. The worker therefore
  // never touches the page or its views, which belong to the main thread.
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  const std::string id = noticeInfo->noticeId;
  const double imageWidth = replyImageWidth(true), subWidth = replyImageWidth(false);
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [viewer, id, page, order, imageWidth, subWidth] {
        return ReplyPageLoading::withFriends(
            NotificationAPI::getReplyListInfo(viewer, id, page, order == 1, imageWidth, subWidth), viewer);
      },
      [weak, page, keepNoticeInView, fromFirstPage](auto answer) {
        // The page may have been closed while the request ran; its answer is then dropped.
        auto screen = weak.lock();
        if (!screen) return;
        // The bar is enabled whether the request succeeded or failed, as this runs before the
        // answer is looked at.
        screen->frame_.replyBar->setEnabled(true);
        // The answer is taken in first, because the footer text, the sort flag and the row keys
        // below all read the resulting list.
        screen->replies_.answered(answer, page);
        screen->createFooter();
        if (screen->replies_.replyDataArray().empty())
          screen->frame_.footerLabel->setText(kNoRepliesText);
        else
          screen->orderbyEnabled_ = true;
        // Must follow the change of orderbyEnabled_ above, which is one of the inputs to the
        // height.
        screen->calculateTopicCellHeight();
        // A further page comes in place; the first (another order, a refresh) shows anew.
        const bool inPlace = answer.has_value() && !fromFirstPage;
        // The rows are brought up to date before settle() works on the table, so that it finds the
        // new page already in place.
        if (inPlace) screen->showRowsInPlace();
        screen->replies_.settle(answer.has_value(), *screen->table_, screen->frame_.footerLabel.get(), keepNoticeInView,
                                inPlace);
        // On this path showRowsInPlace has not run, so the keys are recorded by hand. Otherwise
        // the next comparison would start from rows the table no longer shows.
        if (!inPlace) screen->shownKeys_ = screen->rowKeys();
        screen->loadPetals();
        screen->hints_->dismissHint();
        screen->frame_.hideIndicator();
      });
}

// Looks up the reply authors' details in a second step, after the replies themselves are on
// screen. One entry is sent per reply, so an author with three replies is listed three times.
void NoticeReplyListViewController::loadPetals() {
  std::vector<PetalPublic> users;
  for (const auto& reply : replies_.replyDataArray()) {
    PetalPublic user;
    user.userName = reply->createrName;
    user.uid = reply->createrID;
    user.puid = reply->topicID;  // the notice's id, as the statistics service expects
    users.push_back(user);
  }
  const std::weak_ptr<NoticeReplyListViewController> weak = self();
  TongInfoHelper::getPetalInfoByUidArray(users, [weak](const TongInfoHelper::TongMap& found) {
    auto page = weak.lock();
    if (!page) return;
    // Goes through the list as it is now, not as it was when asked. Replies removed meanwhile are
    // passed over, and authors missing from the result keep the petalInfo they had.
    for (const auto& reply : page->replies_.replyDataArray()) {
      const auto entry = found.find(reply->createrID);
      if (entry != found.end()) reply->petalInfo = TongInfoHelper::convertPersonTongInfo2PetalInfo(entry->second);
    }
    page->showRowsInPlace();
  });
}

// Takes over an edit finished on another screen. The cellindex counts top-level replies from 0,
// without the notice row, and the replyId then selects that reply or one of its sub-replies.
void NoticeReplyListViewController::updateReplyFinished(const Json& object) {
  if (!object.is_object()) return;
  // A missing index reads as -1 and is refused below, as is one beyond the current list, which may
  // have become shorter since the edit began.
  const int64_t index = JsonValues::integer(object.value("cellindex", Json(-1)));
  if (index < 0 || index >= static_cast<int64_t>(replies_.replyDataArray().size())) return;
  const auto& top = replies_.replyDataArray()[static_cast<size_t>(index)];
  const std::string id = DictionaryValues::text(object, "replyId");
  // The top-level reply is tried first and the loop stops assigning once a target is set. With
  // cellindex 2 and the id of a sub-reply, the third reply's sub-reply is the one rewritten.
  std::shared_ptr<ReplyInfo> target = top->replyID == id ? top : nullptr;
  for (const auto& sub : top->subReplyListArray)
    if (!target && sub && sub->replyID == id) target = sub;
  if (target) {
    target->replyContent = DictionaryValues::text(object, "content");
    const Json* images = DictionaryValues::member(object, "imgdata");
    // Missing or non-array image data becomes an empty array, so the reply then has no pictures
    // rather than its old ones.
    target->arrReplyImageList = std::make_shared<Json>(images && images->is_array() ? *images : Json::array());
  }
  showRowsInPlace();
}

// Gives one key per table row in row order: a notice with three replies yields four keys, the
// notice first. No notice means no keys at all.
std::vector<std::string> NoticeReplyListViewController::rowKeys() const {
  if (!noticeInfo) return {};
  std::vector<std::string> keys{"notice"};
  // A null reply still adds an empty key, so the positions after it keep matching the rows.
  for (const auto& reply : replies_.replyDataArray()) keys.push_back(reply ? reply->replyID : std::string());
  return keys;
}

void NoticeReplyListViewController::showRowsInPlace() {
  // The notice and its replies by id: pages, answers and edits made on another screen
  // change the list under a finger that stays on its row.
  std::vector<std::string> keys = rowKeys();
  // shownKeys_ must describe what the table holds right now, since it is the starting point of the
  // comparison; it is replaced only after the changes have been applied. Each outer list has one
  // entry because the table has a single section.
  TableRowChanges::applyKeys(table_->tableView(), {shownKeys_}, {keys});
  shownKeys_ = std::move(keys);
}

// Leaves by whichever way the page came in: popped when another controller lies beneath it in the
// stack, dismissed when it is the root of a presented stack. If neither holds, it stays where it
// is.
void NoticeReplyListViewController::toGoBack() {
  if (updateObserver_.isValid()) NSNotificationCenter::defaultCenter().removeObserver(updateObserver_);
  updateObserver_ = {};
  if (UINavigationController* nav = navigationController(); nav && nav->viewControllers().size() > 1)
    nav->popViewControllerAnimated(true);
  else if (presentingViewController())
    dismissViewControllerAnimated(true);
}

// --- replies ---

void NoticeReplyListViewController::editReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply,
                                                                       int64_t index) {
  if (!reply) return;
  // The composer is told which reply is being edited before its input opens, and keepListPlace
  // comes before the scroll below moves the list.
  composing_->editReply(reply, index);
  composing_->keepListPlace();
  // Row 0 is the notice, so the reply at index 4 sits in row 5.
  table_->tableView().scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(index + 1, 0), UITableViewScrollPositionTop,
                                             true);
  // A reply without a picture list is passed on as an empty array, because the composer takes a
  // value and not a pointer.
  composing_->toggleEditReplyViewWithContent(reply->replyContent, "",
                                             reply->arrReplyImageList ? *reply->arrReplyImageList : Json::array(),
                                             false);
}

// --- the notice ---

void NoticeReplyListViewController::makeDetail() {
  const std::weak_ptr<NoticeReplyListViewController> weak = self();
  NoticeDetail::Host host;
  host.notice = [weak] {
    auto page = weak.lock();
    return page ? page->noticeInfo : nullptr;
  };
  // The part lives only as long as the page that owns it.
  host.isRead = [this]() -> int64_t& { return isRead; };
  host.imageWidth = [this] {
    // Text margins come off before the cut to whole points: 375 points wide at scale 2 on a larger
    // phone gives 345 points, or 690 pixels.
    return std::trunc(view()->bounds().size.width - notice_reply_page_detail::noticePageSize(30, 20)) *
           UIScreen::mainScreen().scale();
  };
  host.loaded = [weak](std::shared_ptr<NoticeInfo> loaded) {
    auto page = weak.lock();
    if (!page) return;
    // A null notice means the detail did not load. The notice and replies already held stay as
    // they are, and no request for replies follows.
    if (!loaded) {
      page->hints_->dismissHint();
      return;
    }
    page->noticeInfo = loaded;
    page->table_->reloadData();
    // reloadData redraws everything without going through the key comparison, so the keys are
    // noted here to keep the next one correct.
    page->shownKeys_ = page->rowKeys();
    page->frame_.replyBar->setTopicPraiseState(loaded->isPraise, loaded->praiseCount);
    page->calculateTopicCellHeight();
    // In sort order 1 the replies restart from the first page. In order 0 the list is not
    // restarted, and the paging state decides which page is asked for.
    page->getTopicReplyListDataWithSortOrder(page->sortOrderType, false, page->sortOrderType == 1, true);
  };
  host.reload = [weak] {
    if (auto page = weak.lock()) page->showRowsInPlace();
  };
  detail_ = std::make_shared<NoticeDetail>(std::move(host));
}

// --- pinning and praise ---

void NoticeReplyListViewController::makeReactions() {
  const std::weak_ptr<NoticeReplyListViewController> weak = self();
  NoticePageReactions::Host host;
  host.notice = [weak] {
    auto page = weak.lock();
    return page ? page->noticeInfo : nullptr;
  };
  // The part lives only as long as the page that owns it.
  host.rows = [this]() -> std::vector<std::shared_ptr<ReplyInfo>>& { return replies_.replyDataArray(); };
  host.hint = [weak](const std::string& text) {
    if (auto page = weak.lock()) page->hints_->displayHintAtBottom(text);
  };
  host.noticePraised = [weak] {
    auto page = weak.lock();
    if (!page || !page->noticeInfo) return;
    // The height is worked out before the rows are refreshed, because the rows read it through the
    // look hook and would otherwise be laid out with the old value.
    page->calculateTopicCellHeight();
    page->showRowsInPlace();
    page->frame_.replyBar->setTopicPraiseState(page->noticeInfo->isPraise, page->noticeInfo->praiseCount);
  };
  host.replyPraised = [weak] {
    if (auto page = weak.lock()) page->showRowsInPlace();
  };
  host.pinChanged = [weak](bool pinned) {
    auto page = weak.lock();
    if (!page) return;
    page->isTopTopic = pinned;
    // The list is emptied because pinning changes the order of the replies. shownKeys_ still holds
    // the old rows, so a successful answer, loaded without the restart flag, is applied as a
    // change from the old order to the new one.
    page->replies_.replyDataArray().clear();
    page->getTopicReplyListDataWithSortOrder(page->sortOrderType, false, false, true);
  };
  reactions_ = std::make_shared<NoticePageReactions>(std::move(host));
}

// --- the screens the page opens ---

void NoticeReplyListViewController::makeOpenings() {
  const std::weak_ptr<NoticeReplyListViewController> weak = self();
  NoticePageOpenings::Host host;
  host.screen = weak;
  host.notice = [weak] {
    auto page = weak.lock();
    return page ? page->noticeInfo : nullptr;
  };
  host.classId = [weak] {
    auto page = weak.lock();
    return page ? page->classId : std::string();
  };
  host.hint = [weak](const std::string& text) {
    if (auto page = weak.lock()) page->hints_->displayHintAtBottom(text);
  };
  host.sortChanged = [weak](bool wasSelected) {
    auto page = weak.lock();
    if (!page) return;
    // The button reports its state before the tap: selected turns order 1 into 0, unselected turns
    // it back to 1. The list then restarts with a blocking indicator, as rows of two orders must
    // not mix.
    page->sortOrderType = wasSelected ? 0 : 1;
    page->getTopicReplyListDataWithSortOrder(page->sortOrderType, true, true, false);
  };
  openings_ = std::make_shared<NoticePageOpenings>(std::move(host));
}

// --- the list ---

void NoticeReplyListViewController::makeRows() {
  const std::weak_ptr<NoticeReplyListViewController> weak = self();
  NoticePageRows::Host host;
  host.notice = [weak] {
    auto page = weak.lock();
    return page ? page->noticeInfo : nullptr;
  };
  // The part lives only as long as the page that owns it.
  host.rows = [this]() -> const std::vector<std::shared_ptr<ReplyInfo>>& { return replies_.replyDataArray(); };
  // A new Look is put together at each call, so the rows see the current flags and height. The
  // values are matched by position, so their order must follow the fields of Look.
  host.look = [this] {
    return NoticePageRows::Look{userAuth,       isTopTopic,    canOperateTopicTopState, orderbyEnabled_,
                                isHomeWorkNotice, sortOrderType, topicCellHeight_};
  };
  host.openings = openings_;
  host.replyDelegate = std::dynamic_pointer_cast<NoticeReplyTableViewCellDelegate>(self());
  host.loadMore = [weak] {
    auto page = weak.lock();
    // The pull-up is ignored while a request is running, which keeps the same page from being
    // asked for twice, and once there are no more pages.
    if (page && !page->replies_.isLoadingReplyData() && page->replies_.morePages())
      page->getTopicReplyListDataWithSortOrder(page->sortOrderType, false, false, false);
  };
  rows_ = std::make_shared<NoticePageRows>(std::move(host));
}

// --- composing ---

void NoticeReplyListViewController::makeComposing(UIView& root) {
  const std::weak_ptr<NoticeReplyListViewController> weak = self();
  ReplyComposing::Host host;
  host.screen = weak;
  host.replyBar = [this] { return frame_.replyBar.get(); };
  // Answers null until the table exists, so users of this hook must be ready for that.
  host.table = [this] { return table_ ? &table_->tableView() : nullptr; };
  host.submit = [weak](const std::string& text, const std::string& replyId,
                       const std::vector<std::vector<uint8_t>>& images, bool) {
    // changes_ is created after the composer, so it is read through the page at the moment of
    // sending; a copy captured here would be null.
    if (auto page = weak.lock()) page->changes_->submitReplyWords(text, replyId, images);
  };
  // An edit from the inline input is told when it has too many pictures; one from the
  // composer has them cut to three.
  host.submitEdit = [weak](const std::string& text, const std::string& replyId,
                           const std::vector<std::vector<uint8_t>>& images,
                           const std::optional<std::vector<std::string>>& kept, bool fromComposer) {
    if (auto page = weak.lock()) page->changes_->submitUpdateReplyWords(text, replyId, !fromComposer, images, kept);
  };
  // Cancelling drops both the edit mode and the placeholder, so the next text is sent as a plain
  // reply and does not carry over the abandoned one's prompt.
  host.cancelled = [weak] {
    auto page = weak.lock();
    if (!page) return;
    page->composing_->isEditReplyMode = false;
    page->composing_->replyPlaceholder.clear();
  };
  composing_ = ReplyComposing::create(std::move(host), root, kPagePlaceholder);
}

// --- the replies' changes ---

void NoticeReplyListViewController::makeChanges() {
  // The part lives only as long as the page that owns it: it reads the page's fields.
  NoticeReplyChanges::Host host;
  host.notice = [this] { return noticeInfo; };
  host.rows = [this]() -> std::vector<std::shared_ptr<ReplyInfo>>& { return replies_.replyDataArray(); };
  // These two are copied now, not read on demand, so makeComposing and the creation of the hints
  // must come earlier.
  host.composing = composing_;
  host.hints = hints_;
  host.table = [this] { return table_ ? &table_->tableView() : nullptr; };
  host.imageWidth = [this] { return replyImageWidth(true); };
  host.pinnedFirst = [this] { return sortOrderType == 1; };
  host.lastPage = [this] { return !replies_.morePages(); };
  // Replies added or removed on the page shift the boundaries of the pages still to load, so both
  // are reported to the paging state.
  host.topAdded = [this] { replies_.countNewReply(); };
  host.topRemoved = [this] { replies_.countRemovedReply(); };
  host.placeholderReset = [this] { frame_.replyBar->setPlaceholder(kPagePlaceholder); };
  host.footer = [this] { refreshFooterAtTheEnd(); };
  host.changed = [this] {
    // The flag is renewed before the height, which depends on it. Deleting the last reply turns
    // sorting off and the notice row is measured accordingly.
    orderbyEnabled_ = !replies_.replyDataArray().empty();
    calculateTopicCellHeight();
  };
  host.reload = [this] { showRowsInPlace(); };
  changes_ = std::make_shared<NoticeReplyChanges>(std::move(host));
}

// --- the rows' reports ---

void NoticeReplyListViewController::addSubReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply,
                                                                         int64_t index) {
  // The index comes from a cell and may be out of date after the list has changed, so it is
  // checked against the current list before the row is used for scrolling.
  if (!reply || index < 0 || index >= static_cast<int64_t>(replies_.replyDataArray().size())) return;
  // Must come first: replyPlaceholder, read by the lines below, belongs to the reply being
  // answered.
  composing_->answerReply(reply, index);
  composing_->replyInput().setPlaceholder(composing_->replyPlaceholder);
  table_->tableView().scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(index + 1, 0), UITableViewScrollPositionTop,
                                             true);
  composing_->toggleNormalReplyViewWithContentPlaceholder(composing_->replyPlaceholder, false);
}

// Works as a toggle: a reply already praised sends 0 to take the praise back, any other sends 1.
// The list redraws later, through the replyPraised hook.
void NoticeReplyListViewController::didTopicReplyTableViewCellPraisePressedWithReplyInfo(
    const std::shared_ptr<ReplyInfo>& reply, int64_t index) {
  if (!reply || index < 0 || index >= static_cast<int64_t>(replies_.replyDataArray().size())) return;
  reactions_->topicReplyPraiseWithAction(reply->isPraise ? 0 : 1, reply->replyID, index);
}
