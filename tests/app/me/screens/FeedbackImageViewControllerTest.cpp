/*
 * Tests the preview of a picked feedback picture and the full-screen picture viewer. The fixture
 * puts the preview on a navigation stack in a driven window and gives it a picture and a delegate
 * that collects what is submitted. Taps go through the window, so they reach whichever view lies
 * at that point, and time is advanced by hand to let animations finish. The status bar is shared
 * application state, so it is shown again before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "app/me/screens/FeedbackImageViewController.h"
#include "app/me/screens/ImageZoomBrowser.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace feedback_preview_test {

// A picked photo: sky over a field.
UIImagePtr previewPhoto() {
  UIGraphicsBeginImageContextWithOptions(CGSizeMake(400, 300), true, 1);
  CGContext* c = UIGraphicsGetCurrentContext();
  c->setFillColor(UIColor::colorWithRGB255(120, 180, 235));
  c->fillRect(CGRectMake(0, 0, 400, 200));
  c->setFillColor(UIColor::colorWithRGB255(90, 160, 70));
  c->fillRect(CGRectMake(0, 200, 400, 100));
  // The image has to be taken before the context is ended, as ending it discards the drawing.
  auto photo = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return photo;
}

// Keeps each submitted picture in order, so a test can check both how many arrived and that it was
// the same image object.
class SubmittedPictures : public FeedbackImageViewControllerDelegate {
 public:
  void FeedbackImageViewControllerSubmitImage(const UIImagePtr& picture) override { pictures.push_back(picture); }
  std::vector<UIImagePtr> pictures;
};

class FeedbackImageViewControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui.emplace();
    UIApplication::sharedApplication().setStatusBarHidden(false);
    picture = previewPhoto();
    nav = UINavigationController::withRootViewController(std::make_shared<UIViewController>());
    ui->window().setRootViewController(nav);
    screen = FeedbackImageViewController::create();
    // Picture and delegate are set before the push, so the screen has both by the time it is
    // shown.
    screen->setSelectImage(picture);
    screen->setDelegate(submitted);
    nav->pushViewController(screen, false);
    ui->advance(0.1);
  }
  void TearDown() override {
    // The controllers go before the driver, because the window they are shown in belongs to it.
    screen.reset();
    nav.reset();
    ui.reset();
    UIApplication::sharedApplication().setStatusBarHidden(false);
  }
  // The bar is faded out and not removed, so its alpha tells whether it is visible.
  bool barShown() const { return screen->bottomBar()->alpha() > 0; }

  std::optional<UIDriver> ui;
  UIImagePtr picture;
  std::shared_ptr<SubmittedPictures> submitted = std::make_shared<SubmittedPictures>();
  std::shared_ptr<UINavigationController> nav;
  std::shared_ptr<FeedbackImageViewController> screen;
};

TEST_F(FeedbackImageViewControllerTest, TapsOnThePictureToggleTheBarAndTheBarItselfDoesNot) {
  ASSERT_NE(screen->bottomBar(), nullptr);
  ui->screenshot(screenshotPath("feedback-image-preview.png"));
  const CGRect bar = screen->bottomBar()->frame();
  // The middle of the bar is a spot without a button. A tap there must be taken by the bar and not
  // fall through to the picture, which would hide the bar.
  const CGPoint emptyBarArea = CGPointMake(bar.size.width / 2, bar.origin.y + bar.size.height / 2);
  ui->tap(emptyBarArea);
  ui->advance(0.5);
  EXPECT_TRUE(barShown()) << "the bar's empty area keeps it";

  ui->tap(CGPointMake(160, 200));
  ui->advance(0.5);
  EXPECT_FALSE(barShown());
  EXPECT_TRUE(UIApplication::sharedApplication().isStatusBarHidden());
  // Hidden, the bar's area answers nothing: no submit, no toggle.
  ui->tap(*screen->submitButton());
  ui->advance(0.5);
  EXPECT_FALSE(barShown());
  EXPECT_TRUE(submitted->pictures.empty());

  ui->tap(CGPointMake(160, 200));
  ui->advance(0.5);
  EXPECT_TRUE(barShown());
  EXPECT_FALSE(UIApplication::sharedApplication().isStatusBarHidden());
  ui->tap(*screen->submitButton());
  ui->advance(0.5);
  ASSERT_EQ(submitted->pictures.size(), 1u);
  // Pointers are compared: the delegate receives the picked image itself, not a scaled or redrawn
  // copy.
  EXPECT_EQ(submitted->pictures.front(), picture);
}

TEST_F(FeedbackImageViewControllerTest, BackReturnsToThePicker) {
  ui->tap(*screen->backButton());
  ui->advance(1);
  EXPECT_NE(nav->topViewController(), screen.get());
}

TEST_F(FeedbackImageViewControllerTest, TheViewerShrinksBackIntoThePictureLastShown) {
  // Neither image view has a superview, so their frames can be compared directly with the viewer's
  // oldFrame.
  auto first = std::make_shared<UIImageView>(picture, nullptr);
  first->setFrame(CGRectMake(10, 480, 120, 80));
  auto second = std::make_shared<UIImageView>(picture, nullptr);
  second->setFrame(CGRectMake(180, 100, 60, 40));
  ImageZoomBrowser::showImage(*first);
  ui->advance(0.5);
  auto shown = ui->findViewsByTag(ImageZoomBrowser::kZoomedImageTag);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.front()->frame(), ui->window().bounds()) << "grown to full screen";
  EXPECT_EQ(ImageZoomBrowser::oldFrame(), first->frame());
  ui->tap(CGPointMake(160, 284));
  ui->advance(0.5);
  EXPECT_TRUE(ui->findViewsByTag(ImageZoomBrowser::kZoomedImageTag).empty());

  ImageZoomBrowser::showImage(*second);
  ui->advance(0.5);
  // The remembered frame is shared by all uses of the viewer, so opening it again has to replace
  // the first picture's frame. Otherwise the second picture would shrink towards the place of the
  // first.
  EXPECT_EQ(ImageZoomBrowser::oldFrame(), second->frame());
  // This pointer is only used while the closing animation still runs. After that the zoomed view
  // is gone from the window.
  UIView* zoomed = ui->findViewsByTag(ImageZoomBrowser::kZoomedImageTag).front();
  ui->tap(CGPointMake(160, 284));
  ui->advance(0.01);
  EXPECT_EQ(zoomed->frame(), second->frame()) << "the model frame goes back at once";
  ui->advance(0.5);
  EXPECT_TRUE(ui->findViewsByTag(ImageZoomBrowser::kZoomedImageTag).empty());
  EXPECT_FALSE(UIApplication::sharedApplication().isStatusBarHidden());
}

}  // namespace feedback_preview_test
