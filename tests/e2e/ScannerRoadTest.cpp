#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/academic/data/records/BookInfoDetailRequest.h"
#include "app/account/screens/AccountScreens.h"
#include "app/bookstore/screens/scan/BookScanController.h"
#include "app/bookstore/screens/scan/BookScanScreens.h"
#include "app/foundation/state/AppState.h"
#include "app/group/screens/members/GroupQRCodeJoinViewController.h"
#include "app/group/screens/members/GroupQRCodeScreens.h"
#include "app/group/screens/members/GroupQRCodeViewController.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/GroupQRCodeRequests.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/HomeScanner.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/Clock.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/media/PixelBuffer.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadCamera.h"
#include "tests/e2e/RoadWaits.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// An EAN-13 symbol: 3 pixels a module, ten quiet modules each side, black on white.
PixelBuffer eanPicture(const std::string& digits) {
  static const char* kL[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                             "0110001", "0101111", "0111011", "0110111", "0001011"};
  static const char* kG[] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                             "0111001", "0000101", "0010001", "0001001", "0010111"};
  static const char* kParity[] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                  "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
  std::string modules = "101";
  const char* parity = kParity[digits[0] - '0'];
  for (int i = 1; i <= 6; ++i) modules += (parity[i - 1] == 'L' ? kL : kG)[digits[i] - '0'];
  modules += "01010";
  for (int i = 7; i <= 12; ++i)
    for (char bit : std::string(kL[digits[i] - '0'])) modules += bit == '0' ? '1' : '0';
  modules += "101";
  constexpr int kModule = 3, kQuiet = 10, kHeight = 120;
  const int width = (static_cast<int>(modules.size()) + 2 * kQuiet) * kModule;
  auto picture = PixelBuffer::create(width, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < width; ++x) {
      const int module = x / kModule - kQuiet;
      const bool black = module >= 0 && module < static_cast<int>(modules.size()) && modules[module] == '1';
      picture->row(y)[x] = black ? 0xff000000u : 0xffffffffu;
    }
  return std::move(*picture);
}

// The scanner road against the local service: the demo user opens "扫一扫" on the
// home tab; the camera sees a group's code as its QR screen draws it, the card of
// that group comes up and the user joins; the group page replaces the card. Then the
// camera sees a book's ISBN barcode and the catalogue's book opens.
class ScannerRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-scanner");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    BookScanScreens::install();
    GroupQRCodeScreens::install();
    RecordingScreenStub::clearRecords();
    camera_ = std::make_unique<RoadCamera>("scanner");
  }

  void TearDown() override {
    camera_.reset();
    for (const char* name : {BookScanRequest::kScreen, GroupQRCodeRequest::kScreen, GroupQRCodeJoinRequest::kScreen,
                             QRCodeInstructionViewController::kScreen})
      ScreenMakers::removeMaker(name);
    client_.quit();
    session_.reset();
  }

  UINavigationController* stack() { return client_.selectedStack(); }
  BookScanController* scanner() { return dynamic_cast<BookScanController*>(stack()->presentedViewController()); }
  bool await(const std::function<bool()>& done, double seconds = 30) {
    return RunLoop::main().runUntil(done, seconds);
  }
  // The screen's own view (the first start's view stays above the tabs in this road).
  static void shot(const std::string& name, UIViewController& shown) {
    const std::shared_ptr<UIViewController> screen = shown.sharedController();  // kept while the clock runs
    awaitStillScreens();
    const std::string path = screenshotPath(name, "scanner-road");
    EXPECT_TRUE(UIViewWriteSnapshotPNG(*screen->view(), path) && checkRoadPicture(path, path, &*screen->view()));
  }
  // The camera sees the picture once the scanner is up.
  void openScannerSeeing(MyHomepageViewController& home, const std::function<void()>& show) {
    home.scanner().scanBtnBepressed();
    ASSERT_TRUE(await([&] { return scanner() && scanner()->isScanning() && camera_->started(); }));
    show();
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
  std::unique_ptr<RoadCamera> camera_;
};

}  // namespace

TEST_F(ScannerRoad, AGroupCodeFromTheQRScreenJoinsTheGroupAndAnIsbnOpensTheBook) {
  ASSERT_TRUE(client_.launch());
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  auto* home = dynamic_cast<MyHomepageViewController*>(stack()->topViewController());
  ASSERT_NE(home, nullptr);

  // The running club's code, as its QR screen draws it.
  auto club = std::make_shared<GroupInfo>();
  club->groupId = "1003";
  club->groupName = "校园跑团";
  GroupQRCodeRequest request;
  request.groupInfo = club;
  auto codeScreen = ScreenMakers::make(request);
  auto* qr = dynamic_cast<GroupQRCodeViewController*>(codeScreen.get());
  ASSERT_NE(qr, nullptr);
  // The code seals the service's time: held on one second while the screen asks for
  // it, the code is the same on every run; then the time runs on from there.
  const double sealed = kRoadClockStart + 300;
  ASSERT_LT(Clock::nowSeconds(), sealed) << "the road took longer than its held time allows";
  Clock::useVirtual(sealed);
  stack()->pushViewController(codeScreen, false);
  ASSERT_TRUE(await([&] { return qr->codeButton()->imageForState(UIControlStateNormal) != nullptr; }));
  Clock::useRealFrom(sealed);
  shot("scanner-road-group-code.png", *qr);
  const std::string code = camera_->pathFor("group-code.png");
  ASSERT_TRUE(UIImageWriteToFile(UIImagePNGRepresentation(*qr->codeButton()->imageForState(UIControlStateNormal)), code));
  stack()->popViewControllerAnimated(false);

  // The camera reads it: the group's card; joining it.
  openScannerSeeing(*home, [&] { camera_->showFile(code); });
  GroupQRCodeJoinViewController* card = nullptr;
  ASSERT_TRUE(await([&] {
    card = dynamic_cast<GroupQRCodeJoinViewController*>(stack()->topViewController());
    return card && !stack()->presentedViewController();
  })) << "the card of the scanned group";
  ASSERT_TRUE(awaitThenStill([&] { return card->groupInfo() && !card->groupInfo()->groupId.empty(); })) << "the card's group";
  EXPECT_EQ(card->groupInfo()->groupId, "1003");
  EXPECT_EQ(card->groupInfo()->groupName, "校园跑团");
  ASSERT_FALSE(card->joinButton()->isHidden());
  shot("scanner-road-card.png", *card);
  int joined = 0;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      GroupQRCodeJoinViewController::kAddGroupFinished, nullptr, [&](const NSNotification&) { ++joined; });
  card->joinButtonPressed();
  ASSERT_TRUE(await([&] { return ScreenMakers::nameOf(*stack()->topViewController()) == ScreenMakers::kEnterSection; }))
      << "the group page replaces the card";
  NSNotificationCenter::defaultCenter().removeObserver(token);
  EXPECT_EQ(joined, 1);
  EXPECT_EQ(ScreenMakers::argumentsOf(*stack()->topViewController())["groupId"], "1003");
  stack()->popToRootViewControllerAnimated(false);
  ASSERT_TRUE(awaitTopIs(*stack(), home));

  // A book's ISBN barcode: the catalogue's record opens its detail.
  openScannerSeeing(*home, [&] { camera_->show("isbn.png", eanPicture("9787020002207")); });
  ASSERT_TRUE(await([&] { return !scanner() || (scanner()->indicator() && scanner()->indicator()->isShowing()); }));
  if (scanner()) shot("scanner-road-isbn.png", *scanner());
  ASSERT_TRUE(await([&] {
    return !stack()->presentedViewController() &&
           ScreenMakers::nameOf(*stack()->topViewController()) == BookInfoDetailRequest::kScreen;
  })) << "the book's detail";
  const Json detail = ScreenMakers::argumentsOf(*stack()->topViewController());
  EXPECT_EQ(detail["m_title"], "山居随笔");
  EXPECT_EQ(detail["m_nType"], 2);
  EXPECT_EQ(detail["m_bookInfo"]["isbn"], "9787020002207");
}
