// The count bars of a shared notebook's page: fetched from the local service,
// kept across rebuilds, praise and its withdrawal, a refused praise, a failed
// fetch and the bar's reader button, driven headless.
#include <gtest/gtest.h>
#include <algorithm>

#include <memory>
#include <set>
#include <string>

#include "app/foundation/state/AppState.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/screens/list/MyNotesViewController.h"
#include "app/notes/screens/list/NoteCell.h"
#include "app/group/screens/topic/NewTopicReplyBar.h"
#include "app/notes/screens/page/NoteDetailTableViewCell.h"
#include "app/notes/screens/page/NotePageOpenings.h"
#include "app/notes/screens/page/NoteReplyViewController.h"
#include "platform/ui/UIAlertView.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/HeldServiceAnswers.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScreenStubs.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace note_counts_test {

constexpr const char* kCountsReadingBook = "6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C01";  // shared with all friends
constexpr const char* kCountsBianCheng = "3C2B1A09-8F7E-4D6C-B5A4-93827160F001";    // read and praised by 80003

class NoteCountsTest : public ::testing::Test {
 protected:
  // Sign-in, session, tables and reachability have to be in place before synchronize(), which
  // fills the database the pages read. The stack is built after that, and stub records from
  // earlier tests are dropped last.
  void SetUp() override {
    StoreTestHome::signIn("80001", "20001");
    ASSERT_TRUE(service_.ok()) << service_.error();
    ASSERT_TRUE(service_.logIn());
    ASSERT_TRUE(store_.createNoteSqlite());
    ASSERT_TRUE(store_.createNoteTables());
    AppState::shared().setInternetReach([] { return 1; });
    ASSERT_TRUE(NoteSyncManage::sharedManage().synchronize());
    root_ = std::make_shared<UIViewController>();
    nav_ = UINavigationController::withRootViewController(root_);
    nav_->setNavigationBarHidden(true);
    ui_.window().setRootViewController(nav_);
    ui_.advance(0.3);
    RecordingScreenStub::clearRecords();
  }
  // Sync work is waited out before the main queue, as it may post blocks there. Held praises are
  // not released here, so a test that arms praises_ has to release them itself.
  void TearDown() override {
    NoteSyncManage::sharedManage().queue().sync([] {});
    bool drained = false;
    DispatchQueue::main().async([&] { drained = true; });
    RunLoop::main().runUntil([&] { return drained; });
    AppState::shared().setInternetReach(nullptr);
  }
  // Reads the list through a new store each time, so the caller gets a fresh record, or nullptr
  // when the id is not in the database.
  std::shared_ptr<NoteFileInfo> notebook(const std::string& fileCid) {
    NoteSqlite store;
    store.selectNoteFileInfoList();
    for (const auto& book : store.noteFileArray())
      if (book->fileCid == fileCid) return book;
    return nullptr;
  }
  // The notebook's page, once its first count fetch came back (a private one has no counts).
  std::shared_ptr<MyNotesViewController> openPage(const std::shared_ptr<NoteFileInfo>& book) {
    auto page = MyNotesViewController::initWithMyNotesType(0);
    // The notebook has to be set before the push, since the page builds its rows and its counts
    // from it.
    page->fileInfo = book;
    nav_->pushViewController(page, false);
    ui_.advance(0.6);
    // A private notebook has no counts object, so the wait ends at once for it. For a shared one
    // it ends when the fetch is over, whether it worked or failed.
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return !page->counts() || !page->counts()->loadingShareNote; }));
    ui_.advance(0.1);
    return page;
  }
  // Rows hold one of several types, so entries that are not notes are passed over. The result is
  // the record the page itself uses; after a rebuild or a fetch it should be looked up again.
  static std::shared_ptr<NoteInfo> rowNote(MyNotesViewController& page, const std::string& noteCid) {
    for (const auto& row : page.myDataSource()) {
      const auto* note = std::get_if<std::shared_ptr<NoteInfo>>(&row);
      if (note && *note && (*note)->noteCid == noteCid) return *note;
    }
    return nullptr;
  }
  static NoteCell* rowCell(MyNotesViewController& page, const std::string& noteCid) {
    UITableView& table = page.myTableView().tableView();
    // The index runs over all rows, notes or not, because it is also the table's row number.
    // Counting notes alone would point at the wrong row as soon as another kind of row came
    // before.
    for (size_t n = 0; n < page.myDataSource().size(); ++n) {
      const auto* note = std::get_if<std::shared_ptr<NoteInfo>>(&page.myDataSource()[n]);
      if (!note || (*note)->noteCid != noteCid) continue;
      const NSIndexPath path = NSIndexPath::indexPathForRow(static_cast<int64_t>(n), 0);
      // The table gives a cell just for a row that is on screen, so the row is scrolled in and
      // laid out first. The pointer holds until the rows are next reloaded.
      table.scrollToRowAtIndexPath(path, UITableViewScrollPositionNone, false);
      table.layoutIfNeeded();
      return dynamic_cast<NoteCell*>(table.cellForRowAtIndexPath(path));
    }
    return nullptr;
  }
  void waitForPraise(MyNotesViewController& page) {
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !page.counts()->isPraisingNote; }));
    ui_.advance(0.1);
  }

  // Declared before service_, which takes its options from it during construction. Both paths are
  // listed, so a withdrawal can be held as well as a praise.
  std::shared_ptr<HeldServiceAnswers> praises_ = std::make_shared<HeldServiceAnswers>(
      std::set<std::string>{NoteApi::kAddCommonPraise, NoteApi::kCancelCommonPraise});
  LocalServiceFixture service_{"qm-note-counts", HeldServiceAnswers::options(praises_)};
  StoreTestHome home_;
  NoteSqlite store_;
  UIDriver ui_;
  std::shared_ptr<UIViewController> root_;
  std::shared_ptr<UINavigationController> nav_;
};

TEST_F(NoteCountsTest, ASharedNotebookShowsItsCountsAndKeepsThemAcrossRebuilds) {
  // A note the service does not know keeps what it had.
  auto local = std::make_shared<NoteInfo>();
  local->noteCid = "6A0F3E2C-0000-4000-8000-00000000AA01";
  local->fileCid = kCountsReadingBook;
  local->title = "本地草稿";
  local->content = "还没上传。";
  local->createTime = local->updateTime = 1766100000000;
  // Stored after the setup's synchronisation, so the page has a row for it while the service's
  // counts do not mention it.
  ASSERT_TRUE(store_.insertNoteInfo(*local));

  auto page = openPage(notebook(kCountsReadingBook));
  EXPECT_TRUE(page->cellNeedBottom);
  EXPECT_FALSE(page->counts()->shareNoteArray.empty());
  EXPECT_TRUE(page->counts()->countSpinner()->isHidden());
  auto note = rowNote(*page, kCountsBianCheng);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->readCount, 1);
  EXPECT_EQ(note->praiseCount, 1);
  // The one praise was given by another user, so the count is 1 while the signed-in user's own
  // mark stays off.
  EXPECT_FALSE(note->isPraise);
  auto draft = rowNote(*page, local->noteCid);
  ASSERT_NE(draft, nullptr);
  // The fetch must leave this row alone: a note missing from the answer keeps its zeros and does
  // not take over a neighbour's numbers.
  EXPECT_EQ(draft->praiseCount + draft->readCount + draft->relplyCount, 0);
  NoteCell* cell = rowCell(*page, kCountsBianCheng);
  ASSERT_NE(cell, nullptr);
  EXPECT_FALSE(cell->bottomView().isHidden());
  EXPECT_EQ(cell->praiseCountLabel().text(), "1");
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notes-tab-counts.png")));

  // A rebuild from the database (which stores no counts) brings them back.
  page->refreshMyTableView();
  // Looked up again because the rebuild reads the rows anew. The numbers can then come just from
  // what the page kept of its fetch.
  note = rowNote(*page, kCountsBianCheng);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->readCount, 1);
  EXPECT_EQ(note->praiseCount, 1);
}

TEST_F(NoteCountsTest, PraiseThenWithdrawMovesTheCountAndAFastSecondTapSendsNothing) {
  auto page = openPage(notebook(kCountsReadingBook));
  NoteCell* cell = rowCell(*page, kCountsBianCheng);
  ASSERT_NE(cell, nullptr);
  struct Step {
    const char* name;
    int64_t count;
    bool praised;
  };
  // The steps build on each other, from a count of 1: praise gives 2, withdrawing gives 1 again. A
  // second tap that got through would undo the first, leaving 1 and unpraised after the praise
  // step, so the expected values also prove it was dropped.
  for (const Step& step : std::vector<Step>{{"praise", 2, true}, {"withdraw", 1, false}}) {
    cell = rowCell(*page, kCountsBianCheng);  // a fetch reloads the rows
    ASSERT_NE(cell, nullptr);
    praises_->arm();  // the first answer waits until the second tap was made
    ui_.tap(cell->praiseButton());
    // The mark has to be set within the tap itself, as it is what turns the second tap away.
    EXPECT_TRUE(page->counts()->isPraisingNote) << step.name << ": marked before the request runs";
    ui_.tap(cell->praiseButton());  // while the first one runs
    praises_->release();
    waitForPraise(*page);
    auto note = rowNote(*page, kCountsBianCheng);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->praiseCount, step.count) << step.name;
    EXPECT_EQ(note->isPraise, step.praised) << step.name;
    cell = rowCell(*page, kCountsBianCheng);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->praiseCountLabel().text(), std::to_string(step.count)) << step.name;
    // The service agrees: a fresh fetch gives the same.
    page->counts()->getShareNote(true);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !page->counts()->loadingShareNote; }));
    // The fetch may have replaced the row's record, so the earlier pointer is not reused.
    note = rowNote(*page, kCountsBianCheng);
    EXPECT_EQ(note->praiseCount, step.count) << step.name << " after a fetch";
    EXPECT_EQ(note->isPraise, step.praised) << step.name << " after a fetch";
  }
}

TEST_F(NoteCountsTest, ARefusedPraiseSaysWhyAndChangesNothing) {
  auto local = std::make_shared<NoteInfo>();
  local->noteCid = "6A0F3E2C-0000-4000-8000-00000000AA02";
  local->fileCid = kCountsReadingBook;
  local->title = "只在本机";
  // The service never hears of this note, which is what makes it refuse the praise.
  ASSERT_TRUE(store_.insertNoteInfo(*local));
  auto page = openPage(notebook(kCountsReadingBook));
  auto note = rowNote(*page, local->noteCid);
  ASSERT_NE(note, nullptr);
  page->counts()->praiseShareNote(1, note);
  waitForPraise(*page);
  // The record handed to the praise call is checked itself, so a count raised early and not taken
  // back would show.
  EXPECT_EQ(note->praiseCount, 0);
  EXPECT_FALSE(note->isPraise);
  EXPECT_EQ(page->messageView().message(), "笔记不存在或未共享");
}

TEST_F(NoteCountsTest, AFailedFetchHidesTheBarsAndShowsTheText) {
  // A shared notebook the service has never seen.
  auto book = std::make_shared<NoteFileInfo>();
  book->fileCid = "6A0F3E2C-0000-4000-8000-00000000BB01";
  book->fileName = "未上传的共享本";
  // Sharing is what gives the page a counts object and makes it fetch. With a private notebook no
  // request would go out and nothing could fail.
  book->open = NoteFileInfo::kAllFriends;
  ASSERT_TRUE(store_.insertNoteFileInfo(*book));
  auto note = std::make_shared<NoteInfo>();
  note->noteCid = "6A0F3E2C-0000-4000-8000-00000000BB02";
  note->fileCid = book->fileCid;
  note->title = "一篇";
  // One note is needed so that there is a row whose bar can be seen to be hidden.
  ASSERT_TRUE(store_.insertNoteInfo(*note));
  auto page = openPage(notebook(book->fileCid));
  // The same flag is true after a successful fetch; here it keeps the bars off, so no zeros are
  // shown as if they were real counts.
  EXPECT_FALSE(page->cellNeedBottom);
  EXPECT_TRUE(page->counts()->shareNoteArray.empty());
  EXPECT_FALSE(page->messageView().message().empty());
  NoteCell* cell = rowCell(*page, note->noteCid);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->bottomView().isHidden());
}

// A tap on a note row's reply button opens the note's page by its request; the page
// loads and shows that note.
TEST_F(NoteCountsTest, TheReplyButtonOpensThePageOfThatNote) {
  // With the real page registered, the reply button opens it instead of a recording stub. It is
  // removed again at the end of the test.
  NoteReplyViewController::install();
  auto page = openPage(notebook(kCountsReadingBook));
  NoteCell* cell = rowCell(*page, kCountsBianCheng);
  ASSERT_NE(cell, nullptr);
  ui_.tap(cell->replyButton());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return dynamic_cast<NoteReplyViewController*>(nav_->topViewController()); }));
  auto* notePage = dynamic_cast<NoteReplyViewController*>(nav_->topViewController());
  // The note, its replies and the footer arrive separately, so all of them are waited for. The
  // footer label can still be null early on, hence its check before its text is read.
  const auto loaded = [&] {
    return notePage->noteInfor && !notePage->replies().isLoadingReplyData() && notePage->footerLabel() &&
           !notePage->footerLabel()->text().empty();
  };
  // Answers need the run loop and animations need the virtual clock, so both move in each round:
  // 300 rounds make up to 30 s and 15 s.
  for (int step = 0; step < 300 && !loaded(); ++step) {
    RunLoop::main().runUntil(loaded, 0.1);
    ui_.advance(0.05);
  }
  ASSERT_TRUE(loaded());
  EXPECT_EQ(notePage->noteCid, kCountsBianCheng);
  EXPECT_EQ(notePage->noteInfor->title, "边城");
  const auto shown = ui_.findViewsByText("边城");
  // The list below the page has a row with the same title, so finding the text is not enough; the
  // view must belong to the page.
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](UIView* view) { return view->isDescendantOfView(notePage->view()); }))
      << "the note's title on its page";
  EXPECT_FALSE(notePage->replyDataArray().empty()) << "the note's replies below it";
  EXPECT_EQ(notePage->footerLabel()->text(), NoteReplyViewController::kNoMoreRepliesText);
  ScreenMakers::removeMaker(NoteReplyViewController::kScreen);
}

TEST_F(NoteCountsTest, TheReadCountOpensTheReadersAndAPrivateNotebookAsksNothing) {
  auto page = openPage(notebook(kCountsReadingBook));
  page->counts()->didSelectedReadCountWithNoteCid(kCountsBianCheng, "80001");
  ui_.advance(0.6);
  // The readers' screen is not registered here, so the request lands in a stub whose arguments can
  // be read. The records were cleared in the setup, so exactly one belongs to this call.
  const auto lists = screenStubsNamed(SharedNoteCounts::kReadListScreen);
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].arguments.value("noteCid", ""), kCountsBianCheng);
  EXPECT_EQ(lists[0].arguments.value("toolbarTitle", ""), SharedNoteCounts::kReadListTitle);
  EXPECT_TRUE(lists[0].arguments.value("toShowNoteReadMemberList", false));

  auto privateBook = notebook("6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C02");
  ASSERT_NE(privateBook, nullptr);
  auto other = openPage(privateBook);
  // Without a counts object there is nothing to send a request and nothing that could leave a
  // spinner turning.
  EXPECT_EQ(other->counts(), nullptr) << "no counts, no waiting wheel";
  EXPECT_FALSE(other->cellNeedBottom);
}

// A note's page opened from the list by either gesture keeps the note's row current:
// the praise given on the page shows in the row, and the deletion confirmed there
// takes the row away and marks the note deleted.
TEST_F(NoteCountsTest, ANotesPageOpenedFromItsRowPraisesAndDeletesThroughTheRow) {
  NoteReplyViewController::install();
  struct Case {
    const char* entry;
    bool replyButton;
    const char* noteCid;
  };
  // Each case deletes its note, so the two need different ones.
  const std::vector<Case> cases = {{"the row", false, kCountsBianCheng},
                                   {"its reply button", true, "3C2B1A09-8F7E-4D6C-B5A4-93827160F002"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    auto page = openPage(notebook(kCountsReadingBook));
    NoteCell* cell = rowCell(*page, c.noteCid);
    ASSERT_NE(cell, nullptr);
    if (c.replyButton) ui_.tap(cell->replyButton());
    else ui_.tap(cell->titleLabel());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return dynamic_cast<NoteReplyViewController*>(nav_->topViewController()); }));
    auto* notePage = dynamic_cast<NoteReplyViewController*>(nav_->topViewController());
    // The page is on top from the push's start; it takes touches once the push has
    // played out (the window ignores them meanwhile), on the virtual clock.
    const auto loaded = [&] {
      // Unlike the reply button test, this one goes on to tap the page, so the end of the push is
      // part of the condition.
      return notePage->noteInfor && !notePage->replies().isLoadingReplyData() && !nav_->isTransitioning();
    };
    for (int step = 0; step < 300 && !loaded(); ++step) {
      RunLoop::main().runUntil(loaded, 0.1);
      ui_.advance(0.05);
    }
    ASSERT_TRUE(loaded());
    ui_.advance(0.3);

    // Taken before the tap, because a tap toggles: an unpraised note with 1 praise goes to 2, and
    // a praised one with 2 goes to 1. The test works from either start.
    const bool praised = notePage->noteInfor->isPraise;
    const int64_t count = notePage->noteInfor->praiseCount;
    ui_.tap(notePage->bottomInputBar().praiseButton());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !notePage->reactions().isPraising(); }));
    ASSERT_NE(notePage->noteInfor->isPraise, praised);
    // The row belongs to the list page underneath, which has not been reloaded by the test, so the
    // change must have been passed on from the note's page.
    auto row = rowNote(*page, c.noteCid);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->isPraise, notePage->noteInfor->isPraise) << "the row follows the page's praise";
    EXPECT_EQ(row->praiseCount, praised ? count - 1 : count + 1);
    EXPECT_EQ(row->praiseCount, notePage->noteInfor->praiseCount);

    UITableView& table = notePage->replyTable().tableView();
    // The note itself is row 0 of the replies table and must be on screen for its cell to exist.
    table.scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0), UITableViewScrollPositionTop, false);
    table.layoutIfNeeded();
    auto* noteRow = dynamic_cast<NoteDetailTableViewCell*>(table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_NE(noteRow, nullptr);
    ASSERT_FALSE(noteRow->deleteButton().isHidden()) << "the user's own note";
    ui_.tap(noteRow->deleteButton());
    ASSERT_TRUE(RunLoop::main().runUntil([] { return UIAlertView::visibleAlert() != nullptr; }));
    ui_.advance(0.3);
    // Answered through the page's own alert, which ties the question to this deletion. Button 1
    // confirms.
    ASSERT_NE(notePage->openings().deleteNoteAlert(), nullptr);
    notePage->openings().deleteNoteAlert()->tapButtonAtIndex(1);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return nav_->topViewController() == page.get(); })) << "the page is left";
    EXPECT_EQ(rowNote(*page, c.noteCid), nullptr) << "the row is gone";
    // Marked deleted, waiting for the sync; or gone already, when the sync has sent the
    // deletion meanwhile (on a loaded machine it may have).
    NoteSyncManage::sharedManage().queue().sync([] {});
    NoteSqlite store;
    // This query also returns notes marked as deleted, so the mark can be read as long as the note
    // is stored.
    store.selectNoteInfoAtAll(c.noteCid);
    // The empty case is tested first, since front() must not be called on an empty list.
    EXPECT_TRUE(store.noteArray().empty() || store.noteArray().front()->state == NoteInfo::kDeleted)
        << "the note is deleted";
    // Back to the root, so the next case opens the notebook afresh on the same stack.
    nav_->popToRootViewControllerAnimated(false);
    ui_.advance(0.3);
  }
  ScreenMakers::removeMaker(NoteReplyViewController::kScreen);
}

}  // namespace note_counts_test
