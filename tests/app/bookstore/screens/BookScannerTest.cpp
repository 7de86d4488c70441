// The book scanner: its toolbar, modes, torch, alerts and manual input, and the
// dispatch of the codes it reads against a loopback service.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/bookstore/data/records/BookScanRequest.h"
#include "app/bookstore/screens/scan/BookScanController.h"
#include "app/bookstore/screens/scan/InputBarCodeView.h"
#include "app/bookstore/screens/scan/ScanToolbarLayout.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/BaseApi.h"
#include "app/group/data/GroupAPI.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/media/BarcodeDetector.h"
#include "platform/media/CameraCapture.h"
#include "platform/media/CameraFrameSource.h"
#include "platform/media/ImageEncoder.h"
#include "platform/media/PixelBuffer.h"
#include "platform/media/QRCodeImage.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/system/MediaAccess.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// The book domain is written as host and port without a scheme, unlike the base URL. The entries
// of more are applied last and replace a whole top-level key, so a test that passes
// "searchServiceDomains" must repeat the book domain.
Json scannerSettings(const FakeService& service, const Json& more = Json::object()) {
  Json changes = SettingsOverride::serviceHostsAt(service.baseUrl());
  changes["searchServiceDomains"] = Json{{"bookDomain", "127.0.0.1:" + std::to_string(service.port())}};
  for (const auto& [key, value] : more.items()) changes[key] = value;
  return changes;
}

// What the opener heard.
class RecordingScanDelegate : public ScanResultDelegate {
 public:
  // Both flags start false, which makes an opener that takes no code itself. A test sets them
  // before a code arrives, since the scanner asks them to decide between handing the code back and
  // dispatching it.
  bool answersSign = false, answersPage = false;
  std::vector<std::string> signCodes, pageCodes;
  int cancels = 0, offline = 0;
  void showInternetErrorMsg() override { ++offline; }
  bool answersScanOrInputCodeComplete() const override { return answersPage; }
  void scanOrInputCodeComplete(const std::string& code) override { pageCodes.push_back(code); }
  bool answersScanSignCodeComplete() const override { return answersSign; }
  void scanSignCodeComplete(const std::string& code) override { signCodes.push_back(code); }
  void scanEventBeCanceledByUser() override { ++cancels; }
};

// A scanner presented over a navigation stack, its camera a picture file, the
// service a loopback fake, someone logged in and the network up.
class ScannerFixture {
 public:
  // settings_ is built from service.baseUrl(), which works because service is declared before
  // settings_; members are built in declaration order, whatever this list says. Moving settings_
  // above service would read an unbuilt object.
  explicit ScannerFixture(const Json& moreSettings = Json::object(), bool torch = true)
      : settings_(scannerSettings(service, moreSettings), {"images"}) {
    folder_ = std::filesystem::temp_directory_path() / ("book-scanner-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    // The camera starts on a picture without a code, so nothing is read until a test shows another
    // picture or calls captureOutput itself.
    blank_ = writePicture("blank.png", *PixelBuffer::create(200, 200));
    AppState::shared().setInternetReach([] { return 1; });
    MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::Authorized);
    StoreTestHome::signIn("u1", "100");
    // The maker must be in place before present(). It hands the source over to its caller and
    // keeps only a plain pointer, so camera may be used just as long as that owner lives. It also
    // captures this, which is why the destructor has to clear it.
    BookScanController::setCameraSourceMaker([this, torch] {
      auto source = std::make_unique<PictureFileFrameSource>(blank_, torch);
      camera = source.get();
      return source;
    });
    // The records are static; without this, stubsNamed would also find screens made by earlier
    // fixtures.
    RecordingScreenStub::clearRecords();
    root = std::make_shared<UIViewController>();
    navigation = std::make_shared<UINavigationController>();
    navigation->setNavigationBarHidden(true);
    // One page is on the stack from here on, so a stack of 2 in the tests means exactly one page
    // was pushed over the opener.
    navigation->pushViewController(root, false);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
    delegate = std::make_shared<RecordingScanDelegate>();
  }
  ~ScannerFixture() {
    while (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    // The alerts were closed first because visibleAlert() is static: one left open would be read
    // by the next fixture's alertText(). Then the scanner is dismissed before the fixture drops
    // its own reference to it.
    if (navigation->presentedViewController()) navigation->dismissViewControllerAnimated(false);
    scanner.reset();
    BookScanController::setCameraSourceMaker({});
    MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::NotDetermined);
    std::filesystem::remove_all(folder_);
  }

  // A delegate already set in the request is replaced by the recording one. The fixture keeps a
  // reference to the scanner, so tests can still question it after it has been dismissed. The half
  // second lets the presentation finish and the camera start.
  std::shared_ptr<BookScanController> present(BookScanRequest request = {}) {
    request.delegate = delegate;
    scanner = BookScanController::create(request);
    navigation->presentViewController(scanner, false);
    ui.advance(0.5);
    return scanner;
  }
  std::string writePicture(const std::string& name, const PixelBuffer& picture) {
    const std::string path = (folder_ / name).string();
    const auto png = ImageEncoder::png(picture.view());
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its path goes to the camera.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                 static_cast<std::streamsize>(png.size()));
    return path;
  }
  std::string qrPicture(const std::string& name, const std::string& text) {
    // The size of 300 differs from the blank picture's 200, which lets the Screenshots test tell
    // from the width which picture the preview shows.
    return writePicture(name, *QRCodeImage::pictureForText(text, 300));
  }
  bool waitFor(const std::function<bool()>& done) {
    // Runs the main loop so that answers from other threads can arrive, and moves the UI clock by
    // 0.02 before each question. The condition is asked many times and so must not change
    // anything. When the limit of 20 is reached first, the result is false.
    return RunLoop::main().runUntil([&] { ui.advance(0.02); return done(); }, 20);
  }
  // The visible alert's message, "" without one.
  static std::string alertText() {
    UIAlertView* alert = UIAlertView::visibleAlert();
    return alert ? alert->message() : std::string();
  }
  static long alertTag() {
    UIAlertView* alert = UIAlertView::visibleAlert();
    // 0 stands for no alert, so waiting for a tag simply goes on until the alert is up.
    return alert ? alert->tag() : 0;
  }
  bool scannerGone() const { return navigation->presentedViewController() == nullptr; }
  static std::vector<RecordingScreenStub::Record> stubsNamed(const std::string& name) {
    std::vector<RecordingScreenStub::Record> found;
    for (const auto& record : RecordingScreenStub::madeStubs())
      if (record.screenName == name) found.push_back(record);
    return found;
  }

  ShelfTestHome home;
  UIDriver ui;
  FakeService service;
  std::shared_ptr<UIViewController> root;
  std::shared_ptr<UINavigationController> navigation;
  std::shared_ptr<RecordingScanDelegate> delegate;
  std::shared_ptr<BookScanController> scanner;
  // Not owned. Null until the scanner asks for a camera source, and so still null when camera
  // access is refused.
  PictureFileFrameSource* camera = nullptr;

 private:
  SettingsOverride settings_;
  std::filesystem::path folder_;
  std::string blank_;
};

}  // namespace

TEST(ScanToolbarLayoutTest, ButtonsStandWhereTheirOptionsLeaveThem) {
  using B = ScanToolbarButton;
  struct Case {
    const char* name;
    CGFloat width;
    ScanToolbarOptions options;
    std::vector<B> expected;
  };
  ScanToolbarOptions noInput;
  noInput.inputUnable = true;
  // The options build on one another: torchAndCancel also lacks the input, cancelOnly also lacks
  // the torch, and none lacks the cancel button as well. A change to an early one therefore
  // reaches all copies made after it.
  ScanToolbarOptions torchAndCancel = noInput;
  torchAndCancel.albumUnable = true;
  ScanToolbarOptions signIn;
  signIn.signInMode = true;
  ScanToolbarOptions hidden;
  hidden.isbnButtonHidden = true;
  ScanToolbarOptions cancelOnly = torchAndCancel;
  cancelOnly.lightUnable = true;
  ScanToolbarOptions none = cancelOnly;
  none.cancleUnable = true;
  // Four buttons keep fixed places and share extra width: 414 - 320 = 94 moves the torch by a
  // third, the album by two thirds and cancel by all of it. Fewer buttons get equal gaps: three of
  // 80 leave 80, so 80 / 4 = 20. With the 100-wide album 60 is left, so 15. Two leave 160, and 160
  // / 3 = 53.3 is expected as 54, which puts cancel at 54 + 80 + 54 = 188.
  const std::vector<Case> cases = {
      {"all four keep their places", 320, {}, {{B::kInput, -10, 100}, {B::kTorch, 80, 80}, {B::kAlbum, 160, 80}, {B::kCancel, 240, 80}}},
      {"all four on a wider bar", 414, {}, {{B::kInput, -10, 100}, {B::kTorch, 80 + 94.0 / 3, 80}, {B::kAlbum, 160 + 188.0 / 3, 80}, {B::kCancel, 334, 80}}},
      {"three 80-wide buttons", 320, noInput, {{B::kTorch, 20, 80}, {B::kAlbum, 120, 80}, {B::kCancel, 220, 80}}},
      {"torch and cancel", 320, torchAndCancel, {{B::kTorch, 54, 80}, {B::kCancel, 188, 80}}},
      {"sign-in mode: torch and cancel", 320, signIn, {{B::kTorch, 54, 80}, {B::kCancel, 188, 80}}},
      {"no input setting: the wide album", 320, hidden, {{B::kTorch, 15, 80}, {B::kAlbum, 110, 100}, {B::kCancel, 225, 80}}},
      {"one button is centred", 320, cancelOnly, {{B::kCancel, 120, 80}}},
      {"no button", 320, none, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(scanToolbarButtons(c.width, c.options), c.expected);
  }
}

TEST(BookScanControllerTest, TheModesHandTheCameraCodeBackToTheOpener) {
  struct Case {
    const char* name;
    bool signIn, page;
    std::vector<long> tags;
  };
  const std::vector<Case> cases = {
      {"sign-in", true, false, {ScanToolbarButton::kTorch, ScanToolbarButton::kCancel}},
      {"web page", false, true,
       {ScanToolbarButton::kInput, ScanToolbarButton::kTorch, ScanToolbarButton::kAlbum, ScanToolbarButton::kCancel}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScannerFixture f;
    f.delegate->answersSign = c.signIn;
    f.delegate->answersPage = c.page;
    BookScanRequest request;
    request.isSignInModel = c.signIn;
    request.isWebProInModel = c.page;
    request.manualInputTitle = "签到";
    auto scanner = f.present(request);
    std::vector<long> tags;
    // Asked in the order the buttons stand on the bar, where 4 comes before 3, because the vectors
    // are compared in order.
    for (long tag : {1L, 2L, 4L, 3L})
      if (scanner->toolbarButton(tag)) tags.push_back(tag);
    EXPECT_EQ(tags, c.tags);
    ASSERT_TRUE(scanner->isScanning());
    const std::string code = R"({"signId":"s1","time":"42"})";
    f.camera->showPicture(f.qrPicture("sign.png", code));
    // Waits for either list, so a code handed to the wrong method fails at the comparison below
    // instead of running into the time limit. The code comes through the camera picture here, so
    // reading the QR image is tested too.
    ASSERT_TRUE(f.waitFor([&] { return !f.delegate->signCodes.empty() || !f.delegate->pageCodes.empty(); }));
    EXPECT_EQ(c.signIn ? f.delegate->signCodes : f.delegate->pageCodes, std::vector<std::string>{code});
    EXPECT_TRUE(f.scannerGone());
    EXPECT_FALSE(scanner->isScanning());
  }
}

TEST(BookScanControllerTest, AnOpenerThatDoesNotAnswerGetsTheDispatchAndScanningGoesOn) {
  ScannerFixture f;
  BookScanRequest request;
  request.isSignInModel = true;
  auto scanner = f.present(request);
  f.camera->showPicture(f.qrPicture("word.png", "just some words"));
  // Sign-in mode is requested, but the delegate's answersSign is still false, so the code takes
  // the normal dispatch. The words hold no marker and no ISBN, which leads to the unsupported
  // alert.
  ASSERT_TRUE(f.waitFor([&] { return f.alertTag() == BookScanController::kUnsupportedTag; }));
  EXPECT_EQ(f.alertText(), "抱歉，暂不支持扫到的二维码！");
  EXPECT_TRUE(scanner->hasAlertShow());
  EXPECT_FALSE(f.scannerGone());
  // This alert does not stop the camera; hasAlertShow() is what marks that one is open. The
  // not-found message of the ISBN search, in contrast, stops scanning until it is dismissed.
  EXPECT_TRUE(scanner->isScanning());
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  EXPECT_FALSE(scanner->hasAlertShow());
}

TEST(BookScanControllerTest, TheTorchTurnsOnAndOffAndCancelLeavesItOff) {
  ScannerFixture f;
  auto scanner = f.present();
  UIButton* torch = scanner->toolbarButton(ScanToolbarButton::kTorch);
  ASSERT_NE(torch, nullptr);
  EXPECT_EQ(torch->currentTitle(), "闪光灯");
  f.ui.tap(*torch);
  EXPECT_EQ(scanner->capture()->torch().torchMode(), TorchMode::On);
  EXPECT_EQ(torch->currentTitle(), "关 闭");
  f.ui.tap(*torch);
  EXPECT_EQ(scanner->capture()->torch().torchMode(), TorchMode::Off);
  // The first title, "闪光灯", does not come back: once used, the button switches between "关 闭" and
  // "打 开".
  EXPECT_EQ(torch->currentTitle(), "打 开");
  // A third tap lights the torch again, so that cancel has something to switch off.
  f.ui.tap(*torch);
  f.ui.tap(*scanner->toolbarButton(ScanToolbarButton::kCancel));
  EXPECT_EQ(scanner->capture()->torch().torchMode(), TorchMode::Off);
  EXPECT_EQ(f.delegate->cancels, 1);
  ASSERT_TRUE(f.waitFor([&] { return f.scannerGone(); }));
  EXPECT_FALSE(scanner->isScanning());
}

TEST(BookScanControllerTest, NoTorchRefusedCameraAndAPictureWithoutCode) {
  {
    ScannerFixture f(Json::object(), /*torch=*/false);
    auto scanner = f.present();
    f.ui.tap(*scanner->toolbarButton(ScanToolbarButton::kTorch));
    EXPECT_EQ(f.alertText(), "未检测到相应设备。");
    UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
    // Hands over the picture as if it had been picked, without opening the album. The scanner must
    // stay open after the alert, unlike in the refused case below.
    scanner->albumPictureChosen(UIImage::imageWithPixelSize(120, 120));
    f.ui.advance(0.5);
    EXPECT_EQ(f.alertTag(), BookScanController::kNoCodeInPictureTag);
    EXPECT_EQ(f.alertText(), "未发现二维码/条码");
    EXPECT_FALSE(f.scannerGone());
  }
  {
    ScannerFixture f;
    // Has to stand between the two: the fixture's constructor sets Authorized, and present() is
    // where the scanner looks at the status.
    MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::Denied);
    auto scanner = f.present();
    EXPECT_EQ(f.alertTag(), BookScanController::kCameraRefusedTag);
    EXPECT_EQ(f.alertText(), MediaAccess::cameraDeniedMessage());
    // No capture is built without permission, so code that uses capture() must expect null.
    // Dismissing the alert closes the scanner.
    EXPECT_EQ(scanner->capture(), nullptr);
    UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
    EXPECT_TRUE(f.waitFor([&] { return f.scannerGone(); }));
  }
}

TEST(BookScanControllerTest, TheManualInputSearchesTheTypedCode) {
  ScannerFixture f;
  // A reply that cannot be parsed ends in the same "not found" message as an empty result.
  f.service.onText("/search", "not json");
  auto scanner = f.present();
  f.ui.tap(*scanner->toolbarButton(ScanToolbarButton::kInput));
  f.ui.advance(0.5);
  InputBarCodeView* input = scanner->inputIsbnView();
  ASSERT_NE(input, nullptr);
  // The camera rests while the input is open, so a code in view cannot start a second lookup
  // beside the typed one. Scanning resumes when the input is cancelled.
  EXPECT_FALSE(scanner->isScanning());
  EXPECT_EQ(scanner->readerPanelView()->alpha(), 0);
  f.ui.screenshot(screenshotPath("scanner-input.png"));
  f.ui.tap(*input->m_confirmBtn());
  EXPECT_EQ(f.alertText(), InputBarCodeView::kEmptyCodeLine);
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  // The "&sw=1" would become a second parameter if the text were put into the link uncoded, and sw
  // would arrive as "978-7".
  input->m_input()->setText("978-7&sw=1");
  f.ui.tap(*input->m_confirmBtn());
  // The button is off while the search runs, so a second tap cannot send it twice; the answer,
  // even a failed one, must turn it on again.
  EXPECT_FALSE(input->m_confirmBtn()->isEnabled());
  ASSERT_TRUE(f.waitFor([&] { return f.alertTag() == BookScanController::kMessageTag; }));
  EXPECT_EQ(f.alertText(), "抱歉，没有查到此书!");
  EXPECT_TRUE(input->m_confirmBtn()->isEnabled());
  // The typed text stays one query value.
  EXPECT_EQ(f.service.lastRequest("/search").queryValue("sw"), "978-7&sw=1");
  EXPECT_EQ(f.service.lastRequest("/search").queryValue("Field"), "4");
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  f.ui.tap(*input->cancelButton());
  f.ui.advance(0.5);
  EXPECT_EQ(scanner->inputIsbnView(), nullptr);
  EXPECT_TRUE(scanner->isScanning());
}

TEST(BookScanDispatchTest, QRTextsTakeTheRoadOfTheirFirstText) {
  struct Case {
    std::string code;
    const char* screen;
    Json arguments;  // members the screen must get
  };
  // The fixture signs in as "u1", so that code opens the user's own page and "u7" someone else's.
  // The web row keeps the whole text as its link, with the words before and after the address.
  const std::vector<Case> cases = {
      {"see http://127.0.0.1:1/page GROUP:x", "WebAppViewController", {{"link", "see http://127.0.0.1:1/page GROUP:x"}, {"toolbarType", 1}}},
      {"dazidovuro://imGroup/g42", "GroupChatQRCodeJoinViewController", {{"groupId", "g42"}}},
      {"userInfoQR:u7", "UserInforViewController", {{"userUUID", "u7"}, {"isSelfInfo", false}, {"editBtnHidden", true}}},
      {"userInfoQR:u1", "UserInforViewController", {{"userUUID", "u1"}, {"isSelfInfo", true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    ScannerFixture f;
    auto scanner = f.present();
    scanner->captureOutput({{BarcodeType::QR, c.code}});
    // Both conditions are needed, as the dismissal and the push are separate steps; checking after
    // only one could look at a half-finished change.
    ASSERT_TRUE(f.waitFor([&] { return f.scannerGone() && f.navigation->viewControllers().size() == 2; }));
    const UIViewController& top = *f.navigation->viewControllers().back();
    EXPECT_EQ(ScreenMakers::nameOf(top), c.screen);
    EXPECT_TRUE(top.hidesBottomBarWhenPushed());
    const Json made = ScreenMakers::argumentsOf(top);
    for (const auto& [key, value] : c.arguments.items()) EXPECT_EQ(made[key], value) << key;
  }
}

TEST(BookScanDispatchTest, IsbnSearchRepliesOpenTheirScreens) {
  const Json book1{{"title", "平凡的世界"}, {"isbn", "9787020002207"}, {"rzid", "rz1"}, {"pages", "12"},
                   {"interfdetailurl", "http://127.0.0.1:1/d1"}};
  const Json book2{{"title", "人生"}, {"isbn", "9787020002208"}};
  struct Case {
    const char* name;
    int status;
    Json reply;
    const char* screen;  // nullptr: the not-found alert
    Json arguments;
  };
  // Records of "bookinfo" and "others" are counted together: 1 + 1 = 2 gives the list, a single
  // one its detail page, even when a holdings link is there too. That link is used only when there
  // is no record. A "bookinfo" that is no list counts as empty, and status 500 means not found
  // although its body holds a book.
  const std::vector<Case> cases = {
      {"two records: the list", 200, {{"bookinfo", {book1}}, {"others", {book2}}},
       "academicSearchBrowser", {{"title", "检索9787020002207的结果"}, {"totalRecords", 2}, {"channelType", 1}}},
      {"one record: its detail", 200, {{"bookinfo", {book1}}, {"gcurl", "http://127.0.0.1:1/gc"}},
       "DetailViewController", {{"m_title", "平凡的世界"}, {"m_nType", 2}, {"m_remote_url", "http://127.0.0.1:1/d1"}}},
      {"no record, a holdings link", 200, {{"bookinfo", Json::array()}, {"gcurl", "http://127.0.0.1:1/gc"}},
       "VCMyWebBrowser", {{"link", "http://127.0.0.1:1/gc"}}},
      {"no record", 200, {{"bookinfo", "none"}}, nullptr, {}},
      {"server error", 500, {{"bookinfo", {book1}}}, nullptr, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScannerFixture f;
    f.service.onJson("/search", c.reply, c.status);
    auto scanner = f.present();
    scanner->captureOutput({{BarcodeType::QR, "ISBN 978-7-02-000220-7 平凡"}});
    ASSERT_TRUE(f.waitFor([&] {
      return c.screen ? !f.stubsNamed(c.screen).empty() : f.alertTag() == BookScanController::kMessageTag;
    }));
    // Only the number is sent, with its hyphens; the words around it are cut off. The list title
    // in the table shows it without hyphens.
    EXPECT_EQ(f.service.lastRequest("/search").queryValue("sw"), "978-7-02-000220-7");
    if (!c.screen) {
      EXPECT_EQ(f.alertText(), "抱歉，没有查到此书!");
      EXPECT_FALSE(scanner->isScanning());
      UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
      // Dismissing the message is what starts the camera again, so a new code cannot be read while
      // it is shown.
      EXPECT_TRUE(scanner->isScanning());
      continue;
    }
    const Json made = f.stubsNamed(c.screen).front().arguments;
    for (const auto& [key, value] : c.arguments.items()) EXPECT_EQ(made[key], value) << key;
    EXPECT_TRUE(f.waitFor([&] { return f.scannerGone() && f.navigation->viewControllers().size() == 2; }));
  }
}

TEST(BookScanDispatchTest, InvitationAnswersEndInAMessageOrThePersonPage) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    std::string line;  // "" : the person page of "u9"
  };
  // A bad status and an empty body both count as no connection. A body without a usable "result"
  // is a parsing failure. With result 0 the server's own text is shown if there is one, else the
  // standard line, which also covers the unknown result 3. Result 6 with bizType 1 opens the page
  // of params.uid.
  const std::vector<Case> cases = {
      {"no service", 502, "{}", "亲，无法连接服务器，请检查您的网络设置"},
      {"empty body", 200, "", "亲，无法连接服务器，请检查您的网络设置"},
      {"not JSON", 200, "<html>", "信息解析失败！"},
      {"empty object", 200, "{}", "信息解析失败！"},
      {"refused without text", 200, R"({"result":0})", "验证失败！"},
      {"refused with text", 200, R"({"result":0,"errorMsg":"邀请码已过期"})", "邀请码已过期"},
      {"another result", 200, R"({"result":3})", "验证失败！"},
      {"a person", 200, R"({"result":6,"data":{"bizType":1,"params":{"uid":"u9"}}})", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScannerFixture f;
    f.service.onText("/apis/right/verifyIncode.jspx", c.body, c.status);
    auto scanner = f.present();
    scanner->captureOutput({{BarcodeType::QR, "userInviteCodeQR:INV42"}});
    ASSERT_TRUE(f.waitFor([&] {
      return c.line.empty() ? !f.stubsNamed("UserInforViewController").empty()
                            : f.alertTag() == BookScanController::kMessageTag;
    }));
    EXPECT_EQ(f.service.lastRequest("/apis/right/verifyIncode.jspx").queryValue("invitecode"), "INV42");
    if (c.line.empty()) {
      EXPECT_EQ(f.stubsNamed("UserInforViewController").front().arguments["userUUID"], "u9");
      continue;
    }
    EXPECT_EQ(f.alertText(), c.line);
    // The flag stays set after the answer, for as long as the message is open; dismissing it
    // clears the flag and scanning goes on.
    EXPECT_TRUE(scanner->isLoadingPersonInfo());
    UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
    EXPECT_FALSE(scanner->isLoadingPersonInfo());
    EXPECT_TRUE(scanner->isScanning());
  }
}

TEST(BookScanDispatchTest, AGroupCodeOpensTheCardOnceAndRefusalsShowTheirText) {
  struct Case {
    const char* name;
    Json reply;
    const char* line;  // nullptr: the card
  };
  const std::vector<Case> cases = {
      {"found", {{"result", 1}, {"data", {{"id", "g1"}, {"name", "读书会"}}}}, nullptr},
      {"refused", {{"result", 0}, {"errorMsg", "该小组已解散"}}, "该小组已解散"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScannerFixture f;
    f.service.onJson(GroupAPI::kGetBarCircle, c.reply);
    auto scanner = f.present();
    // The app's own function makes the coded parameter from the group id and a fixed time. The
    // scanner has to undo it, which the checks of circleId and nowTime below confirm; uid comes
    // from the login, not from the code.
    const std::string sn = GroupAPI::getParamsDesDictionaryWithUUID(std::nullopt, "g1", "1700000000000")["sn"];
    const std::string code = "GROUP:m.test/other/app/10050.html?d=" + sn;
    scanner->captureOutput({{BarcodeType::QR, code}});
    // A second group code while the first is looked up is ignored.
    scanner->captureOutput({{BarcodeType::QR, code}});
    ASSERT_TRUE(f.waitFor([&] {
      return c.line ? f.alertTag() == BookScanController::kMessageTag
                    : !f.stubsNamed("GroupQRCodeJoinViewController").empty();
    }));
    EXPECT_EQ(f.service.requestCount(GroupAPI::kGetBarCircle), 1u);
    const auto asked = f.service.lastRequest(GroupAPI::kGetBarCircle);
    EXPECT_EQ(asked.queryValue("circleId"), "g1");
    EXPECT_EQ(asked.queryValue("nowTime"), "1700000000000");
    EXPECT_EQ(asked.queryValue("uid"), "u1");
    // Must be cleared after success and refusal alike, or every later group code would be ignored
    // as a repeat.
    EXPECT_FALSE(scanner->isRequest());
    if (c.line) {
      EXPECT_EQ(f.alertText(), c.line);
    } else {
      EXPECT_TRUE(f.waitFor([&] { return f.scannerGone(); }));
    }
  }
}

TEST(BookScanDispatchTest, AKioskBookIsShelvedOnceAndGuestsAreAskedToLogIn) {
  ScannerFixture f;
  std::vector<std::string> downloads;
  // The block writes to downloads by reference, so the observer has to be removed before that
  // vector goes out of scope. The notification's object is cast without a check and must therefore
  // be a book_info.
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      BookScanController::kDownloadBook, nullptr,
      [&](const NSNotification& n) { downloads.push_back(static_cast<const book_info*>(n.object)->m_fvid); });
  auto scanner = f.present();
  auto book = std::make_shared<book_info>();
  book->m_fvid = "kiosk-7";
  book->m_book_name = "借阅机的书";
  scanner->putBookToGlobalShelf(book);
  // Checked without waiting: the notification is posted and the alert shown before
  // putBookToGlobalShelf returns.
  EXPECT_EQ(downloads, std::vector<std::string>{"kiosk-7"});
  EXPECT_EQ(f.alertTag(), BookScanController::kOnShelfTag);
  EXPECT_EQ(f.alertText(), "图书已放到书架了，快去看看吧");
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(1, false);  // "继续扫描"
  EXPECT_TRUE(scanner->isScanning());
  // The test writes the book to the shelf's database itself, so the second call finds "kiosk-7"
  // there. It must then only show the message and post no second download.
  ASSERT_TRUE(fvBookSQLite().addBookWithInfor(*book));
  scanner->putBookToGlobalShelf(book);
  EXPECT_EQ(downloads.size(), 1u);
  EXPECT_EQ(f.alertText(), "《借阅机的书》已在本地书架中");
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  NSNotificationCenter::defaultCenter().removeObserver(token);

  // A guest's ISBN: the login alert; "确定" leaves and asks for the login.
  StoreTestHome::signOut();
  int loginAsked = 0;
  auto loginToken = NSNotificationCenter::defaultCenter().addObserverForName(
      BookScanController::kToPresentUserLoginComponent, nullptr, [&](const NSNotification&) { ++loginAsked; });
  scanner->captureOutput({{BarcodeType::EAN13, "9787020002207"}});
  EXPECT_EQ(f.alertTag(), BookScanController::kLoginTag);
  EXPECT_EQ(f.alertText(), BookScanController::kLoginLine);
  // The login is checked before the search is sent, so a guest's code never reaches the service.
  EXPECT_EQ(f.service.requestCount("/search"), 0u);
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(1, false);
  ASSERT_TRUE(f.waitFor([&] { return f.scannerGone(); }));
  EXPECT_EQ(loginAsked, 1);
  NSNotificationCenter::defaultCenter().removeObserver(loginToken);
}

TEST(BookScanDispatchTest, WithoutNetworkTheScannerClosesAndTellsTheOpener) {
  ScannerFixture f;
  auto scanner = f.present();
  // Switched off only after the scanner is up, because what is tested is the check made when a
  // code arrives. The code itself is dropped: no person page is made, and the opener hears of it
  // once.
  AppState::shared().setInternetReach([] { return 0; });
  scanner->captureOutput({{BarcodeType::QR, "userInfoQR:u7"}});
  ASSERT_TRUE(f.waitFor([&] { return f.scannerGone(); }));
  EXPECT_EQ(f.delegate->offline, 1);
  EXPECT_TRUE(f.stubsNamed("UserInforViewController").empty());
  AppState::shared().setInternetReach([] { return 1; });
}

TEST(BookScanControllerTest, Screenshots) {
  ScannerFixture f;
  FakeService::Answer stalled;
  // The search never gets its answer, which keeps the waiting overlay up for its screenshot and
  // leaves a lookup to cancel.
  stalled.stall = true;
  f.service.on("/search", stalled);
  auto scanner = f.present();
  f.camera->showPicture(f.qrPicture("shown.png", "just some words"));
  // The camera's picture shows behind the mask once the shadow has faded.
  ASSERT_TRUE(f.waitFor([&] {
    // A width of 300 shows that the preview has moved on from the 200-wide blank picture. The
    // alert alone would not prove that, as reading and showing the picture are checked separately.
    return f.alertTag() == BookScanController::kUnsupportedTag && scanner->previewView()->image() &&
           scanner->previewView()->image()->pixelWidth() == 300;
  }));
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  // The code is still in front of the camera; without this stop it could be read again while time
  // moves on, putting a new alert over the screenshot.
  scanner->stopScan();
  f.ui.advance(0.5);
  EXPECT_EQ(scanner->shadowView()->alpha(), 0);
  EXPECT_NE(f.ui.findView(BookScanController::kReminderLine1), nullptr);
  f.ui.screenshot(screenshotPath("scanner-camera.png"));
  scanner->processBarCodeString("9787020002207", false);
  f.ui.advance(0.5);
  ASSERT_TRUE(scanner->indicator()->isShowing());
  f.ui.screenshot(screenshotPath("scanner-waiting.png"));
  // A tap on the overlay cancels the lookup and scans again.
  f.ui.tap(CGPointMake(160, 284));
  f.ui.advance(0.5);
  EXPECT_FALSE(scanner->indicator()->isShowing());
  // The tap has to drop the lookup itself, not just hide the overlay, before scanning starts
  // again.
  EXPECT_EQ(scanner->runningLookup(), nullptr);
  EXPECT_TRUE(scanner->isScanning());
}

TEST(BookScanDispatchTest, AKioskCodeIsLookedUpOnTheWorkersAndItsFailuresAreShown) {
  struct Case {
    const char* name;
    std::string code;  // "%s": the fake kiosk's host and port, percent-coded
    const char* line;  // nullptr: the book goes to the shelf
  };
  const std::vector<Case> cases = {
      {"a kiosk book", "DUDA:%s%2Fg%2FK1002.h", nullptr},
      {"the kiosk refuses", "DUDA:%s%2Fg%2FK9999.h", "该图书已被借出"},
      {"\".h\" before \"/g/\"", "DUDA:%s%2Fx.h%2Fg%2FK1002", "协议信息解析失败！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScannerFixture f;
    f.service.on("/g/K1002.h", [](const FakeService::Request&) {
      FakeService::Answer answer;
      answer.body = jsonCompact(Json{{"result", 1},
                                     {"msg", {{"bookNum", "kiosk-1"}, {"title", "借阅机的书"},
                                              {"path", "http://127.0.0.1:1/b.pdf"}, {"pageStart", 1}}}});
      return answer;
    });
    f.service.onJson("/g/K9999.h", Json{{"result", 0}, {"errorMsg", "该图书已被借出"}});
    std::vector<std::string> downloads;
    auto token = NSNotificationCenter::defaultCenter().addObserverForName(
        BookScanController::kDownloadBook, nullptr,
        [&](const NSNotification& n) { downloads.push_back(static_cast<const book_info*>(n.object)->m_fvid); });
    auto scanner = f.present();
    std::string code = c.code;
    // The port is known only once the fake service runs, so it is filled in here. Its colon is
    // written as "%3A" to match the rest of the code, which is percent-coded as a whole.
    code.replace(code.find("%s"), 2, "127.0.0.1%3A" + std::to_string(f.service.port()));
    scanner->captureOutput({{BarcodeType::QR, code}});
    // Showing as soon as captureOutput returns, in the row with the unusable address too; each
    // outcome, good or bad, has to hide it again.
    EXPECT_TRUE(scanner->indicator()->isShowing());
    const long tag = c.line ? BookScanController::kMessageTag : BookScanController::kOnShelfTag;
    ASSERT_TRUE(f.waitFor([&] { return f.alertTag() == tag; }));
    EXPECT_FALSE(scanner->indicator()->isShowing());
    // Removed before the failure rows leave the loop body through continue, since downloads ends
    // with each round.
    NSNotificationCenter::defaultCenter().removeObserver(token);
    if (c.line) {
      EXPECT_EQ(f.alertText(), c.line);
      EXPECT_TRUE(downloads.empty());
      continue;
    }
    // The kiosk's "bookNum" has become the m_fvid of the book, the id by which the shelf knows it.
    EXPECT_EQ(downloads, std::vector<std::string>{"kiosk-1"});
    // "去书架": the shelf the makers give replaces the scanner on the opener's stack.
    UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
    ASSERT_TRUE(f.waitFor([&] {
      return f.scannerGone() && ScreenMakers::nameOf(*f.navigation->viewControllers().back()) == "fvShelf";
    }));
  }
}
