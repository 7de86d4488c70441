/*
 * Runs a paged list of people whose source depends on the type, the from value and the reader
 * flags set by the opener. The base list calls pageRequest for work to run on a worker, then
 * pageDidFinish, which updates the spinner and hints and starts a second request for petal counts.
 * Those counts are kept by user ID in statistics_ for the pop-up and also written into the row
 * records. Friend changes go through one request at a time and are written into the same records,
 * after which the affected rows are redrawn.
 */
#include "app/notes/screens/praise/NotePraiseListViewController.h"

#include <set>

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/TongInfoHelper.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/contacts/data/records/PetalPublic.h"
#include "app/contacts/data/records/PersonTongInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/friends/data/FriendshipRequest.h"
#include "app/foundation/Device.h"
#include "app/friends/data/records/FriendScreenRequests.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/notes/data/NoteApi.h"
#include "app/group/data/records/NotePraiseListCellInfo.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/notices/data/NotificationAPI.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

namespace note_praise_list_detail {

// Sent with the two reader requests only; the praise requests take just a page number.
constexpr int64_t kNotePraiseReadersPageSize = 20;

// The notes screens' bar (no colour of its own), rows kept when a page brings
// nobody, and pulls that do nothing until a first page is shown.
ListLook praiseListLook() {
  ListLook look("");
  look.barColor = UIColor::clearColor();
  look.emptyAnswer = EmptyAnswer::KeepsItems;
  look.pullDownWhenEmpty = false;
  look.pullUpWhenEmpty = false;
  return look;
}

}  // namespace note_praise_list_detail

void NotePraiseListViewController::install() {
  ScreenMakers::registerRequest<NotePraiseListRequest>([](const NotePraiseListRequest& request) -> std::shared_ptr<UIViewController> {
    auto screen = create();
    // A negative type becomes 0, the note kind. Cast directly, -1 would turn into a huge unsigned
    // number that matches no kind.
    screen->type = static_cast<uint64_t>(std::max<int64_t>(0, request.type));
    screen->from = request.from;
    screen->toShowNoteReadMemberList = request.toShowNoteReadMemberList;
    screen->toShowTopicReadMemberList = request.toShowTopicReadMemberList;
    screen->noteCid = request.noteCid;
    screen->topicId = request.topicId;
    screen->createrId = request.createrId;
    screen->relationId = request.relationId;
    screen->praiseCount = request.praiseCount;
    screen->toolbarTitle = request.toolbarTitle;
    // The title and the page request read the count and ID of a notice or topic from these
    // records, not from the screen's own fields, so they must be filled here.
    if (screen->type == 1 && screen->from == 1) {
      screen->noticeInfo = std::make_shared<NoticeInfo>();
      screen->noticeInfo->noticeId = request.noticeId;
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

NotePraiseListViewController::NotePraiseListViewController() : ListScreen(note_praise_list_detail::praiseListLook()) {}

NotePraiseListViewController::~NotePraiseListViewController() = default;

// The views exist only once listDidLoad has run; until then the tag is 0.
int32_t NotePraiseListViewController::prViewTag() const { return views_ ? views_->prViewTag() : 0; }

std::string NotePraiseListViewController::titleText() const {
  // A type 1 list ignores toolbarTitle; only the other kinds let the opener replace the counted
  // title.
  if (type == 1) {
    if (from == 1) return stringWithFormat(kNoticePraiseFormat, noticeInfo ? noticeInfo->praiseCount : 0);
    return stringWithFormat(kTopicPraiseFormat, topicInfo ? topicInfo->praiseCount : 0);
  }
  if (!toolbarTitle.empty()) return toolbarTitle;
  return stringWithFormat(kNotePraiseFormat, praiseCount);
}

void NotePraiseListViewController::listDidLoad(UIView& root) {
  root.setBackgroundColor(UIColor::colorWithRGB255(252, 252, 253));
  const CGRect area = root.bounds();
  titleBar().setTitle(titleText());
  titleBar().setTitleFrame(CGRectMake(41, 25, area.size.width - 82, 34));
  const double inset = Device::isIphone6OrLater() ? 12 : 14;
  backButton().setImageEdgeInsets(UIEdgeInsetsMake(3, -inset, 4, inset));
  backButton().setBackgroundColor(UIColor::clearColor());

  UITableView& table = tableView().tableView();
  table.setBackgroundColor(UIColor::clearColor());
  table.setSeparatorColor(UIColor::colorWithRGB255(230, 230, 230));
  table.setSeparatorInset(UIEdgeInsetsZero);
  // Pull-down stays off until pageDidFinish sees a page with people and turns it on.
  tableView().cancelPullDownRefresh();

  views_ = std::make_unique<PersonListViews>(root, ListScreen::kBarHeight);
  views_->createMessageView();
  // The retry view is hidden first, so that it does not stay behind the spinner that refreshData
  // starts.
  views_->createRefreshView(guarded([](NotePraiseListViewController& screen) {
    screen.views_->hideRefreshView();
    screen.refreshData();
  }));
  views_->createIndicator();
  // The first page follows at once, with the spinner.
  views_->startIndicator();
}

void NotePraiseListViewController::viewWillAppear(bool animated) {
  ListScreen::viewWillAppear(animated);
  if (views_) views_->screenWillAppear();
}

void NotePraiseListViewController::viewWillDisappear(bool animated) {
  ListScreen::viewWillDisappear(animated);
  if (views_) views_->screenWillDisappear();
}

// --- loading ---

void NotePraiseListViewController::refreshData() {
  // With rows on screen the table's own pull-down does the reload and shows its own progress.
  // Without rows the spinner is used, and a load already running is left to finish.
  if (!rows().empty()) {
    tableView().pullDownRefreshAutomatic(false);
    return;
  }
  if (isLoading()) return;
  views_->startIndicator();
  reload();
}

bool NotePraiseListViewController::DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) {
  // The end of the list is reported only when there are rows, so an empty list does not count as
  // fully read.
  return views_->DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(table, hasAll() && !rows().empty());
}

std::function<NotePraiseListViewController::Reply()> NotePraiseListViewController::pageRequest(
    int64_t page) {
  using namespace note_praise_list_detail;
  // Everything the worker needs is copied here on the calling thread. The returned lambda uses
  // only these locals, so it neither touches the screen's fields nor depends on the screen still
  // existing.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const uint64_t kind = type;
  const int64_t source = from;
  const bool noteReaders = toShowNoteReadMemberList, topicReaders = toShowTopicReadMemberList;
  const std::string note = noteCid, topic = topicId, relation = relationId;
  const std::string notice = noticeInfo ? noticeInfo->noticeId : "";
  const std::string praisedTopic = topicInfo ? topicInfo->ID : "";
  // Each page is read and its friends marked on a worker; the rows change on the
  // main thread only. The answer's "hasAll" alone ends the list.
  return [=]() -> std::optional<Page> {
    std::vector<std::shared_ptr<NotePraiseListCellInfo>> members;
    bool hasAll = false;
    if (kind == 0) {
      std::optional<NoteApi::PersonList> list;
      // If both reader flags are set, the note's readers win; with neither set, the list is of
      // those who praised the item named by relationId.
      if (noteReaders)
        list = NoteApi::getNoteReadPersons(uid, note, page, kNotePraiseReadersPageSize);
      else if (topicReaders)
        list = NoteApi::getTopicReadPersons(uid, topic, page, kNotePraiseReadersPageSize);
      else
        list = NoteApi::getPraiseListInfo(relation, page);
      if (!list) return std::nullopt;
      members = list->members;
      hasAll = list->hasAll;
    } else if (kind == 1 && source == 1) {
      auto list = NotificationAPI::getPraiseListInfo(uid, notice, 0, page);
      if (!list) return std::nullopt;
      members = list->members;
      hasAll = list->hasAll;
    } else if (kind == 1 && source == 0) {
      auto list = GroupAPI::getPraiseListInfo(praisedTopic, page);
      if (!list) return std::nullopt;
      members = list->praiseMembers;
      hasAll = list->hasAll();
    } else {
      return std::nullopt;
    }
    // The second value is the next page to ask for, and repeating the current number marks the
    // end: page 3 gives 4 while more is to come, and 3 when hasAll is set.
    Page result{{}, hasAll ? page : page + 1};
    // Null members are dropped here, which lets the rest of the screen use rows without checking
    // each one.
    for (auto& member : members)
      if (member) result.items.push_back(std::move(member));
    // A page with nobody in it needs no friends request.
    if (result.items.empty()) return result;
    // Friends are only ever marked, not unmarked: if the friends list cannot be had, members keep
    // the flag they came with and the page is still shown.
    if (auto friends = ContactsAPI::getFriends(0)) {
      for (const auto& member : result.items)
        for (const auto& person : *friends)
          if (person && person->uid == member->ID) member->attentioned = true;
    }
    return result;
  };
}

void NotePraiseListViewController::pageDidFinish(Outcome outcome) {
  // Done for each outcome, since both the first load and refreshData start the spinner before the
  // request.
  views_->stopIndicator();
  if (outcome == Outcome::Failed) {
    // The retry view and the empty text are for a bare screen only; when a later page fails or
    // brings nobody, the rows already shown stay as they are.
    if (rows().empty()) views_->showRefreshView();
    return;
  }
  if (outcome == Outcome::Empty) {
    if (rows().empty()) views_->displayMessage(kEmptyText);
    return;
  }
  // Clears what an earlier failed or empty load may have left on top of the table.
  views_->hideRefreshView();
  views_->dismissMessageView();
  tableView().enablePullDownRefresh();
  requestPetals();
}

void NotePraiseListViewController::requestPetals() {
  std::vector<PetalPublic> users;
  // Asks for all rows, not just the newest page. People without an ID are left out, as the answer
  // is matched by ID.
  for (const auto& row : rows()) {
    if (row->ID.empty()) continue;
    PetalPublic user;
    user.userName = row->name;
    user.uid = row->ID;
    user.puid = row->ID;
    users.push_back(std::move(user));
  }
  TongInfoHelper::getPetalInfoByUidArray(
      users, guarded([](NotePraiseListViewController& screen, const TongInfoHelper::TongMap& statistics) {
        if (statistics.empty()) return;
        std::set<const NotePraiseListCellInfo*> changed;
        // The rows may have changed since the request was sent, so the answer is matched by ID
        // against the rows of this moment, and people it does not mention keep their old badge.
        for (const auto& row : screen.rows()) {
          auto found = statistics.find(row->ID);
          if (found == statistics.end()) continue;
          screen.statistics_[row->ID] = found->second;
          auto petals = TongInfoHelper::convertPersonTongInfo2PetalInfo(found->second);
          // Compares the archived contents, as each answer brings new objects. Two missing counts
          // are not treated as equal, so such a row is redrawn too.
          const bool same = row->petalInfo && petals && row->petalInfo->archive() == petals->archive();
          row->petalInfo = std::move(petals);
          if (!same) changed.insert(row.get());
        }
        // The set holds plain pointers and is captured by reference, so the test has to run before
        // this callback returns, while the rows still own the records.
        screen.redrawRows([&changed](const auto& row) { return changed.count(row.get()) > 0; });
      }));
}

// --- rows ---

std::shared_ptr<UITableViewCell> NotePraiseListViewController::cellForItem(
    UITableView& table, const std::shared_ptr<NotePraiseListCellInfo>& info) {
  auto cell = std::dynamic_pointer_cast<NotePraiseListCell>(
      table.dequeueReusableCellWithIdentifier(NotePraiseListCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<NotePraiseListCell>();
  // Held weakly, so a cell kept by the table does not keep the screen alive.
  cell->delegate = std::weak_ptr<NotePraiseListCellDelegate>(self());
  cell->configCell(info);
  return cell;
}

void NotePraiseListViewController::pushScreen(const std::shared_ptr<UIViewController>& screen) {
  // There may be no screen for a request; then nothing is pushed.
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
}

void NotePraiseListViewController::didSelectItem(const std::shared_ptr<NotePraiseListCellInfo>& person) {
  UserInforRequest request = UserInforRequest::person(person->ID, "", person->headPic, person->name);
  request.isSelfInfo = person->ID == BaseUserConfigInfo::getUserUID();
  pushScreen(ScreenMakers::make(request));
}

void NotePraiseListViewController::showHint(const std::string& text, double seconds) {
  // Recorded even when empty, so lastHint tells the latest result although an empty text is not
  // shown.
  lastHint_ = text;
  if (!text.empty()) views_->showAndDismissMessage(text, seconds);
}

void NotePraiseListViewController::didPetalButtonPressed(const std::shared_ptr<NotePraiseListCellInfo>& info) {
  if (!info) return;
  // The pop-up needs the full statistics, not just the badge's counts. A person whose petalInfo is
  // set but who is not yet in statistics_ therefore gets the hint instead.
  auto found = statistics_.find(info->ID);
  if (!info->petalInfo || info->petalInfo->hasPersonPetalZero() || found == statistics_.end()) {
    showHint(kNoPetalText);
    return;
  }
  views_->didClickPital(found->second, info->dictionary(), self());
}

void NotePraiseListViewController::didAddOrCancelFriend(const std::shared_ptr<NotePraiseListCellInfo>& info) {
  // One friend request at a time for the whole screen: taps on any row are dropped while one is
  // running.
  if (!info || friendBusy_->load()) return;
  if (info->attentioned) {
    // The alert reports only a button index, so the person in question is remembered here until
    // the answer.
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

void NotePraiseListViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  // The remembered person is taken out whichever button was pressed, so after a cancel nothing is
  // left that a later answer could act on.
  if (alert.tag() != kDeleteAlertTag) return;
  // The alert stays held here until the next question: it is answering now.
  auto info = std::move(deleteFriendInfo_);
  deleteFriendInfo_.reset();
  if (buttonIndex == alert.firstOtherButtonIndex() && info) runFriendRequest(info, false);
}

void NotePraiseListViewController::didDismissWithButtonIndex(UIAlertView& alert, long) {
  // Compared by address, so the late dismissal of an earlier alert does not release a newer one.
  if (&alert == deleteAlert_.get()) deleteAlert_.reset();
}

void NotePraiseListViewController::runFriendRequest(const std::shared_ptr<NotePraiseListCellInfo>& info, bool add) {
  const std::string friendUid = info->ID;
  // The busy flag is handed over as a shared pointer, so it can outlive the screen if the screen
  // goes away before the answer.
  FriendshipRequest::run(
      friendBusy_, friendUid, add,
      guarded([friendUid, add](NotePraiseListViewController& screen, const FriendshipRequest::Answer& answer) {
        // The other person has to agree first: the screen for writing to them opens, and neither
        // the rows nor the hint change.
        if (answer.outcome == FriendshipRequest::Outcome::kNeedsValidation) {
          screen.pushScreen(ScreenMakers::make(SendCheckMessageRequest::to(answer.validationUid)));
          return;
        }
        if (answer.outcome == FriendshipRequest::Outcome::kDone) {
          // Matched by ID, not by the tapped record, because a reload may have replaced the
          // records meanwhile and a person may appear in more than one row.
          for (const auto& row : screen.editableModel().items())
            if (row->ID == friendUid) row->attentioned = add;
          screen.redrawRows([&friendUid](const auto& row) { return row->ID == friendUid; });
        }
        screen.showHint(answer.text);
      }));
}
