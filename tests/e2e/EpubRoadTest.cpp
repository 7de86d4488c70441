#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "app/shell/ShippedResources.h"
#include "app/epub/screens/EpubFontScaleViewController.h"
#include "app/epub/screens/EpubScreens.h"
#include "app/epub/screens/UISliderWithPopView.h"
#include "app/epub/screens/ePubController.h"
#include "app/foundation/state/AppState.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/screens/entry/CommonReaderController.h"
#include "app/shell/AppDelegate.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/PopoverController.h"
#include "platform/core/Clock.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// The home tab's side of the reader entry: the reader it prepares is pushed.
class EpubRoadOpener : public CommonReaderControllerDelegate {
 public:
  explicit EpubRoadOpener(std::shared_ptr<UINavigationController> stack) : stack_(std::move(stack)) {}
  void commonReaderControllerDidPrepparedReaderViewController(const std::shared_ptr<UIViewController>& reader) override {
    stack_->pushViewController(reader, true);
    readers.push_back(reader);
  }
  void commonReaderControllerDidFailedToPrepparReaderViewControllerWithErrorMsg(const std::string& message) override {
    failures.push_back(message);
  }
  std::vector<std::shared_ptr<UIViewController>> readers;
  std::vector<std::string> failures;

 private:
  std::shared_ptr<UINavigationController> stack_;
};

// The sample EPUB and TXT of the local service, listed with the documents the reader
// entry opens by address (the home page's book items name the same addresses),
// downloaded through the reader entry and read in the EPUB reader: pages turned,
// the font step and night mode changed, and left.
class EpubRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-epub");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    EpubScreens::install();
    ui_.emplace();
    Clock::setVirtual(kRoadClockStart);
    // The reader's resources as the client's start leaves them.
    ShippedResources::prepareReaderResources();
    ShippedResources::copySystemFontToFVRes();
    NSUserDefaults::standardUserDefaults().setBool(false, ePubController::kNightModeKey);
    EpubReaderBars::setToolbarState(1);
    stack_ = UINavigationController::withRootViewController(std::make_shared<UIViewController>());
    ui_->window().setRootViewController(stack_);
    opener_ = std::make_shared<EpubRoadOpener>(stack_);
    CommonReaderController::sharedController().setDelegate(opener_);
    ui_->advance(0.1);
  }
  void TearDown() override {
    CommonReaderController::sharedController().setDelegate({});
    ScreenMakers::removeMaker("ePubController");
    stack_.reset();
    ui_.reset();
    HttpClient::closeIdleConnections();
    session_.reset();
  }

  bool await(const std::function<bool()>& done, double seconds = 60) {
    return e2eAwait(*ui_, done, seconds);
  }
  // The document of the books host with that book type.
  Json document(int type) {
    const HttpResponse answer = HttpClient::shared().send(HttpRequest("http://books.client.test/documents/list"));
    const Json list = parseJsonLenient(answer.bodyText()).value_or(Json::object());
    for (const Json& item : list.value("list", Json::array())) {
      if (item.value("type", 0) == type) return item;
    }
    return Json::object();
  }
  std::shared_ptr<ePubController> read(int type) {
    const Json item = document(type);
    EXPECT_FALSE(item.empty()) << "no document of type " << type;
    const size_t before = opener_->readers.size();
    CommonReaderController::sharedController().openRemoteResource(item.value("title", ""), type, item.value("id", ""),
                                                                  item.value("url", ""), false, "", false);
    EXPECT_TRUE(await([&] { return opener_->readers.size() > before || !opener_->failures.empty(); }))
        << ui_->dumpTree();
    EXPECT_TRUE(opener_->failures.empty()) << opener_->failures.front();
    if (opener_->readers.size() == before) return nullptr;
    ui_->advance(0.6);
    return std::dynamic_pointer_cast<ePubController>(opener_->readers.back());
  }
  // A finger from `from` towards `to`, held half-way for a picture when `name` is
  // given, then lifted at `to`.
  void slideFinger(CGPoint from, CGPoint to, const std::string& name = "") {
    auto& in = UITouchInjector::shared();
    const int finger = in.touchDown(from);
    const int frames = 16;
    for (int i = 1; i <= frames; ++i) {
      ui_->advance(1.0 / 60);
      in.touchMove(finger, {from.x + (to.x - from.x) * i / frames / 2, from.y + (to.y - from.y) * i / frames / 2});
    }
    if (!name.empty()) shot(name);
    for (int i = frames / 2 + 1; i <= frames; ++i) {
      ui_->advance(1.0 / 60);
      in.touchMove(finger, {from.x + (to.x - from.x) * i / frames, from.y + (to.y - from.y) * i / frames});
    }
    in.touchUp(finger, to);
    ui_->advance(0.8);
  }
  // The popover's page-curl switch, flipped.
  void switchFlipMode(ePubController& reader) {
    ui_->tap(CGPointMake(160, 300));
    ui_->advance(0.6);
    ui_->tap(reader.bars().fontButton());
    ui_->advance(0.5);
    const bool was = reader.flipMode();
    ui_->tap(reader.settings().fontScaleController().flipModeSwitch());
    ui_->advance(0.6);
    EXPECT_NE(reader.flipMode(), was) << ui_->dumpTree();
  }
  // A page turn by a tap, the turn played out and the page drawn.
  void turnAt(ePubController& reader, CGPoint at) {
    ui_->tap(at);
    ui_->advance(0.5);
    EXPECT_TRUE(await([&] { return reader.shownPageImage() != nullptr; }));
    ui_->advance(0.6);
  }
  void shot(const std::string& name) { EXPECT_TRUE(writeScreenPicture(screenshotPath(name, "epub-road"))); }

  std::unique_ptr<ServiceSession> session_;
  std::optional<UIDriver> ui_;
  std::shared_ptr<UINavigationController> stack_;
  std::shared_ptr<EpubRoadOpener> opener_;
};

TEST_F(EpubRoad, TheSampleBooksOpenTurnChangeAndLeave) {
  auto reader = read(book_info::kTypeEpub);
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->bookInfo()->m_n_bookType, book_info::kTypeEpub);
  EXPECT_FALSE(reader->openEpubError());
  ASSERT_TRUE(await([&] { return reader->pages().isDoneCalculatingPages(); }));
  EXPECT_GT(reader->bookInfo()->m_n_pages, 2);
  ASSERT_TRUE(await([&] { return reader->shownPageImage() != nullptr; }));
  const auto first = reader->shownPageImage();

  // Curl: two taps on the right edge turn two pages, one on the left back; a swipe
  // half-way shows the curl, and let go it turns on.
  turnAt(*reader, CGPointMake(300, 300));
  turnAt(*reader, CGPointMake(300, 300));
  EXPECT_EQ(reader->bookInfo()->m_n_current_page, 3);
  EXPECT_NE(reader->shownPageImage(), first);
  turnAt(*reader, CGPointMake(20, 300));
  EXPECT_EQ(reader->bookInfo()->m_n_current_page, 2);
  slideFinger(CGPointMake(300, 320), CGPointMake(20, 360), "page-turning-curl.png");
  EXPECT_EQ(reader->bookInfo()->m_n_current_page, 3);
  slideFinger(CGPointMake(40, 320), CGPointMake(300, 320));
  EXPECT_EQ(reader->bookInfo()->m_n_current_page, 2);

  // The popover's switch to slide: the count and the contents come back at once.
  const int pages = reader->bookInfo()->m_n_pages;
  switchFlipMode(*reader);
  EXPECT_FALSE(reader->flipMode());
  ui_->advance(0.1);
  EXPECT_TRUE(reader->pages().isDoneCalculatingPages());
  EXPECT_EQ(reader->bookInfo()->m_n_pages, pages);
  EXPECT_TRUE(reader->bars().catalogueButton().isEnabled());
  ASSERT_TRUE(await([&] { return reader->shownPageImage() != nullptr; }));
  // Slide: taps on the edges, and a drag held between two pages.
  turnAt(*reader, CGPointMake(300, 300));
  EXPECT_EQ(reader->bookInfo()->m_n_current_page, 3);
  turnAt(*reader, CGPointMake(20, 300));
  EXPECT_EQ(reader->bookInfo()->m_n_current_page, 2);
  slideFinger(CGPointMake(280, 300), CGPointMake(40, 300), "page-turning-slide.png");
  ASSERT_TRUE(await([&] { return reader->shownPageImage() != nullptr; }));
  EXPECT_EQ(reader->bookInfo()->m_n_current_page, 3);
  slideFinger(CGPointMake(40, 300), CGPointMake(280, 300));
  EXPECT_EQ(reader->bookInfo()->m_n_current_page, 2);
  // And back to the curl, again without a new count.
  switchFlipMode(*reader);
  EXPECT_TRUE(reader->flipMode());
  ui_->advance(0.1);
  EXPECT_TRUE(reader->pages().isDoneCalculatingPages());
  EXPECT_EQ(reader->bookInfo()->m_n_pages, pages);
  ASSERT_TRUE(await([&] { return reader->shownPageImage() != nullptr; }));

  // The bars stayed up while the popover was used.
  ASSERT_TRUE(reader->bars().toolbarsVisible());
  shot("epub-reader-day.png");

  // The slider's page popover while dragging.
  auto& slider = reader->bars().pageSlider();
  slider.setValue(float(reader->bookInfo()->m_n_pages) * 0.6f);
  slider.sendActionsForControlEvents(UIControlEventValueChanged);
  ui_->advance(0.4);
  EXPECT_TRUE(slider.popView().isPopoverVisible());
  shot("epub-reader-slider.png");
  // Letting go opens that page and hides the bars; a tap in the middle brings them back.
  const int target = int(slider.value());
  slider.sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([&] { return reader->bookInfo()->m_n_current_page == target; }));
  ui_->advance(0.5);
  EXPECT_FALSE(reader->bars().toolbarsVisible());
  ui_->tap(CGPointMake(160, 300));
  ui_->advance(0.6);
  ASSERT_TRUE(reader->bars().toolbarsVisible());

  // The font step, then night mode from the popover.
  ui_->tap(reader->bars().fontButton());
  ui_->advance(0.5);
  ASSERT_TRUE(reader->settings().fontScalePopView().isPopoverVisible());
  const int step = reader->parser()->getZoomRatio();
  ui_->tap(reader->settings().fontScaleController().btn_scale_big());
  ui_->advance(1.2);
  EXPECT_EQ(reader->parser()->getZoomRatio(), step + 1);
  ASSERT_TRUE(await([&] { return reader->pages().isDoneCalculatingPages(); }));
  UIView* night = ui_->findView(EpubFontScaleViewController::kNightTitle);
  ASSERT_TRUE(night);
  ui_->tap(*night);
  ui_->advance(0.5);
  EXPECT_TRUE(reader->nightMode());
  shot("epub-reader-night.png");
  ui_->tap(reader->bars().fontButton());
  ui_->advance(0.5);

  ui_->tap(reader->bars().backButton());
  ASSERT_TRUE(await([&] { return reader->released(); }));
  ui_->advance(0.6);
  EXPECT_EQ(stack_->viewControllers().size(), 1u);

  // The TXT, by day.
  NSUserDefaults::standardUserDefaults().setBool(false, ePubController::kNightModeKey);
  auto txt = read(book_info::kTypeTxt);
  ASSERT_TRUE(txt);
  EXPECT_FALSE(txt->openEpubError());
  ASSERT_TRUE(await([&] { return txt->pages().isDoneCalculatingPages(); }));
  turnAt(*txt, CGPointMake(300, 300));
  EXPECT_EQ(txt->bookInfo()->m_n_current_page, 2);
  ui_->tap(CGPointMake(160, 300));
  ui_->advance(0.6);
  shot("epub-reader-txt.png");
  ui_->tap(txt->bars().backButton());
  ASSERT_TRUE(await([&] { return txt->released(); }));
}

}  // namespace
