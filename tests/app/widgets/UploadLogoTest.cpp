// The avatar and logo upload view and the head image preview: the reply rule, the
// upload against the local service (started here on 127.0.0.1), the panels, the
// dead ends that must leave the screen usable, and the preview's fitting, zooming,
// saving and loading.
#include <gtest/gtest.h>

#include <optional>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/widgets/HeadImagePreview.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMUploadLogoView.h"
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Hex.h"
#include "platform/kits/ImageCache.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/NetError.h"
#include "platform/net/QueuedRequest.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/system/CameraPictureSource.h"
#include "platform/system/MediaAccess.h"
#include "platform/system/detail/ImagePickerAlbumsScreen.h"
#include "platform/system/detail/ImagePickerGridScreen.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "service/LocalService.h"
#include "tests/support/FakeService.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/ScrollDriver.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UIDriver.h"
#include "tests/support/UIPanelDriver.h"

namespace upload_logo_test {

namespace fs = std::filesystem;

// Builds a response by hand, so the reply rule can be tested with no network. An errorCode other
// than kNone stands for a transport failure, in which case the status is 0.
HttpResponse answer(int status, std::string body, int errorCode = NetError::kNone) {
  HttpResponse response;
  response.statusCode = status;
  response.body.assign(body.begin(), body.end());
  response.errorCode = errorCode;
  return response;
}

FakeService::Answer canned(int status, std::string body, std::string type = "text/plain; charset=utf-8") {
  FakeService::Answer a;
  a.status = status;
  a.body = std::move(body);
  a.contentType = std::move(type);
  return a;
}

// Each report adds one entry to both lists, so equal indexes belong to the same upload. The counts
// run on across all the views a test makes, because they share this listener.
class Listener : public QMUploadLogoViewDelegate {
 public:
  void dissmissQMUploadLogoView() override { ++dismissals; }
  void didQMUploadLogoViewUploadSucced(bool success, const Json& response) override {
    outcomes.push_back(success);
    replies.push_back(response);
  }
  int dismissals = 0;
  std::vector<bool> outcomes;
  std::vector<Json> replies;
};

// A screen with the upload view over it, in a scratch home with a photo library.
class UploadLogoTest : public ::testing::Test {
 protected:
  // The scratch home comes first because the sample pictures are added after it. Both permissions
  // are set anew for each test, since they are process-wide and one test below denies and
  // restricts the camera.
  void SetUp() override {
    home = std::make_unique<ScratchAppHome>("qm-upload-logo");
    ASSERT_TRUE(home->ok());
    PhotoLibraryFixture::addSample();
    MediaAccess::setStatus(MediaService::PhotoLibrary, MediaAuthorization::Authorized);
    MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::Authorized);
    screen = std::make_shared<UIViewController>();
    ui.window().setRootViewController(screen);
    ui.advance(0.1);
  }
  // The cookie jar is shared, so the login session has to be removed here. The view and the screen
  // are released before the home directory they may have used.
  void TearDown() override {
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    service.reset();
    view.reset();
    screen.reset();
    home.reset();
  }

  // The view is only created for the screen; it joins the screen's views on show, or when a test
  // adds it by hand. Without the right to upload it acts as a viewer alone.
  std::shared_ptr<QMUploadLogoView> makeView(bool canUpload = true) {
    auto v = QMUploadLogoView::create(screen->view());
    v->setParentController(screen);
    v->setDelegate(listener);
    v->setCanUploadLogo(canUpload);
    return v;
  }

  // Runs posted work (answers from the network) and the virtual clock a little.
  void settle(int rounds = 20) {
    // The condition is never true, so each round spends its full 0.02 seconds in the run loop and
    // then moves the UI clock by 0.05. The default of 20 rounds thus gives 0.4 seconds for posted
    // work and 1 second of animations.
    for (int i = 0; i < rounds; ++i) {
      RunLoop::main().runUntil([] { return false; }, 0.02);
      ui.advance(0.05);
    }
  }
  // At most 400 rounds, which is 8 seconds of run loop and 20 of UI time. Timers on the UI clock
  // go on during the wait, so a panel that closes itself may be gone if the condition comes late.
  // Checking once more at the end counts a success in the last round.
  bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 400 && !done(); ++i) settle(1);
    return done();
  }

  std::vector<std::string> sheetTitles() const {
    std::vector<std::string> titles;
    // No view and no sheet both give an empty list, so a caller cannot tell them apart.
    if (UIActionSheet* sheet = view ? view->actionSheet() : nullptr) {
      for (long i = 0; i < sheet->numberOfButtons(); ++i) titles.push_back(sheet->buttonTitleAtIndex(i));
    }
    return titles;
  }

  // The sheet's "相册", then the first album's picture `tile` with the square kept.
  void pickFromAlbum(int tile) {
    // A failed assertion leaves only this helper and the calling test goes on, so later failures
    // there may just follow from one here.
    ASSERT_TRUE(UIPanelDriver::answerPanel(0));
    ASSERT_TRUE(waitFor([&] { return screen->presentedViewController() != nullptr; }));
    auto* picker = dynamic_cast<UIImagePickerController*>(screen->presentedViewController());
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<ImagePickerAlbumsScreen*>(picker->topViewController()) != nullptr; }));
    auto* albums = dynamic_cast<ImagePickerAlbumsScreen*>(picker->topViewController());
    // The albums are listed asynchronously, so the screen can be there before it has a row to tap.
    ASSERT_TRUE(waitFor([&] { return !albums->groups().empty(); }));
    settle();  // the picker's rise ends before it takes touches
    TableDriver(*albums->tableView()).tapRow(NSIndexPath{0, 0});
    settle();
    // The grid numbers its tiles by tag from a base, so the picture is found by position and
    // without knowing its content.
    const auto tiles = ui.findViewsByTag(ImagePickerGridScreen::kTileTagBase + tile);
    ASSERT_FALSE(tiles.empty()) << ui.dumpTree();
    ui.tap(*tiles.front());
    settle();
    UIView* choose = ui.findView("选取");
    ASSERT_NE(choose, nullptr) << ui.dumpTree();
    // Choosing starts the upload. There is no settling after it, so the caller can still see the
    // uploading panel before an answer arrives.
    ui.tap(*choose);
  }

  // The local service on 127.0.0.1 with every host connected to it, and the demo
  // user logged in (the session cookie in the shared jar).
  void startLocalService() {
    LocalService::Options options;
    options.log = [](const std::string& line) { std::fprintf(stderr, "local-service: %s\n", line.c_str()); };
    // The fixture lives in an optional, so the service runs only in the tests that ask for it and
    // is stopped in TearDown.
    service.emplace("qm-upload-service", options);
    ASSERT_TRUE(service->ok()) << service->error();
    ASSERT_TRUE(service->logIn());
  }

  // The head-photo address as the user centre signs it.
  static std::string signedUploadUrl(const std::string& uid) {
    // The uid is part of the signed parameters, so the address is good for that user only. If no
    // address can be built the result is an empty string.
    return BaseAppConfigInfo::getApiURLWithBaseURLString("http://user.client.test/apis/user/uploadhead",
                                                         Json{{"uid", uid}}, BaseApi::requestToken(),
                                                         BaseApi::requestKey(), true)
        .value_or("");
  }

  UIDriver ui;
  std::unique_ptr<ScratchAppHome> home;
  std::shared_ptr<UIViewController> screen;
  std::shared_ptr<Listener> listener = std::make_shared<Listener>();
  std::shared_ptr<QMUploadLogoView> view;
  std::optional<LocalServiceFixture> service;
};

}  // namespace upload_logo_test

using upload_logo_test::answer;
using upload_logo_test::canned;
using upload_logo_test::UploadLogoTest;
using Kind = QMUploadLogoOutcome::Kind;

TEST(UploadLogoReply, TheReplyRuleTakesOnlyA200WithABodyAndResultOne) {
  // An absent toast means that nothing is shown to the user, which is different from an empty
  // text. An empty cacheKey means that the reply named no picture address.
  struct Case {
    const char* what;
    HttpResponse response;
    Kind kind;
    std::string cacheKey;
    std::optional<std::string> toast;
  };
  const std::vector<Case> cases = {
      {"result as text \"1\"", answer(200, R"({"result":"1","msg":"ok"})"), Kind::Succeeded, "", "ok"},
      {"short msg", answer(200, R"({"result":1,"msg":"done"})"), Kind::Succeeded, "", "done"},
      {"address msg, any case", answer(200, R"({"result":1,"msg":"HTTP://h.test/a.jpg"})"), Kind::Succeeded,
       "HTTP://h.test/a.jpg", std::nullopt},
      {"https is no plain address", answer(200, R"({"result":1,"msg":"https://h.test/a.jpg"})"), Kind::Succeeded, "",
       "https://h.test/a.jpg"},
      {"group logo", answer(200, R"({"result":1,"msg":"保存成功","data":{"logo":"http://g.test/l.png"}})"),
       Kind::Succeeded, "http://g.test/l.png", "保存成功"},
      {"refused", answer(200, R"({"result":0,"errorMsg":"图片太大"})"), Kind::Refused, "", "图片太大"},
      {"not JSON", answer(200, "<html>"), Kind::Refused, "", std::nullopt},
      {"status 500", answer(500, R"({"result":1})"), Kind::NoReply, "", "亲，您的网络出错了哦"},
      {"empty body", answer(200, ""), Kind::NoReply, "", "亲，您的网络出错了哦"},
      {"time-out", answer(0, "", NetError::kTimedOut), Kind::NoReply, "", "网络超时，请稍后重试"},
  };
  for (const Case& c : cases) {
    const QMUploadLogoOutcome outcome = QMLogoUpload::readUploadReply(c.response);
    EXPECT_EQ(outcome.kind, c.kind) << c.what;
    EXPECT_EQ(outcome.cacheKey, c.cacheKey) << c.what;
    EXPECT_EQ(outcome.toast, c.toast) << c.what;
  }
  const auto timedOut = QMLogoUpload::readUploadReply(answer(0, "", NetError::kTimedOut));
  // After a transport failure the delegate still gets a reply object, with the error code standing
  // in for the result.
  EXPECT_EQ(timedOut.reply["result"], NetError::kTimedOut);
  HttpResponse refusedResponse = answer(0, "", NetError::kCannotConnectToHost);
  // The transport's own message is filled in on purpose, to show that it does not end up in
  // errorMsg; the user's text carries only the number -1004.
  refusedResponse.errorMessage = "Failed to connect to 127.0.0.1 port 9: Connection refused";
  const auto refused = QMLogoUpload::readUploadReply(refusedResponse);
  EXPECT_EQ(refused.reply["result"], NetError::kCannotConnectToHost);
  EXPECT_EQ(refused.reply["errorMsg"], "连接错误：[-1004]亲，您的网络出错了哦") << "no transport text for the user";
  // The server answered here, so there is no transport error code to put into the reply and the
  // result key is absent, not 0.
  const auto silent = QMLogoUpload::readUploadReply(answer(500, ""));
  EXPECT_FALSE(silent.reply.contains("result")) << "no error object, no result";

  // Fractions are shown with one decimal, while the full value drops it.
  EXPECT_EQ(QMUploadLogoPanels::percentText(0.5), "50.0%");
  EXPECT_EQ(QMUploadLogoPanels::percentText(1), "100%");
  EXPECT_EQ(QMUploadLogoPanels::percentText(0), "0.0%");
}

TEST_F(UploadLogoTest, TheSheetOffersWhatTheCallerAndTheDeviceAllow) {
  struct Case {
    std::string currentLogo;
    bool camera;
    std::vector<std::string> titles;
  };
  const std::string cameraFile = home->path() + "/camera.jpg";
  ASSERT_TRUE(PhotoLibraryFixture::writeJpeg(cameraFile, 64, 48));
  // The album and cancel entries are in each sheet. The camera entry depends on the device having
  // a camera, the view-original entry on a current logo address, so the index of an entry varies
  // from sheet to sheet.
  for (const Case& c : std::vector<Case>{{"http://h.test/a.jpg", true, {"相册", "拍照", "查看原图", "取消"}},
                                         {"", true, {"相册", "拍照", "取消"}},
                                         {"http://h.test/a.jpg", false, {"相册", "查看原图", "取消"}}}) {
    // A picture file makes the simulated camera available, and none takes it away. The setting is
    // global, so it is cleared after the loop.
    CameraPictureSource::setPictureFile(c.camera ? std::optional<std::string>(cameraFile) : std::nullopt);
    view = makeView();
    view->setCurrentLogoUrl(c.currentLogo);
    view->show();
    settle(4);
    EXPECT_EQ(sheetTitles(), c.titles);
    EXPECT_EQ(view->superview(), screen->view());
    // Cancel is the last button, so its index is the number of titles minus one.
    ASSERT_TRUE(UIPanelDriver::answerPanel(static_cast<long>(c.titles.size()) - 1));  // 取消
    settle(2);
    EXPECT_EQ(view->superview(), nullptr) << "cancel closes";
  }
  EXPECT_EQ(listener->dismissals, 3);
  CameraPictureSource::setPictureFile(std::nullopt);

  // Without a camera index 1 is the viewer; without an address the viewer closes at once.
  view = makeView();
  view->setCurrentLogoUrl("http://h.test/a.jpg");
  view->show();
  settle(4);
  // Index 1 was the camera in the first sheet but is the viewer here, so the view must act on the
  // entry and not on a fixed index. Only the current logo is set, which makes the entry appear;
  // the original address the viewer needs is absent.
  ASSERT_TRUE(UIPanelDriver::answerPanel(1));
  settle(2);
  EXPECT_EQ(view->superview(), nullptr);
  EXPECT_EQ(listener->dismissals, 4);

  // Only viewing: no sheet.
  view = makeView(false);
  view->show();
  EXPECT_EQ(view->actionSheet(), nullptr);
  settle(2);
  EXPECT_EQ(view->superview(), nullptr);
  // Three cancelled sheets, the viewer with no address and this viewer without upload rights make
  // five.
  EXPECT_EQ(listener->dismissals, 5);
}

TEST_F(UploadLogoTest, AnAlbumPictureGoesToTheLocalServiceAndBecomesTheHeadPhoto) {
  startLocalService();
  view = makeView();
  // The address has to be set before the pick, because choosing a picture starts the upload
  // straight away.
  view->setUploadURL(signedUploadUrl("80001"));
  view->setCurrentLogoUrl("http://user.client.test/none.jpg");
  view->show();
  settle(4);
  pickFromAlbum(2);
  EXPECT_FALSE(view->panels().uploadingPanel().isHidden());
  EXPECT_FALSE(view->panels().dimmingButton().isHidden());
  // Closing is ignored while the picture goes up.
  ui.tap(view->panels().dimmingButton());
  EXPECT_EQ(view->superview(), screen->view());
  EXPECT_EQ(listener->dismissals, 0);

  // The wait ends in the round in which the outcome arrives, so the success panel, which lasts one
  // second, is still up for the checks that follow.
  ASSERT_TRUE(waitFor([&] { return !listener->outcomes.empty(); }));
  ASSERT_EQ(listener->outcomes, std::vector<bool>{true}) << listener->replies[0];
  const std::string address = listener->replies[0].value("msg", "");
  // Searching backwards from position 0 can match only at the start, so this tests the prefix. The
  // part after the dash is left open because the service chooses it.
  EXPECT_EQ(address.rfind("http://user.client.test/apis/user/headphoto/80001-", 0), 0u) << listener->replies[0];
  EXPECT_FALSE(view->panels().successPanel().isHidden());
  EXPECT_TRUE(view->panels().uploadingPanel().isHidden());
  EXPECT_EQ(view->panels().successLabel().text(), "恭喜，头像上传成功了!");
  EXPECT_EQ(view->panels().percentageLabel().text(), "100%");
  // The uploaded picture is stored under the address from the reply, so views that load this
  // address find it without a download.
  EXPECT_TRUE(ImageCache::sharedImageCache().diskImageExists(address)) << "the new address shows at once";

  // The success panel closes itself after a second, telling the delegate once.
  ui.advance(1.1);
  EXPECT_EQ(screen->presentedViewController(), nullptr) << "the picker is dismissed";
  EXPECT_EQ(view->superview(), nullptr);
  EXPECT_EQ(listener->dismissals, 1);
  EXPECT_EQ(view->upload().uploadRequest(), nullptr);

  // The service now names it as the demo user's photo, and serves it.
  const HttpResponse relogin = HttpClient::shared().send(HttpRequest("http://sso.client.test/apis/login/userLogin.do"));
  // A reply that cannot be parsed becomes an empty value and fails the comparison, instead of
  // stopping the test in some other way.
  EXPECT_EQ(parseJsonLenient(relogin.bodyText()).value_or(Json())["msg"]["pic"], address);
  const HttpResponse photo = HttpClient::shared().send(HttpRequest(address));
  EXPECT_EQ(photo.statusCode, 200);
  EXPECT_NE(UIImage::imageWithData(photo.body), nullptr);

  // The full-size form of that address opens in the preview, loaded from the service.
  ImageCache::sharedImageCache().removeImageForKey(address);
  auto viewer = makeView(false);
  // The original address is derived from the uploaded one. The cached copy was removed above, so
  // the old entry cannot stand in for the download.
  viewer->setOriginLogoUrl(*BaseAppConfigInfo::constructQMHeadPicOriginUrl(address));
  viewer->setCurLogoOffsetX(140);
  viewer->setCurLogoOffsetY(100);
  viewer->show();
  // An image alone is not enough, because the preview may show a placeholder while it loads. The
  // hidden spinner marks the end of a successful load.
  ASSERT_TRUE(waitFor([&] {
    auto previews = ui.findViewsByClass("HeadImagePreview");
    return !previews.empty() && static_cast<HeadImagePreview*>(previews[0])->imageView().image() != nullptr &&
           static_cast<HeadImagePreview*>(previews[0])->activityIndicator().isHidden();
  })) << ui.dumpTree();
  auto* preview = static_cast<HeadImagePreview*>(ui.findViewsByClass("HeadImagePreview")[0]);
  EXPECT_TRUE(ImageCache::sharedImageCache().diskImageExists(viewer->originLogoUrl()));
  EXPECT_DOUBLE_EQ(preview->imageView().frame().size.width, 320) << "a square fitted to the width";
  // Eight rounds move the UI clock by 0.4 seconds, so the opening animation is over before the
  // picture is taken and the next tap arrives.
  settle(8);
  ui.screenshot(screenshotPath("text-widgets-head-preview.png", "qm-widget-shots"));
  ui.tap(CGPointMake(160, 500));
  settle(20);
  EXPECT_EQ(viewer->superview(), nullptr) << "a tap shrinks the preview and closes the view";
  EXPECT_EQ(listener->dismissals, 2);
}

TEST_F(UploadLogoTest, ARefusedOrFailedUploadLeavesTheFailurePanelUntilClosed) {
  startLocalService();
  struct Case {
    std::string what;
    std::string url;
    std::string label;
    std::string toast;
  };
  FakeService fake;
  fake.on("/broken", canned(500, "oops"));
  // The session belongs to user 80001, so an address signed for 80002 is well formed but refused,
  // with the service's own message as the toast. For the unsigned case the empty toast only means
  // that the message is not checked.
  const std::vector<Case> cases = {
      {"another user's photo", signedUploadUrl("80002"), "抱歉，头像上传失败了", "只能修改自己的头像"},
      {"unsigned", "http://user.client.test/apis/user/uploadhead?uid=80001", "抱歉，头像上传失败了", ""},
  };
  for (const Case& c : cases) {
    view = makeView();
    view->setUploadURL(c.url);
    view->show();
    settle(4);
    pickFromAlbum(1);
    ASSERT_TRUE(waitFor([&] { return !view->panels().failurePanel().isHidden(); })) << c.what;
    // The listener gathers the results of both cases, so only the last entry belongs to this one.
    EXPECT_EQ(listener->outcomes.back(), false) << c.what;
    EXPECT_EQ(view->panels().failureLabel().text(), c.label) << c.what;
    if (!c.toast.empty()) {
      EXPECT_EQ(view->messageBox().message(), c.toast) << c.what;
    }
    // The success panel would be gone after one second; three seconds show that the failure panel
    // has no such timer.
    ui.advance(3);
    EXPECT_FALSE(view->panels().failurePanel().isHidden()) << "the failure panel stays";
    // The close button is taken by position, so it has to stay the first subview of the failure
    // panel.
    UIView* closeButton = view->panels().failurePanel().subviews().front().get();
    ui.tap(*closeButton);
    settle(2);
    EXPECT_EQ(view->superview(), nullptr) << c.what;
  }
  // One dismissal per case: the failure itself does not dismiss, only closing the panel does.
  EXPECT_EQ(listener->dismissals, 2);

  // A canned server error (status 500) of another host: no error object.
  HttpConnectTo::setEveryHost("");
  view = makeView();
  view->setUploadURL(fake.url("/broken"));
  // Starts the upload directly, with no sheet or picker. The bytes are no picture, which does not
  // matter here because the canned answer is the same for any body.
  view->uploadHeadImage(std::vector<uint8_t>(100, 0xFF));
  ASSERT_TRUE(waitFor([&] { return !view->panels().failurePanel().isHidden(); }));
  EXPECT_EQ(view->panels().failureLabel().text(), "抱歉，头像上传失败了");
  EXPECT_EQ(view->messageBox().message(), "亲，您的网络出错了哦");
}

TEST_F(UploadLogoTest, ANewUploadSilencesAndCancelsTheRunningOne) {
  FakeService fake;
  FakeService::Answer stalled;
  // A stalled answer keeps the first upload running for as long as the test needs it.
  stalled.stall = true;
  fake.on("/stalled", stalled);
  fake.on("/refused", canned(200, R"({"result":0,"errorMsg":"第二次"})", "application/json"));
  view = makeView();
  // The view is added by hand, because show would open the sheet.
  screen->view()->addSubview(view);
  view->setUploadURL(fake.url("/stalled"));
  view->uploadHeadImage(std::vector<uint8_t>(1000, 0xFF));
  QueuedRequest* first = view->upload().uploadRequest();
  ASSERT_NE(first, nullptr);
  // The second upload replaces the first request in the view. Holding a reference keeps the object
  // alive, so its cancelled state can still be read afterwards.
  auto keepFirst = first->shared_from_this();
  // The request must have reached the server first, so that a running transfer is cancelled and
  // not one still waiting in the queue.
  ASSERT_TRUE(waitFor([&] { return fake.requestCount("/stalled") == 1; }));
  // Closing by the buttons does nothing while the uploading panel shows.
  view->closeButtondown();
  EXPECT_EQ(view->superview(), screen->view());

  view->setUploadURL(fake.url("/refused"));
  view->uploadHeadImage(std::vector<uint8_t>(1000, 0xFF));
  // Checked with no settling in between: the first request is cancelled within the call that
  // starts the second.
  EXPECT_TRUE(keepFirst->isCancelled());
  ASSERT_TRUE(waitFor([&] { return !view->panels().failurePanel().isHidden(); }));
  // Ten more rounds give a late report from the cancelled upload time to arrive; without them the
  // exact comparison below could pass too early.
  settle(10);
  EXPECT_EQ(listener->outcomes, std::vector<bool>{false}) << "only the second upload reports";
  EXPECT_EQ(listener->replies[0]["errorMsg"], "第二次");
  EXPECT_EQ(view->messageBox().message(), "第二次");
}

TEST_F(UploadLogoTest, EveryDeadEndTakesTheLayerAway) {
  const std::string cameraFile = home->path() + "/camera.jpg";
  ASSERT_TRUE(PhotoLibraryFixture::writeJpeg(cameraFile, 64, 48));
  CameraPictureSource::setPictureFile(cameraFile);
  // With a camera present, index 1 is the camera entry whether or not there is a current logo.
  // Each call makes a fresh view, while the dismissal count runs on.
  auto openCamera = [&] {
    view = makeView();
    view->setCurrentLogoUrl("");
    view->show();
    settle(4);
    ASSERT_TRUE(UIPanelDriver::answerPanel(1));  // 拍照
    settle(4);
  };

  // Denied: the alert, then the layer goes.
  MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::Denied);
  openCamera();
  auto* alert = UIAlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message(), MediaAccess::cameraDeniedMessage());
  // The layer may go only after the alert is answered, so the dismissal is counted then and not
  // when access is denied.
  EXPECT_EQ(view->superview(), screen->view()) << "the layer waits for the alert";
  ASSERT_TRUE(UIPanelDriver::answerPanel(0));
  settle(2);
  EXPECT_EQ(view->superview(), nullptr);
  EXPECT_EQ(listener->dismissals, 1);

  // Restricted: nothing to offer, the layer goes at once.
  MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::Restricted);
  openCamera();
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
  // The rounds inside openCamera are enough here, since no alert or picker holds the layer back.
  EXPECT_EQ(view->superview(), nullptr);
  EXPECT_EQ(listener->dismissals, 2);

  // Cancel in the picker.
  MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::Authorized);
  openCamera();
  ASSERT_TRUE(waitFor([&] { return screen->presentedViewController() != nullptr; }));
  // The sheet with the same cancel title has been answered already, so the button found is the
  // picker's.
  UIView* cancel = ui.findView("取消");
  ASSERT_NE(cancel, nullptr) << ui.dumpTree();
  ui.tap(*cancel);
  settle(4);
  EXPECT_EQ(view->superview(), nullptr);
  EXPECT_EQ(listener->dismissals, 3);

  // A pick without a picture to send.
  view = makeView();
  view->show();
  settle(4);
  auto picker = std::make_shared<UIImagePickerController>();
  // The picker's callback is called directly with empty information, on a picker that was never
  // presented. The view must then start no request, show the failure text and still close, or the
  // layer would keep covering the screen.
  view->didFinishPickingMediaWithInfo(*picker, UIImagePickerMediaInfo{});
  settle(2);
  EXPECT_EQ(view->superview(), nullptr);
  EXPECT_EQ(view->upload().uploadRequest(), nullptr);
  EXPECT_EQ(view->messageBox().message(), "抱歉，头像上传失败了");
  EXPECT_EQ(listener->dismissals, 4);
  CameraPictureSource::setPictureFile(std::nullopt);
}

TEST_F(UploadLogoTest, Screenshots) {
  auto face = std::make_shared<UIImageView>(CGRectMake(20, 84, 60, 60));
  face->setImage(UIImage::imageNamed("user_center_user_photo.png"));
  screen->view()->setBackgroundColor(UIColor::colorWithRGB255(240, 240, 240));
  auto title = std::make_shared<UILabel>(CGRectMake(0, 20, 320, 44));
  title->setText("个人信息");
  title->setTextAlignment(NSTextAlignmentCenter);
  title->setBackgroundColor(UIColor::whiteColor());
  screen->view()->addSubview(title);
  screen->view()->addSubview(face);
  auto name = std::make_shared<UILabel>(CGRectMake(95, 100, 200, 24));
  name->setText("林晓");
  screen->view()->addSubview(name);

  view = makeView();
  view->setCurrentLogoUrl("http://user.client.test/apis/user/headphoto/80001.jpg");
  view->setCurLogoView(face);
  view->show();
  settle(6);
  // The sheet stands in a window of its own: the whole screen is taken.
  EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath("text-widgets-upload-sheet.png", "qm-widget-shots")));
  // Cancelling takes the first view away, so the progress picture below shows only the second one.
  ASSERT_TRUE(UIPanelDriver::answerPanel(static_cast<long>(sheetTitles().size()) - 1));
  settle(2);

  view = makeView();
  screen->view()->addSubview(view);
  // The panels are driven directly, so the progress can be held at exactly one half with no upload
  // running.
  view->panels().showUploadingView();
  view->panels().setProgress(0.5);
  EXPECT_EQ(view->panels().percentageLabel().text(), "50.0%");
  ui.screenshot(screenshotPath("text-widgets-upload-progress.png", "qm-widget-shots"));
}

// --- the preview on its own ---

class HeadPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home = std::make_unique<ScratchAppHome>("qm-head-preview");
    ASSERT_TRUE(home->ok());
    // The host is 320 x 480 and the preview takes its bounds, which the expected frames below rest
    // on.
    host = std::make_shared<UIView>(CGRectMake(0, 0, 320, 480));
    ui.window().addSubview(host);
    preview = HeadImagePreview::create(host->bounds());
  }

  UIDriver ui;
  std::unique_ptr<ScratchAppHome> home;
  std::shared_ptr<UIView> host;
  std::shared_ptr<HeadImagePreview> preview;
};

TEST_F(HeadPreviewTest, PicturesAreFittedAndAPlaceholderOpensAsAFullWidthSquare) {
  // The smaller scale wins: the height allows 480 / 400 = 1.2, the width 320 / 100 = 3.2. The
  // width becomes 100 * 1.2 = 120, centred at (320 - 120) / 2 = 100.
  const CGRect tall = HeadImagePreview::fittedFrame(CGSizeMake(100, 400), CGSizeMake(320, 480));
  // The scales are single-precision values.
  EXPECT_NEAR(tall.origin.x, 100, 1e-4);
  EXPECT_NEAR(tall.size.width, 120, 1e-4);
  EXPECT_DOUBLE_EQ(tall.size.height, 480);
  preview->setWithImage(UIImage::imageWithPixelSize(100, 400));
  EXPECT_NEAR(preview->imageView().frame().origin.x, 100, 1e-4);
  EXPECT_NEAR(preview->imageView().frame().size.width, 120, 1e-4);

  // The place and corner radius of the small picture on the page. The preview has to return to
  // both when it closes, as the last checks show.
  preview->setImageOriginalFrame(CGRectMake(260, 55, 40, 40));
  preview->setImageCornerRadius(20);
  preview->setImageUrl("", UIImage::imageWithPixelSize(40, 40));
  EXPECT_EQ(preview->imageOriginalSize().width, 40);
  bool dismissed = false;
  preview->setDismissCompletionBlock([&] { dismissed = true; });
  host->addSubview(preview);
  preview->showView();
  // The preview is opaque as soon as showView returns; only the picture still has to grow, for
  // which the clock moves on next.
  EXPECT_DOUBLE_EQ(preview->alpha(), 1);
  ui.advance(0.35);
  const CGRect open = preview->imageView().frame();
  // The 40 x 40 placeholder is enlarged to the full width of 320 and not left at its own size. Its
  // y is (480 - 320) / 2 = 80.
  EXPECT_DOUBLE_EQ(open.origin.x, 0);
  EXPECT_DOUBLE_EQ(open.size.width, 320);
  EXPECT_DOUBLE_EQ(open.size.height, 320);
  EXPECT_DOUBLE_EQ(open.origin.y, 80);
  EXPECT_DOUBLE_EQ(preview->imageView().layer().cornerRadius(), 0);

  ui.tap(CGPointMake(160, 240));
  // Leaves time for the tap to be recognised and for the shrinking to end; the completion block
  // and the removal are checked after that.
  ui.advance(0.8);
  EXPECT_TRUE(dismissed);
  EXPECT_EQ(preview->superview(), nullptr);
  EXPECT_DOUBLE_EQ(preview->imageView().frame().origin.x, 260) << "back into the small picture";
  EXPECT_DOUBLE_EQ(preview->imageView().layer().cornerRadius(), 20);
}

TEST_F(HeadPreviewTest, DoubleTapsZoomInAndOut) {
  host->addSubview(preview);
  preview->setWithImage(UIImage::imageWithPixelSize(320, 320));
  EXPECT_DOUBLE_EQ(preview->scrollView().zoomScale(), 1);
  ui.doubleTap(CGPointMake(160, 240));
  ui.advance(0.5);
  // The double taps switch between two scales, 1 and 2. They must not count as single taps on the
  // way, as one of those would close the preview.
  EXPECT_DOUBLE_EQ(preview->scrollView().zoomScale(), 2);
  ui.doubleTap(CGPointMake(160, 240));
  ui.advance(0.5);
  EXPECT_DOUBLE_EQ(preview->scrollView().zoomScale(), 1);
  EXPECT_EQ(preview->superview(), host.get()) << "double taps never close";
}

TEST_F(HeadPreviewTest, ALongPressSavesOnlyWhenAllowed) {
  host->addSubview(preview);
  preview->setWithImage(UIImage::imageWithPixelSize(64, 64));
  ui.longPress(CGPointMake(160, 240));
  ui.advance(0.5);
  EXPECT_FALSE(preview->isShowingSaveSheet()) << "saving off, no delegate: nothing";

  preview->setSaveImageEnabled(true);
  ui.longPress(CGPointMake(160, 240));
  ui.advance(0.5);
  ASSERT_TRUE(preview->isShowingSaveSheet());
  auto* sheet = ButtonPanelView::topmostPanel();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->buttonTitleAtIndex(0), "保存到相册");
  ASSERT_TRUE(UIPanelDriver::answerPanel(0));
  // Saving finishes through the run loop and not on the UI clock, so this waits up to 10 seconds
  // for the message and does not advance the driver.
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return preview->messageView().message() == "保存图片成功!"; }, 10));
  EXPECT_FALSE(preview->isShowingSaveSheet());

  // Makes the library refuse writes so that the failure message can be seen. The switch is global
  // and has to be turned back at the end for later tests.
  ALAssetsLibrary::setWritesFailForTesting(true);
  ui.longPress(CGPointMake(160, 240));
  ui.advance(0.5);
  ASSERT_TRUE(UIPanelDriver::answerPanel(0));
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return preview->messageView().message() == "保存图片失败!"; }, 10));
  ALAssetsLibrary::setWritesFailForTesting(false);
}

TEST_F(HeadPreviewTest, AFailedOrForeignDownloadKeepsThePlaceholder) {
  FakeService fake;
  // One address fails by its status. The other succeeds with a body that is no picture, so a 200
  // alone must not replace the placeholder.
  fake.on("/missing.png", canned(404, "no"));
  fake.on("/text.png", canned(200, "not a picture"));
  const auto placeholder = UIImage::imageWithPixelSize(40, 40);
  for (const std::string& path : std::vector<std::string>{"/missing.png", "/text.png"}) {
    auto p = HeadImagePreview::create(host->bounds());
    host->addSubview(p);
    p->setImageUrl(fake.url(path), placeholder);
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return fake.requestCount(path) == 1; }, 10)) << path;
    // The request count shows that the request arrived, not that its answer was handled, so a
    // little more time is needed before checking that nothing changed.
    RunLoop::main().runUntil([] { return false; }, 0.3);
    EXPECT_EQ(p->imageView().image(), placeholder) << path;
    EXPECT_FALSE(p->activityIndicator().isHidden()) << "the spinner stays after a failure";
    // Neither answer may be stored; a cached one would be taken for the picture the next time this
    // address is opened.
    EXPECT_FALSE(ImageCache::sharedImageCache().diskImageExists(fake.url(path)));
    p->removeFromSuperview();
  }
}
