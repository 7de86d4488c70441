/*
 * Shows the members of a group or the students of a class page by page, either to open or chat
 * with one of them or to pick several. The rows come from pages_, while choice_ holds what is
 * picked, so picks outlast a reload of the rows. Taps in the list and in the search overlay meet
 * in didSelectInfoWith, which updates choice_ and then the counts on screen. Confirming starts a
 * chat, adds to one, or hands the choice back to an earlier screen, depending on the settings.
 * These must be set before the view loads, because viewDidLoad builds from them.
 */
#include "app/friends/screens/groups/GMemberListViewController.h"

#include <algorithm>

#include "app/contacts/screens/CountsDrawing.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/TongInfoHelper.h"
#include "app/contacts/data/records/PetalPublic.h"
#include "app/contacts/data/records/PersonTongInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Student.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/friends/screens/FriendListParts.h"
#include "app/friends/screens/PickedChats.h"
#include "app/friends/screens/groups/GMemberPages.h"
#include "app/friends/data/records/SelectClassFinished.h"
#include "app/friends/data/records/SelectGroupFinished.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/Format.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

namespace {

constexpr const char* kGMemberRowIdentifier = "GMemberCell";
// The screens a hand-back returns to, the lowest first.
constexpr const char* kGMemberOpeners[] = {"SendNotificationViewController", "CreatePersonViewController",
                                           "InviteGroupMemberViewController"};

}  // namespace

std::shared_ptr<GMemberListViewController> GMemberListViewController::create(const GMemberListRequest& request) {
  auto screen = std::make_shared<GMemberListViewController>();
  screen->settings = request;
  screen->setHidesBottomBarWhenPushed(true);
  return screen;
}

void GMemberListViewController::install() {
  // Links the request type to this screen, so that other code can open it through ScreenMakers
  // with a GMemberListRequest alone.
  ScreenMakers::registerRequest<GMemberListRequest>(
      [](const GMemberListRequest& request) -> std::shared_ptr<UIViewController> { return create(request); });
}

GMemberListViewController::GMemberListViewController() = default;
GMemberListViewController::~GMemberListViewController() = default;

std::shared_ptr<GMemberListViewController> GMemberListViewController::self() {
  return std::static_pointer_cast<GMemberListViewController>(sharedController());
}

// The id used both for loading pages and for the overlay's search. It is empty when the settings
// carry no class or group record.
std::string GMemberListViewController::listId() const {
  if (classMode()) return settings.clazz ? settings.clazz->ID : std::string();
  return settings.groupInfo ? settings.groupInfo->groupId : std::string();
}

// --- Building ---

void GMemberListViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  if (UINavigationController* stack = navigationController()) stack->setNavigationBarHidden(true);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const double W = root.bounds().size.width, H = root.bounds().size.height;
  const double B = ScreenParts::barHeight();
  std::weak_ptr<GMemberListViewController> weak = self();
  friendActions_ = FriendActions::create(std::static_pointer_cast<FriendActionsHost>(self()));

  titleBar_ = ScreenParts::addTitleBar(root, kTitle, WebAppPageRequest::kBackImageName, [weak] {
    if (auto screen = weak.lock()) screen->goBack();
  });
  // Without select mode, or with action type 2, no button is made and confirmButton_ stays null,
  // which setSelectedCount has to allow for.
  const bool confirms = settings.isSelectMode && settings.actionType != 2;
  if (confirms) {
    confirmButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
    confirmButton_->setFrame(CGRectMake(W - 75, B - 42, 75, 40));
    confirmButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    confirmButton_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    confirmButton_->setTitleColor(UIColor::colorWithRed(0, 0.6, 1), UIControlStateNormal);
    confirmButton_->addTarget(
        [weak](UIControl&, UIEvent*) {
          if (auto screen = weak.lock()) screen->submitInvitePersons();
        },
        UIControlEventTouchUpInside, this);
    titleBar_->addSubview(confirmButton_);
  }

  tableView_ = UIMyTableView::create(CGRectMake(0, B, W, H - B));
  tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  tableView_->setRefreshViewType(UIMyTableView::kBoth);
  tableView_->setShowRefreshTimeLable(true);
  UITableView& table = tableView_->tableView();
  table.setSeparatorInset(UIEdgeInsetsZero);
  table.setTableFooterView(std::make_shared<UIView>(CGRectZero));
  const auto band = UIColor::colorWithRed(0.922, 0.925, 0.929);
  table.setTableHeaderView(FriendListParts::searchBand(W, kSearchPlaceholder, band, [weak] {
    if (auto screen = weak.lock()) screen->showSearchBar();
  }));
  auto me = self();
  tableView_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(me));
  root.addSubview(tableView_);
  hints_ = std::make_unique<PersonListViews>(root, B);

  // Works on a copy, so settings.selection keeps what the opener gave. Outside select mode the
  // single people are dropped, but the whole groups and classes stay.
  GMemberListSelection given = settings.selection;
  if (!settings.isSelectMode) {
    given.grouppersoninfolist.clear();
    given.classpersoninfolist.clear();
  }
  // The choice has to be filled before the count is shown, and the confirm button must exist by
  // now to receive its first title.
  choice_.start(given);
  setSelectedCount(pickedCount());
  GMemberPages::Host pages;
  // Lets the page loader ask whether a row is picked. The screen owns pages_, so the callback
  // holds the screen weakly to avoid a cycle, and it answers false once the screen is gone.
  pages.isPicked = [weak](const PersonRowRecord& record) {
    auto screen = weak.lock();
    return screen && screen->isContainsObjectInTemp(record);
  };
  pages.arrived = guardedBy(weak, &GMemberListViewController::getInfoSuccess);
  pages.failed = guardedBy(weak, [](GMemberListViewController& screen) { screen.tableView_->loadDataFaild(); });
  pages_ = std::make_shared<GMemberPages>(settings.grouptype, listId(), std::move(pages));
}

// Every appearance starts again from page 1.
void GMemberListViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  pages_->restart();
  loadPage(1);
}

// --- Loading ---

void GMemberListViewController::loadPage(int64_t page) { pages_->loadPage(page); }

// Every loaded row is asked for again after each page, past the statistics cache.
void GMemberListViewController::requestStatistics() {
  // Copies the name and both ids of each row into the record type that the statistics call takes.
  // Only group rows are used, as students carry no such counts here.
  std::vector<PetalPublic> users;
  for (const auto& row : pages_->groupRows()) {
    PetalPublic user;
    user.userName = row->name;
    user.uid = row->uid;
    user.puid = row->puid;
    users.push_back(std::move(user));
  }
  if (users.empty()) return;
  std::weak_ptr<GMemberListViewController> weak = self();
  // The rows are read again from pages_ when the answer comes, because they may have been reloaded
  // meanwhile. Counts are therefore matched by uid and not by position.
  TongInfoHelper::getPetalInfoByUidArray(users, [weak](const TongInfoHelper::TongMap& counts) {
    auto screen = weak.lock();
    if (!screen) return;
    CountsChange<PersonInfo> change;
    for (const auto& row : screen->pages_->groupRows()) change.take(*row, counts, row->uid);
    change.redraw(screen->tableView_->tableView(), [&screen](const NSIndexPath& path) -> const PersonInfo* {
      const auto row = static_cast<size_t>(path.row);
      // A path may point past the rows by now, so the index is checked and null is returned when
      // there is no record for it.
      return !screen->classMode() && row < screen->pages_->groupRows().size() ? screen->pages_->groupRows()[row].get() : nullptr;
    });
  });
}

void GMemberListViewController::didClickPital(const PersonRowRecord& record) {
  const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&record);
  // A student record, or an empty person pointer, is ignored.
  if (!person || !*person) return;
  hints_->didClickPital((*person)->tongInfo, (*person)->dictionary(), self());
}

// The rows already shown stay when a page does not come; nothing is said.
void GMemberListViewController::getInfoSuccess(int64_t) {
  tableView_->loadDataSucceed();
  // The pull-down is switched off here, and numberOfRowsInSection switches it on again when there
  // are rows. An empty list therefore cannot be pulled.
  tableView_->cancelPullDownRefresh();
  if (pages_->hasLoadAll()) tableView_->cancelPullUpRefresh();
  else tableView_->enablePullUpRefresh();
  tableView_->reloadData();
  if (searchView_) searchView_->setSelectedCount(pickedCount());
  if (!classMode()) requestStatistics();
}

void GMemberListViewController::DidPullDownTriggerRefreshInTableView(UITableView&) {
  // With no rows there is nothing to refresh, so the gesture is ended as a failed load. While a
  // page is still loading, a further pull starts no second request.
  if (numberOfRowsInSection(tableView_->tableView(), 0) == 0) {
    tableView_->loadDataFaild();
    return;
  }
  if (pages_->isLoading()) return;
  pages_->setLoading(true);
  pages_->restart();
  loadPage(1);
}

void GMemberListViewController::DidPullUpTriggerRefreshInTableView(UITableView&) {
  if (numberOfRowsInSection(tableView_->tableView(), 0) == 0) {
    tableView_->loadDataFaild();
    return;
  }
  if (pages_->isLoading()) return;
  pages_->setLoading(true);
  // The page number comes from pages_, so this screen keeps no counter of its own that could drift
  // from the loaded rows.
  loadPage(pages_->curPageNum());
}

bool GMemberListViewController::DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) {
  const int64_t rows = numberOfRowsInSection(table, 0);
  const double visible = table.bounds().size.height;
  // Content height minus offset is what remains below the top of the visible part. With a table
  // 500 high, content of 1200 and an offset of 710, 490 remain, so the user has pulled past the
  // end and sees the hint. At offset 700 exactly 500 remain and nothing is shown. Content shorter
  // than the table meets the test without any scrolling.
  if (rows > 0 && pages_->hasLoadAll() && visible > table.contentSize().height - table.contentOffset().y) {
    hints_->showAndDismissMessage(kEndOfList);
    return true;
  }
  return false;
}

// --- Rows ---

int64_t GMemberListViewController::numberOfRowsInSection(UITableView&, int64_t) {
  // Counting has a side effect: it also switches the pull-down on or off. The refresh handlers
  // that call this method directly trigger that as well.
  const int64_t rows = static_cast<int64_t>(classMode() ? pages_->classRows().size() : pages_->groupRows().size());
  if (rows > 0) tableView_->enablePullDownRefresh();
  else tableView_->cancelPullDownRefresh();
  return rows;
}

std::shared_ptr<UITableViewCell> GMemberListViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                const NSIndexPath& path) {
  // Reuses a cell that scrolled out of view, and makes a new one only when the table has none to
  // give or it is of another type.
  auto cell = std::dynamic_pointer_cast<PersonTableViewCell>(table.dequeueReusableCellWithIdentifier(kGMemberRowIdentifier));
  if (!cell) cell = std::make_shared<PersonTableViewCell>(0, kGMemberRowIdentifier);
  cell->delegate = std::static_pointer_cast<PersonTableViewCellDelegate>(self());
  const auto row = static_cast<size_t>(path.row);
  if (classMode() && row < pages_->classRows().size()) cell->setDataInfo(pages_->classRows()[row], settings.isSelectMode);
  else if (!classMode() && row < pages_->groupRows().size()) cell->setDataInfo(pages_->groupRows()[row], settings.isSelectMode);
  cell->setAvatar();
  return cell;
}

void GMemberListViewController::didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  const auto row = static_cast<size_t>(path.row);
  PersonRowRecord record;
  if (classMode() && row < pages_->classRows().size()) {
    // The mark is flipped before the record is passed on, because choice_ decides by the mark. The
    // record shares the row's object, so clearing the mark outside select mode shows in the record
    // too.
    pages_->classRows()[row]->isSelected = !pages_->classRows()[row]->isSelected;
    record = pages_->classRows()[row];
    if (!settings.isSelectMode) pages_->classRows()[row]->isSelected = false;
  } else if (!classMode() && row < pages_->groupRows().size()) {
    if (settings.isSelectMode) pages_->groupRows()[row]->hasSelected = !pages_->groupRows()[row]->hasSelected;
    record = pages_->groupRows()[row];
  } else {
    return;
  }
  didSelectInfoWith(record, settings.isSelectMode);
}

void GMemberListViewController::didSelectInfoWith(const PersonRowRecord& record, bool selectMode) {
  // Outside select mode a tap acts at once: action type 2 starts a chat with the person, unless it
  // is the user's own entry, and other types open the person's page. Students have neither, so the
  // tap ends here.
  if (!selectMode) {
    const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&record);
    if (!person || !*person) return;
    if (settings.actionType == 2) {
      if ((*person)->uid == BaseUserConfigInfo::getUserUID()) {
        UIAlertView::create("提示", "不能和自己聊天", {}, std::string("确定"))->show();
        return;
      }
      PickedChats::createSingleChat(*this, *person);
    } else {
      openPersonPage(**person);
    }
    return;
  }
  if (const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&record); person && *person) {
    // The overlay flipped its own copy already; a loaded row takes that mark over.
    const auto row = std::find_if(pages_->groupRows().begin(), pages_->groupRows().end(),
                                  [&](const auto& r) { return r->uid == (*person)->uid; });
    if (row != pages_->groupRows().end()) {
      (*row)->hasSelected = (*person)->hasSelected;
      // Passes the loaded row and not the overlay's copy, so a newly picked person enters choice_
      // as the very object that the list shows.
      setSelectedPerson(*row);
    } else {
      setSelectedPerson(*person);
    }
  } else if (const auto* student = std::get_if<std::shared_ptr<Student>>(&record); student && *student) {
    setSelectedPerson(*student);
  }
  // Needed even after a tap in the overlay, since the mark of a row in the list behind it may have
  // changed.
  tableView_->reloadData();
}

bool GMemberListViewController::isContainsObjectInTemp(const PersonRowRecord& record) const {
  return choice_.contains(record);
}

bool GMemberListViewController::searchHasSelected(const std::string& uid) const { return choice_.holdsPerson(uid); }

// The one way into choice_ after the start. take returns the new number of picks, so the button
// and the overlay are updated with every change.
void GMemberListViewController::setSelectedPerson(const PersonRowRecord& record) { setSelectedCount(choice_.take(record)); }

size_t GMemberListViewController::pickedCount() const {
  return classMode() ? choice_.students().size() : choice_.persons().size();
}

// Takes the number of single picks and adds the whole groups or classes itself: 3 picked members
// and 1 chosen group show as 4. Callers must not add them beforehand. Zero gives the plain title
// without a number.
void GMemberListViewController::setSelectedCount(size_t count) {
  const size_t shown = choice_.shownCount(count, classMode());
  if (confirmButton_)
    confirmButton_->setTitle(shown == 0 ? std::string(kEmptyConfirm) : stringWithFormat(kConfirmFormat, static_cast<int>(shown)),
                             UIControlStateNormal);
  if (searchView_) searchView_->setSelectedCount(shown);
}

// --- Leaving and confirming ---

void GMemberListViewController::goBack() {
  // Holds a strong reference until the method ends, since the pop may release the last one held
  // elsewhere.
  auto keep = self();
  // Going back in select mode still hands over the picks made so far. The exception is the remind
  // flow, where leaving this way returns nothing and only confirming does.
  if (settings.isSelectMode && !settings.isFromRemindPerson)
    if (auto opener = settings.delegate.lock()) opener->didReturnSelectedInfo(choice_.current());
  if (UINavigationController* stack = navigationController()) stack->popViewControllerAnimated(true);
}

void GMemberListViewController::submitInvitePersons() {
  // Types 3 and 4 end in a chat and return from inside the switch. Every other type goes on to the
  // hand-back below it.
  switch (settings.actionType) {
    case 3:
      if (!PickedChats::forwarding()) {
        createGroupChat();
        return;
      }
      {
        std::vector<std::string> names;
        for (const auto& group : settings.selection.groupinfolist) names.push_back(group->groupName);
        // The alert is kept in forwardAlert_ so that clickedButtonAtIndex can recognise it.
        // Nothing is sent until the user confirms there.
        forwardAlert_ = UIAlertView::create("确定发送给:", PickedChats::forwardReceiversText(names, choice_.persons()),
                                            self(), std::string("取消"), {"确定"});
        forwardAlert_->show();
      }
      return;
    case 4: {
      Persons members, noUid;
      choice_.chatMembers(members, noUid);
      std::weak_ptr<GMemberListViewController> weak = self();
      // The error may arrive after the user has left, so the screen is held weakly and the message
      // is dropped if it is gone.
      PickedChats::addChatMembersOf(*this, members, noUid, [weak](UIViewController&, const std::string& error) {
        if (auto screen = weak.lock()) screen->hints_->showAndDismissMessage(error);
      });
      return;
    }
    default:
      break;
  }
  // The remind flow answers its opener directly and goes back one screen, so it must be handled
  // before the notifications below.
  if (settings.isFromRemindPerson) {
    auto keep = self();
    if (auto opener = settings.delegate.lock()) opener->didReturnSelectedInfo(choice_.current());
    if (UINavigationController* stack = navigationController()) stack->popViewControllerAnimated(true);
    return;
  }
  if (settings.grouptype == 1) {
    SelectGroupFinished result;
    result.groupinfolist = settings.selection.groupinfolist;
    result.grouppersoninfolist = choice_.persons();
    // The result lives on the stack and is passed by pointer. Posting calls the observers before
    // it returns, so the pointer is valid for them, but they must copy whatever they want to keep.
    NSNotificationCenter::defaultCenter().postNotificationName(SelectGroupFinished::kName, &result);
  } else if (settings.grouptype == 2) {
    SelectClassFinished result;
    result.classinfolist = settings.selection.classinfolist;
    result.classpersoninfolist = choice_.students();
    NSNotificationCenter::defaultCenter().postNotificationName(SelectClassFinished::kName, &result);
  } else {
    // With any other group type nothing is posted and the screen stays open.
    return;
  }
  returnToComposer();
}

void GMemberListViewController::returnToComposer() {
  UINavigationController* stack = navigationController();
  if (!stack) return;
  const auto screens = stack->viewControllers();
  // Walks up from the bottom of the stack and stops at the first known opener. If the stack is a
  // home screen, CreatePersonViewController, a group list and this screen, both upper screens are
  // removed in one pop. If no opener is found, the stack is left as it is.
  for (const auto& screen : screens) {
    const std::string name = ScreenMakers::nameOf(*screen);
    if (std::find(std::begin(kGMemberOpeners), std::end(kGMemberOpeners), name) == std::end(kGMemberOpeners)) continue;
    stack->popToViewController(screen.get(), true);
    return;
  }
}

void GMemberListViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (&alert != forwardAlert_.get()) return;
  // The answer is read before forwardAlert_ is reset, because the reset may release the last
  // reference to the alert.
  const bool confirmed = buttonIndex == alert.firstOtherButtonIndex();
  forwardAlert_.reset();
  if (confirmed) createGroupChat();
}

void GMemberListViewController::createGroupChat() {
  // One picked person and no whole group make a single chat, and picking only oneself is refused.
  // One person plus one group goes on to the group chat below.
  if (settings.selection.groupinfolist.empty() && choice_.persons().size() == 1) {
    const auto& person = choice_.persons().front();
    if (person->uid == BaseUserConfigInfo::getUserUID()) {
      UIAlertView::create("提示", "不能和自己聊天", {}, std::string("确定"))->show();
      return;
    }
    PickedChats::createSingleChat(*this, person);
    return;
  }
  Persons members, noUid;
  // Splits the choice in two, because picked phone-book entries have no uid and are passed on
  // separately from the members.
  choice_.chatMembers(members, noUid);
  std::weak_ptr<GMemberListViewController> weak = self();
  PickedChats::createGroupChatOf(*this, members, noUid, [weak](UIViewController&, const std::string& error) {
    if (auto screen = weak.lock()) screen->hints_->showAndDismissMessage(error);
  });
}

void GMemberListViewController::openPersonPage(const PersonInfo& person) {
  UserInforRequest request = UserInforRequest::person(person.uid, "", person.headUrl, person.name);
  // Tells the page that it shows the user's own entry, which is decided by comparing uids.
  request.isSelfInfo = person.uid == BaseUserConfigInfo::getUserUID();
  auto page = ScreenMakers::make(request);
  page->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* stack = navigationController()) stack->pushViewController(page, true);
}

// --- Friends ---

void GMemberListViewController::didAddOrCancelFriend(const PersonRowRecord& record) {
  // Takes the record from a row, where it may also be a student, and lets only a real person
  // through. didOperation below leads to the same action for a person given directly.
  const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&record);
  if (person && *person) friendActions_->didAddOrCancelFriend(*person);
}

void GMemberListViewController::didOperation(const std::shared_ptr<PersonInfo>& person) {
  if (person) friendActions_->didAddOrCancelFriend(person);
}

void GMemberListViewController::addUserFriendSucced(const std::shared_ptr<PersonInfo>& person) {
  pages_->markFriend(person->uid, true);
  tableView_->reloadData();
}

void GMemberListViewController::cancelUserFriendSucced(const std::shared_ptr<PersonInfo>& person) {
  // The loaded row is changed first and then redrawn. The overlay works on copies of its own, so
  // it has to be told separately.
  pages_->markFriend(person->uid, false);
  tableView_->reloadData();
  if (searchView_) searchView_->refreshUI(person);
}

void GMemberListViewController::needCheckInfo(const std::string& friendUid) {
  FriendActions::pushValidationScreen(*this, friendUid);
}

// --- The search overlay ---

void GMemberListViewController::showSearchBar() {
  // The overlay is built at the first search and reused afterwards. The list id and the frame are
  // set again each time, as the view may have been resized in between.
  if (!searchView_) {
    searchView_ = GMemberSearchView::create(view()->bounds(), settings.isSelectMode);
    searchView_->delegate = std::static_pointer_cast<GMemberSearchViewDelegate>(self());
    searchView_->setAlpha(0);
  }
  searchView_->groupID = listId();
  searchView_->searchType = kSearchHistoryChannel;
  searchView_->setFrame(view()->bounds());
  view()->addSubview(searchView_);
  // Keeps taps from reaching the list while the overlay lies over it.
  // dismissSectionSearchWithSearchWords turns them on again.
  tableView_->setUserInteractionEnabled(false);
  // Has to follow the creation of the overlay, because setSelectedCount skips it while searchView_
  // is null and a new overlay would then miss the current count.
  setSelectedCount(pickedCount());
  searchView_->showSearchBar();
  UIView::animateWithDuration(0.25, [view = searchView_] { view->setAlpha(1); });
}

void GMemberListViewController::dismissSectionSearchWithSearchWords(const std::optional<std::string>&) {
  if (!searchView_) return;
  searchView_->dismissSearchBar();
  std::weak_ptr<GMemberListViewController> weak = self();
  // The overlay is removed only when the fade has finished, otherwise it would vanish at once. The
  // list takes touches again from that moment, and searchView_ is kept for the next search, with
  // alpha 0 so that it can fade in again.
  UIView::animateWithDuration(0.25, [view = searchView_] { view->setAlpha(0); },
                              [weak](bool) {
                                auto screen = weak.lock();
                                if (!screen) return;
                                screen->searchView_->removeFromSuperview();
                                screen->tableView_->setUserInteractionEnabled(true);
                              });
}
