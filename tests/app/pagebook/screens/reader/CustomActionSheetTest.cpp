#include "app/pagebook/screens/reader/CustomActionSheet.h"

#include <gtest/gtest.h>

#include "platform/ui/UIButton.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// The presenter of the sheet, and what the sheet told it.
class SheetListener : public CustomActionSheetDelegate {
 public:
  void willMissWithSelectedButtonIndex(long index) override { chosen.push_back(index); }
  std::vector<long> chosen;
};

TEST(CustomActionSheet, ThreeButtonsSlideUpAndTheChosenOneIsReported) {
  UIDriver ui;
  auto root = std::make_shared<UIViewController>();
  ui.window().setRootViewController(root);
  ui.advance(0.1);
  auto listener = std::make_shared<SheetListener>();
  auto sheet = CustomActionSheet::initWithButtonTitles({"拍照", "从相册选择", "取消"});
  sheet->setDelegate(listener);
  root->presentViewController(sheet, true);
  ui.advance(0.5);
  UIView* panel = sheet->customActionView();
  ASSERT_NE(panel, nullptr);
  EXPECT_DOUBLE_EQ(CustomActionSheet::panelHeight(3, 2), 166);
  EXPECT_EQ(panel->frame(), CGRectMake(0, 568 - 166, 320, 166));
  std::vector<CGFloat> tops;
  for (const auto& view : panel->subviews()) {
    if (dynamic_cast<UIButton*>(view.get())) tops.push_back(view->frame().origin.y);
  }
  EXPECT_EQ(tops, (std::vector<CGFloat>{0, 55.5, 111}));
  ASSERT_TRUE(ui.screenshot(screenshotPath("action-sheet.png")));
  ui.tap(*ui.findView("从相册选择"));
  ui.advance(0.5);
  EXPECT_EQ(listener->chosen, std::vector<long>{1});
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST(CustomActionSheet, TheDimmedAreaDismissesWithoutAChoiceAndOneImageShowsNone) {
  UIDriver ui;
  auto root = std::make_shared<UIViewController>();
  ui.window().setRootViewController(root);
  ui.advance(0.1);
  auto listener = std::make_shared<SheetListener>();
  auto sheet = CustomActionSheet::initWithButtonTitles({"分享"});
  sheet->setImagesArray({"Folivant.bundle/pdg_note.png"});
  sheet->setDelegate(listener);
  root->presentViewController(sheet, true);
  ui.advance(0.5);
  auto* button = dynamic_cast<UIButton*>(sheet->customActionView()->subviews().front().get());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->imageForState(UIControlStateNormal), nullptr);
  ui.tap(CGPointMake(160, 100));
  ui.advance(0.5);
  EXPECT_TRUE(listener->chosen.empty());
  EXPECT_EQ(root->presentedViewController(), nullptr);

  auto empty = CustomActionSheet::initWithButtonTitles({});
  root->presentViewController(empty, true);
  ui.advance(0.5);
  EXPECT_EQ(empty->customActionView(), nullptr);
  ui.tap(CGPointMake(160, 500));
  ui.advance(0.5);
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

}  // namespace
