// The paged picture viewer driven headless: paging by swipes, the window of built
// pages, deleting, the delete alert and the long-press sheet with saving and the
// QR code link.
#include <gtest/gtest.h>
#include <qrencode.h>

#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/widgets/ImagePreviewViewController.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/RunLoop.h"
#include "platform/system/ALAssetsGroup.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/system/MediaAccess.h"
#include "platform/ui/ButtonPanelView.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"
#include "tests/support/UIPanelDriver.h"

namespace {

// Every call makes a new image object, so a test can tell by comparing pointers which picture a
// page shows.
std::shared_ptr<UIImage> viewerPicture(int r, int g, int b, CGSize size = CGSizeMake(300, 200)) {
  UIGraphicsBeginImageContextWithOptions(size, true, 1);
  UIGraphicsGetCurrentContext()->setFillColor(UIColor::colorWithRGB255(r, g, b));
  UIGraphicsGetCurrentContext()->fillRect(CGRectMake(0, 0, size.width, size.height));
  auto image = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return image;
}

// A white picture with the QR code of `text` in it, 6 pixels a module.
std::shared_ptr<UIImage> viewerQRPicture(const std::string& text) {
  // Version 0 lets the library pick the smallest code that holds the text, and the last argument
  // keeps upper and lower case apart.
  QRcode* code = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
  // Leaving here is possible without clean-up because the drawing context has not been opened yet.
  if (!code) return nullptr;
  // The 8 extra modules are a white border of 4 on each side, which a reader needs to find the
  // code. A code 29 modules wide gives (29 + 8) * 6 = 222 pixels.
  const int module = 6, side = (code->width + 8) * module;
  UIGraphicsBeginImageContextWithOptions(CGSizeMake(side, side), true, 1);
  CGContext& c = *UIGraphicsGetCurrentContext();
  c.setFillColor(UIColor::whiteColor());
  c.fillRect(CGRectMake(0, 0, side, side));
  c.setFillColor(UIColor::blackColor());
  // The lowest bit of a module's byte says whether it is black; the other bits carry flags and are
  // masked off. Adding 4 to both coordinates moves the code inside its border.
  for (int y = 0; y < code->width; ++y)
    for (int x = 0; x < code->width; ++x)
      if (code->data[y * code->width + x] & 1)
        c.fillRect(CGRectMake((x + 4) * module, (y + 4) * module, module, module));
  // The code belongs to the caller, and nothing reads it after the drawing.
  QRcode_free(code);
  auto image = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return image;
}

class DeletionEvents : public ImagePreviewViewControllerDelegate {
 public:
  void imagePreviewDidDeleteWithIndex(int64_t index) override { deleted.push_back(index); }
  std::vector<int64_t> deleted;
};

// Gives an empty list when no panel is up, so a test can also use it to check that no sheet was
// opened.
std::vector<std::string> panelTitles() {
  std::vector<std::string> titles;
  if (auto* panel = ButtonPanelView::topmostPanel(); panel && panel->isVisible())
    for (long i = 0; i < panel->numberOfButtons(); ++i) titles.push_back(panel->buttonTitleAtIndex(i));
  return titles;
}

// Looks the button up by its title because positions shift: the cancel button is at 1 on the plain
// sheet and at 2 once the QR entry is there. False means that no visible button has the title.
bool answerPanelTitled(const std::string& title) {
  const auto titles = panelTitles();
  for (size_t i = 0; i < titles.size(); ++i)
    if (titles[i] == title) return UIPanelDriver::answerPanel(static_cast<long>(i));
  return false;
}

// The pictures of the saved-photos album.
long savedPhotoCount() {
  ALAssetsLibrary library;
  // -1 stands for no answer yet, which keeps an album with 0 pictures distinct from one not yet
  // read.
  long count = -1;
  library.enumerateGroupsWithTypes(
      ALAssetsGroupSavedPhotos,
      [&count](const ALAssetsGroupPtr& group, bool&) {
        // A null group marks the end of the enumeration and is skipped. The maximum lifts the -1
        // to 0 before the first group is added, so a group of one picture gives 1 and not 0.
        if (group) count = std::max<long>(count, 0) + group->numberOfAssets();
      },
      [&count](const NSError&) { count = 0; });
  // The callbacks write to a local variable by reference, so the function waits for an answer
  // before it returns.
  RunLoop::main().runUntil([&count] { return count >= 0; });
  return count;
}

class ImagePreviewViewControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running.
    ASSERT_TRUE(home.ok());
    // The plain root screen gives the viewer something to return to when it closes.
    navigation = UINavigationController::withRootViewController(std::make_shared<UIViewController>());
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
  }
  // A viewer of `n` pictures opened at `index` (pictures held in memory).
  std::shared_ptr<ImagePreviewViewController> open(size_t n, int64_t index, bool withDelegate = true) {
    pictures = std::make_shared<std::vector<ImagePreviewEntry>>();
    const int colours[5][3] = {{230, 120, 90}, {90, 160, 220}, {120, 190, 110}, {240, 200, 80}, {170, 120, 210}};
    for (size_t i = 0; i < n; ++i) {
      // The images are appended and never cleared here. After a second open() in one test,
      // originals[i] no longer matches entry i unless the test empties the list first.
      originals.push_back(viewerPicture(colours[i % 5][0], colours[i % 5][1], colours[i % 5][2]));
      pictures->push_back(originals.back());
    }
    // The viewer gets the same list the fixture holds, so an entry it removes is gone from
    // `pictures` as well, while `originals` still has the image to compare with.
    return openWith(pictures, ImagePreviewViewController::kImages, index, withDelegate);
  }
  std::shared_ptr<ImagePreviewViewController> openWith(std::shared_ptr<std::vector<ImagePreviewEntry>> entries,
                                                       int32_t kind, int64_t index, bool withDelegate = true) {
    // The list, its kind, the start index and the delegate are all in place before the push, so
    // the viewer has them when its view is built.
    auto viewer = std::make_shared<ImagePreviewViewController>();
    viewer->setArrPreviewImg(std::move(entries));
    viewer->setImage_url_type(kind);
    viewer->setCurIndex(index);
    if (withDelegate) viewer->setDelegate(events);
    viewer->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(viewer, false);
    ui.advance(1.0);
    return viewer;
  }
  // Goes through the indexes of the fixture's own list, so a test that calls openWith() with other
  // entries has to set `pictures` too.
  std::vector<int64_t> builtPages(const ImagePreviewViewController& viewer) const {
    std::vector<int64_t> pages;
    for (int64_t i = 0; i < static_cast<int64_t>(pictures ? pictures->size() : 0); ++i)
      if (viewer.cacheForPage(i)) pages.push_back(i);
    return pages;
  }
  // Null means either that the current page is not built or that it is built without a picture.
  std::shared_ptr<UIImage> shown(const ImagePreviewViewController& viewer) const {
    auto* page = viewer.cacheForPage(viewer.curIndex());
    return page ? page->imageView().image() : nullptr;
  }
  // The finger travels 220 points to the left, more than half of the 320-point page, and the
  // second that follows lets the page settle before anything is checked.
  void swipeToNext() {
    ui.drag(CGPointMake(260, 300), CGPointMake(40, 300), 0.2);
    ui.advance(1.0);
  }
  void swipeToPrevious() {
    ui.drag(CGPointMake(40, 300), CGPointMake(260, 300), 0.2);
    ui.advance(1.0);
  }
  // Compares the top screen with the viewer, so it is also true when another screen has been
  // pushed over it.
  bool closed(const ImagePreviewViewController& viewer) const { return navigation->topViewController() != &viewer; }

  // Declared first, so it is set up before the window and navigation and is torn down after them.
  ScratchAppHome home{"qm-group-viewer"};
  UIDriver ui;
  std::shared_ptr<UINavigationController> navigation;
  std::shared_ptr<DeletionEvents> events = std::make_shared<DeletionEvents>();
  std::shared_ptr<std::vector<ImagePreviewEntry>> pictures;
  std::vector<std::shared_ptr<UIImage>> originals;
};

}  // namespace

TEST_F(ImagePreviewViewControllerTest, SwipesTurnPagesAndOnlyTheCurrentAndItsNeighboursExist) {
  auto viewer = open(5, 4);
  EXPECT_EQ(viewer->pageLabel().text(), "5/5");
  EXPECT_EQ(viewer->view()->backgroundColor(), UIColor::colorWithRGB255(3, 3, 3));
  EXPECT_FALSE(viewer->deleteButton().isHidden());
  EXPECT_EQ(viewer->deleteButton().tag(), ImagePreviewViewController::kDeleteButtonTag);
  EXPECT_EQ(shown(*viewer), originals[4]);

  // The message is checked straight after the drag. The index is checked a second later, when the
  // page has had time to spring back.
  ui.drag(CGPointMake(260, 300), CGPointMake(120, 300), 0.2);
  EXPECT_EQ(viewer->messageView().message(), "已是最后一页") << "pulling past the last page";
  ui.advance(1.0);
  EXPECT_EQ(viewer->curIndex(), 4);

  swipeToPrevious();
  swipeToPrevious();
  EXPECT_EQ(viewer->curIndex(), 2);
  EXPECT_EQ(viewer->pageLabel().text(), "3/5");
  // Moving to 3 called for pages 2, 3 and 4; moving on to 2 calls for 1, 2 and 3, so page 4 goes.
  EXPECT_EQ(builtPages(*viewer), (std::vector<int64_t>{1, 2, 3})) << "the page at 4 was dropped";
  EXPECT_EQ(shown(*viewer), originals[2]);
  swipeToNext();
  EXPECT_EQ(viewer->pageLabel().text(), "4/5");
  // Going forward again drops page 1 and builds page 4 anew.
  EXPECT_EQ(builtPages(*viewer), (std::vector<int64_t>{2, 3, 4}));
  EXPECT_TRUE(ui.screenshot(screenshotPath("group-widgets-viewer.png", "qm-group-shots")));

  // Pulling the first page to the right closes the viewer.
  for (int i = 0; i < 3; ++i) swipeToPrevious();
  ASSERT_EQ(viewer->curIndex(), 0);
  swipeToPrevious();
  EXPECT_TRUE(closed(*viewer));
}

TEST_F(ImagePreviewViewControllerTest, AWindowOfFourPagesStaysInsideTheList) {
  auto viewer = std::make_shared<ImagePreviewViewController>();
  // The window is worked out from the page count and the length of the list, so the viewer need
  // not be on screen and empty entries will do.
  viewer->setLoadPageNum(4);
  auto entries = std::make_shared<std::vector<ImagePreviewEntry>>(6);
  viewer->setArrPreviewImg(entries);
  // An even window leans forward: one page before 2 and two after it. At either end it is moved,
  // not cut, so pages 0 and 5 still get four.
  EXPECT_EQ(viewer->pagesShouldLoad(2), (std::vector<int64_t>{1, 2, 3, 4}));
  EXPECT_EQ(viewer->pagesShouldLoad(0), (std::vector<int64_t>{0, 1, 2, 3}));
  EXPECT_EQ(viewer->pagesShouldLoad(5), (std::vector<int64_t>{2, 3, 4, 5}));
  viewer->setLoadPageNum(3);
  EXPECT_EQ(viewer->pagesShouldLoad(2), (std::vector<int64_t>{1, 2, 3}));
  viewer->setLoadPageNum(0);
  // With a count of 0, or with 9 for a list of 6, the answer falls back to the page itself
  // followed by the neighbours that exist. Page 5 has no page 6, which leaves 5 and 4.
  EXPECT_EQ(viewer->pagesShouldLoad(5), (std::vector<int64_t>{5, 4}));
  viewer->setLoadPageNum(9);
  EXPECT_EQ(viewer->pagesShouldLoad(0), (std::vector<int64_t>{0, 1}));
}

TEST_F(ImagePreviewViewControllerTest, DeletingTellsTheIndexFirstAndTheNextPictureSlidesIn) {
  auto viewer = open(5, 2);
  ui.tap(viewer->deleteButton());
  EXPECT_EQ(events->deleted, std::vector<int64_t>{2}) << "told before anything changes";
  ui.advance(1.0);
  // The index stays at 2 while the list shrinks to four, so the label reads 3/4 and the entry that
  // was at 3 is now shown.
  EXPECT_EQ(viewer->pageLabel().text(), "3/4");
  ASSERT_EQ(pictures->size(), 4u) << "the caller's own list lost the entry";
  EXPECT_EQ(std::get<std::shared_ptr<UIImage>>((*pictures)[2]), originals[3]);
  EXPECT_EQ(viewer->curIndex(), 2);
  EXPECT_EQ(shown(*viewer), originals[3]);
  // A page is 320 wide, so the scroll range has to shrink with the list, or an empty page would
  // remain at the end.
  EXPECT_EQ(viewer->pagesView().contentSize().width, 4 * 320);
  EXPECT_EQ(viewer->pagesView().contentOffset().x, 2 * 320);
  ui.tap(viewer->deleteButton());
  ui.advance(1.0);
  // The second 2 is a different picture. An index refers to the list as it is at the moment of the
  // tap, so an owner must apply the deletions in order.
  EXPECT_EQ(events->deleted, (std::vector<int64_t>{2, 2}));
  EXPECT_EQ(viewer->pageLabel().text(), "3/3");
  EXPECT_EQ(shown(*viewer), originals[4]);
  // Paging still works over the shortened list.
  swipeToPrevious();
  EXPECT_EQ(viewer->pageLabel().text(), "2/3");
  EXPECT_EQ(shown(*viewer), originals[1]);
}

TEST_F(ImagePreviewViewControllerTest, DeletingTheLastPictureShowsTheOneBeforeAndTheOnlyOneCloses) {
  auto viewer = open(3, 2);
  ui.tap(viewer->deleteButton());
  ui.advance(1.0);
  EXPECT_EQ(events->deleted, std::vector<int64_t>{2});
  // No picture follows to slide in, so the index steps back from 2 to 1.
  EXPECT_EQ(viewer->pageLabel().text(), "2/2");
  EXPECT_EQ(pictures->size(), 2u);
  EXPECT_EQ(viewer->curIndex(), 1);
  EXPECT_EQ(shown(*viewer), originals[1]);

  events->deleted.clear();
  originals.clear();
  auto single = open(1, 0);
  ui.tap(single->deleteButton());
  ui.advance(1.0);
  EXPECT_EQ(events->deleted, std::vector<int64_t>{0});
  EXPECT_TRUE(closed(*single));
  // The viewer reports index 0 and closes without removing the entry. An owner has to act on the
  // callback, since the size of the list does not show this deletion.
  EXPECT_EQ(pictures->size(), 1u) << "the list stays as it was";
}

TEST_F(ImagePreviewViewControllerTest, TheDeleteAlertAsksFirstAndCancelTellsNothing) {
  auto viewer = std::make_shared<ImagePreviewViewController>();
  // Set by hand because openWith() has no argument for the alert. The index is not set either, and
  // the viewer starts at 0, as the deletion reported below shows.
  viewer->setDeleteAlert(true);
  pictures = std::make_shared<std::vector<ImagePreviewEntry>>();
  for (int i = 0; i < 2; ++i) pictures->push_back(viewerPicture(100 + 50 * i, 120, 140));
  viewer->setArrPreviewImg(pictures);
  viewer->setImage_url_type(ImagePreviewViewController::kImages);
  viewer->setDelegate(events);
  navigation->pushViewController(viewer, false);
  ui.advance(1.0);

  ui.tap(viewer->deleteButton());
  ui.advance(0.5);
  auto* alert = UIAlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message(), "删除图片后将无法恢复！确认删除？");
  EXPECT_EQ(alert->tag(), ImagePreviewViewController::kDeleteAlertTag);
  ASSERT_TRUE(answerPanelTitled("取消"));
  // The delegate is told after the answer, not at the tap, so cancelling leaves both the owner and
  // the list untouched.
  EXPECT_TRUE(events->deleted.empty());
  EXPECT_EQ(pictures->size(), 2u);
  ui.tap(viewer->deleteButton());
  ui.advance(0.5);
  ASSERT_TRUE(answerPanelTitled("删除"));
  ui.advance(1.0);
  EXPECT_EQ(events->deleted, std::vector<int64_t>{0});
  EXPECT_EQ(pictures->size(), 1u);

  // Without a delegate the button does nothing.
  auto quiet = open(2, 0, false);
  ui.tap(quiet->deleteButton());
  ui.advance(1.0);
  // open() has put a new list of two in `pictures`, so this is the list of the second viewer and
  // not the one shortened above.
  EXPECT_EQ(pictures->size(), 2u);
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
}

TEST_F(ImagePreviewViewControllerTest, ALongPressOffersSavingAndAnHttpsQRCodeLink) {
  auto entries = std::make_shared<std::vector<ImagePreviewEntry>>();
  entries->push_back(viewerPicture(90, 160, 220));
  // Just the second picture carries a code, so the same long press shows that the sheet depends on
  // the page in view.
  entries->push_back(viewerQRPicture("https://apps.example.test/join?c=1001"));
  pictures = entries;
  auto viewer = openWith(entries, ImagePreviewViewController::kImages, 0);

  ui.longPress(CGPointMake(160, 250));
  ui.advance(0.5);
  EXPECT_EQ(panelTitles(), (std::vector<std::string>{"保存到相册", "取消"})) << "no code, no QR entry";
  // A tap while the sheet is open does not close the viewer.
  ui.tap(CGPointMake(160, 100));
  ui.advance(0.5);
  // Without the sheet, a single tap closes the viewer.
  EXPECT_FALSE(closed(*viewer));
  ASSERT_TRUE(answerPanelTitled("保存到相册"));
  // Saving finishes later and reports through the run loop, so the test waits for the message
  // instead of advancing by a fixed time.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return viewer->messageView().message() == "保存图片成功!"; }));
  EXPECT_EQ(savedPhotoCount(), 1) << "the picture is in the album";
  ui.advance(3.0);

  swipeToNext();
  ASSERT_EQ(viewer->curIndex(), 1);
  ui.longPress(CGPointMake(160, 250));
  ui.advance(0.5);
  EXPECT_EQ(panelTitles(), (std::vector<std::string>{"保存到相册", "识别图中二维码", "取消"}));
  // The sheet stands in a window of its own: the whole screen is taken.
  ui.advance(0.5);
  EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath("group-widgets-viewer-sheet.png", "qm-group-shots")));
  ASSERT_TRUE(answerPanelTitled("识别图中二维码"));
  ui.advance(1.0);
  auto* opened = navigation->topViewController();
  // closed() could not tell a pushed screen from a closed viewer, so the new top screen is looked
  // at directly.
  ASSERT_NE(opened, viewer.get());
  EXPECT_EQ(ScreenMakers::nameOf(*opened), "WebAppViewController");
  // The text read from the picture reaches the web screen unchanged, query included.
  EXPECT_EQ(ScreenMakers::argumentsOf(*opened).value("link", std::string()), "https://apps.example.test/join?c=1001");
  EXPECT_TRUE(opened->hidesBottomBarWhenPushed());
}

TEST_F(ImagePreviewViewControllerTest, SavingFailsWithoutTheAlbumAndNothingIsOfferedWhenSavingIsOff) {
  // The permission is static and not tied to a viewer, so it would also apply to later tests; it
  // is put back as soon as the failure has been seen.
  MediaAccess::setStatus(MediaService::PhotoLibrary, MediaAuthorization::Denied);
  auto viewer = open(2, 0);
  ui.longPress(CGPointMake(160, 250));
  ui.advance(0.5);
  ASSERT_TRUE(answerPanelTitled("保存到相册"));
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return viewer->messageView().message() == "保存图片失败!"; }));
  MediaAccess::setStatus(MediaService::PhotoLibrary, MediaAuthorization::NotDetermined);
  ui.advance(3.0);

  auto quiet = std::make_shared<ImagePreviewViewController>();
  quiet->setSavePhotoEnabled(false);
  // Takes over the list made by open() above, whose plain pictures hold no code that could add an
  // entry to the sheet.
  quiet->setArrPreviewImg(pictures);
  quiet->setImage_url_type(ImagePreviewViewController::kImages);
  navigation->pushViewController(quiet, false);
  ui.advance(1.0);
  ui.longPress(CGPointMake(160, 250));
  ui.advance(0.5);
  // With saving off and no code in the picture, there is nothing to offer, so the long press opens
  // no sheet at all.
  EXPECT_TRUE(panelTitles().empty());
  ui.tap(CGPointMake(160, 250));
  ui.advance(1.0);
  EXPECT_TRUE(closed(*quiet)) << "a single tap closes";
}

TEST_F(ImagePreviewViewControllerTest, OnASinglePictureALeftSwipeHintsAndARightSwipeCloses) {
  // The one page is both first and last, so both ends are met on it: a pull to the left gives the
  // last-page message, and a pull to the right closes the viewer.
  auto viewer = open(1, 0);
  ui.drag(CGPointMake(260, 300), CGPointMake(100, 300), 0.2);
  ui.advance(0.3);
  EXPECT_EQ(viewer->messageView().message(), "已是最后一页");
  EXPECT_FALSE(closed(*viewer));
  ui.advance(3.0);
  ui.drag(CGPointMake(60, 300), CGPointMake(220, 300), 0.2);
  ui.advance(1.0);
  EXPECT_TRUE(closed(*viewer));
}

TEST_F(ImagePreviewViewControllerTest, EntriesBecomePagesByTheirKind) {
  // Kind 7: an address that is no web address is an album address; no string, no page picture.
  auto mixed = std::make_shared<std::vector<ImagePreviewEntry>>();
  // Five characters are fewer than a web address prefix has, so the entry also covers a string too
  // short to compare in full.
  mixed->push_back(std::string("short"));
  mixed->push_back(std::string("HTTPS://127.0.0.1:9/a.jpg"));
  mixed->push_back(Json::object());
  pictures = mixed;
  auto viewer = openWith(mixed, ImagePreviewViewController::kAssetOrNetworkURLs, 0);
  ASSERT_NE(viewer->cacheForPage(0), nullptr);
  // The kind given to the viewer covers a mixed list; the page carries the kind worked out for its
  // own entry.
  EXPECT_EQ(viewer->cacheForPage(0)->image_url_type(), ImagePreviewView::kAssetURL);
  EXPECT_EQ(viewer->cacheForPage(1), nullptr) << "neighbours come at the first change of page";
  swipeToNext();
  ASSERT_NE(viewer->cacheForPage(1), nullptr);
  EXPECT_EQ(viewer->cacheForPage(1)->image_url_type(), ImagePreviewView::kNetworkURL) << "https counts";
  swipeToNext();
  // The page is still built for an entry that is no string, so paging goes on over it.
  ASSERT_NE(viewer->cacheForPage(2), nullptr);
  EXPECT_EQ(viewer->cacheForPage(2)->imageView().image(), nullptr) << "not a string: an empty page";
}
