/*
 * Drives the app in process against a service session: one topic is forwarded into two groups, and
 * the group API is then asked whether both list it. The forwarding steps run twice, once for a
 * group in the picker's first list and once for a group inside a folder. Each run starts on the
 * topic page and must end there, so the second can begin where the first stopped. Nearly every
 * step pumps the main run loop until a condition holds, because pushes and loads finish there and
 * not in the call that starts them.
 */
#include <gtest/gtest.h>

#include "app/account/screens/AccountScreens.h"
#include "app/account/data/AccountNotifications.h"
#include "app/forwarding/screens/TransmitCenterViewController.h"
#include "app/forwarding/screens/TransmitViewController.h"
#include "app/foundation/state/AppState.h"
#include "app/group/screens/composer/CreateTopicViewController.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/screens/home/GroupHomeScreens.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/screens/topic/EnterSectionViewController.h"
#include "app/group/screens/topic/TopicPageRows.h"
#include "app/group/screens/topic/TopicReplyListViewController.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/LinkedTextView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "tests/e2e/HomePageItem.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// Forwarding a topic into groups as a user does it: the demo login, the home
// page's group row, a topic, its forward action, "小组", a group, a title and a
// comment in the composer; done for two groups, both then list the topic.
class ForwardRoad : public ::testing::Test {
 protected:
  // A failed assertion here makes gtest skip the test body, though TearDown still runs. The shared
  // state is reset before the screens are registered, so the road doesn't start from what an
  // earlier test left behind.
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-forward");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    GroupHomeScreens::install();
    CreateTopicViewController::install();
    TopicReplyListViewController::install();
    TransmitCenterViewController::install();
    TransmitViewController::install();
  }
  void TearDown() override {
    client_.quit();
    // Makers are kept by name outside the fixture, so they would stay for later tests in the same
    // process if they weren't removed.
    for (const char* name : {ScreenMakers::kEnterSection, CreateTopicViewController::kScreen,
                             TopicReplyListViewController::kScreen, TransmitCenterViewController::kScreen,
                             TransmitViewController::kScreen})
      ScreenMakers::removeMaker(name);
    session_.reset();
  }
  UINavigationController* stack() { return client_.selectedStack(); }
  // Waits until the top screen is a Screen with its view loaded and no transition running. The
  // cast is repeated on each pass: while the topic page is still on top, asking for the transmit
  // centre gives null and the wait goes on.
  template <class Screen>
  Screen* top() {
    Screen* screen = nullptr;
    RunLoop::main().runUntil(
        [&] {
          screen = dynamic_cast<Screen*>(stack()->topViewController());
          return screen && screen->isViewLoaded() && !stack()->isTransitioning();
        },
        30);
    return screen;
  }
  void shot(const std::string& name) {
    awaitStillScreens();
    EXPECT_TRUE(writeRoadPicture(name));
  }
  // Gives null at once if the home page isn't on top or has no group row. Otherwise the row's own
  // JSON goes with the command that opens the group.
  EnterSectionViewController* openGroupFromHome() {
    auto* home = dynamic_cast<MyHomepageViewController*>(stack()->topViewController());
    if (!home) return nullptr;
    const std::optional<Json> row = homePageInfoMatching(*home, kHomePageGroupRow);
    if (!row) return nullptr;
    home->dispatchPageCommand("CLIENT_OPEN_GROUP", *row);
    EnterSectionViewController* group = nullptr;
    RunLoop::main().runUntil(
        [&] {
          group = dynamic_cast<EnterSectionViewController*>(stack()->topViewController());
          // An empty topic list doesn't pass, because the test goes on to select a topic's row.
          return group && !group->lists().topicList().empty() && !group->isBusy();
        },
        30);
    return group;
  }
  // The topic page's forward action through the composer into one group.
  // The row of the destination named `name` in a picker's list, -1 for none.
  static int64_t rowNamed(const TransmitViewController& picker, const std::string& name) {
    // Groups and folders share one list, and the first entry with the name wins, whichever kind it
    // is. Callers use the index unchanged as the row in section 0: with a group at 0 and the
    // folder "课程" at 1, "课程" gives 1.
    for (size_t i = 0; i < picker.listData().size(); ++i) {
      const auto& entry = picker.listData()[i];
      if (const auto* group = std::get_if<std::shared_ptr<GroupInfo>>(&entry); group && (*group)->groupName == name)
        return static_cast<int64_t>(i);
      if (const auto* folder = std::get_if<std::shared_ptr<GroupFolderInfo>>(&entry);
          folder && (*folder)->groupFolderName == name)
        return static_cast<int64_t>(i);
    }
    return -1;
  }
  // Into `groupName`, inside the folder `folderName` when one is given.
  void forwardInto(TopicReplyListViewController& topic, const std::string& folderName, const std::string& groupName,
                   const std::string& title, const std::string& comment, bool shots) {
    topic.rows().transmitTopicInTopicDetailViewCell();
    auto* centre = top<TransmitCenterViewController>();
    ASSERT_NE(centre, nullptr);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !centre->isLoadingHistory(); }, 20));
    if (shots) shot("forward-centre.png");
    // The cell's callback is called directly; kGroup is the choice that leads to the picker
    // awaited next.
    centre->didSelectSubItemInTransmitCenterTableCell(1, NSIndexPath::indexPathForRow(0, 0),
                                                      TransmitCenterViewController::kGroup);
    auto* picker = top<TransmitViewController>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !picker->isLoading() && !picker->listData().empty(); }, 30));
    if (shots) shot("forward-groups.png");
    // An empty folder name skips this step, and the group is looked for in the first picker's own
    // list.
    if (!folderName.empty()) {
      const int64_t folder = rowNamed(*picker, folderName);
      ASSERT_GE(folder, 0) << folderName;
      picker->didSelectRowAtIndexPath(picker->tableView(), NSIndexPath::indexPathForRow(folder, 0));
      TransmitViewController* inside = nullptr;
      ASSERT_TRUE(RunLoop::main().runUntil(
          [&] {
            inside = dynamic_cast<TransmitViewController*>(stack()->topViewController());
            // A folder opens as another TransmitViewController, so top() would accept the outer
            // picker straight away. Only the comparison with picker tells the two apart.
            return inside && inside != picker && inside->isViewLoaded() && !stack()->isTransitioning();
          },
          30));
      picker = inside;
      if (shots) shot("forward-folder.png");
    }
    const int64_t row = rowNamed(*picker, groupName);
    ASSERT_GE(row, 0) << groupName;
    picker->didSelectRowAtIndexPath(picker->tableView(), NSIndexPath::indexPathForRow(row, 0));
    auto* composer = top<CreateTopicViewController>();
    ASSERT_NE(composer, nullptr);
    // Typed text goes to the first responder, so each field has to take the focus before its text
    // is typed.
    composer->titleField().becomeFirstResponder();
    ASSERT_TRUE(UIKeyboard::shared().typeText(title));
    composer->contentField().becomeFirstResponder();
    ASSERT_TRUE(UIKeyboard::shared().typeText(comment));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return composer->contentField().text() == comment; }, 10));
    UIKeyboard::shared().dismiss();
    if (shots) shot("forward-composer.png");
    composer->publishButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
    // The address is compared, so a second page showing the same topic wouldn't count. The next
    // call needs this very page on top.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return stack()->topViewController() == &topic && !stack()->isTransitioning(); }, 30))
        << "back on the topic page, every forwarding screen gone";
  }
  // Title and text are joined so that one comparison covers both, as in "一起读|推荐给大家". A failed
  // request gives an empty list, which the test then reports as a missing topic.
  std::vector<std::string> topicsOf(const std::string& groupId) {
    std::vector<std::string> found;
    if (auto list = GroupAPI::getTopicListInfo("80001", groupId, 1, 50, 300, "", 0))
      for (const auto& topic : list->topicList) found.push_back(topic->title + "|" + topic->textContent);
    return found;
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(ForwardRoad, ATopicForwardedIntoTwoGroupsIsListedInBoth) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  EnterSectionViewController* group = openGroupFromHome();
  ASSERT_NE(group, nullptr);
  group->didSelectRowAtIndexPath(group->table().tableView(), NSIndexPath::indexPathForRow(0, 1));
  auto* topic = top<TopicReplyListViewController>();
  ASSERT_NE(topic, nullptr);
  // The page is on the stack before its topic is there; forwarding waits for the topic.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topic->topicInfor() != nullptr; }, 30));

  // The first call takes the direct way and the second goes through the folder "课程". Title and
  // comment are the same in both, so one expected string serves both groups.
  forwardInto(*topic, "", "青川读书会", "一起读", "推荐给大家", true);
  forwardInto(*topic, "课程", "英语角", "一起读", "推荐给大家", true);
  // The groups were chosen by name on the screens but are asked for by id here, so the answer
  // doesn't depend on what a screen shows.
  for (const char* id : {"1001", "1005"}) {
    const auto titles = topicsOf(id);
    EXPECT_NE(std::find(titles.begin(), titles.end(), "一起读|推荐给大家"), titles.end()) << id;
  }
}
