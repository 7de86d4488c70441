/*
 * Shows who has read a notice and who has not, as two tabs over one paged list. Choosing a tab
 * empties the list and asks for its pages through `getReadersInfo`, which fetches on a background
 * queue and merges the answer on the main one. Each good answer also renews both tab counts, marks
 * friends and starts a second lookup that fills in the readers' statistics. Rows and the search
 * view lead to the same person screen and the same friend requests, of which one runs at a time.
 * `noticeInfo` has to be set before the view loads, or the screen works on an empty notice.
 */
#include "app/notices/screens/read/NoticeReadCountViewController.h"

#include <algorithm>

#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/TongInfoHelper.h"
#include "app/contacts/data/records/PersonTongInfo.h"
#include "app/contacts/data/records/PetalPublic.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/friends/data/FriendshipRequest.h"
#include "app/friends/data/records/FriendScreenRequests.h"
#include "app/notices/data/NotificationAPI.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/notices/screens/list/SearchCover.h"
#include "app/notices/data/NoticeReaderPage.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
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

namespace read_count_screen_detail {

// The bar's height, from which the table's top and the message views' offset are also taken.
constexpr double kReadCountBar = 64;

}  // namespace read_count_screen_detail

void NoticeReadCountViewController::install() {
  // The request carries only the id and the two counts, so the notice made here has no other
  // content; the counts fill the tabs until the first answer comes.
  ScreenMakers::registerRequest<NoticeReadCountRequest>([](const NoticeReadCountRequest& request) -> std::shared_ptr<UIViewController> {
    auto screen = create();
    screen->noticeInfo = std::make_shared<NoticeInfo>();
    screen->noticeInfo->noticeId = request.noticeId;
    screen->noticeInfo->countAll = request.countAll;
    screen->noticeInfo->countRead = request.countRead;
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
  });
}

NoticeReadCountViewController::NoticeReadCountViewController() {
  // Two readers are the same when their uids match, whatever their other fields say.
  readers_.listEachOnce([](const auto& listed, const auto& reader) { return listed->uid == reader->uid; });
}

void NoticeReadCountViewController::viewDidLoad() {
  using namespace read_count_screen_detail;
  QMViewController::viewDidLoad();
  // Later code uses `noticeInfo` without checking it, so a screen made without one gets an empty
  // notice here.
  if (!noticeInfo) noticeInfo = std::make_shared<NoticeInfo>();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect area = root.bounds();
  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, area.size.width, kReadCountBar));
  bar_->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  auto back = UIButton::buttonWithType(UIButtonTypeCustom);
  back->setFrame(CGRectMake(0, 29, 65, 25));
  back->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  back->setImageEdgeInsets(UIEdgeInsetsMake(3, -12, 4, 12));
  back->addTarget(guarded([](NoticeReadCountViewController& screen) {
    // With no screen beneath this one there is nothing to go back to, and the tap does nothing.
    if (UINavigationController* nav = screen.navigationController(); nav && nav->viewControllers().size() > 1)
      nav->popViewControllerAnimated(true);
  }), UIControlEventTouchUpInside);
  bar_->addSubview(back);

  segmentView_ = std::make_shared<UIView>(CGRectMake(85, 27, area.size.width - 170, 30));
  segmentView_->setBackgroundColor(UIColor::colorWithRGB255(246, 246, 246));
  segmentView_->layer().setCornerRadius(15);
  segmentView_->layer().setBorderWidth(1);
  segmentView_->layer().setBorderColor(UIColor::colorWithRGB255(205, 205, 205));
  segmentView_->setClipsToBounds(true);
  // Both tabs and the indicator are half the segment wide: on a 320 point screen the segment is
  // 150 and each half 75.
  const double half = segmentView_->frame().size.width / 2;
  indicatorView_ = std::make_shared<UIView>(CGRectMake(0, 0, half, 30));
  indicatorView_->setBackgroundColor(UIColor::colorWithRGB255(230, 230, 230));
  segmentView_->addSubview(indicatorView_);
  // The tag tells `swichContent` which list to show: 1 for readers, 2 for those who have not read.
  const auto tab = [&](long tag, double x) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(x, 0, half, 30));
    button->setTag(tag);
    button->titleLabel()->setFont(getDefaultFontWithSize(14));
    button->setTitleColor(UIColor::colorWithRGB255(140, 140, 140), UIControlStateNormal);
    button->setTitleColor(UIColor::blackColor(), UIControlStateSelected);
    button->addTarget(guarded([tag](NoticeReadCountViewController& screen) { screen.swichContent(tag); }),
                      UIControlEventTouchUpInside);
    segmentView_->addSubview(button);
    return button;
  };
  leftButton_ = tab(1, 0);
  rightButton_ = tab(2, half);
  leftButton_->setSelected(true);
  bar_->addSubview(segmentView_);
  root.addSubview(bar_);

  const double pixel = 1.0 / UIScreen::mainScreen().scale();
  table_ = UIMyTableView::create(
      CGRectMake(0, kReadCountBar - pixel, area.size.width, area.size.height - kReadCountBar - pixel), 0);
  table_->setBackgroundColor(UIColor::clearColor());
  table_->setRefreshViewType(UIMyTableView::kPullUpOnly);
  UITableView& table = table_->tableView();
  table.setSeparatorInset(UIEdgeInsetsZero);
  table.setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setDataSource(std::dynamic_pointer_cast<UIMyTableViewDataSource>(self()));
  table_->setDelegate(std::dynamic_pointer_cast<UIMyTableViewDelegate>(self()));
  root.addSubview(table_);

  header_ = std::make_shared<UIView>(CGRectMake(0, 0, area.size.width, 43));
  header_->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  auto field = std::make_shared<QMDiscoverySearchBar>(CGRectMake(8, 7, area.size.width - 16, 30), "搜索");
  // The field is there for its look only. It is disabled, and a clear button of the same frame
  // lies over it and opens the search view instead.
  field->setEnabled(false);
  header_->addSubview(field);
  searchButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  searchButton_->setFrame(CGRectMake(8, 7, area.size.width - 16, 30));
  searchButton_->addTarget(
      guarded([](NoticeReadCountViewController& screen) { screen.showSectionSearchView(); }),
      UIControlEventTouchUpInside);
  header_->addSubview(searchButton_);
  table.setTableHeaderView(header_);

  // Has to exist before the first `getReadersInfo` below, which starts the indicator through it.
  views_ = std::make_unique<PersonListViews>(root, kReadCountBar);
  views_->createIndicator();
  views_->createMessageView();

  // Set before the request, which copies it as the status to ask for.
  isread_ = 1;
  getReadersInfo();
  // Counts known from the request stand in until the service's own arrive. With 30 in all and 12
  // read the tabs show 12 and 18; a read count above the total gives 0 unread, not a negative
  // number.
  setCounts(std::max<int64_t>(0, noticeInfo->countRead),
            std::max<int64_t>(0, noticeInfo->countAll - noticeInfo->countRead));
}

void NoticeReadCountViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  if (views_) views_->screenWillAppear();
}

void NoticeReadCountViewController::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  if (views_) views_->screenWillDisappear();
}

// Keeps the numbers and both titles in step, so counts should be changed through here alone.
void NoticeReadCountViewController::setCounts(int64_t read, int64_t unread) {
  readCount_ = read;
  notReadCount_ = unread;
  leftButton_->setTitle(stringWithFormat(kReadFormat, read), UIControlStateNormal);
  rightButton_->setTitle(stringWithFormat(kUnreadFormat, unread), UIControlStateNormal);
}

void NoticeReadCountViewController::swichContent(long tag) {
  UIButton& tapped = tag == 1 ? *leftButton_ : *rightButton_;
  // A switch is refused while a page is loading. The answer looks at `isread_` when it arrives to
  // decide which count it brings, so the tab must still be the one that was asked for.
  if (tapped.isSelected() || readers_.loading()) return;
  // Replaces whatever footer the other tab's list ended with.
  table_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  leftButton_->setSelected(tag == 1);
  rightButton_->setSelected(tag == 2);
  isread_ = tag == 1 ? 1 : 0;
  CGRect frame = indicatorView_->frame();
  frame.origin.x = tapped.frame().origin.x;
  indicatorView_->setFrame(frame);
  // The list is emptied before the new request, so the rows of one tab do not mix with the other's
  // and the indicator shows again.
  readers_.reset();
  table_->reloadData();
  getReadersInfo();
}

void NoticeReadCountViewController::getReadersInfo() {
  using namespace read_count_screen_detail;
  // The list decides whether a page may be asked for and which; without a number nothing is sent.
  const std::optional<int64_t> asked = readers_.beginLoadMore();
  if (!asked) return;
  // Only an empty list gets the indicator; with rows on show, further pages load without it.
  if (readers_.empty()) views_->startIndicator();
  // Everything the background work needs is copied here on the main thread, so the worker never
  // touches the screen.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string notice = noticeInfo->noticeId;
  const int64_t status = isread_, page = *asked;
  const uint64_t generation = generation_;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid, notice, status, page] { return NoticeReaderPage::fetch(uid, notice, status, page, ""); },
      guarded([generation, page](NoticeReadCountViewController& screen, NoticeReaderPage answer) {
        // An answer asked for under an earlier generation is dropped before it changes anything.
        if (generation != screen.generation_) return;
        // Stays without a value after a failure, which is how `finish` learns that the page did
        // not come.
        std::optional<PagedList<std::shared_ptr<NoticeReaderInfo>>::Page> loaded;
        if (answer.list) {
          loaded.emplace();
          loaded->totalPages = answer.list->totalPage;
          // Null readers are left out here, so the loops below can use the entries without
          // checking them.
          for (const auto& reader : answer.list->members)
            if (reader) loaded->items.push_back(reader);
        }
        // Merging comes first: the friend marks and the statistics lookup below work on the whole
        // list, not on the new page alone.
        screen.readers_.finish(page, std::move(loaded));
        screen.views_->stopIndicator();
        if (!answer.list) {
          screen.table_->loadDataFaild();
        } else {
          // The answer counts only the tab that was asked for, and the other is what remains of
          // the notice's total. With 30 in all, an unread answer of 18 gives 12 read, passed as
          // (12, 18).
          const int64_t shown = std::max<int64_t>(0, answer.list->allCount);
          const int64_t other = std::max<int64_t>(0, screen.noticeInfo->countAll - shown);
          if (screen.isread_ == 1)
            screen.setCounts(shown, other);
          else
            screen.setCounts(other, shown);
          // A match only ever sets the mark. A reader from an earlier page who is not among this
          // answer's friends keeps the mark already there.
          for (const auto& reader : screen.readers_.items())
            for (const std::string& friendUid : answer.friendUids)
              if (reader->uid == friendUid) reader->attentioned = 1;
          std::vector<PetalPublic> users;
          for (const auto& reader : screen.readers_.items()) {
            // Readers without a uid stay in the list but cannot be looked up.
            if (reader->uid.empty()) continue;
            PetalPublic user;
            user.userName = reader->name;
            user.uid = reader->uid;
            user.puid = reader->rId;
            users.push_back(std::move(user));
          }
          // Inside this callback `page` is the screen, not the page number of the code around it.
          TongInfoHelper::getPetalInfoByUidArray(
              users, screen.guarded([](NoticeReadCountViewController& page, const TongInfoHelper::TongMap& statistics) {
                for (const auto& reader : page.readers_.items()) {
                  auto found = statistics.find(reader->uid);
                  // Goes over the list as it is when the statistics arrive; a reader they do not
                  // mention loses any older value.
                  reader->tongInfo = found == statistics.end() ? nullptr : found->second;
                }
                // The table hears of the success only with the statistics, while the rows
                // themselves are reloaded below without waiting for them.
                page.table_->loadDataSucceed();
                page.table_->reloadData();
              }));
          screen.table_->reloadData();
        }
        if (!screen.readers_.hasMore()) screen.table_->hasLoadAll();
      }));
}

bool NoticeReadCountViewController::DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) {
  return views_->DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(table, hasLoadAll());
}

// --- rows ---

int64_t NoticeReadCountViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(readers_.items().size());
}

std::shared_ptr<UITableViewCell> NoticeReadCountViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                     const NSIndexPath& path) {
  auto cell = std::dynamic_pointer_cast<ReadCountTableCell>(
      table.dequeueReusableCellWithIdentifier(ReadCountTableCell::kReuseIdentifier));
  // A cell is made only when the table has none to reuse. Delegate and reader are set either way,
  // since a reused cell still carries those of its last row.
  if (!cell) cell = ReadCountTableCell::initWithCellType(0, ReadCountTableCell::kReuseIdentifier);
  cell->delegate = std::weak_ptr<ReadCountTableCellDelegate>(self());
  cell->setDataInfo(readers_.items().at(static_cast<size_t>(path.row)));
  cell->setAvatar();
  return cell;
}

void NoticeReadCountViewController::pushScreen(const std::shared_ptr<UIViewController>& screen) {
  // A null screen is ignored, so callers may pass on what `ScreenMakers::make` returns unchecked.
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
}

void NoticeReadCountViewController::openPerson(const NoticeReaderInfo& reader) {
  UserInforRequest person = UserInforRequest::person(reader.uid, "", reader.pic, reader.name);
  // Tells the person screen when the reader is the signed-in user.
  person.isSelfInfo = reader.uid == BaseUserConfigInfo::getUserUID();
  pushScreen(ScreenMakers::make(person));
}

void NoticeReadCountViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  // The row is checked against the current list, because indexing past its end would be undefined.
  if (path.row < 0 || path.row >= static_cast<int64_t>(readers_.items().size())) return;
  openPerson(*readers_.items()[static_cast<size_t>(path.row)]);
}

// --- search ---

void NoticeReadCountViewController::showSectionSearchView() {
  UIView& root = *view();
  // Built at the first search and kept. It starts fully transparent, for the fade-in at the end.
  if (!searchView_) {
    searchView_ = ReaderListSearchView::create(root.bounds(), false);
    searchView_->delegate = std::weak_ptr<ReaderListSearchViewDelegate>(self());
    searchView_->setAlpha(0);
  }
  // Set at every opening, since the tab may have changed since the last search.
  searchView_->isread = static_cast<int32_t>(isread_);
  searchView_->noticeID = noticeInfo->noticeId;
  searchView_->searchType = kSearchChannel;
  SearchCover::cover(root, searchView_, *table_);
  searchView_->showSearchBar();
  SearchCover::fadeIn(searchView_);
}

void NoticeReadCountViewController::dismissSectionSearchWithSearchWords(const std::string*) {
  // Nothing to dismiss before the first search; the search words themselves are not used.
  if (!searchView_) return;
  searchView_->dismissSearchBar();
  SearchCover::uncover(searchView_, table_);
}

void NoticeReadCountViewController::didSelectInfoWith(const std::shared_ptr<NoticeReaderInfo>& reader) {
  if (reader) openPerson(*reader);
}

void NoticeReadCountViewController::didSearchAddOrCancelFriend(const std::shared_ptr<NoticeReaderInfo>& reader) {
  didAddOrCancelFriend(reader);
}

// --- friends and petals ---

void NoticeReadCountViewController::showHint(const std::string& text) {
  // The last hint is recorded even when it is empty, though an empty one is not shown.
  lastHint_ = text;
  if (!text.empty()) views_->showAndDismissMessage(text, 3);
}

void NoticeReadCountViewController::didAddOrCancelFriend(const std::shared_ptr<NoticeReaderInfo>& info) {
  // While a friend request is running, further taps are ignored, for every reader and not just the
  // one concerned.
  if (!info || friendBusy_->load()) return;
  // Adding starts at once, but removing a friend asks first. The reader is kept in
  // `deleteFriendInfo_` until a button of the alert is pressed.
  if (info->attentioned != 0) {
    deleteFriendInfo_ = info;
    deleteAlert_ = UIAlertView::create(kAskTitle, kDeleteQuestion, std::weak_ptr<UIAlertViewDelegate>(self()),
                                       std::string("取消"), {"确定"});
    deleteAlert_->setTag(kDeleteAlertTag);
    deleteAlert_->show();
    return;
  }
  runFriendRequest(info, true);
}

void NoticeReadCountViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (alert.tag() != kDeleteAlertTag) return;
  // Taken out whichever button was pressed, so a cancelled question leaves no reader behind for a
  // later alert.
  auto reader = std::move(deleteFriendInfo_);
  deleteFriendInfo_.reset();
  // Button 0 is the cancel button and 1 the confirming one.
  if (buttonIndex == 1 && reader) runFriendRequest(reader, false);
}

void NoticeReadCountViewController::didDismissWithButtonIndex(UIAlertView& alert, long) {
  // Compared by identity, so that the dismissal of an earlier alert does not drop a newer one.
  if (&alert == deleteAlert_.get()) deleteAlert_.reset();
}

void NoticeReadCountViewController::runFriendRequest(const std::shared_ptr<NoticeReaderInfo>& reader, bool add) {
  // `friendBusy_` is handed to the request as well; it is the flag that `didAddOrCancelFriend`
  // tests before starting another.
  FriendshipRequest::run(friendBusy_, reader->uid, add,
                         guarded([reader, add](NoticeReadCountViewController& screen, const FriendshipRequest::Answer& answer) {
    // Some people have to approve the request first. The screen for writing to them opens, and the
    // reader's mark stays as it was.
    if (answer.outcome == FriendshipRequest::Outcome::kNeedsValidation) {
      screen.pushScreen(ScreenMakers::make(SendCheckMessageRequest::to(answer.validationUid)));
      return;
    }
    if (answer.outcome == FriendshipRequest::Outcome::kDone) {
      // The reader may come from the search view and not be among the pages loaded so far, so the
      // list is searched by uid first.
      const bool listed = std::any_of(screen.readers_.items().begin(), screen.readers_.items().end(),
                                      [&](const auto& entry) { return entry->uid == reader->uid; });
      if (listed) reader->attentioned = add ? 1 : 0;
      screen.table_->reloadData();
      screen.showHint(answer.text);
      return;
    }
    // A refused add says nothing unless the service answered 0.
    if (add && answer.result != 0) return;
    // A refused removal always gets this far, whatever its result.
    screen.showHint(answer.text);
  }));
}

void NoticeReadCountViewController::didClickPital(const std::shared_ptr<NoticeReaderInfo>& info) {
  if (!info) return;
  // `tongInfo` may be null here, when the statistics held nothing for this reader.
  views_->didClickPital(info->tongInfo, info->dictionary(), self());
}
