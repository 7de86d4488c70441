/*
 * Drives the contest's screens in one in-process client against a service session started for the
 * fixture, pressing buttons by control events and running the main loop until the screens report
 * themselves idle. The single test is one continuous road: the work sent through the publishing
 * form is later the first card of the own entries, and that card is the one deleted, so its
 * sections depend on their order. The fixture holds the session and the client. The contest page
 * is found on top of the client's selected stack, and the screens it opens are found as its
 * presented view controller.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/account/screens/AccountScreens.h"
#include "app/account/data/AccountNotifications.h"
#include "app/contest/screens/AboutBeautifulCampusViewController.h"
#include "app/contest/screens/ContestPageScrollView.h"
#include "app/contest/screens/awardsBeautifulCapusViewController.h"
#include "app/contest/screens/ContestScreens.h"
#include "app/contest/screens/CustomItem.h"
#include "app/contest/screens/CustomTabbarView.h"
#include "app/contest/screens/EventBeautifulCampusController.h"
#include "app/contest/screens/MyWorksTableCell.h"
#include "app/contest/screens/MyWorksView.h"
#include "app/contest/screens/ContactTextField.h"
#include "app/contest/screens/ContestContactFields.h"
#include "app/contest/screens/ContestPicturePick.h"
#include "app/contest/screens/ContestProfileDialog.h"
#include "app/contest/screens/ContestShareTo.h"
#include "app/contest/screens/PublishPhotoView.h"
#include "app/contest/screens/NewPublishedItem.h"
#include "app/contest/data/records/ContestPageInfo.h"
#include "app/forwarding/data/records/ShareBindingRequest.h"
#include "app/forwarding/screens/share/ShareScreens.h"
#include "app/foundation/state/AppState.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIScrollView.h"
#include "platform/system/UIImagePickerController.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "tests/e2e/HomePageItem.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The client's own start against the local service: the home page's "最美图书馆"
// opens the contest's main page; its tabs, a submitted work and the user's own entries.
class ContestMainRoad : public ::testing::Test {
 protected:
  // The application state and UIApplication are shared by the whole process, so both are reset
  // before the screens are registered. A failed ASSERT here returns from SetUp, and gtest then
  // skips the test body but still runs TearDown.
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-contest-main");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    ContestScreens::install();
    ShareScreens::install();
  }
  // Closing one alert can bring up another, so the loop asks again until none is visible. The
  // client quits while the service session still exists, and the session is released last.
  void TearDown() override {
    while (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    // Makers are kept by name through static calls and outlive the fixture, so these names are
    // taken out for the next test in the same process.
    ScreenMakers::removeMaker(EventBeautifulCampusController::kScreen);
    ScreenMakers::removeMaker(ShareBindingRequest::kScreen);
    client_.quit();
    session_.reset();
  }
  UINavigationController* stack() { return client_.selectedStack(); }
  // The limit of 60 keeps a condition that is never met from hanging the run. Callers wrap the
  // result in ASSERT_TRUE where the lines after it use what was waited for.
  bool await(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 60); }
  // The screens must be still before the picture is taken, or it would catch an animation halfway.
  // A picture that cannot be written is reported with EXPECT, so the road goes on.
  void shot(const std::string& name) {
    awaitStillScreens();
    EXPECT_TRUE(writeRoadPicture(name));
  }
  // The tab constant is used directly as an index into the bar's items, with no range check here;
  // a negative value would turn into a huge index through the cast.
  void choose(EventBeautifulCampusController& page, int64_t tab) {
    page.bottomBar().items()[static_cast<size_t>(tab)]->sendActionsForControlEvents(UIControlEventTouchUpInside);
    awaitStillScreens();  // the tab's page in place
  }
  // Whether no tile under `root` still fetches its picture.
  static bool tilesSettled(UIView* root) {
    // Walks the view tree with an explicit stack and stops at the first tile still loading. The
    // visiting order does not matter. A tree with no tiles counts as settled, which is why the
    // caller first waits for the items to arrive.
    std::vector<UIView*> todo{root};
    while (!todo.empty()) {
      UIView* next = todo.back();
      todo.pop_back();
      if (auto* tile = dynamic_cast<NewPublishedItem*>(next); tile && tile->isLoadingCover()) return false;
      for (const auto& child : next->subviews()) todo.push_back(child.get());
    }
    return true;
  }
  static bool cardsSettled(MyWorksView& mine) {
    // A row for which cardAtRow gives null is passed over, so only rows that have a card can hold
    // the wait back. An empty list counts as settled.
    for (int64_t row = 0; row < static_cast<int64_t>(mine.myWorksArray().size()); ++row)
      if (auto* card = mine.cardAtRow(row); card && card->isLoadingPicture()) return false;
    return true;
  }

  // Members are destroyed in reverse order, the client before the session, which matches the order
  // in TearDown.
  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(ContestMainRoad, TheHomeItemOpensTheTabsAWorkIsSentAndDeletedFromTheOwnEntries) {
  // Installed before the client starts, because the description page further down is awaited
  // through a WebEnginePageHost; without one the cast there gives null and that wait cannot
  // succeed.
  ASSERT_TRUE(WebEnginePageHost::installForEveryWebView()) << "the web engine needs a display (scripts/test starts Xvfb)";
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  auto* home = dynamic_cast<MyHomepageViewController*>(stack()->topViewController());
  ASSERT_NE(home, nullptr);

  // "最美图书馆" on the home page, handed to the home tab as the page's bridge hands it.
  ASSERT_TRUE(openHomePageItem(*home, "home-contest")) << "the home page with the item 最美图书馆";
  EventBeautifulCampusController* page = nullptr;
  ASSERT_TRUE(await([&] {
    page = dynamic_cast<EventBeautifulCampusController*>(stack()->topViewController());
    return page && !page->isLoadingData() && !page->newItems().empty();
  })) << "最美图书馆 opens the contest";
  // The pointer set inside the previous wait does not own the page. It stays usable because the
  // navigation stack holds the page and the test does not pop it.
  ASSERT_TRUE(await([&] { return tilesSettled(page->view()); }));
  // The list holds the 15 entries loaded so far while the total says 20, so 5 entries are not in
  // the list at this point.
  EXPECT_EQ(page->newItems().size(), 15u);
  EXPECT_EQ(page->newPublishTotalCount(), 20);
  shot("contest-main-newest.png");

  // The information button: the service's banner and description page.
  page->infoButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  auto* about = dynamic_cast<AboutBeautifulCampusViewController*>(page->presentedViewController());
  ASSERT_NE(about, nullptr);
  // The page host is looked up again on every pass, since it need not be there on the first one. A
  // finished page alone is not enough for the picture: at least one frame must have been drawn as
  // well.
  ASSERT_TRUE(await([&] {
    auto* engine = dynamic_cast<WebEnginePageHost*>(about->webView().pageHost().get());
    return !about->isLoading() && !about->contentView().isHidden() && about->bannerView().image() && engine &&
           engine->pageFinished() && engine->framesDrawn() > 0;
  })) << "the description with its banner";
  EXPECT_NE(about->webView().document().body.find("最美图书馆摄影大赛"), std::string::npos);
  shot("contest-description.png");
  about->doneButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The dismissal is waited out because the later sections find their screens through the same
  // presentedViewController and would otherwise pick up this one.
  ASSERT_TRUE(await([&] { return page->presentedViewController() == nullptr; }));

  choose(*page, EventBeautifulCampusController::kTabRanking);
  ASSERT_TRUE(await([&] { return !page->isLoadingOrder() && page->pageScrollView(); }));
  ASSERT_EQ(page->orderItems().size(), 15u);
  awaitStillScreens();  // the ranking's pages laid out
  // With no pages laid out this loop would succeed at once, so the still wait has to come before
  // it.
  ASSERT_TRUE(await([&] {
    for (const auto& each : page->pageScrollView()->pages())
      if (each->isLoadingPicture()) return false;
    return true;
  }));
  // Equal counts are allowed, as two entries may share a place. Only the first two entries are
  // compared, and the size asserted above makes both indexes valid.
  EXPECT_GE(page->orderItems()[0]->voteCount, page->orderItems()[1]->voteCount);
  shot("contest-main-ranking.png");

  // "发表": the profile's contact data, a check that fails, then a photo of the album.
  choose(*page, EventBeautifulCampusController::kTabPublish);
  PublishPhotoView* form = page->publishMyPhotoView();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(page->submitButton().isHidden());
  EXPECT_EQ(form->contact().nameTextField().text(), "林晓");
  EXPECT_EQ(form->contact().schoolTextField().text(), "文学院");
  // Neither words nor a picture have been given yet, so this press meets the form's own check. The
  // message is read without running the loop, so it has to be set during the press.
  page->submitButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(form->messageView().message(), PublishPhotoView::kNothingText);
  EXPECT_TRUE(page->submitButton().isEnabled()) << "a failed check gives the button back";
  shot("contest-publish-check.png");
  PhotoLibraryFixture::addSample();
  // The returned path is loaded as an image below and handed to the picker as the chosen photo.
  const std::string photo = PhotoLibraryFixture::addPicture(PhotoLibraryFixture::kSavedPhotosFolder, "CONTEST_1.JPG",
                                                            800, 600, PhotoLibraryFixture::kFirstDate + 600, 0x50);
  form->picture().addButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_NE(form->picture().actionSheet(), nullptr);
  form->picture().actionSheet()->tapButtonAtIndex(0);  // "相册"
  ASSERT_TRUE(await([&] { return dynamic_cast<UIImagePickerController*>(page->presentedViewController()) != nullptr; }));
  auto* picker = dynamic_cast<UIImagePickerController*>(page->presentedViewController());
  awaitStillScreens();  // the album's presentation over
  // The picker is answered directly, with no tap in the album. The pick has to do two things,
  // close the picker and leave bytes in the form's picture data, so the wait asks for both.
  picker->pickImage(UIImage::imageWithContentsOfFile(photo), "assets-library://asset/asset.JPG?id=contest-1");
  ASSERT_TRUE(await([&] { return page->presentedViewController() == nullptr && !form->picture().pictureData().empty(); }));
  ASSERT_TRUE(await([&] { return form->messageView().alpha() == 0; })) << "the check's message fades";
  // The words are set from code and not typed, so the test itself calls the form's change handler
  // and hides the placeholder before the picture.
  form->textView().setText("阅览室窗边的午后阳光，书页也暖了。");
  form->textViewDidChange(form->textView());
  form->placeholderLabel().setHidden(true);
  shot("contest-publish-form.png");
  page->submitButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // Read straight after the press, with no loop run between: the button has to be disabled during
  // the press itself, which keeps a second press from sending the work twice. It comes back once
  // the success panel is closed.
  EXPECT_FALSE(page->submitButton().isEnabled());
  ASSERT_TRUE(await([&] { return !form->isRequesting() && !form->panels().successView().isHidden(); }))
      << form->panels().failureLabel().text();
  // Copied now, because the panel is closed below while the text is still needed to check the
  // number of the entry in the list.
  const std::string successText = form->panels().successLabel().text();
  EXPECT_NE(successText.find("上传成功，现已进入审核状态"), std::string::npos);
  EXPECT_EQ(form->textView().text(), "") << "cleared under the panel";
  shot("contest-publish-success.png");
  form->panels().successCloseButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_TRUE(page->submitButton().isEnabled());

  // The share-to list and the complete-profile dialog, which the live form does not
  // mount, through their operations: no bound account, the binding row opens the
  // binding screen; the dialog cancelled says so on the failure panel.
  form->shareTo().getAllWeiboInstances();
  form->createShareToMicroBlog();
  page->viewWillAppear(false);
  ASSERT_NE(form->shareTo().shareTableView(), nullptr);
  EXPECT_TRUE(form->shareTo().listedAccounts().empty());
  EXPECT_EQ(form->scrollView().contentSize().height, PublishPhotoView::kContentHeight);
  form->scrollView().setContentOffset(CGPointMake(0, 250));
  shot("contest-publish-share-to.png");
  // Section 1, row 0 is the binding row. The accounts were just checked to be empty, so no account
  // row is involved.
  form->shareTo().didSelectRowAtIndexPath(*form->shareTo().shareTableView(), NSIndexPath::indexPathForRow(0, 1));
  ASSERT_TRUE(await([&] { return page->presentedViewController() != nullptr; }));
  auto* binding = dynamic_cast<UINavigationController*>(page->presentedViewController());
  ASSERT_NE(binding, nullptr);
  // The binding screen comes inside a navigation controller of its own, so its registered name is
  // asked of that controller's top screen.
  EXPECT_EQ(ScreenMakers::nameOf(*binding->topViewController()), ShareBindingRequest::kScreen);
  shot("contest-share-binding.png");
  page->dismissViewControllerAnimated(false);
  ASSERT_TRUE(await([&] { return page->presentedViewController() == nullptr; }));
  form->scrollView().setContentOffset(CGPointMake(0, 0));
  form->showUserCompleteInforView();
  ASSERT_NE(form->profileDialog().completeInforDialog(), nullptr);
  shot("contest-complete-profile.png");
  form->profileDialog().didTriggerUserInforCancelEvent();
  ASSERT_TRUE(await([&] { return !form->panels().failureView().isHidden(); }));
  EXPECT_EQ(form->panels().failureLabel().text(), PublishPhotoView::kCancelledText);
  form->panels().failureCloseButton().sendActionsForControlEvents(UIControlEventTouchUpInside);

  choose(*page, EventBeautifulCampusController::kTabMyWorks);
  ASSERT_NE(page->myWorksView(), nullptr);
  MyWorksView& mine = *page->myWorksView();
  ASSERT_TRUE(await([&] { return !mine.isLoading() && !mine.myWorksArray().empty(); }));
  // Three entries were there before and the work just sent makes four; after the deletion three
  // must be left.
  ASSERT_EQ(mine.myWorksArray().size(), 4u);
  // The work just sent comes first, under review, with its number.
  const auto& sent = mine.myWorksArray().front();
  EXPECT_EQ(sent->checkState, MyWorksTableCell::kUnderReview);
  EXPECT_EQ(sent->text, "阅览室窗边的午后阳光，书页也暖了。");
  EXPECT_FALSE(sent->pictureUrl.empty());
  // Ties the answer to the submission to the list loaded later. With a uuid of 123, the panel's
  // text must contain 作品123上传成功.
  EXPECT_NE(successText.find("作品" + sent->uuid + "上传成功"), std::string::npos);
  ASSERT_TRUE(await([&] { return cardsSettled(mine); }));
  EXPECT_FALSE(page->awardsButton().isHidden());
  page->awardsButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  auto* awards = dynamic_cast<awardsBeautifulCapusViewController*>(page->presentedViewController());
  ASSERT_NE(awards, nullptr);
  ASSERT_TRUE(await([&] { return !awards->isLoading(); }));
  EXPECT_EQ(awards->awardNames(), (std::vector<std::string>{"一等奖", "二等奖"})) << "the empty award has no section";
  shot("contest-awards.png");
  awards->doneButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([&] { return page->presentedViewController() == nullptr; }));
  // Each comparison adds 0 or 1. Of the four entries one is rejected and two are under review, the
  // sent work among them, so one is in neither state.
  int rejected = 0, reviewing = 0;
  for (const auto& entry : mine.myWorksArray()) {
    rejected += entry->checkState == MyWorksTableCell::kRejected;
    reviewing += entry->checkState == MyWorksTableCell::kUnderReview;
  }
  EXPECT_EQ(rejected, 1);
  EXPECT_EQ(reviewing, 2);
  shot("contest-my-works.png");

  // The sent work, the first card, deleted through the question.
  const std::string gone = mine.myWorksArray().front()->eventID;
  // The entry's id was copied into a string beforehand, because the entry itself leaves the list
  // with the deletion.
  mine.cardAtRow(0)->deleteButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([] { return UIAlertView::visibleAlert() != nullptr; }));
  awaitStillScreens();  // the question's alert in place
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), MyWorksView::kDeleteQuestion);
  shot("contest-my-works-delete.png");
  // Button 1 grants the deletion; TearDown passes 0 when it closes an alert left behind.
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  // The size belongs to the condition: a deletion that ends with four entries still listed runs
  // into the time limit and fails here.
  ASSERT_TRUE(await([&] { return !mine.isDeleting() && mine.myWorksArray().size() == 3u; }));
  for (const auto& entry : mine.myWorksArray()) EXPECT_NE(entry->eventID, gone);
  awaitStillScreens();  // the answer's work done, the question's alert gone
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr) << "a granted deletion says nothing";

  // The list again from the service: the entry stays gone.
  mine.reloadData();
  // This relies on reloadData marking the view as loading before it returns; otherwise the wait
  // would end at once on the old list.
  ASSERT_TRUE(await([&] { return !mine.isLoading(); }));
  EXPECT_EQ(mine.myWorksArray().size(), 3u);
}
