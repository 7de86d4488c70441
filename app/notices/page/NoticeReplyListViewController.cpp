/*
 * Shows one notice with its replies and lets the viewer answer, edit, delete, pin and praise. Each
 * appearance requests the notice detail, and the answer to that starts the request for a page of
 * replies. Requests run on a global queue from copied values, and a second closure, holding the
 * page weakly, applies the result to the page's fields and reloads the table. The reply list, the
 * page counters and the compose target are shared by these closures, so they look rows up again
 * when an answer arrives. The helper parts reach the page through host closures, and the openings
 * must exist before the rows are made.
 */
#include "app/notices/page/NoticeReplyListViewController.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/contacts/TongInfoHelper.h"
#include "app/contacts/records/PetalPublic.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/records/ImagePreviewRequest.h"
#include "app/group/records/ReplyInfo.h"
#include "app/group/topic/ReplyPageLoading.h"
#include "app/group/topic/TopicReplyPaging.h"
#include "app/notices/NotificationAPI.h"
#include "app/notices/page/ReplyRows.h"
#include "app/notices/records/NoticeInfo.h"
#include "app/widgets/AlertAnswer.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "app/foundation/BaseChangeDefaultFont.h"

namespace notice_reply_page_detail {

// Picks one of two layout sizes by device: noticePageSize(16, 14) gives 16 on an iPhone 6 or later
// and 14 on smaller ones.
double noticePageSize(double large, double small) { return Device::isIphone6OrLater() ? large : small; }

// The answer's message: `msg`, or `errorMsg` when `result` is not true.
std::string noticePageMessage(const std::optional<Json>& answer) {
  // An absent or non-object answer gives an empty text, which the callers test for in order to
  // show their own failure text instead.
  if (!answer || !answer->is_object()) return "";
  return DictionaryValues::flag(*answer, "result") ? DictionaryValues::text(*answer, "msg")
                                                   : DictionaryValues::text(*answer, "errorMsg");
}

}  // namespace notice_reply_page_detail

// Arguments that are not an object leave the request at its defaults, so a malformed call still
// yields a usable value and not an error.
NoticeReplyListRequest NoticeReplyListRequest::fromJson(const Json& arguments) {
  NoticeReplyListRequest request;
  if (!arguments.is_object()) return request;
  request.noticeId = DictionaryValues::text(arguments, "noticeId");
  // The type is checked before the conversion, so a number or a string under this key leaves the
  // default in place.
  if (auto it = arguments.find("isReplyMode"); it != arguments.end() && it->is_boolean()) request.isReplyMode = *it;
  request.isRead = DictionaryValues::integer(arguments, "isRead");
  request.toolbarTitle = DictionaryValues::text(arguments, "toolbarTitle");
  return request;
}

void NoticeReplyListViewController::install() {
  ScreenMakers::registerRequest<NoticeReplyListRequest>(
      [](const NoticeReplyListRequest& request) -> std::shared_ptr<UIViewController> {
        auto page = std::make_shared<NoticeReplyListViewController>();
        // Only the id is known at this point. The remaining fields keep their defaults until
        // getNoticeDetailInfor replaces the whole object, so the title chosen in viewDidLoad
        // depends on toolbarTitle when the page is opened this way.
        auto notice = std::make_shared<NoticeInfo>();
        notice->noticeId = request.noticeId;
        page->noticeInfo = notice;
        page->isReply = request.isReplyMode;
        page->isRead = request.isRead;
        page->toolbarTitle = request.toolbarTitle;
        page->setHidesBottomBarWhenPushed(true);
        return page;
      });
}

// Leaves the page arithmetic to TopicReplyPaging. The number of deleted top replies goes in beside
// the loaded count because a deletion shortens the local list without changing which pages were
// fetched.
int64_t NoticeReplyListViewController::nextReplyPage(size_t loaded, int64_t currPageNum, int64_t deletedTopReplies,
                                                     bool fromFirstPage) {
  return TopicReplyPaging::pageNumber({loaded, currPageNum, deletedTopReplies, fromFirstPage, false, ""});
}

NoticeReplyListViewController::NoticeReplyListViewController() = default;

NoticeReplyListViewController::~NoticeReplyListViewController() {
  // toGoBack may have removed the observer already and cleared the token; this covers a page that
  // is released in some other way.
  if (updateObserver_.isValid()) NSNotificationCenter::defaultCenter().removeObserver(updateObserver_);
}

// The weak pointers held by the page's closures start here, so the page has to be owned by a
// shared pointer, as the one made in install is.
std::shared_ptr<NoticeReplyListViewController> NoticeReplyListViewController::self() {
  return std::static_pointer_cast<NoticeReplyListViewController>(sharedController());
}

// --- building ---

void NoticeReplyListViewController::viewDidLoad() {
  using namespace notice_reply_page_detail;
  QMViewController::viewDidLoad();
  // Must run before makeRows, which copies openings_ into its host; made later, the rows would
  // hold a null pointer.
  makeOpenings();
  makeReactions();
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  const CGRect area = root.bounds();
  const double top = ScreenParts::barHeight();
  const std::weak_ptr<NoticeReplyListViewController> weak = self();

  // The table fills the space between the title bar and the reply bar. For a page 667 high with a
  // top of 64 and a reply bar of 50, that is 553.
  table_ = UIMyTableView::create(
      CGRectMake(0, top, area.size.width, area.size.height - top - NewTopicReplyBar::kHeight), 0);
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  table_->setRefreshViewType(UIMyTableView::kPullUpOnly);
  table_->tableView().setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  table_->tableView().setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  // Creates rows_, so it has to come before the two setters that hand rows_ to the table.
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
  // The button ends 10 points above the lower edge of the bar: with a top of 64 it reaches from 29
  // to 54.
  back->setFrame(CGRectMake(0, top - 35, 65, 25));
  back->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  // The left and right insets are equal and opposite, so the image area moves left by 12 or 14
  // points and keeps its width. The 3 above and 4 below leave 18 of the 25 points in height.
  back->setImageEdgeInsets(UIEdgeInsetsMake(3, large ? -12 : -14, 4, large ? 12 : 14));
  back->addTarget([weak](UIControl&, UIEvent*) {
    if (auto page = weak.lock()) page->toGoBack();
  }, UIControlEventTouchUpInside);
  bar_->addSubview(back);
  root.addSubview(bar_);

  // A homework notice passes a width 50 points beyond the page, so 375 becomes 425. The frame must
  // be built before the hints, which take its messageView.
  frame_.build(root, top, area.size.width + (isHomeWorkNotice ? 50 : 0),
               std::dynamic_pointer_cast<NewTopicReplyBarDelegate>(self()), kPagePlaceholder);

  // The hints come to the front of the page: the inline input lies over it.
  hints_ = std::make_shared<ReplyPageHints>(frame_.messageView, &root);
  makeComposing(root);

  // The block holds the page weakly, so the registration does not keep the page alive and the
  // destructor can still run and remove it.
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
  // Sent once per loaded view, whereas the detail is requested at each appearance. The two answers
  // can arrive in either order, and readConfirmed_ reconciles them.
  readNotice();
}

// Runs again when the viewer comes back from a screen opened on top, so the notice and then its
// replies are refreshed. The keyboard observer is added here and removed in viewWillDisappear; the
// two calls must stay paired, or a covered page would go on following the keyboard.
void NoticeReplyListViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  getNoticeDetailInfor();
  if (composing_) composing_->replyInput().addKeyBoardHeightObserver();
}

void NoticeReplyListViewController::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  if (composing_) composing_->replyInput().removeKeyBoardHeightObserver();
}

// Makes the footer without choosing its final text; the callers write to footerLabel afterwards,
// according to what is in the list.
void NoticeReplyListViewController::createFooter() {
  frame_.makeFooter(*table_, notice_reply_page_detail::noticePageSize(16, 14), true);
}

// For use when no further page is left. The footer is made first and the label written second, and
// an empty list gets a different text from one that has been read to its end.
void NoticeReplyListViewController::refreshFooterAtTheEnd() {
  createFooter();
  frame_.footerLabel->setText(replyDataArray_.empty() ? kNoRepliesText : kNoMoreRepliesText);
}

// Shows an alert whose answer arrives as a button index: 0 is the cancel button and the entries of
// buttons start at 1, which is why cancelReplyInTopicReplyTableViewCell tests for 1. The answer
// function may be null when nothing depends on the choice, and it is skipped if the page has gone
// by then.
void NoticeReplyListViewController::showAlert(const std::string& message, std::vector<std::string> buttons,
                                              std::function<void(long)> answer) {
  const std::weak_ptr<NoticeReplyListViewController> weak = self();
  alertAnswer_ = std::make_shared<AlertAnswer>([weak, answer](long index) {
    auto page = weak.lock();
    if (!page) return;
    // The alert is released before the answer runs, so an answer that shows another alert does not
    // have its new alert_ cleared afterwards.
    page->alert_.reset();
    if (answer) answer(index);
  });
  alert_ = UIAlertView::create("", message, alertAnswer_, std::string(kCancelTitle), std::move(buttons));
  alert_->show();
}

// --- loading ---

double NoticeReplyListViewController::replyImageWidth(bool top) {
  // Turns a width in points into pixels for the picture requests. The points are truncated before
  // scaling: 300.5 points on a screen of scale 2 gives 600, not 601. The flag selects the width
  // for a top reply or for one nested below it.
  return std::trunc(NoticeReplyTableViewCell::getTopicReplyImageWidthWithCellWidth(view()->bounds().size.width, top)) *
         UIScreen::mainScreen().scale();
}

void NoticeReplyListViewController::calculateTopicCellHeight() {
  // The rows read this stored height through Look, so it has to be worked out again after the
  // notice or orderbyEnabled_ changes and before the table is reloaded for that change. Without a
  // notice it is 0.
  topicCellHeight_ = noticeInfo ? NoticeDetailTableViewCellNew::getTopicCellHeightWithTopicInfo(
                                      *noticeInfo, view()->bounds().size.width, true, orderbyEnabled_, isHomeWorkNotice)
                                : 0;
}

// Loads the notice and, only when that succeeds, goes on to the replies. On failure the notice and
// the rows already held stay as they are. An empty id sends nothing.
void NoticeReplyListViewController::getNoticeDetailInfor() {
  if (!noticeInfo || noticeInfo->noticeId.empty()) return;
  const std::weak_ptr<NoticeReplyListViewController> weak = self();
  const std::string id = noticeInfo->noticeId;
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  // The width is in pixels, with the side margins taken off first: a 375 point page with margins
  // of 30 at scale 2 asks for 690.
  const double width = std::trunc(view()->bounds().size.width - notice_reply_page_detail::noticePageSize(30, 20)) *
                       UIScreen::mainScreen().scale();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [id, viewer, width] { return NotificationAPI::getNoticeInfo(id, viewer, std::trunc(width)); },
      [weak](auto loaded) {
        auto page = weak.lock();
        if (!page) return;
        if (!loaded) {
          page->hints_->dismissHint();
          return;
        }
        // A detail the service read before it counted this reading (the two requests
        // cross) still counts it.
        if (page->readConfirmed_ && loaded->sendSign == 0 && loaded->isRead == 0) {
          // A detail saying 4 readers and unread becomes 5 and read, the same values readNotice
          // leaves when its answer is the later one.
          ++loaded->countRead;
          loaded->isRead = 1;
        }
        // The object is replaced, not updated in place. The helper parts therefore ask for the
        // notice through a closure each time, since a stored pointer would go on showing the old
        // one.
        page->noticeInfo = loaded;
        page->table_->reloadData();
        page->frame_.replyBar->setTopicPraiseState(loaded->isPraise, loaded->praiseCount);
        page->calculateTopicCellHeight();
        // In order 1 a new reply enters near the front, so the list is read again from the first
        // page. In the other order the page number follows from how much is loaded.
        page->getTopicReplyListDataWithSortOrder(page->sortOrderType, false, page->sortOrderType == 1, true);
      });
}

// Requests one page of replies and merges it into the list. Progress shows either as the indicator
// or as a hint, and the answer ends both, whichever was used. keepNoticeInView matters when the
// request fails with no replies held: the table is then still reloaded so that the notice row
// appears.
void NoticeReplyListViewController::getTopicReplyListDataWithSortOrder(int32_t order, bool showIndicator,
                                                                       bool fromFirstPage, bool keepNoticeInView) {
  if (!noticeInfo) return;
  if (showIndicator) frame_.showIndicator(*view());
  else hints_->showHint(kLoadingText);
  // Sorting is off while a request is under way and comes back only if the list has rows
  // afterwards.
  orderbyEnabled_ = false;
  // loadMore checks this flag, so further pulls on the list do not start a second request for the
  // next page.
  isLoadingReplyData_ = true;
  const int64_t page = nextReplyPage(replyDataArray_.size(), currPageNum_, deleteTopReplyNum, fromFirstPage);
  // The counter moves before the request is sent, so the failure branch has to put it back. The
  // closures use the local copy of the number, which stays right if the field changes meanwhile.
  currPageNum_ = page;

  const std::weak_ptr<NoticeReplyListViewController> weak = self();
  // The viewer, the id and the widths are read here, before the switch of queue, so that the
  // background closure touches no field or view of the page.
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  const std::string id = noticeInfo->noticeId;
  const double imageWidth = replyImageWidth(true), subWidth = replyImageWidth(false);
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [viewer, id, page, order, imageWidth, subWidth] {
        return ReplyPageLoading::withFriends(
            NotificationAPI::getReplyListInfo(viewer, id, page, order == 1, imageWidth, subWidth), viewer);
      },
      [weak, page, keepNoticeInView](auto answer) {
        auto screen = weak.lock();
        if (!screen) return;
        auto& rows = screen->replyDataArray_;
        screen->frame_.replyBar->setEnabled(true);
        screen->isLoadingReplyData_ = false;
        if (answer) {
          screen->totalPage_ = answer->totalPage;
          screen->totalResult_ = answer->totalResult;
          // The page number goes along because it tells the merge which part of the list the
          // answer belongs to.
          ReplyPageLoading::merge(rows, *answer, page);
        }
        screen->createFooter();
        if (rows.empty())
          screen->frame_.footerLabel->setText(kNoRepliesText);
        else
          screen->orderbyEnabled_ = true;
        screen->calculateTopicCellHeight();
        if (answer) {
          screen->table_->enablePullUpRefresh();
          // With page 2 of 3 loaded there is more to fetch, so pulling up stays available. At page
          // 3 of 3 the footer says so and the table is told that everything is loaded.
          if (screen->currPageNum_ < screen->totalPage_) {
            screen->table_->loadDataSucceed();
          } else {
            if (!rows.empty()) screen->frame_.footerLabel->setText(kNoMoreRepliesText);
            screen->table_->reloadData();
            screen->table_->hasLoadAll();
          }
          // The deletions have been allowed for in the request that just succeeded. After a
          // failure the count is kept, because the next attempt still needs it.
          screen->deleteTopReplyNum = 0;
        } else {
          screen->table_->loadDataFaild();
          // Undoes the early step of currPageNum_, so that loadMore and the next request start
          // from what was really loaded.
          screen->currPageNum_ =
              TopicReplyPaging::rolledBack(rows.size(), screen->currPageNum_, screen->deleteTopReplyNum);
          if (rows.empty() && keepNoticeInView) {
            screen->table_->reloadData();
            // Pulling up is withdrawn while there is nothing to continue from; the next successful
            // answer enables it again.
            screen->table_->cancelPullUpRefresh();
          }
        }
        // Runs after a failure too, since rows from earlier pages may still be shown.
        screen->loadPetals();
        screen->hints_->dismissHint();
        screen->frame_.hideIndicator();
      });
}

// Fetches extra details for the authors of the top replies and attaches them by createrID. The
// answer is matched against the list as it stands on arrival, so rows added or removed in between
// do no harm; an author without an entry leaves petalInfo unchanged.
void NoticeReplyListViewController::loadPetals() {
  std::vector<PetalPublic> users;
  // Top replies are dereferenced without a check here and in the other loops, so a null must not
  // enter replyDataArray_. Entries of subReplyListArray are checked for null where they are
  // searched.
  for (const auto& reply : replyDataArray_) {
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
    for (const auto& reply : page->replyDataArray_) {
      const auto entry = found.find(reply->createrID);
      if (entry != found.end()) reply->petalInfo = TongInfoHelper::convertPersonTongInfo2PetalInfo(entry->second);
    }
    page->table_->reloadData();
  });
}

// Reports the notice as read and updates the local count once the service confirms it. A failed
// report changes nothing.
void NoticeReplyListViewController::readNotice() {
  if (!noticeInfo || noticeInfo->noticeId.empty()) return;
  const std::weak_ptr<NoticeReplyListViewController> weak = self();
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  const std::string id = noticeInfo->noticeId;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [viewer, id]() -> bool { return NotificationAPI::readNotice(viewer, id); },
      [weak](bool read) {
        auto page = weak.lock();
        if (!page || !read || !page->noticeInfo) return;
        // Kept for a detail that arrives later: that one replaces noticeInfo and could otherwise
        // bring back the unread state.
        page->readConfirmed_ = true;
        auto& notice = *page->noticeInfo;
        // Only an unread notice with sendSign 0 is counted, so a detail that already includes this
        // reading is not raised a second time.
        if (notice.sendSign == 0 && notice.isRead == 0) {
          ++notice.countRead;
          notice.isRead = 1;
          page->table_->reloadData();
        }
        // This isRead is the page's own, handed over by the opener, and is separate from the one
        // in the notice. Setting it to 1 lets the notification go out at most once from this page.
        if (notice.sendSign == 0 && page->isRead == 0) {
          page->isRead = 1;
          NSNotificationCenter::defaultCenter().postNotificationName(
              kReadNoticeNotification, nullptr, Json{{"noticeId", notice.noticeId}, {"countRead", notice.countRead}});
        }
      });
}

// Applies an edit announced by notification. The row comes from cellindex, where a missing value
// counts as -1 and is rejected, and the id then decides between the top reply and those below it.
// An id that matches neither changes no reply.
void NoticeReplyListViewController::updateReplyFinished(const Json& object) {
  if (!object.is_object()) return;
  const int64_t index = JsonValues::integer(object.value("cellindex", Json(-1)));
  if (index < 0 || index >= static_cast<int64_t>(replyDataArray_.size())) return;
  const auto& top = replyDataArray_[static_cast<size_t>(index)];
  const std::string id = DictionaryValues::text(object, "replyId");
  std::shared_ptr<ReplyInfo> target = top->replyID == id ? top : nullptr;
  for (const auto& sub : top->subReplyListArray)
    if (!target && sub && sub->replyID == id) target = sub;
  if (target) {
    target->replyContent = DictionaryValues::text(object, "content");
    const Json* images = DictionaryValues::member(object, "imgdata");
    // A missing or non-array imgdata becomes an empty array, so the earlier pictures are dropped
    // and not left beside the new text.
    target->arrReplyImageList = std::make_shared<Json>(images && images->is_array() ? *images : Json::array());
  }
  table_->reloadData();
}

void NoticeReplyListViewController::toGoBack() {
  if (updateObserver_.isValid()) NSNotificationCenter::defaultCenter().removeObserver(updateObserver_);
  // Clearing the token keeps the destructor from removing the same observer again.
  updateObserver_ = {};
  // Popping needs a screen underneath, hence more than one controller on the stack. A page at the
  // root of a presented stack is dismissed instead.
  if (UINavigationController* nav = navigationController(); nav && nav->viewControllers().size() > 1)
    nav->popViewControllerAnimated(true);
  else if (presentingViewController())
    dismissViewControllerAnimated(true);
}

// --- replies ---

std::optional<std::pair<int64_t, int64_t>> NoticeReplyListViewController::getReplyIndexAndLevel(
    const std::string& replyId) const {
  // The first number is the index of the top reply in the list; the second is 0 for the top reply
  // itself and something else for one below it. An id not in the list gives no value.
  return ReplyRows::indexAndLevel(replyDataArray_, replyId);
}

// Sends a new reply and, on success, puts a locally built row into the list without loading it
// again. An empty targetId answers the notice itself. Level 1 answers a top reply, and level 2 or
// more answers a reply below one.
void NoticeReplyListViewController::submitReplyWords(const std::string& text, const std::string& targetId,
                                                     const std::vector<std::vector<uint8_t>>& images) {
  if (!noticeInfo) return;
  // Blocks a second submission while this one is on its way; the answer enables it again for
  // success and failure alike.
  composing_->replyInput().setSubmitEnabled(false);
  hints_->showHint(kPublishingText);
  isPublishing_ = true;
  const std::weak_ptr<NoticeReplyListViewController> weak = self();
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  const std::string id = noticeInfo->noticeId;
  const double width = replyImageWidth(true);
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [text, targetId, images, viewer, id, width] {
        return NotificationAPI::submitReply(text, id, viewer, targetId, images, width);
      },
      [weak, text, targetId, viewer](auto answer) {
        auto page = weak.lock();
        if (!page) return;
        // Without a target this is a top reply, even if an earlier selection left another level
        // behind.
        if (targetId.empty()) page->composing_->replyLevel = 0;
        page->hints_->dismissHint();
        page->isPublishing_ = false;
        page->composing_->replyInput().setSubmitEnabled(true);
        const Json* data = answer && answer->is_object() ? DictionaryValues::member(*answer, "data") : nullptr;
        const std::string message = notice_reply_page_detail::noticePageMessage(answer);
        // Success is judged by the data object, not by the message: an answer with a message but
        // no data counts as failed.
        if (!data || !data->is_object()) {
          page->hints_->displayHintAtBottom(message.empty() ? kReplyFailedText : message);
          const std::weak_ptr<NoticeReplyListViewController> later = page;
          // The input opens again one second later, after the failure hint has been put up. The
          // weak pointer covers a page that is left within that second.
          RunLoop::main().performAfter(1.0, [later] {
            if (auto again = later.lock()) again->resetInputSubmitStatusWhenFailed();
          });
          return;
        }
        page->composing_->replyPlaceholder.clear();
        page->frame_.replyBar->setPlaceholder(kPagePlaceholder);
        page->composing_->replyInput().setPlaceholder("");
        page->composing_->replyInput().setCurrentReplyString("");
        page->hints_->displayHintAtBottom(message);
        auto reply = ReplyRows::ownReply(*data, text, viewer, NotificationAPI::getSystemTimeStamp());
        // Set here from the notice, because loadPetals passes topicID on as the puid.
        reply->topicID = page->noticeInfo->noticeId;
        auto& rows = page->replyDataArray_;
        const int64_t level = page->composing_->replyLevel;
        if (level == 0) {
          ++page->noticeInfo->relplyCount;
          ++page->totalResult_;
          reply->replyLevel = 0;
          reply->replyFloor = DictionaryValues::text(*data, "floor");
          NSNotificationCenter::defaultCenter().postNotificationName(
              "PraiseOrReplyFinished", nullptr,
              Json{{"isPraise", false}, {"isReply", true}, {"replyContent", text}, {"createrID", viewer}});
          // In the order that appends, a reply sent while page 1 of 3 is loaded is not added to
          // the list, as it belongs behind rows not yet fetched. On the last page it can go
          // straight to the end.
          const bool lastPage = page->currPageNum_ >= page->totalPage_;
          if (page->sortOrderType == 1) {
            // Counts the replies with replyTop 1, which have to stand first in the list: with two
            // of them the new reply goes in at index 2, right behind them.
            const auto pinned = std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r->replyTop == 1; });
            rows.insert(rows.begin() + pinned, reply);
          } else if (lastPage) {
            rows.push_back(reply);
          }
          if (lastPage) page->refreshFooterAtTheEnd();
          NSNotificationCenter::defaultCenter().postNotificationName("AddTopReplyFinished", nullptr);
        } else {
          // Answers to a nested reply use the row remembered when composing began; for level 1 the
          // row is searched by id, since the list may have shifted.
          int64_t row = page->composing_->subRelyCellIndex;
          if (level == 1) {
            row = 0;
            for (size_t n = 0; n < rows.size(); ++n)
              if (rows[n]->replyID == targetId) row = static_cast<int64_t>(n);
          }
          // The list may have become shorter while the request was running, so the row is checked
          // before use.
          if (row >= 0 && row < static_cast<int64_t>(rows.size())) {
            auto& top = rows[static_cast<size_t>(row)];
            reply->replyLevel = level;
            // An answer to a nested reply carries the name and id of the person answered. It still
            // goes into the list of the same top reply, so nesting stays one list deep.
            if (level >= 2)
              for (const auto& sub : top->subReplyListArray)
                if (sub && sub->replyID == targetId) {
                  reply->replyToName = sub->createrName;
                  reply->replyToUid = sub->createrID;
                }
            top->subReplyListArray.push_back(reply);
          }
          NSNotificationCenter::defaultCenter().postNotificationName("AddSubReplyFinished", nullptr);
        }
        page->orderbyEnabled_ = !rows.empty();
        page->calculateTopicCellHeight();
        page->table_->reloadData();
        page->composing_->replyInput().removeAllSelectedImageUrl();
        // With the target cleared, the next text is a reply to the notice again and does not go to
        // the person answered last.
        page->composing_->replyID.clear();
        page->composing_->replyLevel = 0;
      });
}

// Brings the answered reply back into view and reopens the input after a failed submission. The
// table row is one higher than the reply index because row 0 is the notice: reply 4 sits in row 5.
// At level 0 there is no reply to scroll to.
void NoticeReplyListViewController::resetInputSubmitStatusWhenFailed() {
  if (composing_->replyLevel != 0)
    table_->tableView().scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(composing_->subRelyCellIndex + 1, 0),
                                               UITableViewScrollPositionTop, true);
  // The inline input opens again on the same target; the notice page keeps no unsent text.
  composing_->replyInput().setCurrentReplyString("");
  composing_->replyInput().showReplyInputView();
}

// Opens the input with the text and pictures of an existing reply. The target is set first, and
// the list's place is kept before the scroll moves it. A reply without a picture list is passed on
// as having an empty one.
void NoticeReplyListViewController::editReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply,
                                                                       int64_t index) {
  if (!reply) return;
  composing_->editReply(reply, index);
  composing_->keepListPlace();
  table_->tableView().scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(index + 1, 0), UITableViewScrollPositionTop,
                                             true);
  composing_->toggleEditReplyViewWithContent(reply->replyContent, "",
                                             reply->arrReplyImageList ? *reply->arrReplyImageList : Json::array(),
                                             false);
}

// Sends the edited text of the reply held in curEditReplyInfo and changes the local row on
// success. Without such a reply it does nothing.
void NoticeReplyListViewController::submitUpdateReplyWords(const std::string& text, const std::string& targetId,
                                                           bool needJudgeSubReplyImageCount,
                                                           const std::vector<std::vector<uint8_t>>& images,
                                                           const std::optional<std::vector<std::string>>& oldImages) {
  if (!composing_->curEditReplyInfo) return;
  std::vector<std::vector<uint8_t>> sent = images;
  // When no picture data is passed in, the number of pictures selected in the input is used, so
  // the limit is tested in that case as well.
  const size_t picked = images.empty() ? composing_->replyInput().replyAssetURLs().size() : images.size();
  // For levels other than 0 the limit is three. Five pictures from the inline input bring up the
  // alert and end the call before the submit button or any hint is touched, so the user can remove
  // some; from the composer the first three are sent.
  if (composing_->replyLevel != 0 && picked > 3) {
    if (needJudgeSubReplyImageCount) {
      showAlert(kTooManyPicturesText, {kEditPicturesTitle}, nullptr);
      return;
    }
    if (sent.size() > 3) sent.resize(3);
  }
  composing_->replyInput().setSubmitEnabled(false);
  hints_->showHint(kPublishingText);
  isPublishing_ = true;
  // The kept addresses go only when the pictures changed.
  const size_t had = composing_->curEditReplyInfo->arrReplyImageList && composing_->curEditReplyInfo->arrReplyImageList->is_array()
                         ? composing_->curEditReplyInfo->arrReplyImageList->size()
                         : 0;
  std::optional<std::vector<std::string>> kept;
  // With two pictures before, two kept and none added, nothing is passed. With one of the two
  // removed, or a new one added, the kept list goes along.
  if (oldImages && (oldImages->size() != had || !sent.empty())) kept = oldImages;
  const std::weak_ptr<NoticeReplyListViewController> weak = self();
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  const std::string editedId = composing_->curEditReplyInfo->replyID;
  const double width = replyImageWidth(true);
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [text, sent, kept, viewer, editedId, width] {
        return NotificationAPI::submitUpdateReply(text, viewer, editedId, sent, kept, width);
      },
      [weak, text, targetId](auto answer) {
        auto page = weak.lock();
        if (!page) return;
        page->hints_->dismissHint();
        page->isPublishing_ = false;
        page->composing_->replyInput().setSubmitEnabled(true);
        const Json* data = answer && answer->is_object() ? DictionaryValues::member(*answer, "data") : nullptr;
        const std::string message = notice_reply_page_detail::noticePageMessage(answer);
        if (!data || !data->is_object()) {
          // The target stays set: the user can send again.
          page->hints_->displayHintAtBottom(message.empty() ? kEditFailedText : message);
          return;
        }
        page->hints_->displayHintAtBottom(message);
        auto& rows = page->replyDataArray_;
        std::shared_ptr<ReplyInfo> found;
        int64_t row = 0;
        // While editing, level 1 means that the target is itself a top reply and is searched by
        // id; otherwise it is looked for below the remembered row.
        if (page->composing_->replyLevel == 1) {
          for (size_t n = 0; n < rows.size(); ++n)
            if (rows[n]->replyID == targetId) {
              found = rows[n];
              row = static_cast<int64_t>(n);
            }
        } else if (page->composing_->subRelyCellIndex >= 0 && page->composing_->subRelyCellIndex < static_cast<int64_t>(rows.size())) {
          row = page->composing_->subRelyCellIndex;
          for (const auto& sub : rows[static_cast<size_t>(row)]->subReplyListArray)
            if (sub && sub->replyID == targetId) found = sub;
        }
        // The reply may have left the list while the request ran. The row is then skipped, but the
        // input is still closed and the edit ended below.
        if (found) {
          found->replyContent = text;
          const Json* pictures = DictionaryValues::member(*data, "img_data");
          // The picture list is taken from the answer and not from what was sent; without one the
          // reply is left with an empty list.
          found->arrReplyImageList =
              std::make_shared<Json>(pictures && pictures->is_array() ? *pictures : Json::array());
          const Json* mentions = DictionaryValues::member(*data, "atTo");
          found->arrAtToInfo = std::make_shared<Json>(mentions && mentions->is_array() ? *mentions : Json::array());
          found->replyEditHint = DictionaryValues::text(*data, "updateText");
        }
        page->table_->reloadData();
        page->composing_->replyInput().removeAllSelectedImageUrl();
        if (page->composing_->replyInput().needImagePanel)
          page->composing_->replyInput().dismissReplyInputView();
        else
          page->composing_->replyInput().replyInputTextView().resignFirstResponder();
        // The edit state ends only here, on success, so that a failed attempt can use the same
        // target.
        page->composing_->isEditReplyMode = false;
        page->composing_->curEditReplyInfo.reset();
        page->composing_->replyID.clear();
        page->composing_->replyLevel = 0;
      });
}

void NoticeReplyListViewController::cancelReplyInTopicReplyTableViewCell(const std::string& replyId,
                                                                         const std::string&) {
  // A top reply with answers below it gets a different question. An id belonging to a nested reply
  // matches no top reply and gets the plain one.
  bool threaded = false;
  for (const auto& top : replyDataArray_)
    if (top->replyID == replyId && !top->subReplyListArray.empty()) threaded = true;
  const std::weak_ptr<NoticeReplyListViewController> weak = self();
  showAlert(threaded ? kDeleteThreadQuestion : kDeleteQuestion, {kDeleteTitle}, [weak, replyId](long index) {
    if (auto page = weak.lock(); page && index == 1) page->cancelReply(replyId);
  });
}

// Deletes on the service first and touches the list only after that succeeds, so a failure leaves
// the rows as they were.
void NoticeReplyListViewController::cancelReply(const std::string& replyId) {
  if (!noticeInfo) return;
  hints_->showHintAtCenter(kDeletingText);
  const std::weak_ptr<NoticeReplyListViewController> weak = self();
  const std::string viewer = BaseUserConfigInfo::getUserUID();
  const std::string id = noticeInfo->noticeId;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [viewer, id, replyId]() -> bool { return NotificationAPI::cancelReply(viewer, id, replyId); },
      [weak, replyId](bool done) {
        auto page = weak.lock();
        if (!page) return;
        page->hints_->dismissHint();
        if (!done) {
          page->hints_->displayHintAtBottom(kDeleteFailedText);
          return;
        }
        // The position is looked up now, not when the user confirmed, because loads and other
        // answers may have moved the rows. A reply no longer in the list needs no local change.
        if (const auto where = page->getReplyIndexAndLevel(replyId)) {
          auto& rows = page->replyDataArray_;
          auto& top = rows[static_cast<size_t>(where->first)];
          if (where->second != 0) {
            NSNotificationCenter::defaultCenter().postNotificationName("CancelSubReplyFinished", nullptr);
            auto& subs = top->subReplyListArray;
            subs.erase(
                std::remove_if(subs.begin(), subs.end(), [&](const auto& s) { return s && s->replyID == replyId; }),
                subs.end());
          } else {
            // relplyCount follows top replies only, matching submitReplyWords, which raises it for
            // level 0 alone.
            --page->noticeInfo->relplyCount;
            NSNotificationCenter::defaultCenter().postNotificationName("CancelTopReplyFinished", nullptr);
            // totalResult_ starts from the last page answer, so the test keeps it from dropping
            // below zero.
            if (page->totalResult_ != 0) --page->totalResult_;
            // Feeds the next page calculation: after 20 loaded replies and 2 deletions,
            // nextReplyPage is given 18 rows and 2 deleted.
            ++page->deleteTopReplyNum;
            // The reference top points into this list and must not be used after the erase.
            rows.erase(rows.begin() + where->first);
            if (page->currPageNum_ >= page->totalPage_) page->refreshFooterAtTheEnd();
          }
          page->orderbyEnabled_ = !rows.empty();
          page->calculateTopicCellHeight();
          page->table_->reloadData();
        }
        page->hints_->displayHintAtBottom(kDeletedText);
      });
}

// --- pinning and praise ---

void NoticeReplyListViewController::makeReactions() {
  // The closures that may run after a request lock a weak pointer and do nothing once the page has
  // gone. The list is handed over by reference, so changes made there show in the page's own rows.
  const std::weak_ptr<NoticeReplyListViewController> weak = self();
  NoticePageReactions::Host host;
  host.notice = [weak] {
    auto page = weak.lock();
    return page ? page->noticeInfo : nullptr;
  };
  // The part lives only as long as the page that owns it.
  host.rows = [this]() -> std::vector<std::shared_ptr<ReplyInfo>>& { return replyDataArray_; };
  host.hint = [weak](const std::string& text) {
    if (auto page = weak.lock()) page->hints_->displayHintAtBottom(text);
  };
  host.noticePraised = [weak] {
    auto page = weak.lock();
    if (!page || !page->noticeInfo) return;
    // The height is worked out before the reload, as the notice row takes its size from the stored
    // value.
    page->calculateTopicCellHeight();
    page->table_->reloadData();
    page->frame_.replyBar->setTopicPraiseState(page->noticeInfo->isPraise, page->noticeInfo->praiseCount);
  };
  host.replyPraised = [weak] {
    if (auto page = weak.lock()) page->table_->reloadData();
  };
  host.pinChanged = [weak](bool pinned) {
    auto page = weak.lock();
    if (!page) return;
    page->isTopTopic = pinned;
    // Pinning changes the order of the list, so the rows are dropped and the page number is worked
    // out from zero loaded replies.
    page->replyDataArray_.clear();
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
    // The flag tells the state before the tap, so a selected control goes back to order 0 and an
    // unselected one to order 1. The list then restarts at its first page, since pages of two
    // orders cannot be mixed.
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
  host.rows = [this]() -> const std::vector<std::shared_ptr<ReplyInfo>>& { return replyDataArray_; };
  // The values are gathered at each call, so the rows see the current flags and height and not
  // those from when they were made.
  host.look = [this] {
    return NoticePageRows::Look{userAuth,       isTopTopic,    canOperateTopicTopState, orderbyEnabled_,
                                isHomeWorkNotice, sortOrderType, topicCellHeight_};
  };
  // Copied at this moment, which is why viewDidLoad calls makeOpenings earlier.
  host.openings = openings_;
  host.replyDelegate = std::dynamic_pointer_cast<NoticeReplyTableViewCellDelegate>(self());
  // Fetches the next page only if no request is running and one is left: at page 2 of 3 it loads,
  // at 3 of 3 it does not.
  host.loadMore = [weak] {
    auto page = weak.lock();
    if (page && !page->isLoadingReplyData_ && page->currPageNum_ < page->totalPage_)
      page->getTopicReplyListDataWithSortOrder(page->sortOrderType, false, false, false);
  };
  rows_ = std::make_shared<NoticePageRows>(std::move(host));
}

// --- composing ---

void NoticeReplyListViewController::makeComposing(UIView& root) {
  const std::weak_ptr<NoticeReplyListViewController> weak = self();
  ReplyComposing::Host host;
  host.screen = weak;
  // The reply bar and the table are asked for at each use, so the composing part stores no pointer
  // of its own; the table may be null if it does not exist yet.
  host.replyBar = [this] { return frame_.replyBar.get(); };
  host.table = [this] { return table_ ? &table_->tableView() : nullptr; };
  host.submit = [weak](const std::string& text, const std::string& replyId,
                       const std::vector<std::vector<uint8_t>>& images, bool) {
    if (auto page = weak.lock()) page->submitReplyWords(text, replyId, images);
  };
  // An edit from the inline input is told when it has too many pictures; one from the
  // composer has them cut to three.
  host.submitEdit = [weak](const std::string& text, const std::string& replyId,
                           const std::vector<std::vector<uint8_t>>& images,
                           const std::optional<std::vector<std::string>>& kept, bool fromComposer) {
    if (auto page = weak.lock()) page->submitUpdateReplyWords(text, replyId, !fromComposer, images, kept);
  };
  // Giving up an edit has to leave edit mode, so that the next submission is treated as a new
  // reply.
  host.cancelled = [weak] {
    auto page = weak.lock();
    if (!page) return;
    page->composing_->isEditReplyMode = false;
    page->composing_->replyPlaceholder.clear();
  };
  composing_ = ReplyComposing::create(std::move(host), root, kPagePlaceholder);
}

// --- the rows' reports ---

void NoticeReplyListViewController::addSubReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply,
                                                                         int64_t index) {
  // The index comes from a table cell and is checked against the current list, which may have
  // changed since the cell was drawn.
  if (!reply || index < 0 || index >= static_cast<int64_t>(replyDataArray_.size())) return;
  // Comes first, because the lines below read the placeholder belonging to the new target.
  composing_->answerReply(reply, index);
  composing_->replyInput().setPlaceholder(composing_->replyPlaceholder);
  // Reply 0 is in table row 1, below the notice.
  table_->tableView().scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(index + 1, 0), UITableViewScrollPositionTop,
                                             true);
  composing_->toggleNormalReplyViewWithContentPlaceholder(composing_->replyPlaceholder, false);
}

void NoticeReplyListViewController::didTopicReplyTableViewCellPraisePressedWithReplyInfo(
    const std::shared_ptr<ReplyInfo>& reply, int64_t index) {
  if (!reply || index < 0 || index >= static_cast<int64_t>(replyDataArray_.size())) return;
  // The tap toggles: a reply already praised sends 0 to take the praise back, any other sends 1.
  reactions_->topicReplyPraiseWithAction(reply->isPraise ? 0 : 1, reply->replyID, index);
}
