// The notes tab's lists: the notes screen over a notes database of the signed-in
// user, its note and notebook rows, the notebook ordering and the move of a note,
// driven headless; uploads go to a recording loopback service.
#include <gtest/gtest.h>

#include <map>

#include "app/foundation/state/AppState.h"
#include "app/foundation/Device.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/screens/list/FolderSortViewController.h"
#include "app/notes/screens/list/MoveNoteToFolderViewController.h"
#include "app/notes/screens/list/MyNotesViewController.h"
#include "app/notes/screens/list/NoteCell.h"
#include "app/notes/screens/list/NoteFileCell.h"
#include "app/notes/screens/list/NoteMoveToFileView.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteImageInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Strings.h"
#include "app/notes/screens/NoteTool.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"
#include "tests/support/UIPanelDriver.h"

namespace note_list_test {

// Builds the record in memory only; a test that wants it listed passes it to insertNoteFileInfo.
// The defaults give an unpinned notebook with open 0, which the cells show as "私有". The gid is not
// set here, so a group's notebook gets it from its test.
std::shared_ptr<NoteFileInfo> book(const std::string& cid, const std::string& name, double sort, int32_t top = 0,
                                   int32_t open = 0) {
  auto notebook = std::make_shared<NoteFileInfo>();
  notebook->fileCid = cid;
  notebook->fileName = name;
  notebook->sort = sort;
  notebook->top = top;
  notebook->open = open;
  return notebook;
}

// An empty bookCid makes a loose note, one that the root lists itself. Notes left at the default
// time all share one stamp, so a test that checks the order of notes has to pass its own times.
std::shared_ptr<NoteInfo> note(const std::string& cid, const std::string& bookCid, const std::string& title,
                               const std::string& content, int64_t updated = 1766100000000, int32_t top = 0) {
  auto made = std::make_shared<NoteInfo>();
  made->noteCid = cid;
  made->fileCid = bookCid;
  made->title = title;
  made->content = content;
  made->top = top;
  made->updateTime = made->createTime = updated;
  return made;
}

// Flattens the screen's rows into one string, so that a single comparison checks kind, name and
// order together. A notebook "一" followed by a note "旧" reads "b:一 n:旧", and an empty list gives
// an empty string.
std::string rowNames(const MyNotesViewController& screen) {
  std::string text;
  for (const auto& row : screen.myDataSource()) {
    // The separator goes in front of every row but the first. Testing the text for emptiness is
    // enough, because even a row with an empty name has already added its "b:" or "n:".
    text += text.empty() ? "" : " ";
    if (const auto* notebook = std::get_if<std::shared_ptr<NoteFileInfo>>(&row)) {
      text += "b:" + (*notebook)->fileName;
    } else {
      text += "n:" + std::get<std::shared_ptr<NoteInfo>>(row)->title;
    }
  }
  return text;
}

// The order of the fields matters: they are built from top to bottom and destroyed in reverse. The
// service stands before the settings because their initialiser asks it for its base URL, and it
// outlives them at the end.
class NoteListTest : public ::testing::Test {
 protected:
  // The sign-in comes first because the database belongs to the signed-in user. A failed assertion
  // here keeps the test body from running against a store without tables.
  void SetUp() override {
    StoreTestHome::signIn("80001", "20001");
    ASSERT_TRUE(store_.createNoteSqlite());
    ASSERT_TRUE(store_.createNoteTables());
    // Both kinds of upload are answered with result 0, a refusal. The requests can still be
    // counted, while the changed records stay in the store in their waiting state, where the tests
    // can read them.
    service_.onJson(NoteApi::kUploadNote, Json{{"result", 0}, {"errorMsg", "拒绝"}});
    service_.onJson(NoteApi::kUploadNotebook, Json{{"result", 0}, {"errorMsg", "拒绝"}});
    AppState::shared().setInternetReach([] { return 1; });
  }
  // Draining comes first, while the service and the store still exist; the fields are destroyed
  // only after this method. The reach function sits in the shared AppState and would otherwise
  // carry over into the next test.
  void TearDown() override {
    drain();
    AppState::shared().setInternetReach(nullptr);
  }
  // Waits in two steps. The empty block on the manager's queue returns once the work ahead of it
  // is done; the marker posted to the main queue then runs behind whatever that work posted there.
  // Leaving out the second step would let a check run before the screen has heard the result.
  void drain() {
    NoteSyncManage::sharedManage().queue().sync([] {});
    bool drained = false;
    DispatchQueue::main().async([&] { drained = true; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return drained; }));
  }
  // Shows a root list, which is type 1, in a fresh navigation stack and returns it with its
  // notebooks and notes loaded. Records a test wants to see should be in the store before this
  // call. The drain in the middle lets the work started by the first showing end before the
  // segment changes.
  std::shared_ptr<MyNotesViewController> showRoot() {
    auto root = MyNotesViewController::initWithMyNotesType(1);
    nav_ = UINavigationController::withRootViewController(root);
    nav_->setNavigationBarHidden(true);  // as the tab stacks have it
    ui_.window().setRootViewController(nav_);
    ui_.advance(0.1);
    drain();
    // The personal segment, where the notebooks and notes are.
    root->segments()->segmentView()->setSelectedSegmentIndex(2);
    // The index was set by code and not by a touch, so the change handler is called by hand to
    // make the screen follow it.
    root->segments()->segmentedControlDidChange();
    ui_.advance(0.1);
    return root;
  }
  // Needs showRoot to have run, since it reads the navigation stack made there.
  std::shared_ptr<UIViewController> topScreen() const { return nav_->viewControllers().back(); }
  // Counts the requests to both upload addresses since the last clearRequests. It drains first, or
  // uploads still waiting on the manager's queue would be missed. The assertion lives in drain
  // because gtest's fatal assertions need a function that returns void.
  size_t uploads() {
    drain();
    return service_.requestCount(NoteApi::kUploadNote) + service_.requestCount(NoteApi::kUploadNotebook);
  }

  StoreTestHome home_;
  NoteSqlite store_;
  FakeService service_;
  SettingsOverride settings_{SettingsOverride::serviceHostsAt(service_.baseUrl())};
  UIDriver ui_;
  std::shared_ptr<UINavigationController> nav_;
};

TEST_F(NoteListTest, TheTabRootListsPinnedNotebooksThenTheOthersBySortThenTheLooseNotes) {
  store_.insertNoteFileInfo(*book("B-ONE", "一", 1));
  // Pinned but with the largest sort value, so it can come first only through its pin. N-TOP below
  // does the same for notes: it is the oldest and is still expected ahead of the others.
  store_.insertNoteFileInfo(*book("B-PIN", "置顶本", 9, 1));
  store_.insertNoteFileInfo(*book("B-TWO", "二", 2));
  store_.insertNoteInfo(*note("N-OLD", "", "旧", "x", 1766000000000));
  store_.insertNoteInfo(*note("N-NEW", "", "新", "x", 1766200000000));
  store_.insertNoteInfo(*note("N-TOP", "", "顶", "x", 1765000000000, 1));
  store_.insertNoteInfo(*note("N-IN", "B-ONE", "本内", "x"));
  auto root = showRoot();
  // The pinned notebook with sort 9 leads, then sorts 1 and 2; the pinned note leads the loose
  // ones, then the newer time before the older. "本内" is absent because it belongs to B-ONE.
  EXPECT_EQ(rowNames(*root), "b:置顶本 b:一 b:二 n:顶 n:新 n:旧");
  EXPECT_TRUE(root->tipLabel().isHidden());
  EXPECT_NE(root->myTableView().tableView().tableHeaderView(), nullptr);
  // A notebook opens its own page with its notes.
  ui_.tap(*root->myTableView().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
  ui_.advance(0.5);
  // The cast gives null when a screen of another class is on top, so the assertion below also
  // catches a tap that opened the wrong thing.
  auto page = std::dynamic_pointer_cast<MyNotesViewController>(topScreen());
  ASSERT_TRUE(page);
  // Type 0 is the page of a single notebook, where type 1 is the root. Row 1 was tapped, which is
  // B-ONE, since the pinned notebook takes row 0.
  EXPECT_EQ(page->myNotesType(), 0);
  EXPECT_EQ(rowNames(*page), "n:本内");
  EXPECT_FALSE(page->hidesBottomBarWhenPushed());
  ASSERT_NE(page->memberButton(), nullptr);
  EXPECT_TRUE(page->memberButton()->isHidden()) << "members only for a notebook shared with chosen friends";
  // Goes back to the root so that its write button is on screen again for the tap that follows.
  nav_->popViewControllerAnimated(false);
  ui_.advance(0.5);

  // The write button's menu; "排序" opens the ordering with the notebooks in display order.
  ui_.tap(*root->writeButton());
  ui_.advance(0.5);
  for (const char* entry : {NotesListOpenings::kMenuNewNotebook, NotesListOpenings::kMenuNewNote})
    EXPECT_NE(ui_.findView(entry), nullptr) << entry;
  UIView* sortEntry = ui_.findView(NotesListOpenings::kMenuSort);
  ASSERT_NE(sortEntry, nullptr);
  ui_.tap(*sortEntry);
  ui_.advance(0.5);
  auto sort = std::dynamic_pointer_cast<FolderSortViewController>(topScreen());
  ASSERT_TRUE(sort);
  // Three rows: the ordering takes the pinned notebook along with the others but none of the loose
  // notes.
  ASSERT_EQ(sort->rows().size(), 3u);
  EXPECT_EQ(sort->rows()[0]->fileCid, "B-PIN");
  EXPECT_TRUE(sort->hidesBottomBarWhenPushed());
}

// Three cases share one navigation stack: a signed-in root without rows, a guest's root, and a
// notebook without notes. The guest's root also loses the table header that a signed-in user gets.
TEST_F(NoteListTest, EmptyHintsAndTheListHeaderFollowTheUser) {
  auto root = showRoot();
  EXPECT_TRUE(root->tipLabel().isHidden()) << "signed in, an empty root shows no hint";
  // Signing out comes before the second root is made, so that screen is a guest's from its start.
  StoreTestHome::signOut("20001");
  auto guest = MyNotesViewController::initWithMyNotesType(1);
  nav_->pushViewController(guest, false);
  ui_.advance(0.1);
  EXPECT_FALSE(guest->tipLabel().isHidden());
  EXPECT_EQ(guest->tipLabel().text(), MyNotesViewController::kRootEmptyText);
  EXPECT_EQ(guest->myTableView().tableView().tableHeaderView(), nullptr);

  auto page = MyNotesViewController::initWithMyNotesType(0);
  // The notebook is given before the page is pushed, so it is there when the page first loads. It
  // was not inserted into the store, so the page finds no notes for it.
  page->fileInfo = book("B-EMPTY", "空本", 1);
  nav_->pushViewController(page, false);
  ui_.advance(0.1);
  EXPECT_FALSE(page->tipLabel().isHidden());
  EXPECT_EQ(page->tipLabel().text(), MyNotesViewController::kNotebookEmptyText);
}

// The rows are B-FULL at 0, B-BARE at 1 and the loose note at 2. Each kind has its own question,
// and only the one for a notebook with notes carries a number, here 3.
TEST_F(NoteListTest, DeletingAskedThenConfirmedMarksEveryRowAndQueuesTheirUploads) {
  store_.insertNoteFileInfo(*book("B-FULL", "满本", 1));
  store_.insertNoteFileInfo(*book("B-BARE", "空本", 2));
  for (const char* cid : {"N-1", "N-2", "N-3"}) store_.insertNoteInfo(*note(cid, "B-FULL", cid, "x"));
  store_.insertNoteInfo(*note("N-LOOSE", "", "散", "x"));
  auto root = showRoot();
  // Forgets what showing the screen may have sent, so the counts below belong to the deletions
  // alone.
  service_.clearRequests();
  struct Case {
    int64_t row;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{{0, "该笔记本有3篇笔记，删除后所有笔记将会被删除"},
                                         {1, NoteRowMenu::kDeleteEmptyNotebook},
                                         {2, NoteRowMenu::kDeleteNote}}) {
    // Calls the menu's delete directly, without a swipe. It only raises the question; the records
    // change when the panel is answered, which is why the cancelled rounds must leave both the
    // list and the upload count as they were.
    root->rowMenu().deleteFileOrNote(NSIndexPath::indexPathForRow(c.row, 0));
    ASSERT_NE(root->rowMenu().deleteAlert(), nullptr);
    EXPECT_EQ(root->rowMenu().deleteAlert()->title(), NoteRowMenu::kAlertTitle);
    EXPECT_EQ(root->rowMenu().deleteAlert()->message(), c.message);
    ASSERT_TRUE(UIPanelDriver::answerPanel(root->rowMenu().deleteAlert()->cancelButtonIndex()));
    ui_.advance(0.3);
  }
  EXPECT_EQ(uploads(), 0u) << "cancelling changes nothing";
  EXPECT_EQ(rowNames(*root), "b:满本 b:空本 n:散");

  root->rowMenu().deleteFileOrNote(NSIndexPath::indexPathForRow(0, 0));
  ASSERT_TRUE(UIPanelDriver::answerPanel(root->rowMenu().deleteAlert()->firstOtherButtonIndex()));
  ui_.advance(0.3);
  // Four uploads for one confirmed notebook: its three notes and the notebook itself.
  EXPECT_EQ(uploads(), 4u);
  // A separate store object reads the database afresh, so the check doesn't rest on records the
  // screen holds in memory.
  NoteSqlite check;
  check.selectFileInfoAtAll("B-FULL");
  // A deleted notebook still has its row in the table. Deletion is a mark in the state field, 2
  // for the notebook, and the list leaves marked rows out.
  ASSERT_EQ(check.noteFileArray().size(), 1u);
  EXPECT_EQ(check.noteFileArray()[0]->state, 2);
  for (const char* cid : {"N-1", "N-2", "N-3"}) {
    check.selectNoteInfoAtAll(cid);
    ASSERT_EQ(check.noteArray().size(), 1u);
    EXPECT_EQ(check.noteArray()[0]->state, NoteInfo::kDeleted) << cid;
  }
  // The refused uploads leave the rows waiting; the list shows them no more.
  EXPECT_EQ(rowNames(*root), "b:空本 n:散");

  // A note deleted elsewhere: its row goes without a question; a second time changes nothing.
  service_.clearRequests();
  root->rowMenu().confirmDeleteNoteWithCid("N-LOOSE");
  // This path takes the note's cid and not a row, so a repeated call finds nothing to remove and
  // can't hit the row that has moved up into its place.
  EXPECT_EQ(rowNames(*root), "b:空本");
  root->rowMenu().confirmDeleteNoteWithCid("N-LOOSE");
  EXPECT_EQ(rowNames(*root), "b:空本");
}

// The rows run by sort: the private notebook at 0, the friends', unit's and group's notebooks at 1
// to 3, and the loose note at 4. The three in the middle must refuse their menu.
TEST_F(NoteListTest, OnlyOneSwipeMenuOpensAndSomeNotebooksNever) {
  store_.insertNoteFileInfo(*book("B-A", "甲", 1));
  store_.insertNoteFileInfo(*book("B-FRIENDS", NoteRowMenu::kFriendsNotebookName, 2, 0, 1));
  store_.insertNoteFileInfo(*book("B-UNIT", "单位本", 3, 0, 3));
  auto group = book("B-GROUP", "小组本", 4, 0, 2);
  group->gid = "fg-1";
  store_.insertNoteFileInfo(*group);
  store_.insertNoteInfo(*note("N-A", "", "笔记甲", "x"));
  auto root = showRoot();
  UITableView& table = root->myTableView().tableView();
  // Looks the cell up anew on each call. A row without a cell, or with a cell of another class,
  // comes out of the casts below as null, which the assertions catch.
  auto rowAt = [&](int64_t row) { return table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)); };
  for (int64_t refused : {1, 2, 3}) {
    auto* cell = dynamic_cast<NoteFileCell*>(rowAt(refused));
    ASSERT_NE(cell, nullptr);
    // showOperateMenu is a callback that the list sets on the cell; its false answer is what keeps
    // the row closed.
    EXPECT_FALSE(cell->showOperateMenu()) << refused;
  }
  auto* notebook = dynamic_cast<NoteFileCell*>(rowAt(0));
  auto* loose = dynamic_cast<NoteCell*>(rowAt(4));
  ASSERT_TRUE(notebook && loose);
  notebook->swipeLeftAction();
  ui_.advance(0.5);
  // An open row is its front view moved left by the menu's width, so an origin of 0 means closed.
  EXPECT_EQ(notebook->frontView().frame().origin.x, -NoteFileCell::kMenuWidth);
  EXPECT_EQ(root->rowMenu().activeMenu(), notebook);
  // The second row's swipe only closes the first; a second swipe opens it.
  loose->swipeLeftAction();
  ui_.advance(0.5);
  EXPECT_EQ(notebook->frontView().frame().origin.x, 0);
  EXPECT_EQ(loose->mainView().frame().origin.x, 0);
  // The swipe that closed the notebook's menu leaves no menu active, and that is why the same
  // swipe on the note succeeds the next time.
  EXPECT_EQ(root->rowMenu().activeMenu(), nullptr);
  loose->swipeLeftAction();
  ui_.advance(0.5);
  // A note's menu has no fixed width, as it grows with pinning and sharing, so the expected offset
  // is read from the cell.
  EXPECT_EQ(loose->mainView().frame().origin.x, -loose->moreViewWidth());
  // "移动" opens the move screen with the tab bar hidden.
  ui_.tap(loose->moveButton());
  ui_.advance(0.5);
  auto move = std::dynamic_pointer_cast<MoveNoteToFolderViewController>(topScreen());
  ASSERT_TRUE(move);
  EXPECT_TRUE(move->hidesBottomBarWhenPushed());
  // Leaving through a menu button must also release the active menu; otherwise the first swipe
  // after coming back would only close it.
  EXPECT_EQ(root->rowMenu().activeMenu(), nullptr);
}

// The scroll callback is called by hand at three places: on an empty list, at the top of a long
// one and past its end. Only the last may create the footer.
TEST_F(NoteListTest, TheEndFooterComesOnlyAtTheEndOfAFullList) {
  auto empty = showRoot();
  empty->TableViewDidScroll(empty->myTableView().tableView());
  EXPECT_EQ(empty->endFooter(), nullptr);
  for (int n = 0; n < 20; ++n) store_.insertNoteInfo(*note("N-" + std::to_string(n), "", "条" + std::to_string(n), "x"));
  // A second root is made because the first one loaded its rows before the twenty notes were
  // stored.
  auto root = MyNotesViewController::initWithMyNotesType(1);
  nav_->pushViewController(root, false);
  ui_.advance(0.1);
  UITableView& table = root->myTableView().tableView();
  root->TableViewDidScroll(table);
  EXPECT_EQ(root->endFooter(), nullptr) << "the top of a long list";
  // Content height less visible height is the offset at which the last row touches the bottom
  // edge; 10 more goes past it. With a content of 1900 and a view of 460, say, the offset is 1450.
  table.setContentOffset(CGPointMake(0, table.contentSize().height - table.bounds().size.height + 10));
  root->TableViewDidScroll(table);
  ASSERT_NE(root->endFooter(), nullptr);
  EXPECT_NE(ui_.findView(MyNotesViewController::kEndOfList), nullptr);
  EXPECT_TRUE(root->DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(table));
}

TEST_F(NoteListTest, AFailedPullDownSaysSoAndRunsOnTheManagersQueue) {
  // The failing reply is set before the screen appears, so every notebook list request in this
  // test meets it.
  service_.onJson(NoteApi::kGetNotebookList, Json{{"result", 0}}, 500);
  auto root = showRoot();
  root->DidPullDownTriggerRefreshInTableView(root->myTableView().tableView());
  // The refresh ends on another queue at no fixed moment, so the loop runs until the message is on
  // screen, with 30 as the limit.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return ui_.findView(MyNotesViewController::kSyncFailed) != nullptr; }, 30));
}

TEST_F(NoteListTest, BadRecordsStillListAndNothingIsLost) {
  store_.insertNoteFileInfo(*book("B-WORD", "", 1));
  store_.insertNoteFileInfo(*book("B-FINE", "好本", 2));
  // Writes the text with plain SQL because the record's sort field is a double and can't carry
  // "abc" through the normal insert.
  ASSERT_TRUE(StoreTestHome::execRaw(NoteSqlite::kFileName,
                                     "UPDATE noteFileInfoTable SET sort = 'abc', fileName = '' WHERE fileCid = 'B-WORD'"));
  auto empty = std::make_shared<NoteInfo>();
  empty->noteCid = "N-EMPTY";
  store_.insertNoteInfo(*empty);
  // The content is nothing but a picture marker, and the record has no matching image entry, so
  // the row must be drawn without any picture to show.
  auto pictured = note("N-NOFILE", "", "", std::string(NoteTool::kMarkerOpen) + "NO-SUCH-PICTURE" + NoteTool::kMarkerClose);
  store_.insertNoteInfo(*pictured);
  auto root = showRoot();
  ASSERT_EQ(root->myDataSource().size(), 4u);
  // Read as 0, the broken notebook sorts ahead of B-FINE with its 2. Reading row 0 as a notebook
  // would throw if a note stood there.
  EXPECT_EQ(std::get<std::shared_ptr<NoteFileInfo>>(root->myDataSource()[0])->fileCid, "B-WORD") << "a sort that is no number reads as 0";
  UITableView& table = root->myTableView().tableView();
  for (int64_t row = 0; row < 4; ++row) {
    const NSIndexPath path = NSIndexPath::indexPathForRow(row, 0);
    // The table has cells only for rows near the visible part, so each row is scrolled into view
    // and laid out before its cell is asked for.
    table.scrollToRowAtIndexPath(path, UITableViewScrollPositionNone, false);
    table.layoutIfNeeded();
    UITableViewCell* cell = table.cellForRowAtIndexPath(path);
    ASSERT_NE(cell, nullptr) << row;
    EXPECT_GT(cell->frame().size.height, 0) << row;
  }
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notes-list-bad-records.png")));
}

// --- Rows ---

TEST(NoteCellTest, TitlesHeightsCountsAndMenuWidths) {
  StoreTestHome home;
  // Held by pointer for the whole test, so this phone's driver is still there when the larger one
  // below comes and goes.
  auto phone = std::make_unique<UIDriver>();
  StoreTestHome::signIn("80001", "20001");
  // Each call uses a temporary store object; what remains is the database and its tables on disk,
  // which the cell can then query.
  NoteSqlite().createNoteSqlite();
  NoteSqlite().createNoteTables();
  auto pictured = note("N-P", "", "", "");
  auto image = std::make_shared<NoteImageInfo>();
  image->imageId = "IMG-MISSING";
  pictured->imageInfos.push_back(image);
  // The marker is the whole content, so the note has neither title nor text and its title must
  // fall back to the one for pictures.
  pictured->content = std::string(NoteTool::kMarkerOpen) + "IMG-MISSING" + NoteTool::kMarkerClose;
  const std::string longText = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
  auto untitled = note("N-U", "", "", longText);
  auto plain = note("N-T", "", "题", "短");

  NoteCell cell(UITableViewCellStyleDefault, "noteCell");
  cell.configureCell(untitled, false, 320, NSIndexPath::indexPathForRow(0, 0));
  // The text has 40 characters, each one UTF-16 unit, so a limit of 35 keeps three full runs of
  // ten and ends at the "五" of the fourth. The content label still holds all 40.
  EXPECT_EQ(cell.titleLabel().text(), Strings::prefixUtf16(longText, 35));
  EXPECT_NE(cell.contentLabel().attributedText().string().find(longText), std::string::npos);
  cell.configureCell(pictured, false, 320, NSIndexPath::indexPathForRow(0, 0));
  EXPECT_EQ(cell.titleLabel().text(), NoteCell::kPicturesTitle) << "no title or text, with a picture";
  EXPECT_NE(cell.img().superview(), nullptr) << "a picture with no file still draws its thumbnail box";

  EXPECT_EQ(NoteCell::heigthForCellWithInfo(*plain, false, 320), 95);
  {
    // The braces end the larger phone's driver before the cell is configured again for a width of
    // 320.
    UIDriver large(DeviceProfile::iPhone6Plus());
    EXPECT_EQ(NoteCell::heigthForCellWithInfo(*plain, false, 414), 108);
  }

  // Up to and including 10000 the number is printed as it is. Above that it is divided by 10000
  // and shown with two decimals: 25000 gives 2.50万, and 10001 gives 1.00万.
  struct Count {
    int64_t value;
    const char* text;
  };
  for (const Count& c : std::vector<Count>{{0, "0"}, {10000, "10000"}, {10001, "1.00万"}, {25000, "2.50万"}})
    EXPECT_EQ(NoteCell::FormattingNumber(c.value), c.text);

  // The menu's width is the pin button plus the rest. Pinning widens the button from 50 to 100 for
  // its longer title. The rest is 100 without sharing, 150 when the note can be shared and 200
  // when it already is: 100 + 200 makes the 300 of the third case.
  struct Menu {
    bool canShare, isShare;
    int32_t top;
    CGFloat width, pinWidth;
    const char* pinTitle;
  };
  for (const Menu& m : std::vector<Menu>{{false, false, 0, 150, 50, "置顶"},
                                         {false, false, 1, 200, 100, "取消置顶"},
                                         {true, true, 1, 300, 100, "取消置顶"},
                                         {true, false, 0, 200, 50, "置顶"}}) {
    // One note and one cell serve all four cases, so each round also proves that configureCell
    // replaces what the round before had set. The sharing flags have to be set before that call.
    plain->top = m.top;
    cell.canShare = m.canShare;
    cell.isShare = m.isShare;
    cell.configureCell(plain, false, 320, NSIndexPath::indexPathForRow(0, 0));
    EXPECT_EQ(cell.moreViewWidth(), m.width);
    EXPECT_EQ(cell.pinButton().frame().size.width, m.pinWidth);
    EXPECT_EQ(cell.pinButton().titleForState(UIControlStateNormal).value_or(""), m.pinTitle);
    EXPECT_EQ(cell.topBtn().isHidden(), m.top == 0);
  }

  plain->top = 0;
  plain->readCount = 0;
  cell.configureCell(plain, true, 320, NSIndexPath::indexPathForRow(0, 0));
  // A count of zero is still shown, but in grey; the same cell turns blue once there are reads.
  EXPECT_EQ(cell.readLabel().text(), "阅读:0");
  EXPECT_EQ(cell.readLabel().textColor(), UIColor::colorWithRGB255(179, 179, 179));
  plain->readCount = 3;
  cell.configureCell(plain, true, 320, NSIndexPath::indexPathForRow(0, 0));
  EXPECT_EQ(cell.readLabel().textColor(), UIColor::colorWithRGB255(0, 102, 204));

  // Search words are marked in the title and the summary.
  auto found = note("N-S", "", "读书笔记", "读书会的记录");
  cell.configureCell(found, true, 320, NSIndexPath::indexPathForRow(0, 0), "读书");
  // The marked texts are written into the note record itself, not just into the labels, so the
  // record passed in is changed by drawing a search result.
  EXPECT_TRUE(found->attributedTitle);
  EXPECT_TRUE(found->attributedContent);
  EXPECT_TRUE(cell.titleLabel().hasAttributedText());
}

TEST(NoteCellTest, BadRecordsStillDraw) {
  StoreTestHome home;
  StoreTestHome::signIn("80001", "20001");
  NoteSqlite().createNoteSqlite();
  NoteSqlite().createNoteTables();
  auto blank = std::make_shared<NoteInfo>();
  auto brokenQuote = note("N-Q", "", "带卡", "x");
  brokenQuote->setQuoteInfo("[not json");
  // Both records go through the same cell, the one with the broken card last, so the final check
  // on the card view is about that note.
  NoteCell cell(UITableViewCellStyleDefault, "noteCell");
  for (const auto& record : {blank, brokenQuote}) {
    cell.configureCell(record, false, 320, NSIndexPath::indexPathForRow(0, 0));
    EXPECT_GT(NoteCell::heigthForCellWithInfo(*record, false, 320), 0);
    EXPECT_GT(cell.mainView().frame().size.height, 0);
  }
  EXPECT_TRUE(cell.ztView().isHidden()) << "a card text that yields no card leaves it hidden";
}

TEST(NoteFileCellTest, ScopeTextsAndIconsAndTheNoteCount) {
  StoreTestHome home;
  StoreTestHome::signIn("80001", "20001");
  NoteSqlite store;
  store.createNoteSqlite();
  store.createNoteTables();
  // The only stored note lies in B-1. The notebooks below are not inserted, so the count on the
  // cell must come from the notes in the store by the notebook's cid.
  store.insertNoteInfo(*note("N-1", "B-1", "a", "x"));
  struct Case {
    int32_t open;
    const char* text;
    const char* icon;
  };
  NoteFileCell cell(UITableViewCellStyleDefault, "noteFileCell");
  for (const Case& c : std::vector<Case>{{0, "私有", "note_private.png"},
                                         {1, "共享给好友", "note_share.png"},
                                         {2, "共享给好友", "note_share.png"},
                                         {3, "共享给好友和本单位", "note_share.png"}}) {
    // The cell is reused for all four scopes. Values 1 and 2 share one text, 3 adds the unit, and
    // the icon differs only for the private scope.
    cell.configureNoteFileCell(book("B-1", "本", 1, 0, c.open));
    EXPECT_EQ(cell.scopeLabel().text(), c.text);
    EXPECT_EQ(NoteFileCell::scopeIcon(c.open), std::string(c.icon));
    EXPECT_EQ(cell.countLabel().text(), "1");
  }
  cell.configureNoteFileCell(book("B-NONE", "空", 1));
  EXPECT_EQ(cell.countLabel().text(), "0");
  EXPECT_EQ(cell.nameLabel().text(), "空");
  // A closed row swiped right still tells its owner, and does not move.
  int hides = 0;
  // These two callbacks stand in for the list that owns the row. The left swipe is refused, so
  // nothing opens; the right swipe is reported all the same, which makes exactly one call.
  cell.hideOperateMenu = [&] { ++hides; };
  cell.showOperateMenu = [] { return false; };
  cell.swipeLeftAction();
  cell.swipeRightAction();
  EXPECT_EQ(hides, 1);
  EXPECT_EQ(cell.frontView().frame().origin.x, 0);
}

// --- Ordering ---

TEST(FolderSortTest, AMovedNotebookTakesTheMidpointOfItsNewNeighbours) {
  // The index "to" counts in the list after the moved value is taken out. Moving 0 to 1 in 2, 3, 4
  // leaves 3 and 4, and the value lands between them at 3.5. At the end it is the last value plus
  // 1, here 5. At the top it is halfway between 1 and the first value: 1.5, then 1.25, then 1.125.
  struct Case {
    std::vector<double> values;
    size_t from, to;
    double expected;
  };
  for (const Case& c : std::vector<Case>{{{2, 3, 4}, 2, 0, 1.5},
                                         {{2, 3, 4}, 0, 2, 5},
                                         {{2, 3, 4}, 0, 1, 3.5},
                                         {{1.5, 2, 3}, 2, 0, 1.25},
                                         {{1.25, 1.5, 2}, 2, 0, 1.125}})
    EXPECT_DOUBLE_EQ(FolderSortViewController::sortValueForMove(c.values, c.from, c.to), c.expected);
}

TEST_F(NoteListTest, OrderingRenumbersCrowdedValuesAndSavesOnlyChangedNotebooks) {
  // The first two sort values differ by so little that halving such gaps would soon leave no
  // number between them. This is what makes the move below renumber the whole list.
  for (const auto& notebook : {book("B-1", "一", 2), book("B-2", "二", 2 + 1e-13), book("B-3", "三", 4)})
    store_.insertNoteFileInfo(*notebook);
  auto root = showRoot();
  ui_.longPress(*root->myTableView().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ui_.advance(0.5);
  auto sort = std::dynamic_pointer_cast<FolderSortViewController>(topScreen());
  ASSERT_TRUE(sort);
  EXPECT_EQ(sort->titleBar().title(), FolderSortViewController::kTitle);
  // Done stays disabled until a row has really moved.
  EXPECT_FALSE(sort->doneButton().isEnabled());
  // The whole row is the handle: a finger drags the third notebook to the top.
  UITableViewCell* third = sort->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0));
  ASSERT_NE(third, nullptr);
  ui_.drag(*third, 0, -2 * FolderSortViewController::kRowHeight, 0.5, 20);
  ui_.advance(0.5);
  EXPECT_TRUE(sort->doneButton().isEnabled());
  std::string order;
  // The cast drops decimals but still tells the two outcomes apart: a plain midpoint of 1.5 at the
  // top would print 1, while renumbering from 2 prints 2, 3 and 4.
  for (const auto& row : sort->rows()) order += row->fileCid + "=" + std::to_string(static_cast<int>(row->sort)) + " ";
  EXPECT_EQ(order, "B-3=2 B-1=3 B-2=4 ");
  service_.clearRequests();
  // B-1 kept 2 in the store and now has 3, B-2 has 4, B-3 has 2 after 4: all three changed.
  sort->doneAction();
  EXPECT_EQ(uploads(), 3u);

  // Moving back and forth: only what actually changed goes up.
  auto again = std::make_shared<FolderSortViewController>();
  NoteSqlite stored;
  stored.selectNoteFileInfoList();
  std::vector<std::shared_ptr<NoteFileInfo>> rows = stored.noteFileArray();
  // The rows are put in sort order here, so the moves below don't depend on the order in which the
  // store returns them. That order is now B-3, B-1, B-2 with the values 2, 3 and 4.
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->sort < b->sort; });
  again->configDataSource(rows);
  nav_->pushViewController(again, false);
  ui_.advance(0.1);
  // B-2 goes to the top and takes 1.5, and the other two keep their values. One upload follows,
  // although the three refused ones from before are still waiting in the store.
  again->moveRow(2, 0);
  service_.clearRequests();
  again->doneAction();
  EXPECT_EQ(uploads(), 1u);
}

// --- Moving ---

TEST_F(NoteListTest, MovingListsTheRootFirstAndWritesOnlyARealMove) {
  // The notebooks are inserted against their sort order, so finding B-1 at row 1 shows that the
  // screen sorts them below the root entry.
  store_.insertNoteFileInfo(*book("B-2", "二", 2));
  store_.insertNoteFileInfo(*book("B-1", "一", 1, 0, 1));
  auto moved = note("N-M", "B-1", "要移动", "x");
  store_.insertNoteInfo(*moved);
  // Counts how often the screen reports a move. The count must stay at 0 when the note's own
  // notebook is chosen.
  struct Owner : MoveNoteToFolderViewControllerDelegate {
    int told = 0;
    void didMoveNoteToFolder() override { ++told; }
  };
  auto owner = std::make_shared<Owner>();
  auto root = showRoot();
  auto move = std::make_shared<MoveNoteToFolderViewController>();
  move->setNoteInfo(moved);
  move->setDelegate(owner);
  nav_->pushViewController(move, false);
  ui_.advance(0.1);
  ASSERT_EQ(move->rows().size(), 3u);
  EXPECT_EQ(move->rows()[0]->fileName, MoveNoteToFolderViewController::kRootName);
  // The root is listed as a notebook with an empty cid, the same value a loose note carries, so
  // moving a note there is an ordinary change of its fileCid.
  EXPECT_EQ(move->rows()[0]->fileCid, "");
  EXPECT_EQ(move->rows()[1]->fileCid, "B-1");
  EXPECT_EQ(MoveNoteToFolderViewController::rowIcon(*move->rows()[0]), nullptr);
  service_.clearRequests();
  move->chooseRow(1);
  ui_.advance(0.5);
  EXPECT_EQ(topScreen(), root) << "every choice closes the screen";
  EXPECT_EQ(uploads(), 0u) << "the note's own notebook writes nothing";
  EXPECT_EQ(owner->told, 0);

  // The first choice closed its screen, so the second move needs a new one. The note record is
  // reused and still names B-1, because choosing its own notebook changed nothing.
  auto again = std::make_shared<MoveNoteToFolderViewController>();
  again->setNoteInfo(moved);
  again->setDelegate(owner);
  nav_->pushViewController(again, false);
  ui_.advance(0.1);
  again->chooseRow(0);
  EXPECT_EQ(owner->told, 1);
  EXPECT_EQ(uploads(), 1u);
  NoteSqlite check;
  check.selectnoteInfo("N-M");
  ASSERT_EQ(check.noteArray().size(), 1u);
  EXPECT_EQ(check.noteArray()[0]->fileCid, "");
  EXPECT_EQ(check.noteArray()[0]->state, NoteInfo::kChanged) << "a refused upload leaves it waiting";
}

// Eight notebooks and one more entry make nine rows. The panel stops growing at five rows of 50
// plus 84 for the rest, 334 in all, and the remaining rows are reached by scrolling.
TEST_F(NoteListTest, TheMoveSheetShowsAtMostFiveRowsAndHandsBackTheChoice) {
  for (int n = 0; n < 8; ++n) store_.insertNoteFileInfo(*book("B-" + std::to_string(n), "本" + std::to_string(n), n));
  auto sheet = NoteMoveToFileView::create(CGRectMake(0, 0, 320, 568));
  ui_.window().addSubview(sheet);
  sheet->tableView().layoutIfNeeded();
  EXPECT_EQ(sheet->rows().size(), 9u);
  EXPECT_EQ(sheet->panel().frame().size.height, 5 * 50 + 84);
  EXPECT_GT(sheet->tableView().contentSize().height, sheet->tableView().bounds().size.height);
  // An optional keeps "nothing handed back" apart from an empty cid, which a plain string could
  // not.
  std::optional<std::string> handed;
  sheet->submitBtnActionBlock = [&](const std::string& cid) { handed = cid; };
  // No preselection and no tap: nothing is handed back.
  ui_.tap(sheet->submitButton());
  EXPECT_FALSE(handed);
  sheet->setFromFileCid("B-3");
  ui_.tap(sheet->submitButton());
  EXPECT_EQ(handed.value_or("-"), "B-3");
  int cancels = 0;
  sheet->cancelBtnActionBlock = [&] { ++cancels; };
  // The point lies in the top corner, above the panel, and must cancel. The next tap lands on the
  // panel itself and must not be taken for one outside.
  ui_.tap(CGPointMake(10, 10));
  ui_.tap(sheet->panel());
  EXPECT_EQ(cancels, 1) << "only a tap outside the panel cancels";
}

}  // namespace note_list_test
