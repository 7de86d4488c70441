/*
 * Shows a paged list of people who praised or read something, with the source chosen by type, from
 * and the two reader flags. Pages are fetched in the background by requestPage, marked with
 * friendships, and merged into rows_ on the main thread by loadFinished. isLoading_ admits one
 * load at a time, and nextPage_ moves on only after a page with members. A separate request then
 * adds petal statistics to the rows. Tapping a row opens the person, while cell buttons start
 * petal or friend actions whose answers find their row again by ID.
 */
#include "app/notes/praise/NotePraiseListViewController.h"

#include <algorithm>
#include <random>

#include "app/contacts/ContactsAPI.h"
#include "app/contacts/PersonListViews.h"
#include "app/contacts/TongInfoHelper.h"
#include "app/contacts/records/PersonInfo.h"
#include "app/contacts/records/PetalPublic.h"
#include "app/contacts/records/PersonTongInfo.h"
#include "app/foundation/BaseUserConfigInfo.h"
#include "app/friends/FriendshipRequest.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/records/TopicInfo.h"
#include "app/notes/NoteApi.h"
#include "app/notes/list/NoteScreenChrome.h"
#include "app/notes/records/NotePraiseListCellInfo.h"
#include "app/notices/NotificationAPI.h"
#include "app/notices/records/NoticeInfo.h"
#include "app/resource/records/PetalInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

namespace note_praise_list_detail {

// Sent only with the two reader lists; the praise requests get just a page number from here.
constexpr int64_t kNotePraiseReadersPageSize = 20;

// The first of the names that the arguments hold.
bool notePraiseFlag(const Json& arguments, std::initializer_list<const char*> names) {
  // The first name present decides, whatever its value: with "toShowNoteReadMemberList" false and
  // "noteReaders" true the result is false. If none is present the flag is off.
  for (const char* name : names)
    if (arguments.contains(name)) return DictionaryValues::flag(arguments, name);
  return false;
}
std::string notePraiseText(const Json& arguments, std::initializer_list<const char*> names) {
  // Same rule as for flags: a present but empty first name still hides the second one.
  for (const char* name : names)
    if (arguments.contains(name)) return DictionaryValues::text(arguments, name);
  return "";
}


}  // namespace note_praise_list_detail

void NotePraiseListViewController::install() {
  using namespace note_praise_list_detail;
  ScreenMakers::registerMaker(kScreen, [](const Json& arguments) -> std::shared_ptr<UIViewController> {
    // Anything but an object is replaced by an empty one, so the lookups below find no keys and
    // the screen starts with defaults.
    const Json args = arguments.is_object() ? arguments : Json::object();
    auto screen = std::make_shared<NotePraiseListViewController>();
    // Negative values are raised to 0 before the cast; -1 would otherwise turn into the largest
    // unsigned 64-bit number and match no list.
    screen->type = static_cast<uint64_t>(std::max<int64_t>(0, DictionaryValues::integer(args, "type")));
    screen->from = DictionaryValues::integer(args, "from");
    screen->toShowNoteReadMemberList = notePraiseFlag(args, {"toShowNoteReadMemberList", "noteReaders"});
    screen->toShowTopicReadMemberList = notePraiseFlag(args, {"toShowTopicReadMemberList", "topicReaders"});
    screen->noteCid = DictionaryValues::text(args, "noteCid");
    screen->topicId = DictionaryValues::text(args, "topicId");
    screen->createrId = DictionaryValues::text(args, "createrId");
    screen->relationId = DictionaryValues::text(args, "relationId");
    screen->praiseCount = DictionaryValues::integer(args, "praiseCount");
    screen->toolbarTitle = notePraiseText(args, {"toolbarTitle", "title"});
    // For type 1, titleText and requestPage read the ID and the count from a record and not from
    // the screen's own fields, so the record has to be made here. With from at 1 it is a notice,
    // with any other value a topic.
    if (screen->type == 1 && screen->from == 1) {
      screen->noticeInfo = std::make_shared<NoticeInfo>();
      screen->noticeInfo->noticeId = DictionaryValues::text(args, "noticeId");
      screen->noticeInfo->praiseCount = screen->praiseCount;
    } else if (screen->type == 1) {
      screen->topicInfo = std::make_shared<TopicInfo>();
      screen->topicInfo->ID = screen->topicId;
      screen->topicInfo->praiseCount = screen->praiseCount;
    }
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
  });
}

NotePraiseListViewController::NotePraiseListViewController() { rows_.reserve(20); }

NotePraiseListViewController::~NotePraiseListViewController() = default;

std::shared_ptr<NotePraiseListViewController> NotePraiseListViewController::self() {
  return std::static_pointer_cast<NotePraiseListViewController>(sharedController());
}

// views_ exists only after viewDidLoad; until then the tag is 0.
int32_t NotePraiseListViewController::prViewTag() const { return views_ ? views_->prViewTag() : 0; }

// For type 1 the title is always built from the count, and a missing record counts as 0. A given
// toolbarTitle is used only for the other types.
std::string NotePraiseListViewController::titleText() const {
  if (type == 1) {
    if (from == 1) return stringWithFormat(kNoticePraiseFormat, noticeInfo ? noticeInfo->praiseCount : 0);
    return stringWithFormat(kTopicPraiseFormat, topicInfo ? topicInfo->praiseCount : 0);
  }
  if (!toolbarTitle.empty()) return toolbarTitle;
  return stringWithFormat(kNotePraiseFormat, praiseCount);
}

void NotePraiseListViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(252, 252, 253));
  const CGRect area = root.bounds();
  const double top = NoteScreenChrome::kBarHeight;
  // The back button and the refresh view belong to this screen and store these closures, so they
  // hold it weakly to avoid a cycle.
  std::weak_ptr<NotePraiseListViewController> weak = self();

  bar_ = NoteScreenChrome::titleBar(area.size.width, titleText());
  bar_->setTitleFrame(CGRectMake(41, 25, area.size.width - 82, 34));
  auto back = NoteScreenChrome::backButton([weak] {
    if (auto screen = weak.lock()) NoteScreenChrome::pop(*screen);
  });
  const double inset = Device::isIphone6OrLater() ? 12 : 14;
  // Equal amounts with opposite signs move the image left without changing its width: -12 on the
  // left and 12 on the right add up to 0.
  back->setImageEdgeInsets(UIEdgeInsetsMake(3, -inset, 4, inset));
  back->setBackgroundColor(UIColor::clearColor());
  bar_->addSubview(back);
  root.addSubview(bar_);

  table_ = UIMyTableView::create(CGRectMake(0, top, area.size.width, area.size.height - top), 0);
  table_->setBackgroundColor(UIColor::clearColor());
  table_->setRefreshViewType(UIMyTableView::kBoth);
  table_->setShowRefreshTimeLable(true);
  UITableView& table = table_->tableView();
  table.setBackgroundColor(UIColor::clearColor());
  table.setSeparatorColor(UIColor::colorWithRGB255(230, 230, 230));
  table.setSeparatorInset(UIEdgeInsetsZero);
  table.setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setDataSource(std::dynamic_pointer_cast<UIMyTableViewDataSource>(self()));
  table_->setDelegate(std::dynamic_pointer_cast<UIMyTableViewDelegate>(self()));
  // Pulling down stays off until loadFinished has put a first page on screen.
  table_->cancelPullDownRefresh();
  root.addSubview(table_);

  views_ = std::make_unique<PersonListViews>(root, top);
  views_->createMessageView();
  // Retry after a failed first load. The refresh view is hidden first, so that only the indicator
  // shows while the new load runs.
  views_->createRefreshView([weak] {
    auto screen = weak.lock();
    if (!screen) return;
    screen->views_->hideRefreshView();
    screen->refreshData();
  });
  views_->createIndicator();
  // Comes last because it uses table_ and views_, which must both exist.
  refreshData();
}

void NotePraiseListViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  // The screen can be told to appear before viewDidLoad has made views_, hence the check.
  if (views_) views_->screenWillAppear();
}

void NotePraiseListViewController::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  if (views_) views_->screenWillDisappear();
}

// --- loading ---

void NotePraiseListViewController::refreshData() {
  nextPage_ = 1;
  // With rows on screen the reload goes through the table's own pull-down. Only an empty screen
  // loads directly, with the indicator in view.
  if (!rows_.empty()) {
    table_->pullDownRefreshAutomatic(false);
    return;
  }
  // isLoading_ is set before each loadPage and cleared in loadFinished, so two pages can't arrive
  // interleaved.
  if (isLoading_) return;
  isLoading_ = true;
  views_->startIndicator();
  loadPage(1);
}

void NotePraiseListViewController::DidPullDownTriggerRefreshInTableView(UITableView&) {
  // With no rows there is nothing to refresh; the table is told the load failed, so that its pull
  // state ends.
  if (rows_.empty()) {
    table_->loadDataFaild();
    return;
  }
  if (isLoading_) return;
  isLoading_ = true;
  nextPage_ = 1;
  // loadFinished only ever raises hasAll_, so a new start from page 1 has to lower it here.
  hasAll_ = false;
  loadPage(1);
}

void NotePraiseListViewController::DidPullUpTriggerRefreshInTableView(UITableView&) {
  if (rows_.empty()) {
    table_->loadDataFaild();
    return;
  }
  if (isLoading_) return;
  isLoading_ = true;
  // nextPage_ doesn't move when a load fails. After page 1 it is 2, and if page 2 fails the next
  // pull asks for 2 again.
  loadPage(nextPage_);
}

bool NotePraiseListViewController::DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) {
  // The end of the list is reported only when there are rows, so an empty screen gets no end
  // footer.
  return views_->DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(table, hasAll_ && !rows_.empty());
}

std::optional<NotePraiseListViewController::Page> NotePraiseListViewController::requestPage(int64_t page) const {
  using namespace note_praise_list_detail;
  // Runs on a background thread, called from loadPage. No value means the request failed or the
  // combination has no source; a value with no members means that the list really came back empty.
  // loadFinished treats the two differently.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  Page result;
  if (type == 0) {
    std::optional<NoteApi::PersonList> list;
    // The note reader flag goes before the topic one if both are set; with neither set, the
    // praises are looked up by relationId.
    if (toShowNoteReadMemberList)
      list = NoteApi::getNoteReadPersons(uid, noteCid, page, kNotePraiseReadersPageSize);
    else if (toShowTopicReadMemberList)
      list = NoteApi::getTopicReadPersons(uid, topicId, page, kNotePraiseReadersPageSize);
    else
      list = NoteApi::getPraiseListInfo(relationId, page);
    if (!list) return std::nullopt;
    result.members = list->members;
    result.hasAll = list->hasAll;
  } else if (type == 1 && from == 1) {
    auto list = NotificationAPI::getPraiseListInfo(uid, noticeInfo ? noticeInfo->noticeId : "", 0, page);
    if (!list) return std::nullopt;
    result.members = list->members;
    result.hasAll = list->hasAll;
  } else if (type == 1 && from == 0) {
    auto list = GroupAPI::getPraiseListInfo(topicInfo ? topicInfo->ID : "", page);
    if (!list) return std::nullopt;
    result.members = list->praiseMembers;
    result.hasAll = list->hasAll();
  } else {
    // Combinations without a source, such as type 2, or type 1 with from at 2, end up like a
    // failed load.
    return std::nullopt;
  }
  result.answered = true;
  return result;
}

void NotePraiseListViewController::loadPage(int64_t page) {
  // Each load on a thread of its own; the page is made there (its friends marked)
  // and put into the rows on the main thread only.
  std::weak_ptr<NotePraiseListViewController> weak = self();
  auto request = [weak, page]() -> std::optional<Page> {
    auto screen = weak.lock();
    if (!screen) return std::nullopt;
    auto result = screen->requestPage(page);
    // The screen is kept alive for the page request but released before the friends request, so
    // the second wait doesn't prolong its life.
    screen.reset();
    if (!result || result->members.empty()) return result;
    // If the friends can't be fetched, the page is still returned with its marks unchanged. Each
    // member is compared with each friend: 20 members and 300 friends make 6000 comparisons, a
    // reason to keep this off the main thread.
    if (auto friends = ContactsAPI::getFriends(0)) {
      for (const auto& member : result->members)
        for (const auto& person : *friends)
          if (person && member && person->uid == member->ID) member->attentioned = true;
    }
    return result;
  };
  MainQueueReply::run(DispatchQueue::global(DispatchQueue::Priority::High), weak, request,
                      [weak, page](std::optional<Page> result) {
                        if (auto screen = weak.lock()) screen->loadFinished(page, std::move(result));
                      });
}

void NotePraiseListViewController::loadFinished(int64_t page, std::optional<Page> result) {
  // Cleared before any return, because a failed or empty answer must allow the next load too.
  isLoading_ = false;
  ++finishedLoads_;
  views_->stopIndicator();
  // After a failure existing rows stay as they are; the refresh view appears only if there is
  // nothing else to show.
  if (!result) {
    table_->loadDataFaild();
    if (rows_.empty()) views_->showRefreshView();
    return;
  }
  // An empty first list gets a message in place of the retry view. An empty later page leaves rows
  // and nextPage_ untouched.
  if (result->members.empty()) {
    table_->loadDataFaild();
    if (rows_.empty()) views_->displayMessage(kEmptyText);
    return;
  }
  // The old rows go only now that new ones are here, so they stay readable during a refresh and
  // survive a failed one.
  if (page == 1) rows_.clear();
  // Null members are dropped here, and the row code below relies on that when it uses entries
  // without a check.
  for (const auto& member : result->members)
    if (member) rows_.push_back(member);
  if (result->hasAll) hasAll_ = true;
  views_->hideRefreshView();
  views_->dismissMessageView();
  nextPage_ = page + 1;
  table_->enablePullDownRefresh();
  table_->loadDataSucceed();
  table_->reloadData();
  // Pulling up is switched both ways, since a refresh from page 1 may find more pages after an
  // earlier load had reached the end.
  if (hasAll_)
    table_->cancelPullUpRefresh();
  else
    table_->enablePullUpRefresh();
  requestPetals();
}

// Asks for all rows and not just the new page: after three pages of 20 that is up to 60 people.
// Rows without an ID are left out, as the answer is matched by ID.
void NotePraiseListViewController::requestPetals() {
  std::vector<PetalPublic> users;
  for (const auto& row : rows_) {
    if (row->ID.empty()) continue;
    PetalPublic user;
    user.userName = row->name;
    user.uid = row->ID;
    user.puid = row->ID;
    users.push_back(std::move(user));
  }
  std::weak_ptr<NotePraiseListViewController> weak = self();
  TongInfoHelper::getPetalInfoByUidArray(users, [weak](const TongInfoHelper::TongMap& statistics) {
    auto screen = weak.lock();
    if (!screen || statistics.empty()) return;
    // Goes through the rows as they are when the answer arrives, since a refresh may have replaced
    // them meanwhile. People missing from the answer keep what they had.
    for (const auto& row : screen->rows_) {
      auto found = statistics.find(row->ID);
      if (found == statistics.end()) continue;
      // The full record is kept by ID for didPetalButtonPressed, while the row gets the converted
      // form that its cell shows.
      screen->statistics_[row->ID] = found->second;
      row->petalInfo = TongInfoHelper::convertPersonTongInfo2PetalInfo(found->second);
    }
    screen->table_->reloadData();
  });
}

// --- rows ---

int64_t NotePraiseListViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(rows_.size());
}

std::shared_ptr<UITableViewCell> NotePraiseListViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                    const NSIndexPath& path) {
  auto cell = std::dynamic_pointer_cast<NotePraiseListCell>(
      table.dequeueReusableCellWithIdentifier(NotePraiseListCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<NotePraiseListCell>();
  // Set for reused cells too, and weak, so a cell doesn't hold the screen.
  cell->delegate = std::weak_ptr<NotePraiseListCellDelegate>(self());
  cell->configCell(rows_.at(static_cast<size_t>(path.row)));
  return cell;
}

void NotePraiseListViewController::pushScreen(const std::shared_ptr<UIViewController>& screen) {
  // A maker that yields no screen, or a controller outside a navigation stack, makes this do
  // nothing.
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
}

void NotePraiseListViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  if (path.row < 0 || path.row >= static_cast<int64_t>(rows_.size())) return;
  const auto& person = rows_[static_cast<size_t>(path.row)];
  // The person's ID is compared with the signed-in UID, so the opened screen knows whether it
  // shows the user's own page.
  pushScreen(ScreenMakers::make(kPersonScreen, Json{{"isSelfInfo", person->ID == BaseUserConfigInfo::getUserUID()},
                                                    {"editBtnHidden", true},
                                                    {"quiteBtnHidden", true},
                                                    {"userUUID", person->ID},
                                                    {"userHeadUrl", person->headPic},
                                                    {"userName", person->name}}));
}

void NotePraiseListViewController::showHint(const std::string& text, double seconds) {
  // Remembered even when empty, though an empty text shows no message.
  lastHint_ = text;
  if (!text.empty()) views_->showAndDismissMessage(text, seconds);
}

void NotePraiseListViewController::didPetalButtonPressed(const std::shared_ptr<NotePraiseListCellInfo>& info) {
  if (!info) return;
  auto found = statistics_.find(info->ID);
  // The null test must come before hasPersonPetalZero. The stored record is needed as well, since
  // didClickPital below takes it; until the statistics arrive a tap gives the hint.
  if (!info->petalInfo || info->petalInfo->hasPersonPetalZero() || found == statistics_.end()) {
    showHint(kNoPetalText);
    return;
  }
  views_->didClickPital(found->second, info->dictionary(), self());
}

void NotePraiseListViewController::didAddOrCancelFriend(const std::shared_ptr<NotePraiseListCellInfo>& info) {
  // friendBusy_ is shared with FriendshipRequest::run, and taps are ignored while it is set.
  // Adding a friend starts at once, whereas removing one asks first.
  if (!info || friendBusy_->load()) return;
  if (info->attentioned) {
    // Held until the question is answered, so a refresh that replaces the rows meanwhile doesn't
    // lose the person.
    deleteFriendInfo_ = info;
    deleteAlert_ = UIAlertView::create(kDeleteFriendTitle, kDeleteFriendQuestion,
                                       std::weak_ptr<UIAlertViewDelegate>(self()), std::string(kCancelTitle),
                                       {kConfirmTitle});
    deleteAlert_->setTag(kDeleteAlertTag);
    deleteAlert_->show();
    return;
  }
  runFriendRequest(info, true);
}

// Takes the remembered person out of the field whichever button was pressed, so a cancelled
// question leaves nothing behind and a second call finds null. Only the confirm button starts the
// removal.
void NotePraiseListViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (alert.tag() != kDeleteAlertTag) return;
  // The alert stays held here until the next question: it is answering now.
  auto info = std::move(deleteFriendInfo_);
  deleteFriendInfo_.reset();
  if (buttonIndex == alert.firstOtherButtonIndex() && info) runFriendRequest(info, false);
}

void NotePraiseListViewController::didDismissWithButtonIndex(UIAlertView& alert, long) {
  // Compared by address, so the dismissal of an older alert doesn't release a newer one that has
  // taken its place.
  if (&alert == deleteAlert_.get()) deleteAlert_.reset();
}

void NotePraiseListViewController::runFriendRequest(const std::shared_ptr<NotePraiseListCellInfo>& info, bool add) {
  // Copied because the answer comes later, when the rows may hold other objects for the same
  // people; the row is then searched by this ID.
  const std::string friendUid = info->ID;
  std::weak_ptr<NotePraiseListViewController> weak = self();
  FriendshipRequest::run(friendBusy_, friendUid, add, [weak, friendUid, add](const FriendshipRequest::Answer& answer) {
    auto screen = weak.lock();
    if (!screen) return;
    // Nothing has changed yet in this case, so the row keeps its mark and no hint is shown; the
    // validation screen takes over.
    if (answer.outcome == FriendshipRequest::Outcome::kNeedsValidation) {
      screen->pushScreen(ScreenMakers::make(kCheckMessageScreen, Json{{"friendid", answer.validationUid}}));
      return;
    }
    if (answer.outcome == FriendshipRequest::Outcome::kDone) {
      const auto listed = std::find_if(screen->rows_.begin(), screen->rows_.end(),
                                       [&](const auto& row) { return row->ID == friendUid; });
      // The person may no longer be listed after a refresh; the mark is then skipped, but the hint
      // below still appears.
      if (listed != screen->rows_.end()) (*listed)->attentioned = add;
      screen->table_->reloadData();
    }
    screen->showHint(answer.text);
  });
}
