/*
 * Runs the app's transfer server and a headless browser against each other on the loopback
 * address. SetUp builds a shelf in a navigation stack and taps its way to the transfer screen,
 * whose server the browser then loads its page from. The test follows one file through four
 * places: the page's list, the transfer screen's counts, the local book store and the shelf. The
 * page names the file with its extension while the book records drop it, so the checks look for
 * "Wi-Fi book.epub" in one and "Wi-Fi book" in the other. TearDown takes things apart from the
 * browser inwards, with the service last.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/shell/ShippedResources.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/screens/WiFiTransfer/TransferView.h"
#include "app/shelf/screens/WiFiTransfer/WiFiTransferCon.h"
#include "app/shelf/screens/WiFiTransfer/WiFiTransferScreens.h"
#include "app/shelf/screens/fvShelf.h"
#include "app/shelf/data/records/ShelfScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "app/foundation/state/AppState.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/shell/AppDelegate.h"
#include "app/widgets/UINavigationViewController.h"
#include "app/shell/StartupSteps.h"
#include "platform/core/AppHome.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/support/HeadlessBrowser.h"
#include "tests/support/UIDriver.h"

namespace {

// The shelf's add button opens the Wi-Fi transfer screen; a browser on the same
// machine uses the transfer page: it lists the shelf, uploads one of the local
// service's sample books through the page's own form, sees the upload's progress,
// and back on the shelf the book is in the list.
class WifiTransferRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-wifi");
    ASSERT_TRUE(session_->ok()) << session_->error();
    ui_.emplace();
    ShippedResources::prepareReaderResources();
    StartupSteps::importDefaultBooks();
    // The callback sets up the transfer screen with a fixed address and fixed network facts, so
    // the result does not hang on the network of the machine running the test. It has to be
    // installed before the tap below opens the screen.
    WiFiTransferScreens::install([](WiFiTransferCon& screen) {
      screen.setListenAddress("127.0.0.1");
      screen.setNetworkSource([] { return WiFiTransferCon::NetworkFacts{1, "Campus", "127.0.0.1"}; });
    });
    shelf_ = fvShelf::create();
    AppState::shared().setGlobalShelf(shelf_);
    stack_ = UINavigationViewController::withRootViewController(shelf_);
    stack_->setNavigationBarHidden(true);
    ui_->window().setRootViewController(stack_);
    ui_->advance(0.5);
    // The point is measured from the right edge: in a window 320 wide the tap lands at (300, 41).
    ui_->tap(CGPointMake(ui_->window().bounds().size.width - 20, 41));
    ui_->advance(1);
    // Gives null if the tap led to any other screen, which the next line turns into a fatal
    // failure.
    screen_ = std::dynamic_pointer_cast<WiFiTransferCon>(stack_->viewControllers().back());
    ASSERT_TRUE(screen_) << "the add button opens the transfer screen";
  }
  void TearDown() override {
    browser_.reset();
    if (stack_) stack_->popToRootViewControllerAnimated(false);
    ui_->advance(0.5);
    screen_.reset();
    stack_.reset();
    // The app state is made to let go of the shelf before the fixture drops its own pointer.
    AppState::shared().setGlobalShelf(nullptr);
    shelf_.reset();
    ScreenMakers::removeMaker(WiFiTransferRequest::kScreen);
    ui_.reset();
    // Connections kept open for reuse are closed while the service they lead to still exists.
    HttpClient::closeIdleConnections();
    session_.reset();
  }
  bool await(const std::function<bool()>& done, double seconds = 60) { return e2eAwait(*ui_, done, seconds); }
  // Reads the names afresh from the page's table at each call, so two calls in one condition may
  // see different states of it.
  Json listedNames() {
    return browser_->script("return Array.from(document.querySelectorAll('#book-list tr.book td.name'))"
                            ".map(function (cell) { return cell.textContent; });");
  }
  // False also when the script gave no array at all. Absence therefore means something only once a
  // list is known to be there, as the test makes sure before its first look.
  static bool contains(const Json& names, const std::string& name) {
    if (!names.is_array()) return false;
    for (const Json& entry : names)
      if (entry.is_string() && entry.get<std::string>() == name) return true;
    return false;
  }

  std::unique_ptr<ServiceSession> session_;
  std::optional<UIDriver> ui_;
  std::shared_ptr<fvShelf> shelf_;
  std::shared_ptr<UINavigationViewController> stack_;
  std::shared_ptr<WiFiTransferCon> screen_;
  std::optional<HeadlessBrowser> browser_;
};

TEST_F(WifiTransferRoad, ABrowserListsUploadsAndTheBookIsOnTheShelf) {
  ASSERT_TRUE(screen_->httpServer()->isRunning());
  const std::string address = screen_->ipAddress()->text();
  // The port is taken from the running server, so the address shown must carry the one really in
  // use.
  ASSERT_EQ(address, "http://127.0.0.1:" + std::to_string(screen_->httpServer()->port()));

  const std::string book = e2eEnvironment("QM_SERVICE_BOOKS") + "/shanju-suibi.epub";
  ASSERT_TRUE(std::filesystem::exists(book)) << book;
  // The copy gets a name of its own, so it can be told from the sample book, and the space in it
  // has to survive the upload. Overwriting lets a copy left by an earlier run be replaced.
  const std::string upload = AppHome::tmpPath() + "/Wi-Fi book.epub";
  std::filesystem::copy_file(book, upload, std::filesystem::copy_options::overwrite_existing);

  browser_.emplace();
  // A machine without a usable browser skips the test instead of failing it.
  if (!browser_->ok()) GTEST_SKIP() << "no headless browser could start: " << browser_->error();
  ASSERT_TRUE(browser_->open(address + "/"));
  ASSERT_TRUE(await([&] { return listedNames().is_array() && !listedNames().empty(); }))
      << "the page lists the shelf";
  // Kept as the baseline: one upload must later make this list longer by exactly one.
  const Json before = listedNames();
  EXPECT_FALSE(contains(before, "Wi-Fi book.epub"));
  EXPECT_TRUE(await([&] { return screen_->ipView()->isHidden(); }, 5))
      << "the browser's connection brought the transfer view";

  const std::optional<std::string> input = browser_->element("#file-input");
  const std::optional<std::string> button = browser_->element("#upload-button");
  ASSERT_TRUE(input && button);
  // A file input takes the path as typed keys, so no file dialog opens.
  ASSERT_TRUE(browser_->sendKeys(*input, upload));
  ASSERT_TRUE(browser_->click(*button));

  // The page's bar and text, then the screen's counts.
  ASSERT_TRUE(await([&] {
    const Json status = browser_->script("return document.getElementById('upload-status').textContent;");
    return status.is_string() && status.get<std::string>().find("已完成：1") != std::string::npos;
  })) << browser_->script("return document.body.innerText;").dump();
  EXPECT_EQ(browser_->script("return document.getElementById('upload-progress').value;"), 100);
  // Waited for separately, because the page's text and the app's screen are updated on their own
  // sides of the connection.
  ASSERT_TRUE(await([&] { return screen_->transferView()->sucessedCount() == 1; }));
  EXPECT_EQ(screen_->transferView()->mainTitle()->text(), "Wi-Fi book.epub");
  EXPECT_EQ(screen_->transferView()->subTitle()->text(), "已完成：1    失败：0");

  // On the shelf, and listed by the page.
  bool onShelf = false;
  const auto books = BookFileManager().allLocalBook();
  for (const auto& entry : *books)
    if (entry->m_n_status == -1 && entry->m_book_name == "Wi-Fi book") onShelf = true;
  EXPECT_TRUE(onShelf);
  // The exact size also rules out the book being listed twice or taking another's place.
  ASSERT_TRUE(await([&] { return listedNames().size() == before.size() + 1; }));
  EXPECT_TRUE(contains(listedNames(), "Wi-Fi book.epub"));

  // Back on the shelf: the list and the grid hold the book.
  stack_->popViewControllerAnimated(false);
  ui_->advance(1);
  ASSERT_EQ(stack_->topViewController(), shelf_.get());
  // The fixture's pointer still keeps the popped screen alive, so this shows that leaving the
  // screen stops the server, without its destruction.
  EXPECT_FALSE(screen_->httpServer()->isRunning());
  bool listed = false;
  for (const auto& entry : shelf_->controller_all()) listed = listed || entry->m_book_name == "Wi-Fi book";
  EXPECT_TRUE(listed);
  // The record being in the shelf's data is not enough; a view with its name must exist too.
  EXPECT_FALSE(ui_->findViewsByText("Wi-Fi book").empty()) << "a row of the list shows it";
}

}  // namespace
