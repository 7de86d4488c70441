/*
 * Runs three roads from one fixture: the actions on the group page itself, the topic page behind
 * its rows, and the settings and details behind its menu. Helpers carry the shared work: page()
 * casts the top of the navigation stack, settle() waits until the group page is idle, and
 * openGroupFromHomePage() and chooseFromMenu() return null when a step does not come about. The
 * tests call controller methods or send control events, then spin the main run loop before they
 * read the outcome. Many steps build on the state left by the one before, so their order matters.
 */
#include <gtest/gtest.h>

#include "app/group/screens/composer/TopicComposerPictures.h"
#include "app/account/screens/AccountScreens.h"
#include "app/account/data/AccountNotifications.h"
#include "app/foundation/state/AppState.h"
#include "app/group/screens/composer/CreateTopicViewController.h"
#include "app/group/screens/composer/TopicPublisher.h"
#include "app/group/screens/home/EditInfoViewController.h"
#include "app/group/screens/home/GroupDetailInfoViewController.h"
#include "app/group/screens/home/GroupInfoOptionViewController.h"
#include "app/group/screens/home/GroupInfoTableCell.h"
#include "app/group/screens/home/CellRowInfo.h"
#include "app/group/screens/home/GroupHomeScreens.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/screens/topic/EnterSectionViewController.h"
#include "app/group/screens/topic/SearchTopicsView.h"
#include "app/group/screens/topic/TopicPageRows.h"
#include "app/group/screens/topic/TopicPraiseBar.h"
#include "app/group/screens/topic/TopicReplyListViewController.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/AssetPicker/AssetPickerController.h"
#include "app/widgets/LinkedTextView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UISwitch.h"
#include "tests/e2e/HomePageItem.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/e2e/RoadWaits.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIPanelDriver.h"

namespace {

// The group page's road against the local service: the demo user's home page
// carries the row of the group "9144"; handed to the home tab as the page's bridge
// hands it, it opens the group's page. The road pages to the end, searches, pins
// and unpins, praises, publishes a topic with a photo of the sample album, opens
// the forwarded folder, and joins a group the demo user is not in.
class GroupPageRoad : public ::testing::Test {
 protected:
  // The makers are registered before the test launches the client, so that a step can push these
  // screens by name. The sample photos are there for the composer's album step.
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-group-page");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    GroupHomeScreens::install();
    CreateTopicViewController::install();
    TopicReplyListViewController::install();
    PhotoLibraryFixture::addSample();
  }

  void TearDown() override {
    client_.quit();
    ScreenMakers::removeMaker(ScreenMakers::kEnterSection);
    ScreenMakers::removeMaker(CreateTopicViewController::kScreen);
    ScreenMakers::removeMaker(TopicReplyListViewController::kScreen);
    session_.reset();
  }

  UINavigationController* stack() { return client_.selectedStack(); }
  // Looked up anew on each call, and null while another kind of screen is on top. It does not tell
  // one group's page from another's, so callers compare addresses where that matters.
  EnterSectionViewController* page() {
    return dynamic_cast<EnterSectionViewController*>(stack()->topViewController());
  }
  // ASSERT in a helper returns from the helper alone: after a timeout the failure is recorded, but
  // the calling test goes on with its next line.
  void settle(EnterSectionViewController& group) {
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !group.isBusy(); }, 30));
  }
  void shot(const std::string& name) {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    // Pictures taken once the pictures the rows fetch have come and the fades and
    // slides are over; a spinner that keeps turning holds the road up 10 s at most.
    awaitRoadPictureContent();
    EXPECT_TRUE(writeScreenPicture(screenshotPath(name, "group-road")));
  }
  std::string topScreen() { return ScreenMakers::nameOf(*stack()->topViewController()); }
  // The home page's row of the group, as the service sends it, handed to the home tab
  // as the page's bridge hands it; the group's page once its topics are listed.
  EnterSectionViewController* openGroupFromHomePage(MyHomepageViewController& home) {
    // A missing row and a page that does not fill within 30 s both end in null, so the caller has
    // one thing to check. An empty topic list counts as not ready, so the helper suits groups that
    // have topics.
    const std::optional<Json> row = homePageInfoMatching(home, kHomePageGroupRow);
    if (!row) return nullptr;
    home.dispatchPageCommand("CLIENT_OPEN_GROUP", *row);
    if (!RunLoop::main().runUntil([&] { return page() && !page()->lists().topicList().empty() && !page()->isBusy(); }, 30))
      return nullptr;
    return page();
  }
  // The page's menu entry of `tag`, chosen as a tap on it does; the screen it pushed.
  template <class Screen>
  Screen* chooseFromMenu(EnterSectionViewController& group, int64_t tag) {
    // The menu may appear some time after the request, hence the wait. The choice is then handed
    // to the menu's handler with the tag. popMenu() is dereferenced again after close(), so
    // closing must not clear it at once.
    group.menu().showInfoView();
    if (!RunLoop::main().runUntil([&] { return group.menu().popMenu() != nullptr; }, 10)) return nullptr;
    group.menu().popMenu()->close();
    group.menu().qmpopMenuView(*group.menu().popMenu(), tag);
    // A screen of another type, or none within 10 s, makes the cast below give null; the result of
    // the wait itself is not needed.
    RunLoop::main().runUntil([&] { return dynamic_cast<Screen*>(stack()->topViewController()) != nullptr; }, 10);
    return dynamic_cast<Screen*>(stack()->topViewController());
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

// The steps share one session and depend on their order: the praise goes to the topic pinned and
// unpinned before it, and the folder is searched for after the new topic has moved the rows down.
TEST_F(GroupPageRoad, TheHomePagesGroupOpensItsPageAndEveryActionReachesTheService) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  auto* home = dynamic_cast<MyHomepageViewController*>(stack()->topViewController());
  ASSERT_NE(home, nullptr);

  // The home page's row of the group opens its page.
  ASSERT_NE(openGroupFromHomePage(*home), nullptr) << "the page";
  EnterSectionViewController& group = *page();
  settle(group);
  EXPECT_EQ(group.groupInfo()->groupId, "9144");
  // Pinned and ordinary topics are two lists, addressed below as sections 0 and 1.
  EXPECT_EQ(group.lists().topTopicList().size(), 2u);
  EXPECT_EQ(group.lists().topicList().size(), 20u);
  EXPECT_FALSE(group.joining().publishButton().isHidden()) << "a member may post";
  shot("page.png");

  // Paging to the end.
  for (int i = 0; i < 2; ++i) {
    // The page starts with 20 topics; the first pull makes 40 and the second adds the last 5,
    // giving 45. Each load settles before the next pull.
    group.DidPullUpTriggerRefreshInTableView(group.table().tableView());
    settle(group);
  }
  EXPECT_EQ(group.lists().topicList().size(), 45u);
  // Despite its name, the value is compared with the number of topics, 45, and not with the number
  // of pages, which is three here.
  EXPECT_EQ(group.lists().totalResultPages(), 45);

  // The menu.
  group.menu().showInfoView();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return group.menu().popMenu() != nullptr; }, 10));
  shot("menu.png");
  group.menu().popMenu()->close();

  // Searching: the results, then the history.
  group.search().showSectionSearchView();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return group.search().searchView() != nullptr; }, 10));
  SearchTopicsView& search = *group.search().searchView();
  search.searchField().setText("书单");
  search.textFieldShouldReturn(search.searchField());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !search.isLoading() && !search.results().empty(); }, 30));
  EXPECT_EQ(search.results().front()->ID, "9144003");
  shot("search-results.png");
  search.searchField().setText("推荐");
  search.textFieldShouldReturn(search.searchField());
  // The two words searched for make two recent entries, so this waits on the history and not on
  // the second search's results.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return search.recentWords().size() == 2; }, 30));
  search.textFieldDidBeginEditing(search.searchField());
  search.searchField().setText("");
  shot("search-history.png");
  search.backButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The view object outlives its closing, so "gone" is read from the missing superview and not
  // from a null pointer.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return group.search().searchView()->superview() == nullptr; }, 10));

  // Pinning the fourth topic and unpinning it.
  const auto fourth = group.lists().topicList()[3];
  // fourth holds the topic itself and not its place, so it still names the topic after pinning has
  // changed the lists. Row 3 of section 1 turns up as row 0 of section 0, which is the index path
  // that the unpinning uses.
  group.rows().setTopicTopState(true, NSIndexPath::indexPathForRow(3, 1));
  settle(group);
  EXPECT_EQ(group.lists().topTopicList().size(), 3u);
  EXPECT_EQ(group.lists().topTopicList().front()->ID, fourth->ID);
  group.rows().setTopicTopState(false, NSIndexPath::indexPathForRow(0, 0));
  settle(group);
  EXPECT_EQ(group.lists().topTopicList().size(), 2u);

  // Praise.
  const int64_t praises = fourth->praiseCount;
  // The count is noted before the call, and afterwards the same object is read again. The page
  // must therefore update this record in place; if it swapped in a new one, fourth would still
  // show the old count.
  group.rows().pariseButtionAction(fourth);
  settle(group);
  EXPECT_EQ(fourth->praiseCount, praises + 1);
  EXPECT_TRUE(fourth->isPraise);

  // Composing: the compose button opens the full-screen composer, which writes a
  // title, a text and a photo of the sample album; the published topic comes back
  // first on the page through "PublishTopicFinished".
  group.joining().publishButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  CreateTopicViewController* composer = nullptr;
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    // On top is not enough: the publisher must exist because it is used below, and the push must
    // have ended before the fields take the focus.
    composer = dynamic_cast<CreateTopicViewController*>(stack()->topViewController());
    return composer && composer->publisher() && !stack()->isTransitioning();
  }, 10)) << topScreen();
  EXPECT_EQ(composer->publication().groupId, "9144");
  // Text is typed on the shared keyboard and not into the field, so the field must take the focus
  // first. The wait confirms that the text has landed here before the next field becomes first
  // responder.
  const auto write = [&](LinkedTextView& field, const std::string& text) {
    field.becomeFirstResponder();
    EXPECT_TRUE(UIKeyboard::shared().typeText(text));
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return field.text() == text; }, 10));
  };
  write(composer->titleField(), "读书角的新书架");
  write(composer->contentField(), "二楼新书架已经摆好了。");
  UIKeyboard::shared().dismiss();
  composer->pictures().didSelectItemAtIndex(0, 0);  // the grid's add tile
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return composer->pictures().sourceSheet() != nullptr; }, 10));
  long album = -1;
  for (long i = 0; i < composer->pictures().sourceSheet()->numberOfButtons(); ++i)
    if (composer->pictures().sourceSheet()->buttonTitleAtIndex(i) == TopicComposerPictures::kAlbumChoice) album = i;
  // answerPanel is tried again on each turn until it reports success, since the panel may not be
  // up at the first try.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return UIPanelDriver::answerPanel(album); }, 10));
  AssetPickerController* picker = nullptr;
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    picker = dynamic_cast<AssetPickerController*>(composer->presentedViewController());
    return picker != nullptr;
  }, 10));
  ALAssetPtr photo;
  // photo is read right after this call, without a wait, so the library has to run the callback
  // before it returns.
  ALAssetsLibrary().assetForURL("assets-library://asset/asset.JPG?id=IMG_0001&ext=JPG",
                                [&](const ALAssetPtr& asset) { photo = asset; }, [](const NSError&) {});
  ASSERT_TRUE(photo);
  picker->delegate()->didFinishPickingAssets(*picker, {AssetPickerEntry::ofAsset(photo)});
  picker->dismissPicker();
  // Both halves matter: the composer must have taken over the asset, and the picker must be gone,
  // or it would still cover the composer in the picture.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    return composer->publisher()->arrSelectedAssetURL.size() == 1 && !composer->presentedViewController();
  }, 10));
  shot("composer.png");
  composer->publishButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // Comparing with &group shows that the composer has closed and that the same page is back. The
  // title at index 0 shows that the new topic was put first.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        return page() == &group && !group.isBusy() && !group.lists().topicList().empty() &&
               group.lists().topicList()[0]->title == "读书角的新书架";
      },
      30))
      << topScreen() << " " << group.hintBox().message();
  EXPECT_FALSE(group.lists().topicList()[0]->imgData->empty()) << "with its photo";
  settle(group);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return group.hintBox().alpha() == 0; }, 10)) << "the unpinning's hint gone";
  shot("published.png");

  // The forwarded folder.
  const int64_t folderRow = [&] {
    // Takes the first row whose attachment type is 11; -1 means there is none and is caught before
    // it is turned into an index.
    for (size_t i = 0; i < group.lists().topicList().size(); ++i)
      if (group.lists().topicList()[i]->defaultAttachmentType() == 11) return static_cast<int64_t>(i);
    return int64_t{-1};
  }();
  ASSERT_GE(folderRow, 0);
  const auto forwarded = group.lists().topicList()[static_cast<size_t>(folderRow)];
  // The card's tap hands over the forwarded item's payload.
  const Json item = forwarded->defaultAttachmentDictionary().value_or(Json::object());
  // A missing dictionary or a missing "att_subject" becomes an empty object, so the call is made
  // either way. The 11 repeats the type searched for above.
  group.rows().sectionCellSelectTransmitContentWithQuote(item.value("att_subject", Json::object()), 11, forwarded);
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return topScreen() == SectionTopicRows::kSharedFolder; }, 10));
  stack()->popViewControllerAnimated(false);

  // The other group: joined from its page.
  stack()->pushViewController(ScreenMakers::make(ScreenMakers::kEnterSection, Json{{"groupId", "1003"}}), false);
  // The first group's page is of the same class and lies just below, so the wait has to rule it
  // out by address. groupInfo() must be there too, because it is dereferenced next.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return page() && page() != &group && page()->groupInfo(); }, 30));
  EnterSectionViewController& other = *page();
  settle(other);
  // The same button posts for a member and joins for anyone else, so the test first makes sure
  // that the user is not yet a member.
  EXPECT_FALSE(other.groupInfo()->hasJoin);
  shot("join.png");
  other.joining().publishButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return other.groupInfo()->hasJoin; }, 30));
  settle(other);
  EXPECT_EQ(other.hintBox().message(), "加入成功");
  // The page once its timed hint has gone: a picture within its two seconds would show
  // the hint on a quick run and not on a slow one.
  EXPECT_TRUE(awaitHintsGone());
  shot("joined.png");
}

// A topic row opens the topic's page, which pages its 45 floors to the end and
// switches their order; the last-reply line of another row opens that topic at
// its last floor, on its second page.
TEST_F(GroupPageRoad, ATopicRowOpensItsPageAndTheLastReplyLineItsLastFloor) {
  ASSERT_TRUE(client_.launchLoggedIn());
  stack()->pushViewController(ScreenMakers::make(ScreenMakers::kEnterSection, Json{{"groupId", "9144"}}), false);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return page() && !page()->lists().topicList().empty(); }, 30));
  EnterSectionViewController& group = *page();
  settle(group);
  // Rows are found by id at the moment of use, because the list is read anew on each call and its
  // order may have changed. -1 means the topic is not listed.
  const auto rowOf = [&](const std::string& id) {
    const auto& list = group.lists().topicList();
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i]->ID == id) return static_cast<int64_t>(i);
    return int64_t{-1};
  };
  const auto topicPage = [&] { return dynamic_cast<TopicReplyListViewController*>(stack()->topViewController()); };
  // The topic page runs several loads: the replies, the authority and the friend ids. The wait
  // asks for all of them to be over and the reply bar to be enabled, or the next action could
  // start in the middle of one.
  const auto settleTopic = [&](TopicReplyListViewController& topic) {
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
          return topic.isViewLoaded() && topic.replyBar().enabled() && !topic.replies().isLoadingReplyData() &&
                 !topic.loading().isLoadAuthority() && !topic.isLoadingFriendIds();
        },
        30));
  };
  const int64_t first = rowOf("9144001");
  ASSERT_GE(first, 0);
  group.didSelectRowAtIndexPath(group.table().tableView(), NSIndexPath::indexPathForRow(first, 1));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topicPage() != nullptr; }, 10)) << "the topic page";
  // This reference is used up to toGoBack() below; the second topic page gets a reference of its
  // own.
  TopicReplyListViewController& topic = *topicPage();
  settleTopic(topic);
  ASSERT_TRUE(topic.topicInfor());
  EXPECT_EQ(topic.topicInfor()->ID, "9144001");
  EXPECT_EQ(topic.replyDataArray().size(), 10u);
  EXPECT_EQ(topic.replyDataArray().front()->replyFloor, "1");
  shot("topic-first-page.png");
  // Floor 3: two sub-replies, the first with five pictures (three show).
  topic.tableViewScrollToRowAtIndex(2, true, false);
  awaitStillScreens();
  shot("topic-sub-replies.png");

  for (int i = 0; i < 4; ++i) {
    // A page holds 10 floors, so the four pulls take the list from 10 to 20, 30, 40 and then 45.
    topic.DidPullUpTriggerRefreshInTableView(topic.table().tableView());
    settleTopic(topic);
  }
  EXPECT_EQ(topic.replyDataArray().size(), 45u);
  ASSERT_NE(topic.frame().footerLabel.get(), nullptr);
  EXPECT_EQ(topic.frame().footerLabel->text(), TopicReplyListViewController::kNoMoreText);
  EXPECT_FALSE(topic.table().pullUpRefreshEnabled());
  shot("topic-end.png");

  ASSERT_NE(topic.praiseHeader().orderButton(), nullptr);
  ASSERT_TRUE(topic.praiseHeader().orderButton()->isEnabled());
  // Switching the order starts over instead of turning round the 45 rows held: the list is back to
  // 10 rows, and its first is floor 45.
  topic.praiseHeader().orderButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  settleTopic(topic);
  EXPECT_TRUE(topic.isOrderbySelected());
  EXPECT_EQ(topic.replyDataArray().size(), 10u);
  EXPECT_EQ(topic.replyDataArray().front()->replyFloor, "45");
  shot("topic-newest-first.png");

  topic.toGoBack();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return page() == &group; }, 10));
  const int64_t second = rowOf("9144004");
  ASSERT_GE(second, 0);
  ASSERT_EQ(group.lists().topicList()[static_cast<size_t>(second)]->lastReplyInfo->replyID, "9147012");
  group.rows().sectionCellSelectBottomBarWithIndexPath(NSIndexPath::indexPathForRow(second, 1));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topicPage() != nullptr; }, 10));
  TopicReplyListViewController& last = *topicPage();
  settleTopic(last);
  ASSERT_TRUE(last.topicInfor());
  EXPECT_EQ(last.topicInfor()->ID, "9144004");
  // At 10 floors a page, floor 12 falls on page 2, which holds floors 11 and 12. That gives page
  // number 2 and 2 rows, with the wanted reply as the last one.
  EXPECT_EQ(last.orderReplyFloor, "12");
  EXPECT_EQ(last.replies().currPageNum(), 2);
  ASSERT_EQ(last.replyDataArray().size(), 2u);
  EXPECT_EQ(last.replyDataArray().back()->replyID, "9147012");
  ASSERT_NE(last.praiseHeader().loadAllButton(), nullptr);
  EXPECT_FALSE(last.praiseHeader().loadAllButton()->isHidden()) << "the earlier replies' line";
  shot("topic-last-reply.png");
}

// From the start-up to the group's settings and details through the page's menu: a
// switch changed in the settings shows so when they are opened again, and a rename in
// the details stays on the service.
TEST_F(GroupPageRoad, TheMenusSettingsAndDetailsChangeTheGroupAndTheChangesStay) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  auto* home = dynamic_cast<MyHomepageViewController*>(stack()->topViewController());
  ASSERT_NE(home, nullptr);
  EnterSectionViewController* group = openGroupFromHomePage(*home);
  ASSERT_NE(group, nullptr);

  // "小组设置": the verification switch of the group the demo user manages.
  const auto openSettings = [&]() -> GroupInfoOptionViewController* {
    // Null covers both a page that was not reached and one whose content did not load. The wait
    // asks for the group record and the sections because the callers read both at once.
    auto* settings = chooseFromMenu<GroupInfoOptionViewController>(*group, SectionPageMenu::kSettingsTag);
    if (!settings || !RunLoop::main().runUntil(
                         [&] { return settings->groupInfo() != nullptr && !settings->sections().empty(); }, 30))
      return nullptr;
    return settings;
  };
  // The section is found by the tag of its first row and not by a fixed number. Empty sections are
  // passed over first, since front() on an empty container is undefined.
  const auto verifySection = [](const GroupInfoOptionViewController& settings) -> int64_t {
    for (size_t i = 0; i < settings.sections().size(); ++i)
      if (!settings.sections()[i].empty() && settings.sections()[i].front()->tag == GroupInfoOptionViewController::kVerifyTag)
        return static_cast<int64_t>(i);
    return -1;
  };
  GroupInfoOptionViewController* settings = openSettings();
  ASSERT_NE(settings, nullptr);
  const int64_t section = verifySection(*settings);
  ASSERT_GE(section, 0) << "a manager may ask joins to be verified";
  // The starting value is noted and then inverted, so the test works whichever way the switch
  // stands at first.
  const bool wasOn = settings->groupInfo()->needCheckJoin;
  UITableView& rows = settings->table()->tableView();
  // The table is laid out first, so that its cells exist when one is asked for by index path.
  rows.layoutIfNeeded();
  auto* verify = dynamic_cast<GroupInfoTableCell*>(rows.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, section)));
  ASSERT_NE(verify, nullptr);
  EXPECT_EQ(verify->switchView().isOn(), wasOn);
  // Setting the switch from code only moves it, so the event that a user's tap would send follows
  // by hand.
  verify->switchView().setOn(!wasOn, false);
  verify->switchView().sendActionsForControlEvents(UIControlEventValueChanged);
  // The wait watches the group record and not the switch, which the test has already moved itself.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return settings->groupInfo()->needCheckJoin != wasOn; }, 30))
      << settings->hintBox().message();
  shot("menu-settings.png");
  // settings, rows and verify belong to the page popped here and are not used after it; section
  // and wasOn are plain values and carry over.
  stack()->popViewControllerAnimated(false);

  GroupInfoOptionViewController* again = openSettings();
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(verifySection(*again), section);
  EXPECT_EQ(again->sections()[section].front()->switchOn, !wasOn) << "the change stays on the service";
  stack()->popViewControllerAnimated(false);

  // "小组详情": the name row opens the rename page; the new name comes back.
  auto* details = chooseFromMenu<GroupDetailInfoViewController>(*group, SectionPageMenu::kDetailsTag);
  ASSERT_NE(details, nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return details->groupInfo() != nullptr; }, 30));
  EXPECT_EQ(details->groupInfo()->groupName, "图书馆读书角");
  details->didSelectRowAtIndexPath(details->table()->tableView(), NSIndexPath::indexPathForRow(0, 0));
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return dynamic_cast<EditInfoViewController*>(stack()->topViewController()) != nullptr; }, 10));
  auto* rename = dynamic_cast<EditInfoViewController*>(stack()->topViewController());
  // The old name is cleared first, because insertText adds to what the field already holds.
  rename->nameField().setText("");
  rename->nameField().insertText("读书角");
  shot("menu-rename.png");
  rename->saveButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The comparison by pointer shows that the rename page closed after the save and that the same
  // details page is on top again.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return stack()->topViewController() == details; }, 30));
  EXPECT_EQ(details->groupInfo()->groupName, "读书角");
  shot("menu-details.png");
  stack()->popViewControllerAnimated(false);

  // A second details page is opened because the first could show the new name from what it already
  // holds.
  auto* reopened = chooseFromMenu<GroupDetailInfoViewController>(*group, SectionPageMenu::kDetailsTag);
  ASSERT_NE(reopened, nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return reopened->groupInfo() != nullptr; }, 30));
  EXPECT_EQ(reopened->groupInfo()->groupName, "读书角") << "the new name stays on the service";
}
