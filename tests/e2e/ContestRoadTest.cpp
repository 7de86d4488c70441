/*
 * Walks the contest's search results with a UI driver that taps views in its own window, against a
 * service session started for the fixture. The test makes the results screen by its registered
 * name, opens the first tile, votes twice in the viewer and goes back. Each count is compared with
 * the number read before the first vote, so the road does not depend on a fixed starting count.
 * Taps are followed by a wait for the screen's state, and advance gives animations their time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/contest/screens/BeautifulCampusDetailViewController.h"
#include "app/contest/screens/ContestScreens.h"
#include "app/contest/screens/NewPublishedItem.h"
#include "app/contest/screens/NewPublishedSearchViewController.h"
#include "app/contest/data/records/ContestPageInfo.h"
#include "app/contest/data/records/ContestScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIMyTableView.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// The contest as `--open-screen NewPublishedSearchViewController` opens it (the
// results for the sample word), against the local service, logged in as the demo
// user: the first tile opens the viewer, a vote counts once, back shows the new
// count on the tile.
class ContestRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-contest");
    ASSERT_TRUE(session_->ok()) << session_->error();
    ui_.emplace();
    ContestScreens::install();
    // A plain controller forms the bottom of the stack, so the results screen can be pushed above
    // it and TearDown can pop back to it.
    stack_ = UINavigationViewController::withRootViewController(std::make_shared<UIViewController>());
    stack_->setNavigationBarHidden(true);
    ui_->window().setRootViewController(stack_);
    ui_->advance(0.5);
  }
  void TearDown() override {
    while (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    if (stack_) stack_->popToRootViewControllerAnimated(false);
    // Tiles still fetching pictures finish first.
    await([&] {
      // Hidden tiles are looked at here too, unlike in tilesSettled, since a hidden tile may still
      // have a fetch under way. The result of the wait is not used, so a timeout does not stop the
      // teardown.
      for (UIView* view : ui_->findViewsByClass("NewPublishedItem"))
        if (static_cast<NewPublishedItem*>(view)->isLoadingCover()) return false;
      return true;
    });
    ui_->advance(0.5);
    stack_.reset();
    ScreenMakers::removeMaker(ContestSearchRequest::kScreen);
    ui_.reset();
    // Closed after the screens are gone and before the session ends, so that no idle connection is
    // kept open to a service that is going away.
    HttpClient::closeIdleConnections();
    session_.reset();
  }
  bool await(const std::function<bool()>& done, double seconds = 60) { return e2eAwait(*ui_, done, seconds); }
  UIViewController* top() const { return stack_->topViewController(); }
  void shot(const std::string& name) {
    ui_->advance(0.6);
    EXPECT_TRUE(writeRoadPicture(name));
  }
  // Whether every tile on screen shows its picture (or has none).
  bool tilesSettled() const {
    // Hidden tiles and tiles without an address are skipped. For the rest, having stopped loading
    // is not enough: a fetch that ended without a picture keeps the answer false, and the wait
    // then fails.
    for (UIView* view : ui_->findViewsByClass("NewPublishedItem")) {
      auto* tile = static_cast<NewPublishedItem*>(view);
      if (tile->isHidden() || tile->netCoverUrl().empty()) continue;
      if (tile->isLoadingCover() || !tile->buttonCover().backgroundImageForState(UIControlStateNormal)) return false;
    }
    return true;
  }

  std::unique_ptr<ServiceSession> session_;
  std::optional<UIDriver> ui_;
  std::shared_ptr<UINavigationViewController> stack_;
};

}  // namespace

TEST_F(ContestRoad, SearchOpenAnEntryVoteAndBack) {
  // The login comes before the results screen is made, so the requests from there on, the votes
  // included, are the demo user's.
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  stack_->pushViewController(ScreenMakers::make(ContestSearchRequest::kScreen), false);
  auto* results = dynamic_cast<NewPublishedSearchViewController*>(top());
  ASSERT_NE(results, nullptr) << "the results by their name";
  EXPECT_EQ(results->searchWords(), ContestSearchRequest::kSampleWord);
  ASSERT_TRUE(await([&] { return !results->isLoading() && !results->newItems().empty(); }));
  ui_->advance(0.5);
  ASSERT_TRUE(await([&] { return tilesSettled(); }));
  EXPECT_EQ(results->totalDataCount(), 16);
  EXPECT_EQ(results->npTable().tableView().numberOfRowsInSection(0), 5);
  shot("contest-results.png");

  // The count is copied as a plain number, so the comparisons below do not follow the record if a
  // vote changes it. Starting from 7, the label must show 7, then 8 after the first vote, still 8
  // after the second, and the tile must show voteText(8).
  const std::shared_ptr<ContestPageInfo> first = results->newItems().front();
  const int64_t votes = first->voteCount;
  auto* row = dynamic_cast<NewPublishedCell*>(
      results->npTable().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(row, nullptr);
  ui_->tap(row->cellItemFirst());
  ASSERT_TRUE(await([&] { return dynamic_cast<BeautifulCampusDetailViewController*>(top()) != nullptr; }))
      << ui_->dumpTree();
  auto* viewer = dynamic_cast<BeautifulCampusDetailViewController*>(top());
  ASSERT_TRUE(await([&] { return viewer->currentPageView() && viewer->currentPageView()->getBeautifulImage(); }))
      << "the entry's picture from the service";
  EXPECT_EQ(viewer->voteCountLabel().text(), std::to_string(votes));
  EXPECT_TRUE(viewer->infoView().state()) << "a picture with words opens the panel";
  shot("contest-viewer.png");

  ui_->tap(viewer->voteButton());
  ASSERT_TRUE(await([&] { return !viewer->isVoting() && UIAlertView::visibleAlert() != nullptr; }));
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "投票成功!");
  EXPECT_EQ(viewer->voteCountLabel().text(), std::to_string(votes + 1));
  shot("contest-voted.png");
  ui_->tap(*UIAlertView::visibleAlert()->buttonAtIndex(0));
  // The first alert has to be gone before the second vote, or the next wait would be satisfied by
  // the old one.
  ui_->advance(0.5);

  // A second vote is refused by the service; the count stays.
  ui_->tap(viewer->voteButton());
  ASSERT_TRUE(await([&] { return !viewer->isVoting() && UIAlertView::visibleAlert() != nullptr; }));
  // Only the success text is ruled out; the wording of the refusal is left open.
  EXPECT_NE(UIAlertView::visibleAlert()->message(), "投票成功!");
  EXPECT_EQ(viewer->voteCountLabel().text(), std::to_string(votes + 1));
  ui_->advance(0.6);
  ui_->tap(*UIAlertView::visibleAlert()->buttonAtIndex(0));
  ui_->advance(0.5);
  // An alert still in place would lie over the viewer when the back button is tapped.
  ASSERT_EQ(UIAlertView::visibleAlert(), nullptr);

  ui_->tap(viewer->backButton());
  ASSERT_TRUE(await([&] { return top() == results; }));
  ui_->advance(0.5);
  // The cell is asked for again, because the table may have replaced or reused the earlier one
  // while the viewer was on top.
  row = dynamic_cast<NewPublishedCell*>(
      results->npTable().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->cellItemFirst().labelVote().text(), NewPublishedItem::voteText(votes + 1));
}
