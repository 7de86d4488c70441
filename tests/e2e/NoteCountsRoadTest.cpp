/*
 * Runs the app in process against a service session and checks that praising a note from its row
 * raises the count at once and that a second fetch still reports it. The fixture starts the
 * session, clears the app state shared by the process and installs the screens; the test then
 * launches the client and walks from the root list into the notebook. Along the way, rowOf turns a
 * matching row into an index, and await spins the main run loop until asynchronous work shows in a
 * screen's state. TearDown goes the other way, with the client quitting before the session ends.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/account/screens/AccountScreens.h"
#include "app/account/data/AccountNotifications.h"
#include "app/foundation/state/AppState.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/screens/list/MyNotesViewController.h"
#include "app/notes/screens/list/NoteCell.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UITableView.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"
#include "platform/core/DispatchQueue.h"

namespace {

// Rows are found by these ids, compared with fileCid and noteCid, so they must match records that
// the session serves to the demo user.
constexpr const char* kCountsRoadSharedBook = "6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C01";
constexpr const char* kCountsRoadNote = "3C2B1A09-8F7E-4D6C-B5A4-93827160F001";

// The demo user's shared notebook shows each note's counts; praising a note counts
// it at once, and the service keeps it for the next fetch.
class NoteCountsRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-note-counts");
    // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs.
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    MyNotesViewController::install();
  }
  void TearDown() override {
    // The empty block returns once the queue has reached it, so synchronisation work queued
    // earlier is not cut off by the client quitting.
    NoteSyncManage::sharedManage().queue().sync([] {});
    client_.quit();
    for (const char* name : {ScreenMakers::kMyNotes, "NoteViewController", "AddFileViewController",
                             "ShareMemberViewController"})
      ScreenMakers::removeMaker(name);
    session_.reset();
  }
  UINavigationController* stack() { return client_.selectedStack(); }
  // Null while a push or pop is running, so callers must test the result before using it; a screen
  // counts as reached once its transition has ended.
  UIViewController* top() { return stack()->isTransitioning() ? nullptr : stack()->viewControllers().back().get(); }
  // Gives the index of the first matching row, or -1 when none matches; callers use that index as
  // a row of section 0.
  static int64_t rowOf(const MyNotesViewController& screen,
                       const std::function<bool(const MyNotesViewController::Row&)>& match) {
    const auto& rows = screen.myDataSource();
    for (size_t n = 0; n < rows.size(); ++n)
      if (match(rows[n])) return static_cast<int64_t>(n);
    return -1;
  }
  static bool await(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 30); }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(NoteCountsRoad, ASharedNotebooksNoteIsPraisedFromItsCountBar) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);

  // "笔记" → "个人" → the shared notebook "读书笔记".
  client_.root().setSelectedIndex(1);
  auto* root = dynamic_cast<MyNotesViewController*>(stack()->viewControllers().front().get());
  ASSERT_NE(root, nullptr);
  root->segments()->segmentView()->setSelectedSegmentIndex(2);
  // The test calls the change handler itself, because selecting a segment in code does not count
  // as a user's tap.
  root->segments()->segmentedControlDidChange();
  const auto isBook = [](const MyNotesViewController::Row& row) {
    // A row holds either a notebook or a note; get_if gives null for the other kind, so such a row
    // simply doesn't match.
    const auto* book = std::get_if<std::shared_ptr<NoteFileInfo>>(&row);
    return book && (*book)->fileCid == kCountsRoadSharedBook;
  };
  ASSERT_TRUE(await([&] { return rowOf(*root, isBook) >= 0; })) << "the first synchronisation lists the notebooks";
  root->didSelectRowAtIndexPath(root->myTableView().tableView(), NSIndexPath::indexPathForRow(rowOf(*root, isBook), 0));
  ASSERT_TRUE(await([&] { return top() && top() != root; }));
  auto* book = dynamic_cast<MyNotesViewController*>(top());
  ASSERT_NE(book, nullptr);
  ASSERT_TRUE(await([&] { return book->cellNeedBottom && !book->counts()->loadingShareNote; })) << "the counts come";

  const auto isNote = [](const MyNotesViewController::Row& row) {
    const auto* note = std::get_if<std::shared_ptr<NoteInfo>>(&row);
    return note && (*note)->noteCid == kCountsRoadNote;
  };
  const int64_t row = rowOf(*book, isNote);
  ASSERT_GE(row, 0);
  // Holding the list's own object lets the checks after the tap read the new count from it without
  // another lookup.
  const auto note = std::get<std::shared_ptr<NoteInfo>>(book->myDataSource()[static_cast<size_t>(row)]);
  const int64_t before = note->praiseCount;
  ASSERT_FALSE(note->isPraise);
  awaitRoadPictureContent();
  EXPECT_TRUE(writeScreenPicture(screenshotPath("notes-tab-counts-road.png", "note-counts-road")));

  UITableView& table = book->myTableView().tableView();
  auto* cell = dynamic_cast<NoteCell*>(table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
  ASSERT_NE(cell, nullptr);
  cell->praiseButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([&] { return !book->counts()->isPraisingNote; }));
  EXPECT_EQ(note->praiseCount, before + 1);
  EXPECT_TRUE(note->isPraise);

  // A pull-down asks the counts again: the service kept the praise.
  ASSERT_FALSE(book->counts()->shareNoteArray.empty());
  // Marks the first fetch. loadingShareNote is false both before the reload starts and after it
  // ends, so the wait below also needs a different front entry to know that new counts came.
  const auto firstFetch = book->counts()->shareNoteArray.front();
  book->DidPullDownTriggerRefreshInTableView(book->myTableView().tableView());
  ASSERT_TRUE(await([&] {
    const SharedNoteCounts& counts = *book->counts();
    return !counts.loadingShareNote && !counts.shareNoteArray.empty() && counts.shareNoteArray.front() != firstFetch;
  })) << "a second fetch";
  // The refresh may have rebuilt the rows, so both index and note are looked up again. With 3
  // praises at the start, the fetched note must say 4: neither 3, a lost praise, nor 5, one
  // counted twice.
  const int64_t again = rowOf(*book, isNote);
  ASSERT_GE(again, 0);
  const auto fetched = std::get<std::shared_ptr<NoteInfo>>(book->myDataSource()[static_cast<size_t>(again)]);
  EXPECT_EQ(fetched->praiseCount, before + 1);
  EXPECT_TRUE(fetched->isPraise);
  awaitRoadPictureContent();
  EXPECT_TRUE(writeScreenPicture(screenshotPath("notes-tab-praised.png", "note-counts-road")));
}
