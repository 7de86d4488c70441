// The joined-groups list with its local search, the member list of a group or a
// class in its uses (browsing, picking, chats, mentions) with its search overlay,
// against the local service as the demo user.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "app/account/data/records/facility_Infor.h"
#include "app/addressbook/screens/ContactsScreens.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/foundation/state/AppState.h"
#include "app/chat/data/ChatMemberManager.h"
#include "app/contacts/data/records/MyContactsRequest.h"
#include "app/addressbook/screens/MyContactsViewController.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Student.h"
#include "app/friends/screens/FriendScreens.h"
#include "app/friends/screens/groups/GMemberListViewController.h"
#include "app/friends/screens/groups/GMemberSearchView.h"
#include "app/friends/screens/groups/GroupListSearchView.h"
#include "app/friends/screens/groups/GroupListViewController.h"
#include "app/friends/data/records/GMemberListRequest.h"
#include "app/friends/data/records/SelectClassFinished.h"
#include "app/friends/data/records/SelectGroupFinished.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"
#include "platform/ui/UIWindow.h"

namespace group_members_test {

// Drives the group list, the member list and their search overlays on a real navigation stack:
// ScreenMakers turns a request into a screen, the test taps rows or calls actions, then reads
// rows, titles, alerts and notifications. Answers arrive later on the run loop, so a test waits
// for a page or answer counter before it reads what they brought. One fixture talks to a local
// service with ready-made members, the other to a fake one whose odd answers the test sets. Screen
// makers are shared by the whole process, so both teardowns return to the root screen, let the
// workers finish and then remove makers.
std::shared_ptr<GroupInfo> membersGroup(const std::string& id, const std::string& name = "") {
  auto group = std::make_shared<GroupInfo>();
  group->groupId = id;
  group->groupName = name.empty() ? id : name;
  return group;
}

// Plays the screen that opened the picker. It keeps the selections handed back in order, so a test
// can tell no call at all from a call with an empty selection.
class MembersOpener : public GMemberListViewDelegate {
 public:
  void didReturnSelectedInfo(const GMemberListSelection& selection) override { returned.push_back(selection); }
  std::vector<GMemberListSelection> returned;
};

class GroupMembers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service.ok()) << service.error();
    ASSERT_TRUE(service.logIn());
    StoreTestHome::signIn("80001", "20001");
    // A unit of the course platform, whose class members come from the course service.
    auto unit = std::make_shared<facility_Infor>();
    unit->facilitySystemType = 1;
    AppState::shared().setFacilityInfor(unit);
    FriendScreens::install();
    navigation = UINavigationController::withRootViewController(std::make_shared<UIViewController>());
    navigation->setNavigationBarHidden(true);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
    // The records are static and outlive a test; old ones would otherwise be what
    // madeStubs().back() finds.
    RecordingScreenStub::clearRecords();
    ContactsSqlite store;
    ASSERT_TRUE(store.createContactsSqlite() && store.createSearchRecordTable());
  }
  void TearDown() override {
    // A test that stops at a failed ASSERT can leave its alert up, and the visible alert is shared
    // by the process, so it is closed before the screens are popped.
    if (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    navigation->popToRootViewControllerAnimated(false);
    ui.advance(0.5);
    // Work begun by the popped screens may still be running; it gets time to end before the makers
    // and the facility below are taken away.
    DispatchQueue::waitForWorkers(30);
    for (const char* name : {GMemberListRequest::kScreen, GroupListViewController::kScreen, "FriendsViewController"})
      ScreenMakers::removeMaker(name);
    AppState::shared().setFacilityInfor(std::make_shared<facility_Infor>());
  }
  // Takes turns between the main run loop and the driver's own clock, so that both answers and
  // animations move on. The condition is asked once more after the loop, so one that came true in
  // the last turn still counts.
  bool until(const std::function<bool()>& done, int seconds = 60) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
      RunLoop::main().runUntil(done, 0.05);
      ui.advance(0.05);
    }
    return done();
  }
  // The pointer returned doesn't own the screen; the navigation stack does, so it must not be used
  // after the pop. It is null when another type is on top, and as EXPECT doesn't stop a test, the
  // callers assert on it again.
  GMemberListViewController* open(const GMemberListRequest& request) {
    navigation->pushViewController(ScreenMakers::make(request), false);
    ui.advance(0.3);
    auto* screen = dynamic_cast<GMemberListViewController*>(navigation->topViewController());
    EXPECT_NE(screen, nullptr);
    return screen;
  }
  GMemberListRequest groupRequest(const std::string& id, bool select, uint64_t action = 1) {
    GMemberListRequest request;
    request.groupInfo = membersGroup(id);
    request.isSelectMode = select;
    request.actionType = action;
    return request;
  }
  // Waits for arrivals rather than rows, since a refused or empty page brings no rows but still
  // ends a load.
  bool pagesAt(GMemberListViewController& screen, int64_t pages) {
    return until([&] { return screen.pagesArrived() >= pages; });
  }
  void pullUp(GMemberListViewController& screen) {
    // Read before the pull, so that the wait is for this page and not satisfied by an earlier one.
    const int64_t before = screen.pagesArrived();
    screen.DidPullUpTriggerRefreshInTableView(screen.table().tableView());
    ASSERT_TRUE(pagesAt(screen, before + 1));
  }
  std::string confirmTitle(GMemberListViewController& screen) {
    return screen.confirmButton() ? screen.confirmButton()->titleForState(UIControlStateNormal).value_or("") : "";
  }

  static LocalService::Options loggedOptions() {
    LocalService::Options options;
    // Setting QM_GROUP_MEMBERS_LOG to any value prints the service's log lines to stderr; without
    // it no log callback is set.
    if (std::getenv("QM_GROUP_MEMBERS_LOG")) options.log = [](const std::string& line) { fprintf(stderr, "svc: %s\n", line.c_str()); };
    return options;
  }
  // Members are destroyed in reverse order, so the navigation handle and the driver with its
  // window go before the service that their screens ask.
  LocalServiceFixture service{"qm-group-members", loggedOptions()};
  StoreTestHome home;
  UIDriver ui;
  std::shared_ptr<UINavigationController> navigation;
};

TEST_F(GroupMembers, PagesOfGroupsAndClassesEndWhereTheyShould) {
  // Exactly 20: one page with "hasAll", pull-up off and the end toast past the end.
  auto* club = open(groupRequest("1012", false, 0));
  ASSERT_NE(club, nullptr);
  ASSERT_TRUE(pagesAt(*club, 1));
  EXPECT_EQ(club->groupRows().size(), 20u);
  EXPECT_TRUE(club->hasLoadAll());
  UITableView& table = club->table().tableView();
  // The content height is read next, so the rows have to be laid out first. Content height minus
  // visible height is the furthest resting offset; the extra 30 pulls the table past its end.
  table.layoutIfNeeded();
  table.setContentOffset(CGPointMake(0, table.contentSize().height - table.bounds().size.height + 30));
  EXPECT_TRUE(club->DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(table));
  EXPECT_EQ(club->hints().messageView()->message(), GMemberListViewController::kEndOfList);
  navigation->popViewControllerAnimated(false);
  ui.advance(0.3);

  // 45 members: three pages; a member's page and back shows page 1 again.
  auto* readers = open(groupRequest("1010", false, 0));
  ASSERT_NE(readers, nullptr);
  ASSERT_TRUE(pagesAt(*readers, 1));
  EXPECT_EQ(readers->groupRows().size(), 20u);
  EXPECT_FALSE(readers->hasLoadAll());
  // Two pulls bring pages 2 and 3, taking the 20 rows to 45, and the end mark comes with the last
  // of them.
  pullUp(*readers);
  pullUp(*readers);
  EXPECT_EQ(readers->groupRows().size(), 45u);
  EXPECT_TRUE(readers->hasLoadAll());
  EXPECT_TRUE(ui.screenshot(screenshotPath("group-members-picker-list.png", "qm-group-members-shots")));
  // Outside select mode a tap opens the person's page instead of marking the row; a recording stub
  // takes that page's place here.
  readers->didSelectRowAtIndexPath(readers->table().tableView(), NSIndexPath::indexPathForRow(3, 0));
  ui.advance(0.5);
  ASSERT_EQ(RecordingScreenStub::madeStubs().back().screenName, "UserInforViewController");
  const int64_t before = readers->pagesArrived();
  navigation->popViewControllerAnimated(false);
  ui.advance(0.3);
  // Nothing here asks for a page, yet one arrives: coming back reloads page 1 by itself. It
  // replaces the 45 rows with 20, and the next page to ask for is 2 again.
  ASSERT_TRUE(pagesAt(*readers, before + 1));
  EXPECT_EQ(readers->groupRows().size(), 20u);
  EXPECT_EQ(readers->curPageNum(), 2);
  navigation->popViewControllerAnimated(false);
  ui.advance(0.3);

  // A class of exactly 40: page 2 brings nothing and sets the end mark, the 40 rows kept.
  GMemberListRequest request;
  // Type 2 makes the list work from clazz rather than groupInfo, and its rows are then found in
  // classRows().
  request.grouptype = 2;
  request.clazz = std::make_shared<Clazz>();
  request.clazz->ID = "k-301";
  request.isSelectMode = true;
  auto* clazz = open(request);
  ASSERT_NE(clazz, nullptr);
  ASSERT_TRUE(pagesAt(*clazz, 1));
  // 40 is a full class page, so the first answer can't show that it is also the last; it takes an
  // empty second page to set the end mark.
  EXPECT_EQ(clazz->classRows().size(), 40u);
  EXPECT_FALSE(clazz->hasLoadAll());
  pullUp(*clazz);
  EXPECT_EQ(clazz->classRows().size(), 40u);
  EXPECT_TRUE(clazz->hasLoadAll());

  // A class pick posts "SelectClassFinished".
  clazz->didSelectRowAtIndexPath(clazz->table().tableView(), NSIndexPath::indexPathForRow(0, 0));
  EXPECT_EQ(confirmTitle(*clazz), "确定(1)");
  int heard = 0;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      SelectClassFinished::kName, nullptr, [&](const NSNotification& n) {
        // One student adds 1 and any other number adds 100, so a final 1 means exactly one post
        // with exactly one student; two posts would give at least 2.
        heard += static_cast<const SelectClassFinished*>(n.object)->classpersoninfolist.size() == 1 ? 1 : 100;
      });
  // The result is read with no waiting in between, so the post has to happen inside this call.
  clazz->submitInvitePersons();
  NSNotificationCenter::defaultCenter().removeObserver(token);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(navigation->topViewController(), clazz) << "no composer below: the picker stays";
}

TEST_F(GroupMembers, ARefusedGroupEndsLoadingWithNoRowsAndNoMessage) {
  auto* stranger = open(groupRequest("1003", false, 0));  // the demo account is not a member
  ASSERT_NE(stranger, nullptr);
  // A refusal still counts as an arrived page, which is what lets this wait end.
  ASSERT_TRUE(pagesAt(*stranger, 1));
  EXPECT_TRUE(stranger->groupRows().empty());
  // The message view may not exist yet; that and an empty message both mean nothing was shown.
  EXPECT_EQ(stranger->hints().messageView() ? stranger->hints().messageView()->message() : "", "");
}

TEST_F(GroupMembers, TheSelectionAcrossRowsTheOverlayAndTheWayOut) {
  // The whole groups and single persons handed in with the request, and the confirm title they
  // must lead to.
  struct Case {
    size_t groups;
    size_t persons;
    const char* title;
  };
  // Groups and persons are added up: 2 + 1 gives 3, and 1 + 0 gives 1. With nothing chosen the
  // title drops the number and starts with four spaces.
  for (const Case c : {Case{2, 1, "确定(3)"}, Case{0, 0, "    确定"}, Case{1, 0, "确定(1)"}}) {
    auto request = groupRequest("1010", true);
    for (size_t i = 0; i < c.groups; ++i) request.selection.groupinfolist.push_back(membersGroup("g" + std::to_string(i)));
    for (size_t i = 0; i < c.persons; ++i) {
      auto person = std::make_shared<PersonInfo>();
      person->uid = "10100";
      person->hasSelected = true;
      request.selection.grouppersoninfolist.push_back(person);
    }
    auto* screen = open(request);
    ASSERT_NE(screen, nullptr);
    // Read without waiting for a page, because the count comes from the selection in the request
    // and not from loaded rows.
    EXPECT_EQ(confirmTitle(*screen), c.title);
    if (c.groups == 2) {
      int heard = 0;
      auto token = NSNotificationCenter::defaultCenter().addObserverForName(
          SelectGroupFinished::kName, nullptr, [&](const NSNotification& n) {
            const auto& result = *static_cast<const SelectGroupFinished*>(n.object);
            // -1 tells a post with the wrong contents from no post at all, which leaves 0.
            heard = result.groupinfolist.size() == 2 && result.grouppersoninfolist.size() == 1 ? 1 : -1;
          });
      screen->submitInvitePersons();
      NSNotificationCenter::defaultCenter().removeObserver(token);
      EXPECT_EQ(heard, 1) << "both keys";
    }
    navigation->popViewControllerAnimated(false);
    ui.advance(0.3);
  }

  // The overlay and the list agree: a loaded row and a member not loaded yet.
  auto opener = std::make_shared<MembersOpener>();
  auto request = groupRequest("1010", true);
  request.delegate = opener;
  auto* screen = open(request);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(pagesAt(*screen, 1));
  auto loaded = screen->groupRows()[2];
  // A copy with the same uid, while "loaded" shares the list's own object. The mark can therefore
  // reach "loaded" only if didSelectInfoWith looks the row up and carries it over.
  auto search = std::make_shared<PersonInfo>(*loaded);
  search->hasSelected = true;  // as the overlay's tap flips its copy
  screen->didSelectInfoWith(search, true);
  EXPECT_TRUE(loaded->hasSelected);
  EXPECT_EQ(screen->selectedPersons().size(), 1u);
  // With just page 1 loaded there is no row to mark for this member. The choice must hold the
  // person itself, or the count would stay at 1.
  auto later = std::make_shared<PersonInfo>();
  later->uid = "10141";  // on page 3
  later->hasSelected = true;
  screen->didSelectInfoWith(later, true);
  EXPECT_EQ(confirmTitle(*screen), "确定(2)");
  // Letting go takes the same path with the flag cleared: the loaded row loses its mark and the
  // title its number.
  search->hasSelected = false;
  screen->didSelectInfoWith(search, true);
  later->hasSelected = false;
  screen->didSelectInfoWith(later, true);
  EXPECT_FALSE(loaded->hasSelected);
  EXPECT_EQ(confirmTitle(*screen), "    确定");
  // One row is picked again, so that the selection handed back on leaving has something in it.
  screen->didSelectRowAtIndexPath(screen->table().tableView(), NSIndexPath::indexPathForRow(0, 0));
  EXPECT_TRUE(ui.screenshot(screenshotPath("group-members-marks.png", "qm-group-members-shots")));
  // Back in select mode hands the choice to the opener.
  screen->goBack();
  ui.advance(0.5);
  ASSERT_EQ(opener->returned.size(), 1u);
  EXPECT_EQ(opener->returned[0].grouppersoninfolist.size(), 1u);

  // Mention mode: back returns nothing; confirm returns the chosen, an empty list too.
  auto mention = groupRequest("1010", true, 0);
  mention.isFromRemindPerson = true;
  mention.delegate = opener;
  auto* remind = open(mention);
  ASSERT_NE(remind, nullptr);
  remind->goBack();
  ui.advance(0.5);
  // Still the one selection from the picker before: going back in mention mode didn't call the
  // delegate.
  EXPECT_EQ(opener->returned.size(), 1u);
  remind = open(mention);
  ASSERT_NE(remind, nullptr);
  // Nothing is marked on this new screen, but confirming calls the delegate all the same; the
  // empty list is itself the answer.
  remind->submitInvitePersons();
  ui.advance(0.5);
  ASSERT_EQ(opener->returned.size(), 2u);
  EXPECT_TRUE(opener->returned[1].grouppersoninfolist.empty());
}

TEST_F(GroupMembers, ForwardingAsksForTheReceiversAndOnePersonGivesASingleChat) {
  // The flag sits in a manager shared by the whole process, so it is cleared below before the
  // second half.
  ChatMemberManager::sharedManager().isFromTransmit = true;
  auto request = groupRequest("1010", true, 3);
  request.selection.groupinfolist = {membersGroup("1001", "A"), membersGroup("1002", "B")};
  auto* screen = open(request);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(pagesAt(*screen, 1));
  for (size_t row : {0u, 1u})
    screen->didSelectRowAtIndexPath(screen->table().tableView(), NSIndexPath::indexPathForRow(row, 0));
  // The name comes from the service, so it is read from the first person picked rather than
  // written into the test.
  const std::string c = screen->selectedPersons()[0]->name;
  screen->submitInvitePersons();
  ui.advance(0.3);
  UIAlertView* alert = UIAlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "确定发送给:");
  // Two groups and two persons are four receivers. The first three are named, groups before
  // persons, and the dots stand for the fourth.
  EXPECT_EQ(alert->message(), "A、B、" + c + "...(群聊)");
  ui.advance(0.5);
  EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath("group-members-forward.png", "qm-group-members-shots")));
  alert->dismissWithClickedButtonIndex(0, false);
  ChatMemberManager::sharedManager().isFromTransmit = false;
  navigation->popViewControllerAnimated(false);
  ui.advance(0.3);

  // C alone: a one-to-one chat.
  auto single = groupRequest("1010", true, 3);
  auto* alone = open(single);
  ASSERT_NE(alone, nullptr);
  ASSERT_TRUE(pagesAt(*alone, 1));
  // One person and no group in the request: that is what makes isGroup false below.
  alone->didSelectRowAtIndexPath(alone->table().tableView(), NSIndexPath::indexPathForRow(2, 0));
  // Called directly, without going through the confirm step.
  alone->createGroupChat();
  ui.advance(0.5);
  ASSERT_FALSE(RecordingScreenStub::madeStubs().empty());
  EXPECT_EQ(RecordingScreenStub::madeStubs().back().screenName, "SimpleChatViewController");
  EXPECT_EQ(RecordingScreenStub::madeStubs().back().arguments["isGroup"], false);
}

TEST_F(GroupMembers, TheMemberSearchOverlay) {
  auto* screen = open(groupRequest("1010", true));
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(pagesAt(*screen, 1));
  screen->showSearchBar();
  ui.advance(0.5);
  // Taken after showSearchBar, which puts the overlay up.
  GMemberSearchView* overlay = screen->searchView();
  ASSERT_NE(overlay, nullptr);
  // Blanks: the alert, no search, no history entry.
  overlay->searchField().setText("   ");
  EXPECT_FALSE(overlay->textFieldShouldReturn(overlay->searchField()));
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), GMemberSearchView::kInvalidWordsText);
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  EXPECT_EQ(overlay->answersApplied(), 0);
  EXPECT_TRUE(overlay->searchRecords().empty());
  // Nobody found.
  overlay->searchField().setText("不存在的人");
  overlay->textFieldShouldReturn(overlay->searchField());
  // The counter runs on over the overlay's life, so each search here waits for the next number: 1
  // for this one, 2 for the one after it.
  ASSERT_TRUE(until([&] { return overlay->answersApplied() == 1; }));
  EXPECT_TRUE(overlay->results().empty());
  EXPECT_EQ(overlay->messageView().message(), GMemberSearchView::kNothingFoundText);
  // A member found and marked in the overlay is marked in the list and counted.
  overlay->searchField().setText("周");
  overlay->textFieldShouldReturn(overlay->searchField());
  ASSERT_TRUE(until([&] { return overlay->answersApplied() == 2; }));
  ASSERT_FALSE(overlay->results().empty());
  EXPECT_EQ(overlay->searchRecords().front(), "周");
  // The overlay passes the tap on to the list, so the person shows up in the list's choice and the
  // overlay's own button shows that count. The second tap further down on the same row lets the
  // person go again.
  overlay->didSelectRowAtIndexPath(overlay->table().tableView(), NSIndexPath::indexPathForRow(0, 0));
  EXPECT_EQ(screen->selectedPersons().size(), 1u);
  EXPECT_EQ(overlay->confirmButton()->titleForState(UIControlStateNormal).value_or(""), "确定(1)");
  ui.advance(0.5);
  EXPECT_EQ(overlay->messageView().alpha(), 0) << "the earlier toast went";
  EXPECT_TRUE(ui.screenshot(screenshotPath("group-members-picker-search.png", "qm-group-members-shots")));
  overlay->didSelectRowAtIndexPath(overlay->table().tableView(), NSIndexPath::indexPathForRow(0, 0));
  EXPECT_TRUE(screen->selectedPersons().empty());
  // Two searches out of order: the last one wins.
  overlay->search("吴");
  overlay->search("郑");
  ASSERT_TRUE(until([&] { return overlay->answersApplied() == 3; }));
  // The counter reached 3 with the first answer applied. The older answer needs time to arrive as
  // well, since the check below means something only once it has had its chance to be applied as a
  // fourth.
  ui.advance(0.5);
  DispatchQueue::waitForWorkers(30);
  ui.advance(0.2);
  EXPECT_EQ(overlay->answersApplied(), 3) << "the older answer is dropped";
  for (const auto& result : overlay->results()) EXPECT_NE(result->name.find("郑"), std::string::npos);
  overlay->cancelSearch();
  ui.advance(0.5);
  // The view is still read after it has left its parent, so the screen has to keep hold of it
  // beyond the removal.
  EXPECT_EQ(overlay->superview(), nullptr);
}

TEST_F(GroupMembers, TheGroupsListItsSearchAndTheContactsEntry) {
  // The unit's contacts' groups entry opens "小组列表".
  ContactsScreens::install();
  MyContactsRequest contacts;
  contacts.dataInfoType = 2;
  navigation->pushViewController(ScreenMakers::make(contacts), false);
  ui.advance(0.3);
  auto* list = dynamic_cast<MyContactsViewController*>(navigation->topViewController());
  ASSERT_NE(list, nullptr);
  // The action below is called directly and not by a tap, so this look-up is what shows that the
  // entry is on screen.
  ASSERT_NE(ui.findView(MyContactsViewController::kGroupsEntryTitle), nullptr);
  list->groupsBtnAction();
  ui.advance(0.5);
  auto* groups = dynamic_cast<GroupListViewController*>(navigation->topViewController());
  ASSERT_NE(groups, nullptr);
  // Waits for the load to be reported as done before the groups are read; until then an empty list
  // would say nothing.
  ASSERT_TRUE(until([&] { return groups->loaded(); }));
  ASSERT_FALSE(groups->groups().empty());
  EXPECT_NE(ui.findView(GroupListViewController::kTitle), nullptr);
  EXPECT_TRUE(ui.screenshot(screenshotPath("group-members-groups.png", "qm-group-members-shots")));

  // The local search: case and accents aside, nothing while composing, words kept.
  const GroupListSearchView::Groups sample = {membersGroup("1", "Café Lecture"), membersGroup("2", "青川读书会"),
                                              membersGroup("3", "CAFE 论坛")};
  // "cafe" finds both "Café Lecture" with its accent and "CAFE 论坛" in capitals. "读书" sits in the
  // middle of "青川读书会", so any part of a name can match. Blanks match nothing, not everything.
  EXPECT_EQ(GroupListSearchView::matching(sample, "cafe").size(), 2u);
  EXPECT_EQ(GroupListSearchView::matching(sample, "读书").size(), 1u);
  EXPECT_TRUE(GroupListSearchView::matching(sample, "  ").empty());
  groups->showSectionSearchView();
  ui.advance(0.5);
  GroupListSearchView* search = groups->searchView();
  ASSERT_NE(search, nullptr);
  // Marked text is what an input method holds before the user settles on characters. A search now
  // would look for the letters "du" and not for the word they are to become.
  search->searchField().setMarkedText("du");
  search->textFieldChanged();
  EXPECT_EQ(search->answersApplied(), 0) << "composing: no search";
  // Composing has to end before the real words are set, or the field would still count as being
  // composed.
  search->searchField().setMarkedText("");
  search->searchField().setText("读书");
  search->textFieldShouldReturn(search->searchField());
  ASSERT_TRUE(until([&] { return search->answersApplied() >= 1; }));
  ASSERT_FALSE(search->results().empty());
  search->searchField().setText(" ");
  EXPECT_FALSE(search->textFieldShouldReturn(search->searchField()));
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  groups->dismissSectionSearchWithSearchWords(std::nullopt);
  ui.advance(0.5);
  groups->showSectionSearchView();
  ui.advance(0.5);
  // The pointer taken before the overlay was closed is used again, so the list has to keep the
  // view between showings. The newest record is the word searched for; the blank entry left none.
  EXPECT_EQ(search->searchRecords().front(), "读书");
  EXPECT_TRUE(ui.screenshot(screenshotPath("group-members-groups-search.png", "qm-group-members-shots")));
  groups->dismissSectionSearchWithSearchWords(std::nullopt);
  ui.advance(0.5);

  // A group opens its members for browsing.
  groups->didSelectRowAtIndexPath(groups->table().tableView(), NSIndexPath::indexPathForRow(0, 0));
  ui.advance(0.5);
  EXPECT_NE(dynamic_cast<GMemberListViewController*>(navigation->topViewController()), nullptr);
}

}  // namespace group_members_test

namespace group_members_test {

// Odd answers end the loading state and keep what is shown.
class GroupMembersOddAnswers : public ::testing::Test {
 protected:
  // There is no log-in here: requests go to the fake service, and the account comes from
  // StoreTestHome alone.
  void SetUp() override {
    StoreTestHome::signIn("80001", "20001");
    FriendScreens::install();
    navigation = UINavigationController::withRootViewController(std::make_shared<UIViewController>());
    navigation->setNavigationBarHidden(true);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
    ContactsSqlite store;
    ASSERT_TRUE(store.createContactsSqlite() && store.createSearchRecordTable());
  }
  void TearDown() override {
    navigation->popToRootViewControllerAnimated(false);
    ui.advance(0.5);
    DispatchQueue::waitForWorkers(30);
    ScreenMakers::removeMaker(GMemberListRequest::kScreen);
  }
  // The same turn-taking wait as in the other fixture, with the limit fixed at 60 seconds.
  bool until(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < end) {
      RunLoop::main().runUntil(done, 0.05);
      ui.advance(0.05);
    }
    return done();
  }

  StoreTestHome home;
  // Declared before the settings, which take their hosts from its base URL. In the reverse order
  // of destruction the override ends first, while the fake service still exists.
  FakeService fake;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(fake.baseUrl())};
  UIDriver ui;
  std::shared_ptr<UINavigationController> navigation;
};

TEST_F(GroupMembersOddAnswers, NoMembersMembersWithoutUidsAndSearchesThatAreNotJson) {
  // The first answer reports success but has no list at all; the second lists one member with a
  // name and no uid.
  const Json answers[] = {Json{{"result", 1}, {"data", Json::object()}},
                          Json{{"result", 1}, {"data", {{"pageCount", 1}, {"allCount", 1}, {"list", Json::array({Json{{"name", "无名"}}})}}}}};
  size_t asked = 0;
  fake.on("/apis/circle/circleMems", [&](const FakeService::Request& request) {
    // Paging and searching share this path. A request with a name is a search and gets a page of
    // HTML where JSON is expected.
    if (!request.queryValue("name").empty()) return FakeService::Answer{200, "<html>not json</html>", "text/html"};
    // The index stops at 1, so the first paging request gets the answer without a list, and the
    // second and later ones get the member without a uid.
    return FakeService::jsonAnswer(answers[std::min<size_t>(asked++, 1)]);
  });
  // The friends who mark the rows get a well-formed empty answer, so the member answers alone are
  // odd.
  fake.onJson("/apis/friend/getFriends4C", Json{{"result", 1}, {"data", Json::array()}});
  GMemberListRequest request;
  request.groupInfo = std::make_shared<GroupInfo>();
  request.groupInfo->groupId = "1010";
  navigation->pushViewController(ScreenMakers::make(request), false);
  ui.advance(0.3);
  auto* screen = dynamic_cast<GMemberListViewController*>(navigation->topViewController());
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(until([&] { return screen->pagesArrived() >= 1; }));
  EXPECT_TRUE(screen->groupRows().empty());
  EXPECT_FALSE(screen->isLoading());
  // Asks for page 1 again, which draws the second answer.
  screen->loadPage(1);
  ASSERT_TRUE(until([&] { return screen->pagesArrived() >= 2; }));
  EXPECT_TRUE(screen->groupRows().empty()) << "a member without a uid is no row";

  screen->showSearchBar();
  ui.advance(0.5);
  screen->searchView()->search("无名");
  // A body that can't be parsed must still count as an applied answer, with no results; otherwise
  // this wait would run for its full 60 seconds and fail.
  ASSERT_TRUE(until([&] { return screen->searchView()->answersApplied() == 1; }));
  EXPECT_TRUE(screen->searchView()->results().empty());
}

}  // namespace group_members_test
