/*
 * Opens a shared note's page and exercises its replies: paging, sort order, praise, deletion and a
 * new reply with a picture. The test first adds replies through the service, then walks from the
 * notes tab through the notebook to the page, and calls the page's own handlers in place of most
 * taps. Each part builds on the one before: the switch to newest first decides which reply is
 * praised and deleted, and lets the new reply be found at the front. Waits on the main run loop
 * separate the steps, since loads, praises and deletions finish later.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/account/screens/AccountScreens.h"
#include "app/account/data/AccountNotifications.h"
#include "app/foundation/state/AppState.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/screens/list/MyNotesViewController.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/screens/page/NoteReplyViewController.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UITableView.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadWaits.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "platform/core/DispatchQueue.h"

namespace {

// The notebook and the note must exist in the data that the session serves. The note's id is also
// the target of the replies submitted at the start of the test.
constexpr const char* kPageRoadSharedBook = "6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C01";
constexpr const char* kPageRoadNote = "3C2B1A09-8F7E-4D6C-B5A4-93827160F001";

// A note of the demo user's shared notebook opens its page: the note, its replies
// paged in by ten, newest first after the sort switch; the note and a reply
// praised, the user's own reply deleted.
class NotePageRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-note-page");
    // Without a running session the test body is skipped, since a fatal failure in SetUp stops
    // GoogleTest from entering it.
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    MyNotesViewController::install();
  }
  void TearDown() override {
    // Queued synchronisation runs out first, then the client quits, and the session ends last, so
    // that work still under way finds its service.
    NoteSyncManage::sharedManage().queue().sync([] {});
    client_.quit();
    for (const char* name : {ScreenMakers::kMyNotes, "NoteViewController", "AddFileViewController",
                             "ShareMemberViewController", NoteReplyViewController::kScreen})
      ScreenMakers::removeMaker(name);
    session_.reset();
  }
  UINavigationController* stack() { return client_.selectedStack(); }
  // Gives null while the stack is moving; a wait on it therefore also waits for the animation to
  // end.
  UIViewController* top() { return stack()->isTransitioning() ? nullptr : stack()->viewControllers().back().get(); }
  // Returns -1 when no row matches, which the waits use as "not listed yet".
  static int64_t rowOf(const MyNotesViewController& screen,
                       const std::function<bool(const MyNotesViewController::Row&)>& match) {
    const auto& rows = screen.myDataSource();
    for (size_t n = 0; n < rows.size(); ++n)
      if (match(rows[n])) return static_cast<int64_t>(n);
    return -1;
  }
  static bool await(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 30); }

  // The session is declared before the client, so it would also be destroyed after it even without
  // the explicit reset in TearDown.
  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(NotePageRoad, ANoteOfTheSharedNotebookOpensWithItsRepliesAndTheirOrder) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  // Friends replied to the note: a page and a half of replies.
  for (int n = 1; n <= 14; ++n)
    ASSERT_TRUE(NoteApi::submitReply("回复" + std::to_string(n), kPageRoadNote, "80001", "", {}, 0)) << n;

  // "笔记" → "个人" → "读书笔记" → "边城".
  client_.root().setSelectedIndex(1);
  auto* root = dynamic_cast<MyNotesViewController*>(stack()->viewControllers().front().get());
  ASSERT_NE(root, nullptr);
  // Segment 2 is "个人". The handler is called by hand afterwards, as setting the index in code
  // stands in for the tap without its event.
  root->segments()->segmentView()->setSelectedSegmentIndex(2);
  root->segments()->segmentedControlDidChange();
  const auto isBook = [](const MyNotesViewController::Row& row) {
    const auto* book = std::get_if<std::shared_ptr<NoteFileInfo>>(&row);
    return book && (*book)->fileCid == kPageRoadSharedBook;
  };
  ASSERT_TRUE(await([&] { return rowOf(*root, isBook) >= 0; })) << "the first synchronisation lists the notebooks";
  root->didSelectRowAtIndexPath(root->myTableView().tableView(), NSIndexPath::indexPathForRow(rowOf(*root, isBook), 0));
  ASSERT_TRUE(await([&] { return top() && top() != root; }));
  auto* book = dynamic_cast<MyNotesViewController*>(top());
  ASSERT_NE(book, nullptr);
  const auto isNote = [](const MyNotesViewController::Row& row) {
    const auto* note = std::get_if<std::shared_ptr<NoteInfo>>(&row);
    return note && (*note)->noteCid == kPageRoadNote;
  };
  // The notebook's screen can be on top before its rows have loaded, so the note is awaited
  // separately before it is selected.
  ASSERT_TRUE(await([&] { return rowOf(*book, isNote) >= 0; }));
  book->didSelectRowAtIndexPath(book->myTableView().tableView(), NSIndexPath::indexPathForRow(rowOf(*book, isNote), 0));
  ASSERT_TRUE(await([&] { return dynamic_cast<NoteReplyViewController*>(top()) != nullptr; }));
  auto* page = dynamic_cast<NoteReplyViewController*>(top());
  // The page is ready when it has its note, no reply load is running and the footer exists; the
  // footer's text is read further down without another null check.
  ASSERT_TRUE(await([&] { return page->noteInfor && !page->replies().isLoadingReplyData() && page->footerLabel(); }));
  EXPECT_EQ(page->noteInfor->title, "边城");
  // The first page stops at ten replies, although 14 were just submitted and the note already had
  // one.
  EXPECT_EQ(page->replyDataArray().size(), 10u);
  awaitHintsGone();  // the page's hints gone
  awaitRoadPictureContent();
  EXPECT_TRUE(writeScreenPicture(screenshotPath("note-page-road.png", "note-page-road")));

  // The rest page in; the switch turns the order round.
  page->replyTable().delegate()->DidPullUpTriggerRefreshInTableView(page->replyTable().tableView());
  // 14 submitted replies and the earlier one make 15, so the second page brings the remaining 5
  // and the footer then says that no more will come.
  ASSERT_TRUE(await([&] { return !page->replies().isLoadingReplyData() && page->replyDataArray().size() == 15; }));
  EXPECT_EQ(page->footerLabel()->text(), NoteReplyViewController::kNoMoreRepliesText);
  page->header().sortButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // Waits for the new order and the end of its reload together; the order flag alone could be set
  // while the old rows are still shown.
  ASSERT_TRUE(await([&] { return !page->replies().isLoadingReplyData() && page->sortOrderType == 1; }));
  ASSERT_FALSE(page->replyDataArray().empty());
  // The replies were submitted from 1 to 14, so number 14 is the newest and must lead the list.
  EXPECT_EQ(page->replyDataArray().front()->replyContent, "回复14");
  awaitHintsGone();  // the page's hints gone
  awaitRoadPictureContent();
  EXPECT_TRUE(writeScreenPicture(screenshotPath("note-page-road-newest.png", "note-page-road")));

  // The note praised from the bar, the newest reply praised, then deleted after the question.
  const int64_t praised = page->noteInfor->praiseCount;
  page->didTriggerPariseEventInReplyBar();
  ASSERT_TRUE(await([&] { return !page->reactions().isPraising(); }));
  EXPECT_EQ(page->noteInfor->praiseCount, praised + 1);
  // Keeps hold of this reply object, so that its praise flag can be read after the call and its id
  // can be used for the deletion.
  const auto newest = page->replyDataArray().front();
  page->didTopicReplyTableViewCellPraisePressedWithReplyInfo(newest, 0);
  ASSERT_TRUE(await([&] { return !page->reactions().isReplyPraising(); }));
  EXPECT_TRUE(newest->isPraise);
  // The count is taken relative to what is shown, because the sort switch reloaded the list. With
  // 10 rows, for example, the wait below ends at 9.
  const size_t shown = page->replyDataArray().size();
  // This call only raises the question; the reply stays until the alert is answered, here with the
  // button at index 1.
  page->cancelReplyInTopicReplyTableViewCell(newest->replyID, kPageRoadNote);
  ASSERT_TRUE(await([&] { return UIAlertView::visibleAlert() != nullptr; }));
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), NoteReplyViewController::kDeleteQuestion);
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  ASSERT_TRUE(await([&] { return page->replyDataArray().size() == shown - 1; }));
  // With number 14 gone, the next newest reply moves up, which shows that the right row was
  // removed and not just some row.
  EXPECT_EQ(page->replyDataArray().front()->replyContent, "回复13");
  awaitHintsGone();  // the page's hints gone
  awaitRoadPictureContent();
  EXPECT_TRUE(writeScreenPicture(screenshotPath("note-page-road-praised.png", "note-page-road")));

  // A reply typed in the inline input with a library picture: its row shows the picture.
  PhotoLibraryFixture::addSample();
  // The picture's id is its file name without the extension, which the asset URL below refers to
  // as id=IMG_0100.
  PhotoLibraryFixture::addPicture(PhotoLibraryFixture::kSavedPhotosFolder, "IMG_0100.JPG", 1200, 900,
                                  PhotoLibraryFixture::kFirstDate + 3600, 0x40);
  page->composing().replyInput().showReplyInputView();
  // A fresh picker serves just to fill the delegate's argument; it is not presented. The entry
  // carries a URL rather than a loaded asset, so the input has to resolve the picture itself.
  page->composing().replyInput().didFinishPickingAssets(*AssetPickerController::create(),
                               {AssetPickerEntry::ofURL("assets-library://asset/asset.JPG?id=IMG_0100&ext=JPG")});
  EXPECT_EQ(page->composing().replyInput().countBadge().text(), "1");
  page->composing().replyInput().replyInputTextView().setText("配一张图");
  page->composing().replyInput().submitButtonBepressed();
  // The order is still newest first, so the reply has arrived once its text is at the front. The
  // empty check comes first because the rows may be cleared during a reload.
  ASSERT_TRUE(await([&] {
    const auto& rows = page->replyDataArray();
    return !rows.empty() && rows.front()->replyContent == "配一张图";
  }));
  const auto withPicture = page->replyDataArray().front();
  ASSERT_TRUE(withPicture->arrReplyImageList && withPicture->arrReplyImageList->size() == 1u);
  // The picture was added as 1200 by 900, so its height must come back as 900. The default of 0
  // makes a missing value fail the check.
  EXPECT_EQ((*withPicture->arrReplyImageList)[0].value("litHeight", 0), 900) << "the service knows the sent size";
  // Reloading builds the cells anew from the reply that now carries its picture, before the row is
  // looked up.
  page->replyTable().reloadData();
  // Replies are in section 1 of this table, so row 0 there is the newest one. The cast gives null
  // if the cell is missing or of another type.
  auto* row = dynamic_cast<NoteReplyTableViewCell*>(
      page->replyTable().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)));
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->imageViews().size(), 1u) << "the row gives the picture room";
  // The image view exists as soon as the row is laid out, but its image stays null until the
  // thumbnail has loaded; the screenshot has to wait for it.
  ASSERT_TRUE(await([&] { return row->imageViews().front()->image() != nullptr; })) << "the thumbnail arrives";
  awaitHintsGone();  // the page's hints gone
  awaitRoadPictureContent();
  EXPECT_TRUE(writeScreenPicture(screenshotPath("note-page-road-picture.png", "note-page-road")));
}
