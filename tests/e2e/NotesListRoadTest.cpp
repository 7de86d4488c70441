/*
 * Drives the notes tab end to end against a local service: it moves a note, reorders notebooks and
 * deletes a note on the screens, then asks the service directly whether it holds the same. The
 * fixture installs the screens and offers helpers that find a row by client id and wait for the
 * main loop. The steps build on each other within one test, since the closing checks need the
 * move, the new order and the deletion all done. Work is split between a synchronisation queue and
 * the main queue, and both have to be drained before the service is asked.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/account/screens/AccountScreens.h"
#include "app/group/screens/home/GroupHomeScreens.h"
#include "app/group/screens/home/MyGroupViewController.h"
#include "app/widgets/ScreenRegistry.h"
#include "app/account/data/AccountNotifications.h"
#include "app/foundation/state/AppState.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/screens/list/FolderSortViewController.h"
#include "app/notes/screens/list/MoveNoteToFolderViewController.h"
#include "app/notes/screens/list/MyNotesViewController.h"
#include "app/notes/screens/list/NoteCell.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/notes/data/records/NoteVersionInfo.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISegmentedControl.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIPanelDriver.h"

namespace {

// These client ids must exist in the demo user's data on the service. The pictured note has to
// start inside the reading notebook and the loose one outside of it, as the steps rely on both.
constexpr const char* kNotesRoadReadingBook = "6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C01";
constexpr const char* kNotesRoadPicturedNote = "3C2B1A09-8F7E-4D6C-B5A4-93827160F002";
constexpr const char* kNotesRoadLooseNote = "3C2B1A09-8F7E-4D6C-B5A4-93827160F005";

// The notes tab's road against the local service as the demo user: "笔记" lists the
// notebooks and the loose notes; a note moves out of its notebook, two notebooks
// change places, a note is deleted, and after a pull-down the service holds it all.
class NotesListRoad : public ::testing::Test {
 protected:
  // The tag under which the groups' screens are registered, and by which TearDown finds them
  // again.
  static constexpr const char* kGroupsScope = "notes-list-road-groups";
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-notes-list");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    MyNotesViewController::install();
    // The groups home of the segment "小组", for this road only.
    ScreenRegistry::Scope scope(kGroupsScope);
    // Registrations made while the scope object lives carry its tag. It lives to the end of SetUp,
    // so the install has to stay below it and anything placed after this line would be tagged as
    // well.
    GroupHomeScreens::install();
  }
  void TearDown() override {
    // Lets the synchronisation work already queued finish before the client quits and the service
    // is shut down.
    NoteSyncManage::sharedManage().queue().sync([] {});
    client_.quit();
    ScreenMakers::removeMaker(ScreenMakers::kMyNotes);
    // The groups' screens are removed by tag and not by name, so the list of names needn't be kept
    // here.
    for (const auto& screen : ScreenRegistry::registrations())
      if (screen.subsystem == kGroupsScope) ScreenMakers::removeMaker(screen.name);
    session_.reset();
  }

  // Follows the selected tab, so the result changes with setSelectedIndex and the notes tab must
  // be chosen before it is used.
  UINavigationController* stack() { return client_.selectedStack(); }
  // The top screen once no transition runs.
  UIViewController* top() { return stack()->isTransitioning() ? nullptr : stack()->viewControllers().back().get(); }
  // The row of a notebook or a note by its client id, -1 when not listed.
  static int64_t rowOf(const MyNotesViewController& screen, const std::string& cid) {
    // A row is a variant of notebook or note. get_if gives null for the kind the row doesn't hold,
    // so at most one of the two comparisons is made for a row.
    const auto& rows = screen.myDataSource();
    for (size_t n = 0; n < rows.size(); ++n) {
      const auto* notebook = std::get_if<std::shared_ptr<NoteFileInfo>>(&rows[n]);
      const auto* note = std::get_if<std::shared_ptr<NoteInfo>>(&rows[n]);
      if ((notebook && (*notebook)->fileCid == cid) || (note && (*note)->noteCid == cid)) return static_cast<int64_t>(n);
    }
    return -1;
  }
  // Scrolls the row into view and lays the table out before asking for the cell, because a table
  // keeps cells just for rows near the visible part. Gives null when the id isn't listed or the
  // row's cell is not a NoteCell.
  NoteCell* noteRow(MyNotesViewController& screen, const std::string& cid) {
    const int64_t row = rowOf(screen, cid);
    if (row < 0) return nullptr;
    UITableView& table = screen.myTableView().tableView();
    const NSIndexPath path = NSIndexPath::indexPathForRow(row, 0);
    table.scrollToRowAtIndexPath(path, UITableViewScrollPositionNone, false);
    table.layoutIfNeeded();
    return dynamic_cast<NoteCell*>(table.cellForRowAtIndexPath(path));
  }
  void shot(const std::string& name) {
    // The rows' pictures come first (the groups' logos), then the screens still.
    awaitRoadPictureContent();
    EXPECT_TRUE(writeScreenPicture(screenshotPath(name, "notes-list-road")));
  }
  // The common wait of 30 seconds; false means the time ran out, so callers wrap it in an
  // assertion where the next step depends on it.
  static bool await(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 30); }
  // Drains two queues in order. First the synchronisation queue is emptied, then a marker is put
  // on the main queue and the loop runs until the marker has run. Results which the background
  // work had posted to the main queue stand ahead of the marker, so they are applied when this
  // returns.
  void settle() {
    NoteSyncManage::sharedManage().queue().sync([] {});
    bool ran = false;
    DispatchQueue::main().async([&] { ran = true; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return ran; }, 30));
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(NotesListRoad, TheDemoUsersNotesMoveReorderAndGoAndTheServiceKeepsIt) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);

  // "笔记": the second tab, whose root is the notes screen.
  client_.root().setSelectedIndex(1);
  auto* root = dynamic_cast<MyNotesViewController*>(stack()->viewControllers().front().get());
  ASSERT_NE(root, nullptr);
  // "小组": the demo user's groups, asked for as the segment shows them.
  ASSERT_NE(root->segments()->segmentView(), nullptr);
  // The index is set in code and the change handler is then called by hand, the two steps a tap on
  // the segment would cause.
  root->segments()->segmentView()->setSelectedSegmentIndex(1);
  root->segments()->segmentedControlDidChange();
  auto* groups = dynamic_cast<MyGroupViewController*>(root->segments()->groupViewController());
  ASSERT_NE(groups, nullptr) << "the groups home, not a stand-in";
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !groups->lists().groupArray().empty(); }, 30)) << "the groups are loaded";
  EXPECT_FALSE(groups->view()->isHidden());
  shot("notes-list-groups.png");

  // The personal segment ("个人"), where the notebooks and notes are listed.
  root->segments()->segmentView()->setSelectedSegmentIndex(2);
  root->segments()->segmentedControlDidChange();
  // Waiting for one known note to appear is the sign that the first synchronisation has reached
  // the list.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return rowOf(*root, kNotesRoadLooseNote) >= 0; }, 30))
      << "the first synchronisation lists the demo user's notes";
  EXPECT_EQ(rowOf(*root, kNotesRoadReadingBook), 0) << "the notebook sorted first";
  shot("notes-list-root.png");

  // A notebook and its notes; the pictured one moves to the root.
  root->didSelectRowAtIndexPath(root->myTableView().tableView(),
                                NSIndexPath::indexPathForRow(rowOf(*root, kNotesRoadReadingBook), 0));
  // top() is null during the push, and null also differs from root. Without the first half the
  // wait would end in the middle of the transition.
  ASSERT_TRUE(await([&] { return top() && top() != root; }));
  auto* book = dynamic_cast<MyNotesViewController*>(top());
  ASSERT_NE(book, nullptr);
  ASSERT_EQ(book->myDataSource().size(), 2u);
  NoteCell* pictured = noteRow(*book, kNotesRoadPicturedNote);
  ASSERT_NE(pictured, nullptr);
  // The outcome is left unchecked on purpose of the road: the thumbnail matters for the picture
  // taken next, and the steps after it work without it.
  RunLoop::main().runUntil([&] { return pictured->img().image() != nullptr && pictured->pendingImageRequests() == 0; },
                           10);
  shot("notes-list-notebook.png");
  pictured->swipeLeftAction();
  // The row starts at x = 0 and slides left by the width of its menu. The exact match waits for
  // the end of the slide, so the picture shows the menu fully open.
  ASSERT_TRUE(await([&] { return pictured->mainView().frame().origin.x == -pictured->moreViewWidth(); }));
  shot("notes-list-row-menu.png");
  pictured->moveButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([&] { return dynamic_cast<MoveNoteToFolderViewController*>(top()) != nullptr; }));
  auto* move = dynamic_cast<MoveNoteToFolderViewController*>(top());
  ASSERT_NE(move, nullptr);
  ASSERT_EQ(move->rows().front()->fileName, "根目录");
  shot("notes-list-moving.png");
  // Row 0 is the root folder, as asserted above, so choosing it takes the note out of its
  // notebook.
  move->didSelectRowAtIndexPath(move->tableView(), NSIndexPath::indexPathForRow(0, 0));
  ASSERT_TRUE(await([&] { return top() == book; })) << "the choice closes the move screen";
  // Two notes were listed before the move. No wait is made here, so the list must have dropped the
  // note by the time the notebook is on top again.
  EXPECT_EQ(book->myDataSource().size(), 1u);
  stack()->popViewControllerAnimated(false);
  ASSERT_TRUE(await([&] { return top() == root; }));
  EXPECT_TRUE(await([&] { return rowOf(*root, kNotesRoadPicturedNote) >= 0; })) << "now among the loose notes";

  // The first two notebooks change places.
  root->openings().showSortViewController();
  ASSERT_TRUE(await([&] { return dynamic_cast<FolderSortViewController*>(top()) != nullptr; }));
  auto* sort = dynamic_cast<FolderSortViewController*>(top());
  ASSERT_NE(sort, nullptr);
  // The id is kept from before the move, since positions change with it; at() throws if there are
  // fewer than two notebooks.
  const std::string second = sort->rows().at(1)->fileCid;
  // Takes the row at 1 and puts it at 0, so A, B becomes B, A. The done button below ends the
  // sorting and returns to the list.
  sort->moveRow(1, 0);
  shot("notes-list-ordering.png");
  sort->doneButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([&] { return top() == root; }));
  EXPECT_EQ(rowOf(*root, second), 0);

  // The loose pinned note goes.
  NoteCell* loose = noteRow(*root, kNotesRoadLooseNote);
  ASSERT_NE(loose, nullptr);
  loose->swipeLeftAction();
  // Any shift to the left is enough here, as no picture is taken of the open menu.
  ASSERT_TRUE(await([&] { return loose->mainView().frame().origin.x < 0; }));
  loose->deleteButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_NE(root->rowMenu().deleteAlert(), nullptr);
  EXPECT_EQ(root->rowMenu().deleteAlert()->message(), NoteRowMenu::kDeleteNote);
  // The index is read while the alert is still up, before the answer closes it.
  const long confirm = root->rowMenu().deleteAlert()->firstOtherButtonIndex();
  // Polled because the panel may not take an answer at once; the loop ends when the driver reports
  // that it has answered.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return UIPanelDriver::answerPanel(confirm); }, 10));
  EXPECT_LT(rowOf(*root, kNotesRoadLooseNote), 0);

  // A pull-down, and the service holds every change.
  settle();
  // The edits made so far were settled just before, so the refresh starts after their queued work.
  // The second settle waits for the refresh itself.
  root->DidPullDownTriggerRefreshInTableView(root->myTableView().tableView());
  settle();
  // From here on the service is asked directly, so the answers don't come from the list on the
  // screen.
  const auto versions = NoteApi::getNoteVersionList("80001");
  ASSERT_TRUE(versions);
  bool looseListed = false;
  // Goes through the whole list and remembers a single hit, since the note must be missing from
  // every entry.
  for (const auto& version : *versions) looseListed = looseListed || version.noteCid == kNotesRoadLooseNote;
  EXPECT_FALSE(looseListed) << "the deleted note is gone from the service";
  const auto moved = NoteApi::getNote("80001", "", kNotesRoadPicturedNote, 300);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->fileCid, "");
  const auto books = NoteApi::getNoteBookList("80001");
  double secondSort = 0, firstSort = 0;
  for (const auto& notebook : books) {
    if (notebook->fileCid == second) secondSort = notebook->sort;
    if (notebook->fileCid == kNotesRoadReadingBook) firstSort = notebook->sort;
  }
  // The smaller sort value comes first. The comparison is strict, so two equal values, such as
  // both left at 0, fail as well.
  EXPECT_LT(secondSort, firstSort) << "the new order is the service's";
  EXPECT_LT(rowOf(*root, kNotesRoadLooseNote), 0) << "the list after the pull-down";
}
