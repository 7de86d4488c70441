/*
 * Checks the layout and state of two homepage widgets, the resource tile and the title button,
 * without any service. Frames are compared with literal points, so a changed margin shows up here.
 * The tile test binds several values to one cell in sequence, and each step relies on what the
 * previous one left in it.
 */
#include <gtest/gtest.h>

#include "app/resource/data/records/QMResInfo.h"
#include "app/subscriptions/screens/HomepageTopButton.h"
#include "app/subscriptions/screens/MyHomepageViewCell.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace homepage_views_test {

// Joins the JSON by hand, so name and logo must not contain quotes or backslashes. An empty logo
// still writes the logopath key.
std::shared_ptr<QMResInfo> titled(const std::string& name, const std::string& logo = "") {
  auto res = std::make_shared<QMResInfo>();
  res->cateIdStr = QMResInfo::kCateApp2;
  res->resJsonContent = R"({"aid":"1","appname":")" + name + R"(","logopath":")" + logo + R"("})";
  return res;
}

TEST(HomepageViewsTest, TheTileLaysOutLogoAndTitleAndKeepsThemForAnythingButAResource) {
  UIDriver ui;
  auto tile = std::make_shared<MyHomepageViewCell>(CGRectMake(0, 0, 106, 120));
  ui.window().addSubview(tile);
  tile->bindDataToCellWithInfo(titled("大学物理"));
  tile->layoutIfNeeded();
  // The logo is centred, (106 - 46) / 2 = 30, and the title keeps 10 points on both sides, 106 -
  // 20 = 86.
  EXPECT_EQ(tile->imageView().frame(), CGRectMake(30, 25, 46, 46));
  EXPECT_EQ(tile->titleLabel().frame(), CGRectMake(10, 79, 86, 35));
  EXPECT_EQ(tile->titleLabel().text(), "大学物理");
  EXPECT_EQ(imageURL(tile->imageView()), "") << "no logo address: the placeholder only";

  tile->bindDataToCellWithInfo(titled("大学物理", "http://127.0.0.1:9/logo?w={WIDTH}&h={HEIGHT}"));
  EXPECT_EQ(imageURL(tile->imageView()), "http://127.0.0.1:9/logo?w=92&h=92") << "46 points on a 2x screen";

  tile->bindDataToCellWithInfo(nullptr);
  EXPECT_EQ(tile->titleLabel().text(), "大学物理") << "nothing to show keeps the tile";
  // Reuse clears the title and image that a null resource leaves alone.
  tile->prepareForReuse();
  EXPECT_EQ(tile->titleLabel().text(), "");
  EXPECT_EQ(tile->imageView().image(), nullptr);
}

TEST(HomepageViewsTest, TheTitleButtonCentresItsTextAndCutsALongTitle) {
  UIDriver ui;  // a 320-point phone: titles up to 148 points
  auto bar = std::make_shared<UIView>(CGRectMake(0, 0, 320, 64));
  ui.window().addSubview(bar);
  auto button = std::make_shared<HomepageTopButton>(CGRectMake(80, 29, 160, 25));
  bar->addSubview(button);
  EXPECT_EQ(button->titleLabel().frame(), CGRectMake(0, 0, 141, 25)) << "before the first title";
  // The arrow starts 7 points after the 141-point label, and 148 + 12 fills the 160-point button.
  EXPECT_EQ(button->arrowView().frame(), CGRectMake(148, 9, 12, 7));

  button->setTitle("首页");
  const CGFloat text = button->titleLabel().frame().size.width;
  EXPECT_GT(text, 0);
  EXPECT_LT(text, 148);
  EXPECT_EQ(button->arrowView().frame().origin.x, text + 7);
  EXPECT_DOUBLE_EQ(button->frame().origin.x, (320 - text) / 2) << "the text, not the arrow, is centred";
  // The 19 points are the gap of 7 plus the arrow's 12; the longest title therefore gives 148 + 19
  // = 167 below.
  EXPECT_EQ(button->frame().size.width, text + 19);
  EXPECT_EQ(button->frame().origin.y, 29);

  button->setTitle("一个非常非常非常非常非常长的单位名称");
  EXPECT_EQ(button->titleLabel().frame().size.width, 148);
  EXPECT_EQ(button->frame().size.width, 167);
  EXPECT_EQ(button->titleLabel().lineBreakMode(), NSLineBreakByTruncatingTail);
}

TEST(HomepageViewsTest, TheArrowTurnsOnlyWhenTheSelectionChanges) {
  HomepageTopButton button(CGRectMake(0, 0, 160, 25));
  button.setSelected(true);
  const auto up = button.arrowView().transform();
  EXPECT_NEAR(up.a, -1, 1e-9) << "half a turn";
  // Selecting again must not add another half turn, which would bring the arrow back to 1. The
  // comparison is exact because the transform should stay untouched.
  button.setSelected(true);
  EXPECT_EQ(button.arrowView().transform().a, up.a);
  EXPECT_TRUE(button.isSelected());
  button.setSelected(false);
  EXPECT_NEAR(button.arrowView().transform().a, 1, 1e-9);
  EXPECT_FALSE(button.isSelected());
}

}  // namespace homepage_views_test
