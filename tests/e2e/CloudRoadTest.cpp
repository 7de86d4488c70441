#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/account/AccountScreens.h"
#include "app/cloud/CSResourceListViewController.h"
#include "app/cloud/CloudScreens.h"
#include "app/cloud/CloudShelf.h"
#include "app/cloud/CloudStorgeTableViewCell.h"
#include "app/cloud/records/CSResourceInfor.h"
#include "app/cloud/records/CloudScreenRequests.h"
#include "app/cloud/records/CloudStorgeInfor.h"
#include "app/foundation/AppState.h"
#include "app/shelf/fvShelf.h"
#include "app/shelf/records/ShelfScreenRequests.h"
#include "app/shelf/sqlite/fvBookSQLite.h"
#include "app/shelf/uishelf/ShelfScreens.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The cloud disk against the local service, after the demo login: the first
// popular disk's files as `--open-screen CSResourceListViewController` opens them,
// one put on the shelf and "去书架" showing it there; then a file search.
class CloudRoad : public ::testing::Test {
 protected:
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
  void TearDown() override {
    if (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    ScreenMakers::removeMaker(CSResourceListRequest::kScreen);
    ScreenMakers::removeMaker(BookShelfRequest::kScreen);
    client_.quit();
    session_.reset();
  }
  UINavigationController* stack() {
    return dynamic_cast<UINavigationController*>(client_.root().selectedViewController());
  }
  bool await(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 60); }
  void shot(const std::string& name) {
    RunLoop::main().runFor(0.6);
    EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath(name, "main-road")));
  }
  CSResourceListViewController* openList(const CSResourceListRequest& request) {
    stack()->pushViewController(ScreenMakers::make(request), false);
    auto* list = dynamic_cast<CSResourceListViewController*>(stack()->topViewController());
    if (list) await([&] { return !list->isLoading() && (!list->files().empty() || !list->disks().empty()); });
    RunLoop::main().runFor(0.5);
    return list;
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(CloudRoad, APopularDisksFileGoesToTheShelfAndASearchFindsFiles) {
  ASSERT_TRUE(client_.launch());
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  // The first-start view goes as "先用用看" takes it away.
  if (client_.root().userStartView()) client_.root().triggerTryEventInStartView();
  ASSERT_TRUE(await([&] { return client_.root().userStartView() == nullptr; }));

  // By name, without a disk: the first popular disk of the service, 25 of its 30 files.
  auto* files = openList(CSResourceListRequest::fromJson(Json::object()));
  ASSERT_NE(files, nullptr) << "the files screen by its name";
  ASSERT_EQ(files->files().size(), 25u);
  ASSERT_TRUE(files->csDataInfo());
  EXPECT_EQ(files->csDataInfo()->csName, "山居书屋");
  EXPECT_FALSE(files->list().hasLoadAllData());
  shot("cloud-disk-files.png");

  const std::shared_ptr<CSResourceInfor> chosen = files->files().front();
  auto* row = dynamic_cast<CloudStorgeTableViewCell*>(
      files->list().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(row, nullptr);
  row->accessoryBtn()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([] { return UIAlertView::visibleAlert() != nullptr; }));
  RunLoop::main().runFor(0.5);
  UIAlertView* box = UIAlertView::visibleAlert();
  EXPECT_EQ(box->message(), CloudShelf::kOnShelfMessage);
  box->tapButtonAtIndex(box->cancelButtonIndex());  // "去书架"
  const auto shelf = fvShelf::getGlobalDefaultBookShelf();
  ASSERT_TRUE(await([&] { return stack()->topViewController() == shelf.get(); })) << "去书架 brings the shelf";
  const std::string fvid = CloudShelf::bookIdOf(*chosen);
  ASSERT_TRUE(await([&] {
    return fvBookSQLite().count_in_sql("SELECT fvid FROM local_book WHERE fvid = ? AND status = 1", {fvid}) == 1;
  })) << "the cloud file is downloaded onto the shelf";
  shot("cloud-on-shelf.png");

  // A file search across the public disks.
  CSResourceListRequest search;
  search.cslistType = 1;
  search.csSearchWords = "春江";
  auto* results = openList(search);
  ASSERT_NE(results, nullptr);
  ASSERT_EQ(results->files().size(), 2u);
  EXPECT_EQ(results->files()[0]->resSource, "山居书屋");
  EXPECT_EQ(results->titleBar().title(), "搜索“春江”");
  shot("cloud-search-results.png");
}
