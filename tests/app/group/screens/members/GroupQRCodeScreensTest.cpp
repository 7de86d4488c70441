// The group and personal QR code screens and the card of a scanned group, against
// a loopback service.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/QMDESEncrypt.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/screens/members/GroupQRCodeJoinViewController.h"
#include "app/group/screens/members/GroupQRCodeViewController.h"
#include "app/group/screens/members/JoinGroupCheckView.h"
#include "app/group/screens/members/QRCodeGenerator.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/media/BarcodeDetector.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// The texts of the QR codes in a picture, read as the scanner reads them.
std::vector<std::string> codesIn(const UIImage& image) {
  const int w = image.pixelWidth(), h = image.pixelHeight();
  // One byte per pixel in row-major order, so pixel (x, y) sits at y * w + x. The detector below
  // is given the same w and h and relies on that layout.
  std::vector<uint8_t> grey(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const auto p = image.pixelAt(x, y);
      // A pixel less than half opaque counts as white, so a code drawn on a clear background keeps
      // its light squares. Others get a weighted grey whose weights add up to 1000, so the result
      // stays within 0 to 255: pure red gives 255 * 299 / 1000 = 76.
      grey[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
          p.a < 128 ? 255 : static_cast<uint8_t>((p.r * 299 + p.g * 587 + p.b * 114) / 1000);
    }
  std::vector<std::string> texts;
  for (const auto& code : BarcodeDetector::detect(grey.data(), w, h, {BarcodeType::QR})) texts.push_back(code.text);
  return texts;
}

Json qrSettings(const FakeService& service) {
  Json changes = SettingsOverride::serviceHostsAt(service.baseUrl());
  // This host turns up in the text of the group code, so the prefix expected in the group code
  // test must change along with it.
  changes["searchServiceDomains"] = Json{{"wapDomain", "m.client.test"}};
  return changes;
}

// The screens on a navigation stack over a plain root, someone logged in.
class QRScreens {
 public:
  // The settings need the address of the running service, which works because settings_ is
  // declared after service and members are built in declaration order.
  QRScreens() : settings_(qrSettings(service), {"images"}) {
    StoreTestHome::signIn("u1", "100");
    RecordingScreenStub::clearRecords();
    root = std::make_shared<UIViewController>();
    navigation = std::make_shared<UINavigationController>();
    navigation->setNavigationBarHidden(true);
    // The root stays at the bottom of the stack, so a screen under test is never the only one and
    // goBack() has something to return to.
    navigation->pushViewController(root, false);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
  }
  // The visible alert is reached through a static call and not through this object, so one left
  // open by a failed check could show up in the next test. The loop also covers an alert that
  // appears once another is dismissed.
  ~QRScreens() {
    while (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
  }
  void push(const std::shared_ptr<UIViewController>& screen) {
    navigation->pushViewController(screen, false);
    ui.advance(0.1);
  }
  // Runs the main loop until the condition holds, moving the UI on by 0.02 before each check so
  // that timers and transitions progress too. The result is false if the limit of 20 runs out
  // first, so callers must check it.
  bool waitFor(const std::function<bool()>& done) {
    return RunLoop::main().runUntil([&] { ui.advance(0.02); return done(); }, 20);
  }
  // Each call builds a new object, so changes a screen makes to its group don't reach another
  // test. The count of 12 is what the card test looks for as "（共12人）".
  static std::shared_ptr<GroupInfo> group(const std::string& id) {
    auto info = std::make_shared<GroupInfo>();
    info->groupId = id;
    info->groupName = "读书会";
    info->groupMemberCount = 12;
    return info;
  }

  StoreTestHome home;
  UIDriver ui;
  FakeService service;
  std::shared_ptr<UIViewController> root;
  std::shared_ptr<UINavigationController> navigation;

 private:
  // Declared last, so it is destroyed first, while the service it points to still exists.
  SettingsOverride settings_;
};

}  // namespace

TEST(QRCodeGeneratorTest, TheImageIs156PointsAtEveryDensityAndReadsBack) {
  const std::string text = "GROUP:m.client.test/other/app/10050.html?d=0a1b2c";
  for (CGFloat scale : {1.0, 2.0, 3.0}) {
    SCOPED_TRACE(scale);
    // The side is given in pixels and the scale turns it back into points: at scale 2 the image is
    // 312 pixels wide and 312 / 2 = 156 points.
    auto image = QRCodeGenerator::qrImageForString(text, static_cast<int>(156 * scale), scale);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixelWidth(), static_cast<int>(156 * scale));
    EXPECT_EQ(image->size().width, 156);
    EXPECT_EQ(codesIn(*image), std::vector<std::string>{text});
  }
  EXPECT_EQ(QRCodeGenerator::qrImageForString("", 312, 2), nullptr);
}

TEST(GroupQRCodeViewControllerTest, TheGroupCodeCarriesAFreshServerTimeAndReadsBack) {
  QRScreens s;
  // The handler captures this by reference, so raising it at the end of a round changes the time
  // served to the next one.
  int64_t now = 1700000000000;
  s.service.on(GroupAPI::kGetCircle, [&](const FakeService::Request&) {
    FakeService::Answer answer;
    answer.body = jsonCompact(Json{{"result", 1}, {"data", {{"id", "g1"}, {"name", "读书会"}, {"nowTime", now}}}});
    return answer;
  });
  // Both rounds share this group. The second starts with the first round's serverTimeStamp already
  // filled in, so the test shows that the screen asks again instead of reusing it.
  auto group = QRScreens::group("g1");
  std::vector<std::string> texts;
  for (int opening = 0; opening < 2; ++opening) {
    GroupQRCodeRequest request;
    request.groupInfo = group;
    auto screen = GroupQRCodeViewController::create(request);
    s.push(screen);
    // The code text stays empty until the lookup has been answered, as it contains the server's
    // time.
    ASSERT_TRUE(s.waitFor([&] { return !screen->codeText().empty(); }));
    EXPECT_NE(s.ui.findView(GroupQRCodeViewController::kGroupTitle), nullptr);
    const std::string prefix = "GROUP:m.client.test/other/app/10050.html?d=";
    ASSERT_EQ(screen->codeText().rfind(prefix, 0), 0u) << screen->codeText();
    const auto clear = QMDESEncrypt::DecryptUseDesWithEncStr(screen->codeText().substr(prefix.size()), BaseApi::requestKey());
    // The comparison is exact: "c" comes before "t", and the time is a quoted string, as in
    // {"c":"g1","t":"1700000000000"}. A failed decryption becomes an empty string and fails here
    // instead of throwing.
    EXPECT_EQ(clear.value_or(""), R"({"c":"g1","t":")" + std::to_string(now) + R"("})");
    EXPECT_EQ(group->serverTimeStamp, std::to_string(now));
    auto image = screen->codeButton()->imageForState(UIControlStateNormal);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size().width, GroupQRCodeViewController::kCodeSide);
    EXPECT_EQ(codesIn(*image), std::vector<std::string>{screen->codeText()});
    if (opening == 0) s.ui.screenshot(screenshotPath("scanner-group-code.png"));
    texts.push_back(screen->codeText());
    screen->goBack();
    s.ui.advance(0.5);
    now += 60000;
  }
  EXPECT_NE(texts[0], texts[1]);
  EXPECT_EQ(s.service.lastRequest(GroupAPI::kGetCircle).queryValue("circleId"), "g1");
}

TEST(GroupQRCodeViewControllerTest, AFailedLookupShowsItsTextAndThePersonCodeNeedsNone) {
  QRScreens s;
  // The error text is empty, so the screen has to fall back on its own kFailedLine.
  s.service.onJson(GroupAPI::kGetCircle, Json{{"result", 0}, {"errorMsg", ""}});
  GroupQRCodeRequest request;
  request.groupInfo = QRScreens::group("g2");
  auto screen = GroupQRCodeViewController::create(request);
  s.push(screen);
  ASSERT_TRUE(s.waitFor([&] { return screen->hintBox().message() == GroupQRCodeViewController::kFailedLine; }));
  EXPECT_EQ(screen->codeButton()->imageForState(UIControlStateNormal), nullptr);
  // A long press without a code does nothing.
  screen->longPressBegan();
  EXPECT_EQ(screen->saveSheet(), nullptr);

  auto user = std::make_shared<User_Infor>();
  user->uuid = "u42";
  user->realName = "张三";
  user->facilityName = "示范大学";
  GroupQRCodeRequest personal;
  personal.controllerType = 1;
  personal.userInfo = user;
  auto mine = GroupQRCodeViewController::create(personal);
  s.push(mine);
  // There is no wait here: the personal code is built from the uuid alone and is ready right after
  // the push, even though the lookup still answers with a failure.
  EXPECT_EQ(mine->codeText(), "userInfoQR:u42");
  EXPECT_NE(s.ui.findView(GroupQRCodeViewController::kPersonTitle), nullptr);
  auto image = mine->codeButton()->imageForState(UIControlStateNormal);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(codesIn(*image), std::vector<std::string>{"userInfoQR:u42"});
  s.ui.screenshot(screenshotPath("scanner-person-code.png"));
  int backs = 0;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      GroupQRCodeViewController::kBackNotification, nullptr, [&](const NSNotification&) { ++backs; });
  mine->goBack();
  // The notification is delivered within goBack(), so the count can be checked at once. The
  // observer refers to this local counter and is removed before it goes out of scope.
  EXPECT_EQ(backs, 1);
  NSNotificationCenter::defaultCenter().removeObserver(token);
}

TEST(GroupQRCodeJoinViewControllerTest, ADirectJoinPostsTheRecordAndTheGroupPageReplacesTheCard) {
  QRScreens s;
  s.service.onJson(GroupAPI::kJoinCircle, Json{{"result", 1}, {"msg", "加入成功"}});
  auto group = QRScreens::group("g3");
  std::vector<const void*> posted;
  // Starts as true so that the later check for false passes only if the observer ran and saw
  // hasJoin still unset.
  bool joinedWhenPosted = true;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      GroupQRCodeJoinViewController::kAddGroupFinished, nullptr, [&](const NSNotification& n) {
        posted.push_back(n.object);
        joinedWhenPosted = static_cast<const GroupInfo*>(n.object)->hasJoin;
      });
  auto card = GroupQRCodeJoinViewController::create(GroupQRCodeJoinRequest{group});
  s.push(card);
  EXPECT_NE(s.ui.findView("（共12人）"), nullptr);
  EXPECT_FALSE(card->joinButton()->isHidden());
  EXPECT_EQ(card->joinButton()->currentTitle(), "加入该小组");
  s.ui.screenshot(screenshotPath("scanner-group-card.png"));
  s.ui.tap(*card->joinButton());
  // Both buttons are disabled within the tap itself, before any answer arrives, so the join can't
  // be sent twice or the card left while it is pending.
  EXPECT_FALSE(card->joinButton()->isEnabled());
  EXPECT_FALSE(card->backButton()->isEnabled());
  ASSERT_TRUE(s.waitFor([&] { return !posted.empty(); }));
  // Compares addresses: the notification must be posted exactly once and carry this very
  // GroupInfo, not a copy.
  EXPECT_EQ(posted, std::vector<const void*>{group.get()});
  EXPECT_FALSE(joinedWhenPosted);
  // The order matters to observers: the notification goes out while hasJoin is still false, and
  // the flag is set afterwards.
  EXPECT_TRUE(group->hasJoin);
  EXPECT_EQ(s.service.lastRequest(GroupAPI::kJoinCircle).queryValue("circleId"), "g3");
  ASSERT_TRUE(s.waitFor([&] {
    return ScreenMakers::nameOf(*s.navigation->viewControllers().back()) == ScreenMakers::kEnterSection;
  }));
  // Root and group page. Had the page been pushed on top of the card, there would be three.
  EXPECT_EQ(s.navigation->viewControllers().size(), 2u);
  EXPECT_EQ(ScreenMakers::argumentsOf(*s.navigation->viewControllers().back())["groupId"], "g3");
  NSNotificationCenter::defaultCenter().removeObserver(token);
}

TEST(GroupQRCodeJoinViewControllerTest, AJoinThatNeedsApprovalWaitsAndAFailurePutsTheButtonBack) {
  struct Case {
    const char* name;
    Json reply;
    bool waiting;
  };
  const std::vector<Case> cases = {
      {"sent", {{"result", 1}, {"msg", "申请已发送"}}, true},
      {"refused", {{"result", 0}, {"msg", "申请失败"}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case starts with no recorded requests, which the count of zero below
    // depends on.
    QRScreens s;
    s.service.onJson(GroupAPI::kJoinCircle, c.reply);
    auto group = QRScreens::group("g4");
    // With this flag a tap opens a dialog with a text field instead of sending the join straight
    // away. Button 0 cancels and button 1 sends the typed text as joinDesc.
    group->needCheckJoin = true;
    auto card = GroupQRCodeJoinViewController::create(GroupQRCodeJoinRequest{group});
    s.push(card);
    // Cancelling the dialog leaves the card as it was.
    s.ui.tap(*card->joinButton());
    ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
    UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
    EXPECT_FALSE(card->joinButton()->isHidden());
    EXPECT_EQ(s.service.requestCount(GroupAPI::kJoinCircle), 0u);
    s.ui.tap(*card->joinButton());
    UIAlertView::visibleAlert()->textFieldAtIndex(0)->setText("我是张三");
    UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(1, false);
    // The card shows the waiting state as soon as the dialog is confirmed, before the service has
    // replied; the loop only runs in the wait below.
    EXPECT_EQ(card->statusButton()->currentTitle(), "等待验证");
    EXPECT_FALSE(card->statusButton()->isHidden());
    EXPECT_EQ(group->checkState, 0);
    ASSERT_TRUE(s.waitFor([&] { return card->hintBox().message() == c.reply["msg"].get<std::string>(); }));
    EXPECT_EQ(s.service.lastRequest(GroupAPI::kJoinCircle).queryValue("joinDesc"), "我是张三");
    EXPECT_EQ(card->joinButton()->isHidden(), c.waiting);
    // An accepted request keeps checkState at 0, while a refused one undoes the early change: the
    // state becomes kNoJoinRequest and the join button returns.
    EXPECT_EQ(group->checkState, c.waiting ? 0 : GroupInfo::kNoJoinRequest);
  }
}

TEST(GroupQRCodeJoinViewControllerTest, AGroupThatCannotBeJoinedShowsItsStatus) {
  QRScreens s;
  auto group = QRScreens::group("g5");
  // A non-zero statusJoin replaces the join button with the status button, whose title is taken
  // from statusMessage. It ignores touches and serves only as a label.
  group->statusJoin = 1;
  group->statusMessage = "已加入";
  auto card = GroupQRCodeJoinViewController::create(GroupQRCodeJoinRequest{group});
  s.push(card);
  EXPECT_TRUE(card->joinButton()->isHidden());
  EXPECT_FALSE(card->statusButton()->isHidden());
  EXPECT_EQ(card->statusButton()->currentTitle(), "已加入");
  EXPECT_FALSE(card->statusButton()->isUserInteractionEnabled());
}
