/*
 * Drives the cloud disk screens in the test's own process against a local service, and checks the
 * screens' contents as well as the shelf's database. The fixture starts a session, resets the
 * shared application state and installs the makers that turn a request into a screen. The tests
 * then press buttons or call the screens' handlers, and run the main loop until a condition on
 * screen state holds, because loads, uploads and downloads finish later. Screen pointers come from
 * casts on the navigation stack, so a wait or a null check comes before their use. Pictures are
 * written between the steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/account/screens/AccountScreens.h"
#include "app/account/data/AccountNotifications.h"
#include "app/cloud/screens/CSScanResultListViewController.h"
#include "app/cloud/screens/CSUploadListViewController.h"
#include "app/cloud/screens/CloudStorgeMoreView.h"
#include "app/cloud/screens/CloudStorgeNamingView.h"
#include "app/cloud/screens/CloudStorgeViewController.h"
#include "app/cloud/data/contribute/ItemToUpload.h"
#include "app/cloud/screens/contribute/SelectItemCon.h"
#include "app/cloud/screens/contribute/UploadCon.h"
#include "app/cloud/screens/contribute/UploadHistoryCon.h"
#include "app/cloud/screens/contribute/UploadItemInfoCon.h"
#include "app/cloud/screens/CSResourceListViewController.h"
#include "app/cloud/screens/CloudScreens.h"
#include "app/cloud/screens/CloudShelf.h"
#include "app/cloud/screens/CloudStorgeTableViewCell.h"
#include "app/cloud/data/records/CSResourceInfor.h"
#include "app/cloud/data/records/CloudScreenRequests.h"
#include "app/cloud/data/records/CloudStorgeInfor.h"
#include "app/foundation/state/AppState.h"
#include "app/shelf/screens/fvShelf.h"
#include "app/shelf/data/records/ShelfScreenRequests.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/shelf/screens/ShelfScreens.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "tests/e2e/HomePageItem.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadWaits.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The cloud disk against the local service, after the demo login: the first
// popular disk's files as `--open-screen CSResourceListViewController` opens them,
// one put on the shelf and "去书架" showing it there; then a file search.
class CloudRoad : public ::testing::Test {
 protected:
  // ASSERT_TRUE leaves SetUp at once when the session is not ok, and googletest then skips the
  // test body. The resets come before the makers are installed because AppState and UIApplication
  // are shared by the whole process and may still hold what another test left.
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-cloud");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    ShelfScreens::install();
    CloudScreens::install();
  }
  // Runs after a failed assertion too, so an alert may still be up; it is shared state and would
  // outlast this fixture. The client quits before the session is released, so that it does not go
  // on running without its service.
  void TearDown() override {
    if (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    // Makers are registered for the whole process and looked up by screen name, so they are taken
    // out by that same name.
    ScreenMakers::removeMaker(CSResourceListRequest::kScreen);
    ScreenMakers::removeMaker(CloudStorgeViewController::kScreen);
    ScreenMakers::removeMaker(UploadHistoryRequest::kScreen);
    ScreenMakers::removeMaker(BookShelfRequest::kScreen);
    client_.quit();
    session_.reset();
  }
  UINavigationController* stack() { return client_.selectedStack(); }
  // Returns false when the condition has not come true within the limit of 60. Callers that depend
  // on the condition wrap the call in ASSERT_TRUE.
  bool await(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 60); }
  // Waits for the screens to come to rest first, so that no half-finished transition is pictured.
  // A picture that can't be written is reported with EXPECT and the road goes on.
  void shot(const std::string& name) {
    awaitStillScreens();
    EXPECT_TRUE(writeRoadPicture(name));
  }
  // The push is not animated, so the new screen can be read from the top of the stack straight
  // away; the cast gives null if the maker built another kind. The wait accepts files or disks,
  // whichever the list holds. Its result is dropped: after a timeout the caller still gets the
  // list, and the caller's own size checks fail.
  CSResourceListViewController* openList(const CSResourceListRequest& request) {
    stack()->pushViewController(ScreenMakers::make(request), false);
    auto* list = dynamic_cast<CSResourceListViewController*>(stack()->topViewController());
    if (list) await([&] { return !list->isLoading() && (!list->files().empty() || !list->disks().empty()); });
    awaitStillScreens();  // the rows laid out
    return list;
  }

  // Held by pointer so that SetUp can start it and TearDown can end it at a chosen moment, after
  // the client has quit.
  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(CloudRoad, APopularDisksFileGoesToTheShelfAndASearchFindsFiles) {
  ASSERT_TRUE(client_.launch());
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  // The first-start view goes as "先用用看" takes it away.
  if (client_.root().userStartView()) client_.root().triggerTryEventInStartView();
  // Also holds at once when there was no start view to take away.
  ASSERT_TRUE(await([&] { return client_.root().userStartView() == nullptr; }));

  // By name, without a disk: the first popular disk of the service, 25 of its 30 files.
  auto* files = openList(CSResourceListRequest::fromJson(Json::object()));
  ASSERT_NE(files, nullptr) << "the files screen by its name";
  // The checks that follow read the first file and the first row, so a wrong count has to stop the
  // test here.
  ASSERT_EQ(files->files().size(), 25u);
  ASSERT_TRUE(files->csDataInfo());
  EXPECT_EQ(files->csDataInfo()->csName, "山居书屋");
  // With 25 of 30 files loaded, 5 are still to come, so the list must not report itself complete.
  EXPECT_FALSE(files->list().hasLoadAllData());
  shot("cloud-disk-files.png");

  // A shared pointer of its own keeps this record alive after the shelf covers the list; its book
  // id is worked out from it further down.
  const std::shared_ptr<CSResourceInfor> chosen = files->files().front();
  // Row 0 of section 0 shows files().front(). The cell exists only once the rows are laid out,
  // which openList() has waited for.
  auto* row = dynamic_cast<CloudStorgeTableViewCell*>(
      files->list().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(row, nullptr);
  // Sending the button's event, instead of calling a handler, also tests the link from the cell to
  // its screen.
  row->accessoryBtn()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([] { return UIAlertView::visibleAlert() != nullptr; }));
  awaitStillScreens();  // the alert in place
  UIAlertView* box = UIAlertView::visibleAlert();
  EXPECT_EQ(box->message(), CloudShelf::kOnShelfMessage);
  // The shelf button is the box's cancel button, so its index is asked for and not written as a
  // number.
  box->tapButtonAtIndex(box->cancelButtonIndex());  // "去书架"
  const auto shelf = fvShelf::getGlobalDefaultBookShelf();
  // Compares addresses: the screen on top has to be the one shared shelf, not another shelf screen
  // of the same class.
  ASSERT_TRUE(await([&] { return stack()->topViewController() == shelf.get(); })) << "去书架 brings the shelf";
  const std::string fvid = CloudShelf::bookIdOf(*chosen);
  ASSERT_TRUE(await([&] {
    // A row with another status counts as 0, so the wait lasts until the book's row has status 1
    // and does not end as soon as the row appears.
    return fvBookSQLite().count_in_sql("SELECT fvid FROM local_book WHERE fvid = ? AND status = 1", {fvid}) == 1;
  })) << "the cloud file is downloaded onto the shelf";
  shot("cloud-on-shelf.png");

  // A file search across the public disks.
  CSResourceListRequest search;
  search.cslistType = 1;
  search.csSearchWords = "春江";
  auto* results = openList(search);
  ASSERT_NE(results, nullptr);
  // This count, like the source and order checked next, rests on the service's demo data and
  // changes with it.
  ASSERT_EQ(results->files().size(), 2u);
  EXPECT_EQ(results->files()[0]->resSource, "山居书屋");
  EXPECT_EQ(results->titleBar().title(), "搜索“春江”");
  shot("cloud-search-results.png");
}

// From the home tab's "云盘": two shelf books go up to my disk, show in "上传列表"
// and in my disk, and my disk goes public under a name; then a shelf book is
// contributed and shows in the contributions' history.
TEST_F(CloudRoad, TheHomeItemUploadsShelfBooksPublishesMyDiskAndABookIsContributed) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  auto* home = dynamic_cast<MyHomepageViewController*>(stack()->topViewController());
  ASSERT_NE(home, nullptr);
  // The listed books are downloaded first: they are among the books to upload.
  ASSERT_TRUE(await([] {
    // With one of the two books ready the count is 1 and the wait goes on. The picker's rows 0 and
    // 1 are used later, so enough books must be there first.
    return fvBookSQLite().count_in_sql("SELECT fvid FROM local_book WHERE fvid IN ('b1005', 'b1006') AND status = 1") == 2;
  })) << "the demo user's listed books download";

  // "云盘" on the home page, handed to the home tab as the page's bridge hands it.
  ASSERT_TRUE(openHomePageItem(*home, "home-cloud")) << "the home page with the item 云盘";
  // The wait's lambda fills this in. It is null until the right screen is on top, and the && chain
  // stops there before using it. The screen stays on the stack below the later pushes, so the
  // pointer serves to the end.
  CloudStorgeViewController* root = nullptr;
  ASSERT_TRUE(await([&] {
    root = dynamic_cast<CloudStorgeViewController*>(stack()->topViewController());
    return root && !root->isRequesting() && !root->hotList().isLoading() && !root->hotList().disks().empty();
  })) << "云盘 opens the cloud disk";
  shot("cloud-root.png");

  // The more menu's upload: the picker, two books ticked and confirmed.
  root->moreButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The tab is switched between two presses of the more button; moreView() is read after the
  // second, so the menu used belongs to tab index 1.
  root->setBottomTabSelectedIndex(1);
  root->moreButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_NE(root->moreView(), nullptr);
  root->moreView()->uploadRow().sendActionsForControlEvents(UIControlEventTouchUpInside);
  CSScanResultListViewController* picker = nullptr;
  ASSERT_TRUE(await([&] {
    picker = dynamic_cast<CSScanResultListViewController*>(stack()->topViewController());
    return picker && !picker->isLoading();
  }));
  ASSERT_GE(picker->books().size(), 2u) << "the shelf's books to upload";
  // The names are copied before the confirmation, since the picker may be gone by the time the
  // disk's files are compared with them.
  const std::string first = picker->books()[0]->resName, second = picker->books()[1]->resName;
  picker->didSelectRowAtIndexPath(picker->table(), NSIndexPath::indexPathForRow(0, 0));
  picker->didSelectRowAtIndexPath(picker->table(), NSIndexPath::indexPathForRow(1, 0));
  shot("cloud-upload-picker.png");
  picker->confirmButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // One shared screen holds the upload tasks, so it can be fetched before it is shown.
  auto list = CSUploadListViewController::sharedViewController();
  ASSERT_TRUE(await([&] {
    size_t uploaded = 0;
    // Adds 1 for a finished task and 0 for another: one done and one running give 1, and the wait
    // goes on. A failed upload never brings the sum to 2 and ends in the timeout.
    for (const auto& task : list->tasks()) uploaded += task->resStatus == CSResourceInfor::kUploaded;
    return stack()->topViewController() == list.get() && uploaded == 2;
  })) << "both books upload";
  shot("cloud-upload-list.png");

  // My disk holds them now; it goes public under a name.
  stack()->popToViewController(root, false);
  // Name and flag must match on the same file. The list is read afresh on each call, as a reload
  // may replace its files.
  const auto listed = [&](const std::string& name) {
    for (const auto& file : root->myList().files())
      if (file->resName == name && file->resExistFlag == CSResourceInfor::kOnShelf) return true;
    return false;
  };
  ASSERT_TRUE(await([&] { return !root->myList().isLoading() && listed(first) && listed(second); }))
      << "my disk lists the uploaded books, marked as on the shelf";
  shot("cloud-my-disk-uploaded.png");
  root->didSelectedSwichCellInCSMoreViewWithStatus(true);
  ASSERT_NE(root->namingView(), nullptr);
  root->namingView()->nameField().setText("晓读的书房");
  root->namingView()->confirmBtnBePressed();
  // Both parts are needed: the title shows that the name was taken over, and the ended request
  // shows that nothing is still under way.
  ASSERT_TRUE(await([&] { return !root->isRequesting() && root->titleBar().title() == "晓读的书房"; }))
      << "my disk is public under its name";
  shot("cloud-my-disk-public.png");

  // A contribution: the history by name, the picker, the form, the running uploads
  // and back to the history with the new entry.
  stack()->pushViewController(ScreenMakers::make(UploadHistoryRequest{}), false);
  auto* history = dynamic_cast<UploadHistoryCon*>(stack()->topViewController());
  ASSERT_NE(history, nullptr);
  ASSERT_TRUE(await([&] { return !history->isLoading(); }));
  history->startUpload();
  SelectItemCon* items = nullptr;
  ASSERT_TRUE(await([&] {
    items = dynamic_cast<SelectItemCon*>(stack()->topViewController());
    return items && !items->isLoading();
  }));
  ASSERT_TRUE(items->items()) << "a shelf book to contribute";
  // Copied now for the comparison with the history's first entry at the end; by then the picker
  // has been left.
  const std::string contributed = (*items->items())[0]->name;
  items->didSelectRowAtIndexPath(items->table(), NSIndexPath::indexPathForRow(0, 0));
  UploadItemInfoCon* form = nullptr;
  ASSERT_TRUE(await([&] { return (form = dynamic_cast<UploadItemInfoCon*>(stack()->topViewController())) != nullptr; }));
  awaitStillScreens();  // its push over
  form->goUpload();
  ASSERT_TRUE(await([&] {
    // The history must be the same object as before, on top again. Its list is tested for presence
    // before it is tested for being empty.
    return stack()->topViewController() == history && !history->isLoading() && history->historyList() &&
           !history->historyList()->empty();
  })) << "the contribution ends and the history lists it";
  EXPECT_EQ((*history->historyList())[0]->name, contributed);
  shot("contribute-history.png");
}
