// The notes tab's list while a background synchronisation ends under a person's
// finger: the rows change in place, and a pressed, held or swiped row keeps its own
// action. Driven headless with real touches; the synchronisation runs on the notes
// manager's queue against a loopback service.
#include <gtest/gtest.h>

#include "app/foundation/state/AppState.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/notes/screens/list/FolderSortViewController.h"
#include "app/notes/screens/list/MyNotesSegments.h"
#include "app/notes/screens/list/MyNotesViewController.h"
#include "app/notes/screens/list/NoteCell.h"
#include "app/notes/screens/list/NoteRowMenu.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"
#include "tests/support/UIPanelDriver.h"

namespace note_list_sync_test {

// Pin and scope stay at the record's own defaults, so the order of these notebooks rests on sort
// alone.
std::shared_ptr<NoteFileInfo> book(const std::string& cid, const std::string& name, double sort) {
  auto notebook = std::make_shared<NoteFileInfo>();
  notebook->fileCid = cid;
  notebook->fileName = name;
  notebook->sort = sort;
  return notebook;
}

// Sets no notebook cid, so the note is a loose one and appears on the root. Each caller passes a
// time, because the newer note stands higher and the tests depend on that order.
std::shared_ptr<NoteInfo> note(const std::string& cid, const std::string& title, int64_t updated) {
  auto made = std::make_shared<NoteInfo>();
  made->noteCid = cid;
  made->title = title;
  made->content = "x";
  made->updateTime = made->createTime = updated;
  return made;
}

// Gives the whole list as one string, such as "b:一 n:甲", so that one comparison shows both which
// rows are there and where they stand.
std::string rowNames(const MyNotesViewController& screen) {
  std::string text;
  for (const auto& row : screen.myDataSource()) {
    text += text.empty() ? "" : " ";
    if (const auto* notebook = std::get_if<std::shared_ptr<NoteFileInfo>>(&row)) {
      text += "b:" + (*notebook)->fileName;
    } else {
      text += "n:" + std::get<std::shared_ptr<NoteInfo>>(row)->title;
    }
  }
  return text;
}

// Adds a count of finished synchronisations to a signed-in store, a service and a window. The
// count is kept by an observer and lets a test wait for the end of one particular run.
class NoteListSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreTestHome::signIn("80001", "20001");
    ASSERT_TRUE(store_.createNoteSqlite());
    ASSERT_TRUE(store_.createNoteTables());
    service_.onJson(NoteApi::kUploadNote, Json{{"result", 0}, {"errorMsg", "拒绝"}});
    service_.onJson(NoteApi::kUploadNotebook, Json{{"result", 0}, {"errorMsg", "拒绝"}});
    AppState::shared().setInternetReach([] { return 1; });
    // The block captures the fixture, so TearDown must remove the observer before the fixture
    // goes. It does so after draining, when the queued work can no longer post an end.
    ends_ = NSNotificationCenter::defaultCenter().addObserverForName(
        NoteSyncManage::NOTIFICATION_SYNCHRONIZE_END, nullptr, [this](const NSNotification&) { ++syncEnds_; });
  }
  void TearDown() override {
    drain();
    NSNotificationCenter::defaultCenter().removeObserver(ends_);
    AppState::shared().setInternetReach(nullptr);
  }
  // First lets the manager's queue run empty, then runs the main loop until a marker posted behind
  // the queue's results has been reached.
  void drain() {
    NoteSyncManage::sharedManage().queue().sync([] {});
    bool drained = false;
    DispatchQueue::main().async([&] { drained = true; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return drained; }));
  }
  std::shared_ptr<MyNotesViewController> showRoot() {
    auto root = MyNotesViewController::initWithMyNotesType(1);
    nav_ = UINavigationController::withRootViewController(root);
    nav_->setNavigationBarHidden(true);
    ui_.window().setRootViewController(nav_);
    ui_.advance(0.1);
    drain();
    root->segments()->segmentView()->setSelectedSegmentIndex(2);
    root->segments()->segmentedControlDidChange();
    ui_.advance(0.5);
    return root;
  }
  // A background synchronisation that brought `records` into the store ends: the
  // screen hears its end on the main loop.
  void syncBrings(const std::function<void()>& records) {
    // The records go into the store before the run starts, so they are already there when the
    // screen hears the end and reads its rows again.
    records();
    // The count is taken before the start, and the wait is for a higher one; an end that came
    // earlier can't be mistaken for this run's.
    const int before = syncEnds_;
    NoteSyncManage::sharedManage().async_synchronize();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return syncEnds_ > before; }, 30));
  }
  // Finds a row by its shown name, since positions shift during these tests. The index in the data
  // source is also the table's row in section 0. The first match with a cell wins, so names within
  // a test should be unique.
  UITableViewCell& rowOf(MyNotesViewController& screen, const std::string& name) {
    const auto& rows = screen.myDataSource();
    for (size_t n = 0; n < rows.size(); ++n) {
      const auto* notebook = std::get_if<std::shared_ptr<NoteFileInfo>>(&rows[n]);
      const auto* shown = std::get_if<std::shared_ptr<NoteInfo>>(&rows[n]);
      if ((notebook && (*notebook)->fileName == name) || (shown && (*shown)->title == name)) {
        UITableViewCell* cell = screen.myTableView().tableView().cellForRowAtIndexPath(
            NSIndexPath::indexPathForRow(static_cast<int64_t>(n), 0));
        if (cell) return *cell;
      }
    }
    ADD_FAILURE() << "no row " << name << " in " << rowNames(screen);
    // The function must return a reference even when no row was found. The static cell keeps that
    // reference valid while the recorded failure fails the test.
    static UITableViewCell none;
    return none;
  }
  std::shared_ptr<UIViewController> topScreen() const { return nav_->viewControllers().back(); }

  StoreTestHome home_;
  NoteSqlite store_;
  FakeService service_;
  SettingsOverride settings_{SettingsOverride::serviceHostsAt(service_.baseUrl())};
  UIDriver ui_;
  std::shared_ptr<UINavigationController> nav_;
  NSNotificationCenter::ObserverToken ends_{};
  int syncEnds_ = 0;
};

// A finger on a notebook while a synchronisation brings rows above it: lifted at once it
// opens that notebook, held it opens the ordering; neither turns into the other, and
// neither goes to the row that now stands where the finger came down.
TEST_F(NoteListSyncTest, APressedNotebookKeepsItsOwnActionWhileASyncChangesTheList) {
  struct Case {
    const char* name;
    double hold;
    bool opensOrdering;
  };
  store_.insertNoteFileInfo(*book("B-1", "一", 1));
  store_.insertNoteFileInfo(*book("B-2", "二", 2));
  store_.insertNoteInfo(*note("N-1", "甲", 1766100000000));
  // The two records are made once, outside the loop, so that each round can delete what the round
  // before brought in and insert the same ones again.
  const auto broughtNotebook = book("B-0", "零", 0);
  const auto broughtNote = note("N-2", "乙", 1766200000000);
  for (const Case& c : std::vector<Case>{{"tap", 0.05, false}, {"hold", 1.0, true}}) {
    SCOPED_TRACE(c.name);
    store_.deleteNoteFileInfo(*broughtNotebook);
    store_.deleteNoteInfo(*broughtNote);
    auto root = showRoot();
    ASSERT_EQ(rowNames(*root), "b:一 b:二 n:甲");
    // The point is taken before the list changes. It stays where the finger is, while the row that
    // was under it moves down.
    const CGPoint at = UIDriver::screenCenterOf(rowOf(*root, "二"));
    const int finger = UITouchInjector::shared().touchDown(at);
    // The synchronisation starts and ends between touch-down and touch-up, so the rows change
    // during the press.
    syncBrings([&] {
      store_.insertNoteFileInfo(*broughtNotebook);
      store_.insertNoteInfo(*broughtNote);
    });
    // "二" moves from row 1 to row 2, and "一" now stands under the finger. Looking the row up by
    // position at lift time would open B-1, so the check for B-2 below depends on the press
    // keeping its own notebook.
    EXPECT_EQ(rowNames(*root), "b:零 b:一 b:二 n:乙 n:甲") << "the rows changed under the finger";
    ui_.advance(c.hold);
    UITouchInjector::shared().touchUp(finger, at);
    ui_.advance(0.5);
    if (c.opensOrdering) {
      EXPECT_TRUE(std::dynamic_pointer_cast<FolderSortViewController>(topScreen()));
    } else {
      auto page = std::dynamic_pointer_cast<MyNotesViewController>(topScreen());
      // The root has the same class as a notebook's page, so the cast alone would also pass if
      // nothing had opened. The comparison with root rules that out.
      ASSERT_TRUE(page && page != root);
      ASSERT_TRUE(page->fileInfo);
      EXPECT_EQ(page->fileInfo->fileCid, "B-2");
    }
    nav_->popToRootViewControllerAnimated(false);
    ui_.advance(0.5);
  }
}

// A note's menu swiped open, then a synchronisation brings rows above it and another
// comes while the question is asked: "删除" and "确定" delete that note, on screen, in
// the store and at the service, and no other.
TEST_F(NoteListSyncTest, ASwipedNoteDeletedAfterSyncsIsTheNoteThatWasSwiped) {
  // The times fall from the first note to the third, which fixes the order 甲, 乙, 丙. The notes
  // brought in later are newer still and push all three down.
  store_.insertNoteInfo(*note("N-1", "甲", 1766300000000));
  store_.insertNoteInfo(*note("N-2", "乙", 1766200000000));
  store_.insertNoteInfo(*note("N-3", "丙", 1766100000000));
  auto root = showRoot();
  ASSERT_EQ(rowNames(*root), "n:甲 n:乙 n:丙");
  auto* swiped = dynamic_cast<NoteCell*>(&rowOf(*root, "乙"));
  ASSERT_NE(swiped, nullptr);
  // A real drag to the left, so that the swipe goes through touch handling and not through a
  // direct call of the cell's action.
  ui_.drag(*swiped, -120, 0, 0.15, 6);
  ui_.advance(0.5);
  ASSERT_TRUE(swiped->showsSwipeActions());

  syncBrings([&] { store_.insertNoteInfo(*note("N-0", "新", 1766400000000)); });
  ASSERT_EQ(rowNames(*root), "n:新 n:甲 n:乙 n:丙");
  // The cell is looked up again by title, because after the change the note may be drawn by a
  // different cell than the one swiped.
  auto* open = dynamic_cast<NoteCell*>(&rowOf(*root, "乙"));
  ASSERT_NE(open, nullptr);
  EXPECT_TRUE(open->showsSwipeActions()) << "the swiped row stays open through the change";
  ui_.tap(open->deleteButton());
  ui_.advance(0.3);
  // The same alert is answered after the next synchronisation, so the question has to outlive a
  // change of the rows.
  UIAlertView* asked = root->rowMenu().deleteAlert();
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->message(), NoteRowMenu::kDeleteNote);

  syncBrings([&] { store_.insertNoteInfo(*note("N-00", "更新", 1766500000000)); });
  // "乙" was row 1 when swiped, row 2 when the question was asked and is row 3 now. A remembered
  // row 2 would delete "甲" instead.
  ASSERT_EQ(rowNames(*root), "n:更新 n:新 n:甲 n:乙 n:丙");
  service_.clearRequests();
  ASSERT_TRUE(UIPanelDriver::answerPanel(asked->firstOtherButtonIndex()));
  ui_.advance(0.5);
  EXPECT_EQ(rowNames(*root), "n:更新 n:新 n:甲 n:丙");
  NoteSqlite check;
  for (const char* cid : {"N-00", "N-0", "N-1", "N-2", "N-3"}) {
    check.selectNoteInfoAtAll(cid);
    ASSERT_EQ(check.noteArray().size(), 1u) << cid;
    // Compares two truth values, so it fails both when N-2 is not marked deleted and when any of
    // the other four is.
    EXPECT_EQ(check.noteArray()[0]->state == NoteInfo::kDeleted, std::string(cid) == "N-2") << cid;
  }
  // Lets the queued upload reach the service before the requests are read.
  drain();
  const auto uploads = service_.requestsTo(NoteApi::kUploadNote);
  // Without this check the loop below would pass on an empty list and prove nothing.
  ASSERT_FALSE(uploads.empty());
  for (const auto& upload : uploads) EXPECT_EQ(upload.formValue("cid"), "N-2") << "only the swiped note goes up";
}

}  // namespace note_list_sync_test
