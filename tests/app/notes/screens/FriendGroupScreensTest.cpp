// The friend-group screens on the local service as the demo user: the list and its
// swipe menus, a refused and a taken deletion, creating a group with its notebook,
// renaming one; canned answers only for the creation's error paths.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/foundation/state/AppState.h"
#include "app/friends/data/records/FriendsRequest.h"
#include "app/friends/screens/FriendsViewController.h"
#include "app/notes/data/FriendGroupManager.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/screens/NoteTool.h"
#include "app/notes/screens/list/CreateFriendGroupViewController.h"
#include "app/notes/screens/list/FriendGroupListCell.h"
#include "app/notes/screens/list/FriendGroupListViewController.h"
#include "app/notes/data/records/FriendGroupModel.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/HeldServiceAnswers.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/ScrollDriver.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace friend_group_screens_test {

constexpr const char* kFriendGroupReadingClub = "fg801";  // the demo user's "读书会好友" (2 members)

// Whether a window of the application shows the text (toasts go on the main window).
bool friendGroupHintShown(const std::string& text) {
  // The lambda calls itself, so it needs a named std::function that it can capture by reference.
  // The whole displayed text has to match, so a longer toast that merely contains the wanted words
  // does not count.
  std::function<bool(const UIView&)> holds = [&](const UIView& view) {
    if (!view.isHidden() && view.displayedText() == text) return true;
    for (const auto& child : view.subviews())
      if (holds(*child)) return true;
    return false;
  };
  for (const auto& window : UIApplication::sharedApplication().windows())
    if (holds(*window)) return true;
  return false;
}

// A stack in a window with the friend-group screens registered.
class FriendGroupScreens {
 public:
  // The stack starts with a plain root controller, so a test can tell that the list was left by
  // seeing root on top again. Clearing the stub records comes last and drops whatever earlier
  // tests recorded.
  FriendGroupScreens() {
    FriendGroupListViewController::install();
    root = std::make_shared<UIViewController>();
    nav = UINavigationController::withRootViewController(root);
    nav->setNavigationBarHidden(true);
    ui.window().setRootViewController(nav);
    ui.advance(0.3);
    RecordingScreenStub::clearRecords();
  }
  // The order matters here. An open alert and the keyboard go first, then work on the sync queue
  // is waited out, then the main queue, because finished background work may have posted blocks
  // there. The screen makers and the shared state are taken down after that, so no late block
  // meets a half-cleared setup.
  ~FriendGroupScreens() {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    UIKeyboard::shared().dismiss();
    NoteSyncManage::sharedManage().queue().sync([] {});
    bool drained = false;
    // The block writes to a local variable by reference, so the loop below must run until it has
    // fired before this scope ends.
    DispatchQueue::main().async([&] { drained = true; });
    RunLoop::main().runUntil([&] { return drained; });
    ScreenMakers::removeMaker(FriendGroupListViewController::kScreen);
    ScreenMakers::removeMaker(CreateFriendGroupViewController::kScreen);
    // Both the notebook share hook and the manager's group list outlive the window. Emptying them
    // keeps one test's groups out of the next, and the creation test at the end counts on starting
    // with an empty list.
    FriendsViewController::setFriendGroupNotebookShare({});
    FriendGroupManager::sharedManage().restoreFriendGroups({});
  }
  // Waits for the event, letting the virtual clock run the transitions meanwhile.
  bool waitFor(const std::function<bool()>& done, double seconds = 20) {
    // Two clocks are moved in turn: the run loop gets up to 0.1 s of real time for answers, then
    // the virtual clock gains 0.05 s for animations. With the default of 20 that is 200 rounds, so
    // at most about 20 s of waiting and 10 s of animation. Running just one of them could leave a
    // wait stuck on the other.
    for (int step = 0; step < seconds * 10; ++step) {
      if (done()) return true;
      RunLoop::main().runUntil(done, 0.1);
      ui.advance(0.05);
    }
    // One last look, since the event may have come during the final round.
    return done();
  }
  // Gives nullptr while a push or pop is still playing. A test that waits for "some screen other
  // than the list" must therefore check for null first, or the transition itself would satisfy it.
  UIViewController* top() const { return nav->isTransitioning() ? nullptr : nav->topViewController(); }
  // Pushes without animation and returns once the first load has ended, so callers can read the
  // rows at once. Groups that should be in that first load have to exist on the service before
  // this call.
  std::shared_ptr<FriendGroupListViewController> openList() {
    auto list = std::make_shared<FriendGroupListViewController>();
    nav->pushViewController(list, false);
    ui.advance(0.3);
    EXPECT_TRUE(waitFor([&] { return !list->isLoading(); }));
    ui.advance(0.1);
    return list;
  }
  // Reads the data source, not the cells, so rows outside the visible area are included. The text
  // comes from the same titleOf() that the cell test checks.
  static std::vector<std::string> titles(const FriendGroupListViewController& list) {
    std::vector<std::string> shown;
    for (const auto& group : list.myDataSource()) shown.push_back(FriendGroupListCell::titleOf(*group));
    return shown;
  }
  // The layout pass comes first because the table hands out cells just for rows it has laid out.
  // The result is nullptr for a row without a cell, and callers check for that before using it.
  FriendGroupListCell* row(FriendGroupListViewController& list, int64_t row) {
    UITableView& table = list.myTableView().tableView();
    table.layoutIfNeeded();
    return dynamic_cast<FriendGroupListCell*>(table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
  }
  // Answers the alert on top; a hint panel still fading over it is waited out.
  std::string answerAlert(long button) {
    // With no alert within the wait the result is an empty string, so the caller's comparison with
    // the expected question fails instead of a null alert being used.
    if (!waitFor([] { return UIAlertView::visibleAlert() != nullptr; }, 10)) return "";
    UIAlertView* alert = UIAlertView::visibleAlert();
    // The message is copied before the tap, because the alert may be gone afterwards. In these
    // tests button 1 confirms and button 0 cancels.
    const std::string text = alert->message();
    alert->tapButtonAtIndex(button);
    ui.advance(0.4);
    return text;
  }
  // Setting a text field's text from code does not raise the editing event, so it is sent by hand.
  // Without it the screen would not learn of the new name and the next button would keep its old
  // state.
  static void type(CreateFriendGroupViewController& screen, const std::string& text) {
    screen.nameField().setText(text);
    screen.nameField().sendActionsForControlEvents(UIControlEventEditingChanged);
  }
  // Looks the notebook up by its group's id through a fresh store, so the answer reflects the
  // database and not a record some screen still holds. A failed query and an empty result both
  // give nullptr.
  static std::shared_ptr<NoteFileInfo> notebookOf(const std::string& gid) {
    NoteFileInfo probe;
    probe.gid = gid;
    NoteSqlite store;
    if (!store.selectNoteFileInfo(probe) || store.noteFileArray().empty()) return nullptr;
    return store.noteFileArray().front();
  }
  // The message view may not exist yet, which reads as an empty message.
  static std::string messageOf(FriendGroupListViewController& list) {
    MessageCenterView* box = list.hints().messageView();
    return box ? box->message() : "";
  }

  // Members are destroyed in reverse order, so the stack and its root go before the driver that
  // owns the window.
  UIDriver ui;
  std::shared_ptr<UIViewController> root;
  std::shared_ptr<UINavigationController> nav;
};

class FriendGroupScreensTest : public ::testing::Test {
 protected:
  // Each step builds on the ones before: the signed-in user, then the service session, then the
  // tables, then reachability, and then a synchronisation that needs them all. The screens come
  // last so that they start from a filled database. A failed assertion leaves screens_ empty,
  // which TearDown copes with.
  void SetUp() override {
    StoreTestHome::signIn("80001", "20001");
    ASSERT_TRUE(service_.ok()) << service_.error();
    ASSERT_TRUE(service_.logIn());
    NoteSqlite store;
    ASSERT_TRUE(store.createNoteSqlite());
    ASSERT_TRUE(store.createNoteTables());
    AppState::shared().setInternetReach([] { return 1; });
    ASSERT_TRUE(NoteSyncManage::sharedManage().synchronize());
    screens_.emplace();
  }
  // A held deletion is let go first, because the screens' destructor waits for queued work and
  // could otherwise wait on an answer that is never given. The screens go next, while the service
  // and the store are still there.
  void TearDown() override {
    deletions_->release();
    screens_.reset();
    AppState::shared().setInternetReach(nullptr);
  }
  // A group made on the service (another device), with its notebook here.
  static std::string madeGroup(const std::string& name) {
    // A missing answer, missing data and a missing id all end as an empty string, which callers
    // assert against. The notebook is made just for a real id, as it is tied to its group by that
    // id.
    const auto made = ContactsAPI::createFriendGroupWithUid("80001", name);
    const std::string gid = made ? made->value("data", Json::object()).value("gid", std::string()) : "";
    if (!gid.empty()) CreateFriendGroupViewController::createGroupNotebook(gid, name);
    return gid;
  }

  // Has to be declared before service_, because members are initialised in declaration order and
  // the service takes its options from this object. Deletions pass straight through until a test
  // calls arm().
  std::shared_ptr<HeldServiceAnswers> deletions_ = std::make_shared<HeldServiceAnswers>(std::set<std::string>{"/apis/friend/delUserFriendGroup"});
  LocalServiceFixture service_{"qm-friend-group-screens", HeldServiceAnswers::options(deletions_)};
  StoreTestHome home_;
  std::optional<FriendGroupScreens> screens_;
};

TEST(FriendGroupListCellTest, AGroupWithAnIdShowsItsMemberCountAndOneWithoutShowsTheBareName) {
  struct Case {
    const char* id;
    const char* name;
    int64_t members;
    const char* shown;
  };
  // The id decides, not the name or the number: "全部" carries 5 members but no id and shows no
  // count, while "空组" has an id and shows its zero.
  for (const Case& c : std::vector<Case>{{"g1", "同学", 3, "同学(3)"}, {"g2", "空组", 0, "空组(0)"}, {"", "全部", 5, "全部"}}) {
    FriendGroupModel group;
    group.ID = c.id;
    group.name = c.name;
    group.memberCount = c.members;
    EXPECT_EQ(FriendGroupListCell::titleOf(group), c.shown) << c.name;
  }
}

TEST_F(FriendGroupScreensTest, TheListShowsTheGroupsNewestFirstAndARowOpensItsMembers) {
  FriendGroupScreens& s = *screens_;
  const std::string gid = madeGroup("同学");
  ASSERT_FALSE(gid.empty());
  auto list = s.openList();
  EXPECT_EQ(list->titleBar().title(), "好友分组");
  // The group just made comes first although the reading club existed before it, which is the
  // newest-first order.
  EXPECT_EQ(FriendGroupScreens::titles(*list), (std::vector<std::string>{"同学(0)", "读书会好友(2)"}));
  EXPECT_TRUE(list->hints().promptView()->isHidden());
  const auto& cached = FriendGroupManager::sharedManage().friendGroups();
  // The manager keeps one entry more than the list shows: "全部" sits at index 0, so list row n is
  // entry n + 1. Here row 0, "同学", is entry 1.
  ASSERT_EQ(cached.size(), 3u);
  EXPECT_EQ(cached[0]->name, "全部");
  EXPECT_EQ(cached[1]->ID, gid);
  FriendGroupListCell* cell = s.row(*list, 1);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->groupNameLab().text(), "读书会好友(2)");
  EXPECT_TRUE(s.ui.screenshot(screenshotPath("friend-groups-list.png")));

  // Row 1 is tapped on purpose. If the row were looked up in the manager's list without the shift
  // by one, the id passed on would be that of "同学".
  s.ui.tap(*cell);
  ASSERT_TRUE(s.waitFor([&] { return s.top() && s.top() != list.get(); }, 10));
  EXPECT_EQ(ScreenMakers::nameOf(*s.top()), FriendsRequest::kScreen);
  const Json args = ScreenMakers::argumentsOf(*s.top());
  // An existing group is opened with 8 here, whereas the picker after a creation gets 7, so the
  // two ways in can be told apart by this argument.
  EXPECT_EQ(args.value("nextActionType", int64_t{0}), 8);
  EXPECT_EQ(args.value("friendGroupId", std::string()), kFriendGroupReadingClub);
  EXPECT_TRUE(args.value("isSelectMode", false));
  EXPECT_TRUE(s.top()->hidesBottomBarWhenPushed());
}

TEST_F(FriendGroupScreensTest, OneSwipeMenuOpensAtATimeAndARightSwipeWithNoneOpenLeavesTheList) {
  FriendGroupScreens& s = *screens_;
  ASSERT_FALSE(madeGroup("同学").empty());
  auto list = s.openList();
  ASSERT_EQ(list->myDataSource().size(), 2u);
  FriendGroupListCell* first = s.row(*list, 0);
  FriendGroupListCell* second = s.row(*list, 1);
  ASSERT_TRUE(first && second);
  // The cell's actions are called directly in this test, which checks the list's rules apart from
  // gesture recognition. The next test uses real drags.
  first->swipeLeftAction();
  s.ui.advance(0.4);
  EXPECT_EQ(list->activeCell().get(), first);
  // An open menu is the main view moved left by the menu's width, and a shut one has it back at 0.
  // The tests read the state of a row from this.
  EXPECT_EQ(first->mainView().frame().origin.x, -FriendGroupListCell::kMenuWidth);
  EXPECT_TRUE(s.ui.screenshot(screenshotPath("friend-groups-menu.png")));

  // A second row asks while one is open: the open one closes, the second stays shut.
  second->swipeLeftAction();
  s.ui.advance(0.4);
  EXPECT_EQ(list->activeCell(), nullptr);
  EXPECT_EQ(first->mainView().frame().origin.x, 0);
  EXPECT_EQ(second->mainView().frame().origin.x, 0);

  // A tap while a menu is open only closes it.
  first->swipeLeftAction();
  s.ui.advance(0.4);
  // The tap is on row 1 while the menu of row 0 is open, so closing does not depend on hitting the
  // open row itself.
  list->didSelectRowAtIndexPath(list->myTableView().tableView(), NSIndexPath::indexPathForRow(1, 0));
  s.ui.advance(0.4);
  EXPECT_EQ(s.top(), list.get());
  EXPECT_EQ(list->activeCell(), nullptr);
  EXPECT_EQ(first->mainView().frame().origin.x, 0);

  // A group without an id gets no menu.
  auto unnamed = std::make_shared<FriendGroupModel>();
  unnamed->name = "全部";
  // The first row's cell is given another group and no longer matches its row from here on. That
  // is why this check comes late and the step after it uses the second cell.
  first->configureCell(unnamed);
  first->swipeLeftAction();
  EXPECT_EQ(list->activeCell(), nullptr);

  // The same gesture closes a menu when one is open, so this has to run with activeCell() empty,
  // as was just checked.
  second->swipeRightAction();
  ASSERT_TRUE(s.waitFor([&] { return s.top() == s.root.get(); }, 10)) << "the right swipe went back";
}

// Finger swipes on the rows: a right swipe on one row while another row's menu is open
// closes that menu and the list stays.
TEST_F(FriendGroupScreensTest, ARightSwipeOnOneRowWhileAnotherRowsMenuIsOpenClosesItAndStays) {
  FriendGroupScreens& s = *screens_;
  ASSERT_FALSE(madeGroup("同学").empty());
  auto list = s.openList();
  ASSERT_EQ(list->myDataSource().size(), 2u);
  FriendGroupListCell* first = s.row(*list, 0);
  FriendGroupListCell* second = s.row(*list, 1);
  ASSERT_TRUE(first && second);
  s.ui.drag(*first, -120, 0, 0.15, 6);
  s.ui.advance(0.4);
  ASSERT_EQ(list->activeCell().get(), first);
  ASSERT_EQ(first->mainView().frame().origin.x, -FriendGroupListCell::kMenuWidth);

  s.ui.drag(*second, 120, 0, 0.15, 6);
  s.ui.advance(0.6);
  // top() is nullptr during a transition, so this fails for a pop that is still playing as well as
  // for one that has finished.
  EXPECT_EQ(s.top(), list.get()) << "the swipe left the list";
  EXPECT_EQ(list->activeCell(), nullptr);
  EXPECT_EQ(first->mainView().frame().origin.x, 0);
  EXPECT_EQ(second->mainView().frame().origin.x, 0);
  EXPECT_EQ(FriendGroupScreens::titles(*list), (std::vector<std::string>{"同学(0)", "读书会好友(2)"}));

  // With no menu open a right swipe still leaves the list.
  s.ui.drag(*second, 120, 0, 0.15, 6);
  ASSERT_TRUE(s.waitFor([&] { return s.top() == s.root.get(); }, 10)) << "the right swipe went back";
}

TEST_F(FriendGroupScreensTest, ARefusedDeletionBringsTheRowBackAndATakenOneMakesTheNotebookPrivate) {
  FriendGroupScreens& s = *screens_;
  const std::string gid = madeGroup("同学");
  ASSERT_FALSE(gid.empty());
  // The demo group has no notebook made by this test's setup steps, so one is created here.
  // Otherwise there would be nothing whose sharing could change.
  CreateFriendGroupViewController::createGroupNotebook(kFriendGroupReadingClub, "读书会好友");
  auto list = s.openList();
  ASSERT_EQ(FriendGroupScreens::titles(*list), (std::vector<std::string>{"同学(0)", "读书会好友(2)"}));

  // The service's own group goes: its notebook turns private once the service took it.
  FriendGroupListCell* cell = s.row(*list, 1);
  ASSERT_NE(cell, nullptr);
  cell->swipeLeftAction();
  s.ui.advance(0.4);
  cell->deleteButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The menu is closed as soon as the button is pressed, before the question has been answered.
  EXPECT_EQ(list->activeCell(), nullptr);
  EXPECT_EQ(s.answerAlert(1), "确认删除");
  // The row disappears on confirmation, ahead of the service's answer. The wait below is for that
  // answer, and the notebook is looked at after it.
  EXPECT_EQ(FriendGroupScreens::titles(*list), std::vector<std::string>{"同学(0)"});
  ASSERT_TRUE(s.waitFor([&] { return !list->isDeleting(kFriendGroupReadingClub); }, 20));
  auto notebook = FriendGroupScreens::notebookOf(kFriendGroupReadingClub);
  ASSERT_NE(notebook, nullptr);
  EXPECT_EQ(notebook->open, NoteFileInfo::kPrivate);
  // Checked a second time because a refusal would have put the row back by now.
  EXPECT_EQ(FriendGroupScreens::titles(*list), std::vector<std::string>{"同学(0)"});

  // Another device deleted "同学" meanwhile: the service refuses, the row comes back with its text.
  ASSERT_TRUE(ContactsAPI::deleteFriendGroupWithUid("80001", gid));
  // The deletion above went straight to the service and the list was not reloaded, so it still
  // shows the row of a group that no longer exists there.
  cell = s.row(*list, 0);
  ASSERT_NE(cell, nullptr);
  cell->swipeLeftAction();
  s.ui.advance(0.4);
  cell->deleteButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // Arming must come before the alert is answered, since that sends the request. answerAlert()
  // also lets 0.4 s pass, in which an unheld refusal could restore the row before the empty list
  // was seen.
  deletions_->arm();  // the refusal waits until the list was looked at
  EXPECT_EQ(s.answerAlert(1), "确认删除");
  EXPECT_TRUE(list->myDataSource().empty());
  EXPECT_FALSE(list->hints().promptView()->isHidden()) << "the last row gone shows the prompt";
  EXPECT_EQ(list->hints().promptView()->promptLab().text(), "暂无分组\n针对不同好友阅读和发表笔记内容");
  EXPECT_TRUE(s.ui.screenshot(screenshotPath("friend-groups-empty.png")));
  // A second delete of the same row while the first is out sends nothing.
  auto pending = std::make_shared<FriendGroupModel>();
  // A new object with nothing but the id set, so the id alone can link it to the deletion already
  // under way.
  pending->ID = gid;
  list->deleteFriendGroup(pending);
  deletions_->release();
  ASSERT_TRUE(s.waitFor([&] { return !list->isDeleting(gid); }, 20));
  // One row comes back, not two: the deletion the service accepted earlier stays in force.
  EXPECT_EQ(FriendGroupScreens::titles(*list), std::vector<std::string>{"同学(0)"});
  EXPECT_EQ(FriendGroupScreens::messageOf(*list), "只能删除自己的好友分组");
  EXPECT_TRUE(list->hints().promptView()->isHidden());
  // The manager's list is restored along with the screen's: "全部" at index 0 and the returned group
  // at index 1.
  ASSERT_EQ(FriendGroupManager::sharedManage().friendGroups().size(), 2u);
  EXPECT_EQ(FriendGroupManager::sharedManage().friendGroups()[1]->ID, gid);
  notebook = FriendGroupScreens::notebookOf(gid);
  ASSERT_NE(notebook, nullptr);
  // Compare the accepted deletion above, which turned its notebook private. The sharing changes
  // after a success, so a refusal has nothing to undo.
  EXPECT_EQ(notebook->open, NoteFileInfo::kChosenFriends) << "a refused deletion keeps the sharing";
}

// A friend group by finger: the table's left swipe opens the row's own "编辑" and
// "删除", a tap on "删除" asks, "确认删除" takes the row away, and the service no longer
// lists the group.
TEST_F(FriendGroupScreensTest, ASwipedRowsDeleteAndItsQuestionTakeTheGroupAwayAtTheService) {
  FriendGroupScreens& s = *screens_;
  const std::string gid = madeGroup("同学");
  ASSERT_FALSE(gid.empty());
  auto list = s.openList();
  ASSERT_EQ(FriendGroupScreens::titles(*list), (std::vector<std::string>{"同学(0)", "读书会好友(2)"}));
  UITableView& table = list->myTableView().tableView();
  TableDriver rows(table);
  rows.swipeRow(NSIndexPath::indexPathForRow(0, 0));
  FriendGroupListCell* cell = s.row(*list, 0);
  ASSERT_NE(cell, nullptr);
  ASSERT_EQ(cell->mainView().frame().origin.x, -FriendGroupListCell::kMenuWidth);
  // The table itself counts the row as swiped although the buttons belong to the cell, so the
  // table's own delete button must stay away.
  EXPECT_EQ(table.swipedRow(), NSIndexPath::indexPathForRow(0, 0));
  EXPECT_FALSE(cell->showingDeleteConfirmation()) << "no second button over the row's own";
  EXPECT_EQ(cell->deleteButton().currentTitle(), FriendGroupListCell::kDeleteTitle);
  rows.tapView(cell->deleteButton());
  EXPECT_EQ(s.answerAlert(1), "确认删除");
  EXPECT_EQ(FriendGroupScreens::titles(*list), std::vector<std::string>{"读书会好友(2)"});
  ASSERT_TRUE(s.waitFor([&] { return !list->isDeleting(gid); }, 20));
  // The same titles as right after the confirmation, now with the answer in. This tells an
  // accepted deletion from one that was merely hidden until the reply.
  EXPECT_EQ(FriendGroupScreens::titles(*list), std::vector<std::string>{"读书会好友(2)"});
  // Asks the service directly, bypassing the rows and the manager's list, which had already
  // dropped the group on their own.
  const auto listed = ContactsAPI::getFriendGroupListWithUid("80001", "1", "9999");
  ASSERT_TRUE(listed);
  for (const Json& group : listed->value("data", Json::array())) EXPECT_NE(group.value("name", std::string()), "同学");
}

TEST_F(FriendGroupScreensTest, ANewGroupGetsItsNotebookAndThePickerTakesTheCreateScreensPlace) {
  FriendGroupScreens& s = *screens_;
  auto list = s.openList();
  list->addButtonAction();
  ASSERT_TRUE(s.waitFor([&] { return s.top() && s.top() != list.get(); }, 10));
  auto* create = dynamic_cast<CreateFriendGroupViewController*>(s.top());
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->titleBar().title(), "新建分组");
  EXPECT_EQ(create->nameField().placeholder(), "输入小组名称");
  EXPECT_FALSE(create->nextButton().isEnabled());

  // Blanks only: nothing to save, the back button leaves without asking.
  FriendGroupScreens::type(*create, " \t ");
  EXPECT_FALSE(create->nextButton().isEnabled());
  create->goBack();
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
  ASSERT_TRUE(s.waitFor([&] { return s.top() == list.get(); }, 10));

  list->addButtonAction();
  ASSERT_TRUE(s.waitFor([&] { return s.top() && s.top() != list.get(); }, 10));
  create = dynamic_cast<CreateFriendGroupViewController*>(s.top());
  ASSERT_NE(create, nullptr);
  FriendGroupScreens::type(*create, "同学");
  EXPECT_TRUE(create->nextButton().isEnabled());
  EXPECT_TRUE(s.ui.screenshot(screenshotPath("friend-groups-create.png")));

  // The sort value of the leading notebook is read before the creation, because the new notebook's
  // place is worked out from it.
  NoteSqlite store;
  store.selectNoteFileInfoList();
  auto before = store.noteFileArray();
  const double firstSort = NoteTool::getSortNoteBooks(before).front()->sort;
  create->nextButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // Waiting for the picker by name covers the whole chain: the request, the notebook, and the
  // change of screens.
  ASSERT_TRUE(s.waitFor(
      [&] { return s.top() && ScreenMakers::nameOf(*s.top()) == "FriendsViewController"; }, 20));
  const Json args = ScreenMakers::argumentsOf(*s.top());
  EXPECT_EQ(args.value("nextActionType", int64_t{0}), 7);
  EXPECT_TRUE(args.value("isSelectMode", false));
  // The new id is made by the service, and the picker's arguments are where the test learns it.
  const std::string gid = args.value("friendGroupId", std::string());
  ASSERT_FALSE(gid.empty());
  // Root, list and picker. The picker replaced the create screen instead of going on top of it, so
  // going back from the picker leads to the list and not to a form already sent.
  ASSERT_EQ(s.nav->viewControllers().size(), 3u) << "the create screen left the stack";
  EXPECT_EQ(s.nav->viewControllers()[1].get(), list.get());

  auto notebook = FriendGroupScreens::notebookOf(gid);
  ASSERT_NE(notebook, nullptr);
  EXPECT_EQ(notebook->fileName, "只共享给同学");
  EXPECT_EQ(notebook->open, NoteFileInfo::kChosenFriends);
  // The new value lies halfway between the former leader's and 1. A leader at 0.5 would give (0.5
  // + 1) * 0.5 = 0.75, and the next creation 0.875, so values below 1 stay below 1.
  EXPECT_DOUBLE_EQ(notebook->sort, (firstSort + 1) * 0.5);
  // A UUID in text form: 32 hex digits and four hyphens.
  EXPECT_EQ(notebook->fileCid.size(), 36u);
  EXPECT_FALSE(notebook->fileId.empty()) << "uploaded at once";
  // The manager knows the group already, before the list has loaded again.
  EXPECT_NE(FriendGroupManager::friendGroupModelWithID(gid), nullptr);

  // Leaving the picker returns to the list, which loads again.
  s.nav->popViewControllerAnimated(false);
  s.ui.advance(0.3);
  // The row count is part of the condition because isLoading() can still be false before the
  // reload starts. Until then the list holds the single row from its first load.
  ASSERT_TRUE(s.waitFor([&] { return !list->isLoading() && list->myDataSource().size() == 2; }, 20));
  EXPECT_EQ(FriendGroupScreens::titles(*list).front(), "同学(0)");
}

TEST_F(FriendGroupScreensTest, EditingOnlyRenamesAndAsksBeforeLeavingWithANewName) {
  FriendGroupScreens& s = *screens_;
  // Gives the group a notebook, so that the rename at the end can be followed into the notebook's
  // name.
  CreateFriendGroupViewController::createGroupNotebook(kFriendGroupReadingClub, "读书会好友");
  auto list = s.openList();
  // Goes through the row's menu each time and returns nullptr if the row is missing or the editor
  // did not come up. Row 0 is right because the reading club is the one group in this test.
  const auto openEditor = [&]() -> CreateFriendGroupViewController* {
    FriendGroupListCell* cell = s.row(*list, 0);
    if (!cell) return nullptr;
    cell->swipeLeftAction();
    s.ui.advance(0.4);
    cell->editButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
    s.waitFor([&] { return s.top() && s.top() != list.get(); }, 10);
    return dynamic_cast<CreateFriendGroupViewController*>(s.top());
  };
  auto* edit = openEditor();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->titleBar().title(), "编辑分组");
  // An edit has no next step; saving happens through the question asked on leaving.
  EXPECT_TRUE(edit->nextButton().isHidden());
  EXPECT_EQ(edit->nameField().text(), "读书会好友");

  struct Case {
    const char* typed;
    bool asks;
  };
  // Blanks around the name are ignored: "读书会好友 " equals the old name and "  " counts as empty, so
  // neither asks. "读书小组" is a real change and does.
  for (const Case& c : std::vector<Case>{{"读书会好友 ", false}, {"  ", false}, {"读书小组", true}}) {
    // The first case uses the editor opened above; later ones open it anew.
    if (!edit) edit = openEditor();
    ASSERT_NE(edit, nullptr) << c.typed;
    FriendGroupScreens::type(*edit, c.typed);
    edit->goBack();
    if (c.asks) {
      ASSERT_NE(UIAlertView::visibleAlert(), nullptr) << c.typed;
      EXPECT_EQ(UIAlertView::visibleAlert()->message(), "是否保存该分组?");
      s.ui.advance(0.4);
      EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath("friend-groups-save.png")));
      s.answerAlert(0);  // "取消": leaves, nothing sent
    } else {
      EXPECT_EQ(UIAlertView::visibleAlert(), nullptr) << c.typed;
    }
    ASSERT_TRUE(s.waitFor([&] { return s.top() == list.get(); }, 10)) << c.typed;
    // The screen was popped and may be destroyed, so the raw pointer is cleared, which also makes
    // the next round open a new editor.
    edit = nullptr;
  }
  ASSERT_TRUE(s.waitFor([&] { return !list->isLoading(); }, 20));
  // The old name after a reload shows that cancelling sent no rename.
  EXPECT_EQ(FriendGroupScreens::titles(*list), std::vector<std::string>{"读书会好友(2)"});

  edit = openEditor();
  ASSERT_NE(edit, nullptr);
  FriendGroupScreens::type(*edit, "读书小组");
  edit->goBack();
  EXPECT_EQ(s.answerAlert(1), "是否保存该分组?");
  ASSERT_TRUE(s.waitFor([&] { return s.top() == list.get(); }, 20));
  // Waits for the new title as well as for the end of loading, since right after the return the
  // list may be idle and still hold the old name.
  ASSERT_TRUE(s.waitFor(
      [&] { return !list->isLoading() && FriendGroupScreens::titles(*list) == std::vector<std::string>{"读书小组(2)"}; },
      20));
  auto notebook = FriendGroupScreens::notebookOf(kFriendGroupReadingClub);
  ASSERT_NE(notebook, nullptr);
  // The notebook's name is built from the group's, so it has to follow the rename.
  EXPECT_EQ(notebook->fileName, "只共享给读书小组");
  EXPECT_EQ(FriendGroupManager::friendGroupModelWithID(kFriendGroupReadingClub)->name, "读书小组");
}

// The creation's error paths, on canned answers: a refusal and an answer without
// the group's id say why and stay; no answer stays silently; none makes a notebook.
TEST(FriendGroupCreateAnswersTest, AnAnswerWithoutAnIdOrARefusalMakesNoGroup) {
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  StoreTestHome home;
  StoreTestHome::signIn("80001", "20001");
  NoteSqlite store;
  ASSERT_TRUE(store.createNoteSqlite());
  ASSERT_TRUE(store.createNoteTables());
  // Declared after the service, the settings and the store, so it is destroyed first and its
  // destructor can still finish pending work against them.
  FriendGroupScreens s;
  struct Case {
    const char* name;
    Json answer;
    int status;
    const char* hint;
  };
  // The answer with result 1 looks like a success, but its empty id means no group, and its msg is
  // shown as the hint. A refusal shows errorMsg, and the other two have no text to show.
  for (const Case& c : std::vector<Case>{
           {"no id", {{"result", 1}, {"msg", "创建成功"}, {"data", {{"gid", ""}}}}, 200, "创建成功"},
           {"refused", {{"result", 0}, {"errorMsg", "分组名称不能为空"}}, 200, "分组名称不能为空"},
           {"refused without a reason", {{"result", 0}}, 200, ""},
           {"no answer", Json::object(), 500, ""}}) {
    // The answer has to be in place before the next step sends the request.
    service.onJson("/apis/friend/addUserFriendGroup", c.answer, c.status);
    auto create = std::make_shared<CreateFriendGroupViewController>();
    s.nav->pushViewController(create, false);
    s.ui.advance(0.3);
    FriendGroupScreens::type(*create, "同学");
    create->nextStepAction();
    // The flag must be up as soon as the call returns; otherwise the wait below could end before
    // the request had even begun.
    EXPECT_TRUE(create->isSending()) << c.name;
    ASSERT_TRUE(s.waitFor([&] { return !create->isSending(); }, 20)) << c.name;
    s.ui.advance(0.1);
    EXPECT_EQ(s.top(), create.get()) << c.name << ": stays on the screen";
    // An empty hint is not searched for, because it would match a view that has no text at all.
    if (*c.hint) {
      EXPECT_TRUE(friendGroupHintShown(c.hint)) << c.name;
    }
    EXPECT_TRUE(FriendGroupManager::sharedManage().friendGroups().empty()) << c.name;
    store.selectNoteFileInfoList();
    // Nothing was synchronised into this store, so a single notebook here could come just from the
    // creation under test.
    EXPECT_TRUE(store.noteFileArray().empty()) << c.name;
    // Back to the root without animation, so the next case starts from the same stack.
    s.nav->popViewControllerAnimated(false);
  }
}

}  // namespace friend_group_screens_test
