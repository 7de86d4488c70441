/*
 * Checks the page view and its reload box on their own, without the reader's controller. The page
 * view takes its screen mode from a data source and fits the image by width or height; the note
 * layer then takes the image's frame and lies above it. The reload box only passes a press on to
 * its delegate.
 */
#include <gtest/gtest.h>

#include "app/pagebook/screens/content/FVRefreshView.h"
#include "app/pagebook/screens/content/ReaderContentPageView.h"
#include "app/pagenotes/screens/note_view.h"
#include "app/widgets/DOVezuruZevoduvIred.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace {

class PageViewScreenMode : public ReaderContentPageViewDataSource {
 public:
  int32_t screenModeForPageContent() override { return mode; }
  int32_t mode = 0;
};

// Compares with a tolerance, since the expected values are thirds cut to four decimals.
void expectRect(CGRect got, CGRect want) {
  EXPECT_NEAR(got.origin.x, want.origin.x, 0.01);
  EXPECT_NEAR(got.origin.y, want.origin.y, 0.01);
  EXPECT_NEAR(got.size.width, want.size.width, 0.01);
  EXPECT_NEAR(got.size.height, want.size.height, 0.01);
}

TEST(ReaderContentPageViewTest, TheImageFitsTheWidthOrTheHeight) {
  UIDriver ui;
  auto source = std::make_shared<PageViewScreenMode>();
  // At 600 by 800 a width of 320 gives a height of 426.67. That leaves 26.67 above and below in a
  // 480 high view. In a 400 high view mode 0 fits the height instead, 300 wide with 10 at each
  // side, while mode 1 keeps the width and lets 13.33 stick out at both ends.
  const auto image = UIImage::imageWithPixelSize(600, 800);
  const struct {
    CGSize view;
    int32_t screenMode;
    CGRect want;
  } cases[] = {
      {{320, 480}, 0, CGRectMake(0, 26.6667, 320, 426.6667)},
      {{320, 400}, 0, CGRectMake(10, 0, 300, 400)},
      {{320, 400}, 1, CGRectMake(0, -13.3333, 320, 426.6667)},
  };
  for (const auto& c : cases) {
    ReaderContentPageView page(CGRectMake(0, 0, c.view.width, c.view.height));
    page.setDataSource(source);
    source->mode = c.screenMode;
    page.setImage(image);
    expectRect(page.displayRect(image), c.want);
    // Mode 1 means fitted to the height, which here shows as a margin at the left.
    EXPECT_EQ(page.displayMode(), c.want.origin.x > 0 ? 1 : 0);
  }
  ReaderContentPageView page(CGRectMake(0, 0, 320, 480));
  EXPECT_EQ(page.caculateHeight(0, nullptr), 0);
  EXPECT_EQ(page.caculateWidth(0, nullptr), 0);
  EXPECT_NEAR(page.caculateHeight(0, image), 426.667, 0.01) << "the view's width when none is given";
}

TEST(ReaderContentPageViewTest, ShowingPutsTheNoteLayerOverTheImageOnce) {
  UIDriver ui;
  auto page = std::make_shared<ReaderContentPageView>(CGRectMake(0, 0, 320, 480));
  ui.window().addSubview(page);
  page->showPreviewPage();
  EXPECT_TRUE(page->activityView().isAnimating());

  auto note = note_view::create(CGRectZero, std::weak_ptr<note_delegate>(), nullptr, nullptr, nullptr, 0);
  page->setNoteView(note);
  page->showPage();
  EXPECT_FALSE(page->activityView().isAnimating());
  EXPECT_EQ(page->contentView().image(), nullptr);
  // Without an image the height is 0, so the centred rectangle collapses to the middle, 480 / 2 =
  // 240.
  expectRect(note->frame(), CGRectMake(0, 240, 320, 0));

  page->setImage(UIImage::imageWithPixelSize(600, 800));
  page->showPage();
  page->layoutIfNeeded();
  expectRect(page->contentView().frame(), CGRectMake(0, 26.6667, 320, 426.6667));
  expectRect(note->frame(), page->contentView().frame());
  // showPage has already added the layer; adding it again must neither duplicate it nor move it
  // from the top.
  page->addNoteView();
  const auto& children = page->subviews();
  EXPECT_EQ(std::count(children.begin(), children.end(), note), 1);
  EXPECT_EQ(children.back(), note);
}

class RefreshRecorder : public FVRefreshViewDelegate {
 public:
  void refreshPage() override { ++presses; }
  int presses = 0;
};

TEST(ReaderContentPageViewTest, TheReloadBoxAsksItsDelegate) {
  UIDriver ui;
  auto box = FVRefreshView::create(CGRectMake(60, 200, 200, 80));
  auto recorder = std::make_shared<RefreshRecorder>();
  box->setDelegate(recorder);
  ui.window().addSubview(box);
  EXPECT_EQ(box->refreshLabel().text(), "加载失败了哦，请刷新试试看");
  EXPECT_EQ(box->refreshLabel().frame(), CGRectMake(0, 0, 200, 40));
  // Centred in the lower half of the box: (200 - 90) / 2 = 55 across, 40 + (40 - 30) / 2 = 45
  // down.
  EXPECT_EQ(box->refreshButton().frame(), CGRectMake(55, 45, 90, 30));
  ui.tap(*ui.findView("重新加载"));
  EXPECT_EQ(recorder->presses, 1);
}

}  // namespace
