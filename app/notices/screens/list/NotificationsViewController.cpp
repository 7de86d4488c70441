/*
 * Fills a paged list with notices and adds sending, deleting and searching to it. The base class
 * drives the loading: it asks pageRequest for a function that fetches one page, and pageDidFinish
 * then shows or hides the search header. The notices are shared objects, so a read mark or a new
 * count is written into them and the affected rows are redrawn. Deleting takes the row out first
 * and restores it if the service doesn't confirm. The search overlay gets the loaded notices and
 * reports back through the delegate methods at the end.
 */
#include "app/notices/screens/list/NotificationsViewController.h"

#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/notices/data/NotificationAPI.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/notices/screens/list/NoticeListCell.h"
#include "app/notices/screens/list/SearchCover.h"
#include "app/notices/data/records/NoticeComposerRequest.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"

namespace notices_list_detail {

double noticesListSize(double large, double small) { return Device::isIphone6OrLater() ? large : small; }

}  // namespace notices_list_detail

void NotificationsViewController::install() {
  ScreenMakers::registerRequest<NotificationsRequest>([](const NotificationsRequest& request) -> std::shared_ptr<UIViewController> {
    auto screen = create();
    // pageRequest and toSendNotification read these fields, so they are filled before the screen
    // is handed out.
    screen->isOk = request.isOk;
    screen->CouseId = request.CouseId;
    screen->CourseList = request.CourseList;
    screen->dataType = request.dataType;
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
  });
}

namespace notices_list_detail {

ListLook noticesListLook() {
  ListLook look(NotificationsViewController::kTitle);
  look.pullDownWhenEmpty = false;
  return look;
}

}  // namespace notices_list_detail

NotificationsViewController::NotificationsViewController() : ListScreen(notices_list_detail::noticesListLook()) {}

NotificationsViewController::~NotificationsViewController() {
  // Ends the registration made in listDidLoad, which would otherwise outlast the screen.
  NSNotificationCenter::defaultCenter().removeObserver(readObserver_);
}

void NotificationsViewController::listDidLoad(UIView& root) {
  const CGRect area = root.bounds();
  sendButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  sendButton_->setFrame(CGRectMake(area.size.width - 10 - 45, 29, 45, 25));
  sendButton_->setTitle(std::string(kSendTitle), UIControlStateNormal);
  sendButton_->setTitleColor(UIColor::colorWithRed(0, 0.6, 1, 1), UIControlStateNormal);
  sendButton_->titleLabel()->setFont(getDefaultFontWithSize(12));
  sendButton_->layer().setCornerRadius(4);
  // One device pixel: 0.5 points at scale 2, a third of a point at scale 3.
  sendButton_->layer().setBorderWidth(1.0 / UIScreen::mainScreen().scale());
  sendButton_->layer().setBorderColor(UIColor::colorWithRed(0, 0.6, 1, 1));
  sendButton_->addTarget(guarded([](NotificationsViewController& screen) { screen.toSendNotification(); }),
                         UIControlEventTouchUpInside);
  titleBar().addSubview(sendButton_);

  UITableView& table = tableView().tableView();
  table.setSeparatorColor(UIColor::colorWithRed(0.85, 0.85, 0.85, 1));
  table.setSeparatorInset(UIEdgeInsetsZero);

  header_ = std::make_shared<UIView>(CGRectMake(0, 0, area.size.width, 43));
  header_->setBackgroundColor(UIColor::colorWithRed(0.92, 0.93, 0.93, 1));
  auto field = std::make_shared<QMDiscoverySearchBar>(CGRectMake(8, 7, area.size.width - 16, 30), "搜索");
  // The field is only a picture of a search bar. The button with the same frame, added after it,
  // lies on top and takes the tap that opens the real search.
  field->setEnabled(false);
  header_->addSubview(field);
  searchButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  searchButton_->setFrame(CGRectMake(8, 7, area.size.width - 16, 30));
  searchButton_->addTarget(guarded([](NotificationsViewController& screen) { screen.triggerSearchButton(); }),
                           UIControlEventTouchUpInside);
  header_->addSubview(searchButton_);
  // Nothing can be searched before the first load, so the header stays hidden until
  // resetSearchBarHiddenState finds notices.
  header_->setHidden(true);
  table.setTableHeaderView(header_);

  messageView_ = std::make_shared<MessageCenterView>(
      CGRectMake((area.size.width - 200) / 2, area.size.height - 75 - 60, 200, 60));
  messageView_->setShowIndicator(false);
  messageView_->setAlpha(0);
  // The hint lies over the list, so it must let touches through.
  messageView_->setUserInteractionEnabled(false);
  root.addSubview(messageView_);

  readObserver_ = NSNotificationCenter::defaultCenter().addObserverForName(
      kReadNoticeNotification, nullptr,
      guarded([](NotificationsViewController& screen, const NSNotification& note) { screen.readNoticeNotification(note); }));
}

// --- loading ---

void NotificationsViewController::getDataWithPage(bool refresh) {
  if (refresh)
    reload();
  else
    loadMore();
}

// Reads all it needs from the screen now and returns a function that works on copies alone, so the
// fetch neither touches the view nor depends on the screen's later state.
std::function<NotificationsViewController::Reply()> NotificationsViewController::pageRequest(int64_t page) {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // The width in points is cut to a whole number, reduced by the margin and turned into pixels:
  // 375 points at scale 2 give (375 - 30) * 2 = 690, and 320 points on a smaller device give (320
  // - 20) * 2 = 600.
  const double points = std::trunc(view()->bounds().size.width) - (Device::isIphone6OrLater() ? 30 : 20);
  const double maxW = UIScreen::mainScreen().scale() * points;
  const bool course = isOk;
  const std::optional<std::string> tag = course ? std::optional<std::string>(CouseId) : std::nullopt;
  // Outside the course mode a list handed over by the opener stands for the first
  // page, and the pages fetched add nothing.
  const bool handedOver = !course && dataType != 0;
  std::vector<std::shared_ptr<NoticeInfo>> handed;
  // Empty pointers are left out here and in the fetched list below, because readNoticeNotification
  // uses the loaded notices unchecked.
  if (handedOver && page == 1)
    for (const auto& notice : dataArray)
      if (notice) handed.push_back(notice);
  return [uid, page, maxW, course, tag, handedOver, handed]() -> std::optional<Page> {
    // The service is asked even when the opener handed over a list, since the page count comes
    // from its answer.
    auto answer = NotificationAPI::getMySendNoticeListInfo(uid, page, kPageSize, maxW, course ? 1 : 0, tag);
    // No value means the load failed, which differs from a page without notices.
    if (!answer) return std::nullopt;
    Page fetched{handed, answer->totalPages};
    if (!handedOver)
      for (const auto& notice : answer->myNoticeList)
        if (notice) fetched.items.push_back(notice);
    return fetched;
  };
}

bool NotificationsViewController::DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) {
  // The end text belongs under a list that has rows and no further page; otherwise the table is
  // left as it is and false is returned.
  if (data().empty() || model().hasMore()) return false;
  // Built on first need and used again later, so the width is that of the table at that time.
  if (!footer_) {
    const double width = table.frame().size.width;
    footer_ = std::make_shared<UIView>(CGRectMake(0, 0, width, 40));
    footerLabel_ = std::make_shared<UILabel>(CGRectMake(0, 10, width, 20));
    footerLabel_->setText(kEndText);
    footerLabel_->setTextAlignment(NSTextAlignmentCenter);
    footerLabel_->setFont(getDefaultFontWithSize(notices_list_detail::noticesListSize(16, 14)));
    footerLabel_->setTextColor(UIColor::colorWithRed(0.67, 0.68, 0.70, 1));
    footer_->addSubview(footerLabel_);
  }
  table.setTableFooterView(footer_);
  return true;
}

// Runs after every finished load through pageDidFinish and needs the header_ made in listDidLoad.
void NotificationsViewController::resetSearchBarHiddenState() { header_->setHidden(data().empty()); }

void NotificationsViewController::readNoticeNotification(const NSNotification& note) {
  const Json& info = note.userInfo;
  // A notification without a dictionary names no notice and is ignored.
  if (!info.is_object()) return;
  const std::string id = DictionaryValues::text(info, "noticeId");
  const int64_t countRead = DictionaryValues::integer(info, "countRead");
  bool changed = false;
  // Goes on after a match, so a notice listed twice is updated in both places. A count going from
  // 3 to 4 sets changed; the same notification repeated finds 4 already there and redraws nothing.
  for (const auto& notice : data()) {
    if (notice->noticeId != id) continue;
    changed = changed || notice->countRead != countRead;
    notice->countRead = countRead;
  }
  if (changed) redrawRows([&id](const std::shared_ptr<NoticeInfo>& notice) { return notice->noticeId == id; });
}

// --- rows ---

std::shared_ptr<UITableViewCell> NotificationsViewController::cellForItem(UITableView& table,
                                                                         const std::shared_ptr<NoticeInfo>& notice) {
  auto cell =
      std::dynamic_pointer_cast<NoticeListCell>(table.dequeueReusableCellWithIdentifier(NoticeListCell::kReuseIdentifier));
  if (!cell) cell = NoticeListCell::create();
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  cell->setNoticeInfo(notice);
  return cell;
}

CGFloat NotificationsViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return notices_list_detail::noticesListSize(80, 66);
}

void NotificationsViewController::pushScreen(const std::shared_ptr<UIViewController>& screen) {
  // A request for which no screen was made ends here without a push.
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
}

// Rows of the list come with markRead true, hits of the search with false.
void NotificationsViewController::openNotice(const std::shared_ptr<NoticeInfo>& notice, bool markRead) {
  if (!notice) return;
  // Taken before isRead is overwritten below, so the opened page learns whether the notice was
  // read before this tap.
  const bool wasRead = notice->isRead != 0;
  if (markRead && notice->sendSign == 0 && !wasRead) {
    notice->isRead = 1;
    // Compares pointers, not ids, so just the rows showing this very object are redrawn.
    redrawRows([&notice](const std::shared_ptr<NoticeInfo>& shown) { return shown == notice; });
  }
  // The listed notice goes along: the page is titled by it before its own load.
  NoticeReplyListRequest page{.noticeId = notice->noticeId, .notice = notice, .isReplyMode = true};
  // For a search hit the request keeps its own default for isRead.
  if (markRead) page.isRead = wasRead;
  pushScreen(ScreenMakers::make(page));
}

// --- deleting ---

void NotificationsViewController::commitEditingStyle(UITableView&, UITableViewCellEditingStyle style,
                                                     const NSIndexPath& path) {
  if (style == UITableViewCellEditingStyleDelete) deleteTip(path.row);
}

void NotificationsViewController::deleteTip(int64_t row) {
  // The alert answers later and knows nothing of rows, so the row waits here for
  // clickedButtonAtIndex.
  deleteRow_ = row;
  deleteAlert_ = UIAlertView::create(kAskTitle, kDeleteQuestion, std::weak_ptr<UIAlertViewDelegate>(self()),
                                     std::string(kCancelTitle), {kConfirmTitle});
  deleteAlert_->setTag(kDeleteAlertTag);
  deleteAlert_->show();
}

void NotificationsViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (alert.tag() != kDeleteAlertTag) return;
  const int64_t row = deleteRow_;
  // Reset before anything else happens, so a second answer finds -1 and deletes nothing.
  deleteRow_ = -1;
  // The list may have become shorter while the question was open, so the row is checked against
  // the present size.
  if (buttonIndex == alert.firstOtherButtonIndex() && row >= 0 && row < static_cast<int64_t>(data().size()))
    deleteNotice(data()[static_cast<size_t>(row)]);
  // Runs after a refusal too, so the swiped row is drawn afresh.
  tableView().reloadData();
}

void NotificationsViewController::didDismissWithButtonIndex(UIAlertView& alert, long) {
  // Compared by address, so the late dismissal of an earlier alert doesn't release a newer one.
  if (&alert == deleteAlert_.get()) deleteAlert_.reset();
}

// The notice is taken by value on purpose: the caller passes an element of data(), and a reference
// to it would be left dangling once the row is taken out of that list.
void NotificationsViewController::deleteNotice(std::shared_ptr<NoticeInfo> notice) {
  // One request per row; the row is back where it was unless the service deleted it.
  const std::optional<size_t> at = NoticeDeletion::take(editableModel().items(), notice);
  // A notice that could not be taken from the list sends no request, so a repeated delete ends
  // here.
  if (!at) return;
  // Rows and items must agree again before the table asks for cells, so the reload follows the
  // removal at once and doesn't wait for the service.
  tableView().reloadData();
  NoticeDeletion::ask(BaseUserConfigInfo::getUserUID(), notice->noticeId,
                      guarded([notice, at = *at](NotificationsViewController& screen, NoticeDeletion::Outcome outcome) {
                        // Counts refusals and missing answers as well as successes.
                        ++screen.answeredDeletes_;
                        if (outcome.deleted) return;
                        // The index comes from the moment of removal: the third row left from
                        // index 2 and is put back with 2.
                        NoticeDeletion::putBack(screen.editableModel().items(), notice, at);
                        screen.tableView().reloadData();
                        screen.showHint(outcome.hint);
                      }));
}

void NotificationsViewController::showHint(const std::string& text) {
  lastHint_ = text;
  messageView_->setAlpha(1);
  view()->bringSubviewToFront(messageView_.get());
  messageView_->showWithMessage(text, 3);
}

// --- composing and searching ---

void NotificationsViewController::toSendNotification() {
  NoticeComposerRequest request;
  // Outside the course mode the request stays as constructed and carries no course.
  if (isOk) request = NoticeComposerRequest::fromJson(Json{{"courseID", CouseId}, {"clazzList", CourseList}});
  pushScreen(ScreenMakers::make(request));
}

void NotificationsViewController::showSectionSearchView() {
  UIView& root = *view();
  // Made on first use and kept, so later openings reuse the same view.
  if (!searchView_) {
    searchView_ = NoticeSearchView::create(root.bounds());
    searchView_->delegate = std::weak_ptr<NoticeSearchViewDelegate>(self());
    // Starts invisible so that fadeIn has something to fade from.
    searchView_->setAlpha(0);
  }
  // Assigned at each opening, so the search covers the pages loaded by now and not those of the
  // first opening.
  searchView_->mixData = data();
  // Set before the overlay appears, so the recent words are those kept under 3 and not under the
  // view's default of 1.
  searchView_->searchType = kSearchChannel;
  SearchCover::cover(root, searchView_, tableView());
  searchView_->showSearchBar();
  SearchCover::fadeIn(searchView_);
}

// A hit opens without a read mark, so the list's row keeps its look.
void NotificationsViewController::didSelectInfoWith(const std::shared_ptr<NoticeInfo>& notice) { openNotice(notice, false); }

void NotificationsViewController::dismissSectionSearchWithSearchWords(const std::string*) {
  // Nothing to take down if the search was never opened. The view stays in searchView_ afterwards,
  // ready for the next opening.
  if (!searchView_) return;
  searchView_->dismissSearchBar();
  SearchCover::uncover(searchView_, tableView().sharedView());
}
