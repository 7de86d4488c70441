/*
 * Runs the Wi-Fi transfer screen with its real HTTP server on the loopback address, while the
 * network state it displays comes from a value the test sets. Opening the screen starts the server
 * and leaving it stops the server; a delegate records both events. Uploads go through an HTTP
 * client, and their outcome is read from the transfer view, not from the response. Changes of the
 * network are played by altering the facts and then posting the reachability notification. The
 * dots and the progress bar are also checked alone, without a window or a server.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shelf/screens/WiFiTransfer/BookUploadProgress.h"
#include "app/shelf/screens/WiFiTransfer/TransferIndicator.h"
#include "app/shelf/screens/WiFiTransfer/TransferView.h"
#include "app/shelf/data/WiFiTransfer/UploadingFile.h"
#include "app/shelf/screens/WiFiTransfer/WiFiTransferCon.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/MultipartForm.h"
#include "platform/net/Reachability.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tests/support/LoopbackPort.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"
#include "tools/pagefile/SamplePdf.h"

namespace {

// Keeps the events in the order they arrive, so one comparison checks both their number and their
// sequence.
class RecordingTransferDelegate : public WiFiTransferConDelegate {
 public:
  void didStartWifiUploadEvent() override { events.push_back("start"); }
  void didFinishWifiUploadEvent() override { events.push_back("finish"); }
  std::vector<std::string> events;
};

class WiFiTransferConTest : public ::testing::Test {
 protected:
  // Whether a listener can take the port on the loopback address now (another
  // program may hold it, or a connection of one).
  static bool canListen(int port) {
    // If no socket can be made, fd is -1, bind fails and the answer is false.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Address reuse lets the bind succeed over old connections that are only waiting to expire,
    // while a port with an active listener still fails.
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address = loopback_port::address(port);
    // Both steps are tried, since a successful bind alone does not prove that listening is
    // possible. The probe is closed before returning, so the port is free again for the screen's
    // server.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fd, 1) == 0;
    ::close(fd);
    return bound;
  }
  void SetUp() override {
    // Connection kind, network name and address. In these tests kind 1 is Wi-Fi, 2 a mobile
    // connection and 0 no network.
    facts = {1, "Campus", "192.168.1.20"};
    // The port can differ between runs, so the tests build expected addresses from this field.
    port = canListen(49152) ? 49152 : loopback_port::freePort();
  }
  void TearDown() override {
    // Leaving the screen stops its server, so this happens while the driver can still run the
    // steps that follow. It is skipped when a test never opened the screen.
    if (nav) nav->popToRootViewControllerAnimated(false);
    ui->advance(0.5);
    nav.reset();
    screen.reset();
    ui.reset();
  }
  // Can be called several times in one test. Each call replaces the navigation stack and the
  // screen, and so gives up the fixture's hold on the previous ones before the new screen is
  // pushed.
  void open() {
    nav = UINavigationViewController::withRootViewController(std::make_shared<UIViewController>());
    ui->window().setRootViewController(nav);
    screen = std::make_shared<WiFiTransferCon>();
    screen->setDelegate(delegate);
    // The server listens on loopback only. The address shown to the user comes from the facts, so
    // the two differ here on purpose.
    screen->setListenAddress("127.0.0.1");
    screen->setListenPort(port);
    // Captures the fixture and returns a copy at each call, so a later change to the facts is seen
    // the next time the screen asks.
    screen->setNetworkSource([this] { return facts; });
    // Pushing the screen starts the server, so the delegate, address, port and network source must
    // be set before this line.
    nav->pushViewController(screen, false);
    ui->advance(0.5);
  }
  std::string url(const std::string& target) const {
    // Asks the server for its port, so it needs an open screen.
    return "http://127.0.0.1:" + std::to_string(screen->httpServer()->port()) + target;
  }
  // Uploads one file through the running server, as a browser would.
  void upload(const std::string& name, std::vector<uint8_t> bytes) {
    HttpRequest request(url("/book_upload"), "POST");
    MultipartForm form;
    form.addFile("file", name, "application/octet-stream", std::move(bytes));
    request.setMultipartForm(std::move(form));
    bool done = false;
    // Any response ends the wait, whatever its status. A refused file therefore returns normally
    // from here and shows up only in the view's counts.
    client.sendAsync(request, [&](const HttpResponse&) { done = true; });
    // The run loop has to turn while waiting, because server and client work in the same process.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }, 60));
    ui->advance(0.3);
  }
  // Null when no alert is on screen; the tests use that to check that nothing was asked.
  UIAlertView* alert() const { return UIAlertView::visibleAlert(); }

  ShelfTestHome home;
  // Optional, so that TearDown can destroy the driver after the screen but before the remaining
  // members.
  std::optional<UIDriver> ui{std::in_place};
  WiFiTransferCon::NetworkFacts facts;
  int port = 0;
  std::shared_ptr<RecordingTransferDelegate> delegate = std::make_shared<RecordingTransferDelegate>();
  std::shared_ptr<UINavigationViewController> nav;
  std::shared_ptr<WiFiTransferCon> screen;
  HttpCookieStorage cookies;
  // Built from the cookie storage, so it must be declared after it: members are initialised in the
  // order of their declaration.
  HttpClient client{cookies};
};

TEST_F(WiFiTransferConTest, OnWiFiTheAddressToTypeIsShown) {
  open();
  ASSERT_TRUE(screen->httpServer()->isRunning());
  EXPECT_EQ(screen->wifiOpenOrClose()->text(), WiFiTransferCon::kServiceOpen);
  EXPECT_EQ(screen->wifiName()->text(), "已连接WI-FI名称为：Campus");
  EXPECT_EQ(screen->ipAddress()->text(), "http://192.168.1.20:" + std::to_string(port));
  // The literal address is checked only when the preferred port was free; otherwise a free port
  // was chosen and the check above covers it.
  if (port == 49152) {
    EXPECT_TRUE(screen->ipAddress()->text().ends_with("192.168.1.20:49152"));
  }
  EXPECT_EQ(alert(), nullptr);
  EXPECT_FALSE(screen->ipView()->isHidden()) << "the address panel waits for a browser";
  EXPECT_EQ(delegate->events, std::vector<std::string>{"start"});
  EXPECT_TRUE(UIApplication::sharedApplication().isIdleTimerDisabled());
  EXPECT_EQ(screen->wifiNotice()->frame().origin.y, CGRectGetMaxY(screen->wifiName()->frame()) + 5);
  ui->screenshot(screenshotPath("wifi-transfer-waiting.png"));

  // The fixture still holds the screen after the pop, so its server can be asked for its state.
  nav->popViewControllerAnimated(false);
  ui->advance(0.5);
  EXPECT_FALSE(screen->httpServer()->isRunning());
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"start", "finish"}));
  EXPECT_FALSE(UIApplication::sharedApplication().isIdleTimerDisabled());
}

TEST_F(WiFiTransferConTest, WithoutWiFiTheStateSaysWhyAndTheAddressIsEmpty) {
  const struct {
    const char* name;
    WiFiTransferCon::NetworkFacts facts;
    const char* state;
  } cases[] = {{"mobile only", {2, "", "10.1.2.3"}, WiFiTransferCon::kServiceAbnormal},
               {"no address", {1, "Campus", ""}, WiFiTransferCon::kServiceAbnormal},
               {"no network", {0, "", ""}, WiFiTransferCon::kServiceClosed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before opening, because the screen reads the facts while it starts.
    facts = c.facts;
    open();
    EXPECT_EQ(screen->wifiOpenOrClose()->text(), c.state);
    EXPECT_EQ(screen->wifiName()->text(), WiFiTransferCon::kNoWifi);
    EXPECT_EQ(screen->ipAddress()->text(), "");
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->message(), WiFiTransferCon::kStartFailed);
    EXPECT_TRUE(screen->httpServer()->isRunning()) << "the server keeps running for when Wi-Fi comes";
    // Closes this case's alert, so that the one found in the next pass belongs to the next screen.
    alert()->dismissWithClickedButtonIndex(0, false);
    ui->advance(0.5);
  }

  // Wi-Fi comes: the server starts again and the address is shown.
  facts = {1, "Campus", "192.168.1.20"};
  // The facts alone change nothing on screen; the notification makes the screen ask its network
  // source again.
  NSNotificationCenter::defaultCenter().postNotificationName(Reachability::kReachabilityChangedNotification);
  ui->advance(0.5);
  EXPECT_EQ(screen->wifiOpenOrClose()->text(), WiFiTransferCon::kServiceOpen);
  EXPECT_TRUE(screen->httpServer()->isRunning());
  // Wi-Fi goes: the server stops.
  facts = {0, "", ""};
  NSNotificationCenter::defaultCenter().postNotificationName(Reachability::kReachabilityChangedNotification);
  ui->advance(0.5);
  // Differs from the "no network" case above: a screen opened without a network keeps its server
  // running, but one that loses Wi-Fi stops it.
  EXPECT_FALSE(screen->httpServer()->isRunning());
  EXPECT_EQ(screen->wifiOpenOrClose()->text(), WiFiTransferCon::kServiceClosed);
}

TEST_F(WiFiTransferConTest, UploadsFromABrowserAreShownAndCounted) {
  open();
  // Fetching the start page is what counts as a browser connecting; no file is sent yet.
  HttpResponse page = client.send(HttpRequest(url("/")));
  ASSERT_EQ(page.statusCode, 200);
  ui->advance(0.5);
  EXPECT_TRUE(screen->ipView()->isHidden()) << "a browser connected: the transfer view comes to the front";
  EXPECT_FALSE(screen->transferView()->isHidden());

  upload("First.pdf", SamplePdf::textPages(300, 400, 1, 3));
  EXPECT_EQ(screen->transferView()->mainTitle()->text(), "First.pdf");
  EXPECT_EQ(screen->transferView()->subTitle()->text(), "已完成：1    失败：0");
  ui->advance(1.0);  // the next import takes an id of the next second
  upload("Second.pdf", SamplePdf::textPages(300, 400, 1, 4));
  // Two bytes under a name ending in .rtf: the upload itself completes, but the import refuses it,
  // which gives the one failure counted below.
  upload("notes.rtf", {'{', '}'});
  EXPECT_EQ(screen->transferView()->sucessedCount(), 2);
  EXPECT_EQ(screen->transferView()->failedCount(), 1);
  EXPECT_EQ(screen->transferView()->subTitle()->text(), "已完成：2    失败：1");
  EXPECT_FALSE(screen->transferView()->isUploading());
  EXPECT_FALSE(screen->transferView()->indicator()->isAnimating());
  // The bar reads 1 although the last file was the one that failed.
  EXPECT_DOUBLE_EQ(screen->transferView()->progress()->progress(), 1);
  ui->screenshot(screenshotPath("wifi-transfer-done.png"));

  // The next one, half way.
  auto record = UploadingFile::initWithFileName("三体.epub");
  record->setTotalSize(1000);
  // Hands the view a record directly, without any network traffic, so the upload can be held at a
  // chosen point.
  screen->transferView()->handleNewUpload(record);
  record->setReceivedSize(450);
  // Brings the new size to the view: 450 of 1000 bytes gives 0.45. The view must already have the
  // record by then.
  record->updateProgress();
  ui->advance(0.4);
  EXPECT_DOUBLE_EQ(screen->transferView()->progress()->progress(), 0.45);
  EXPECT_EQ(screen->transferView()->subTitle()->text(), TransferView::kKeepOpenHint);
  EXPECT_TRUE(screen->transferView()->indicator()->isAnimating());
  ui->screenshot(screenshotPath("wifi-transfer-uploading.png"));
}

TEST_F(WiFiTransferConTest, LeavingDuringAnUploadAsksFirst) {
  open();
  auto record = UploadingFile::initWithFileName("long.pdf");
  // This record never receives data and never finishes, so the view counts as uploading for both
  // presses of the back button.
  screen->transferView()->handleNewUpload(record);
  ui->tap(*screen->backButton());
  ui->advance(0.5);
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->message(), WiFiTransferCon::kLeaveQuestion);
  EXPECT_EQ(alert()->tag(), WiFiTransferCon::kLeaveAlertTag);
  ui->tap(*alert()->buttonAtIndex(0));  // "取消"
  ui->advance(0.5);
  EXPECT_EQ(nav->topViewController(), screen.get());

  ui->tap(*screen->backButton());
  ui->advance(0.5);
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->buttonTitleAtIndex(1), "确定");
  // Button 0 kept the screen open and left the upload running, so the question came a second time;
  // button 1 leaves and stops the server.
  ui->tap(*alert()->buttonAtIndex(1));
  ui->advance(1.0);
  EXPECT_NE(nav->topViewController(), screen.get());
  EXPECT_FALSE(screen->httpServer()->isRunning());

  // Without an upload the back button leaves at once.
  open();
  // The new screen has a new transfer view without a record, so nothing holds it back.
  ui->tap(*screen->backButton());
  ui->advance(1.0);
  EXPECT_EQ(alert(), nullptr);
  EXPECT_NE(nav->topViewController(), screen.get());
}

TEST(TransferViewTest, DotsCountsAndTheBar) {
  TransferView view(CGRectMake(0, 0, 320, TransferView::kHeight));
  ASSERT_NE(view.indicator(), nullptr);
  EXPECT_EQ(view.indicator()->frame().size.width, 106);
  EXPECT_EQ(view.indicator()->dots().size(), 8u);
  // The eighth dot starts 7 points before the right edge: 106 - 99 = 7.
  EXPECT_EQ(view.indicator()->dots()[7]->frame().origin.x, 99);
  // Even a width of only 4 points yields one dot, not none.
  EXPECT_EQ(TransferIndicator::dotCountForWidth(4), 1u);

  BookUploadProgress bar(CGRectMake(0, 0, 220, 2));
  bar.setProgress(0.3);
  bar.setProgress(1.2);
  // Neither value is clamped: after 1.2 and -0.1 the bar holds neither 1 nor 0 but the last
  // accepted 0.3.
  bar.setProgress(-0.1);
  EXPECT_DOUBLE_EQ(bar.progress(), 0.3) << "values outside 0 to 1 are ignored";
}

}  // namespace
