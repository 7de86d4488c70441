/*
 * Checks a title bar: where its label sits, how a title picks its font size and line count, where
 * font and colour come from, and how the background and the tappable name behave. The font is
 * chosen when a new title is set, the colour when the bar is laid out, so the tests set a title
 * and then force layout before they read the colour. The bar's own font and colour come before
 * those of the shared navigation bar appearance, and the app defaults come last. That appearance
 * and the device profile are shared state that the tests change and later bars read.
 */
#include <gtest/gtest.h>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationBarAppearance.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace {

std::shared_ptr<ToolbarWithTitle> addBar(UIDriver& ui) {
  auto bar = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, ui.window().bounds().size.width, 64));
  ui.window().addSubview(bar);
  return bar;
}

TEST(TitleBar, TitleFillsTheLowest44Points) {
  UIDriver ui;
  auto bar = addBar(ui);
  // The label is centred: (320 - 150) / 2 = 85, and 64 - 44 = 20 puts it at the bottom. On the
  // wider screen it is 200 wide, and (375 - 200) / 2 = 87.5.
  EXPECT_EQ(bar->titleLable().frame(), CGRectMake(85, 20, 150, 44));
  EXPECT_TRUE(bar->backgroundColor()->isClear());

  UIDriver wide(DeviceProfile::iPhone6());
  auto bigBar = addBar(wide);
  EXPECT_EQ(bigBar->titleLable().frame(), CGRectMake(87.5, 20, 200, 44));
}

TEST(TitleBar, OneLineTitleShrinksBeforeItIsCut) {
  UIDriver ui;
  auto bar = addBar(ui);
  // Four characters at 18 points take about 72 of the 150 points, so one line is enough and the
  // full size stays.
  bar->setTitle("我的书架");
  UILabel& label = bar->titleLable();
  EXPECT_EQ(label.numberOfLines(), 1);
  EXPECT_EQ(label.font()->pointSize(), 18);
  EXPECT_EQ(label.font()->fontName(), "PingFangSC-Light");
  EXPECT_TRUE(label.adjustsFontSizeToFitWidth());
  EXPECT_EQ(label.minimumFontSize(), 16);
  EXPECT_EQ(label.lineBreakMode(), NSLineBreakByTruncatingTail);
  EXPECT_EQ(label.text(), "我的书架");
  bar->layoutIfNeeded();
  EXPECT_EQ(label.textColor(), UIColor::colorWithRed(0.2, 0.2, 0.2));

  UIDriver wide(DeviceProfile::iPhone6());
  auto bigBar = addBar(wide);
  bigBar->setTitle("我的书架");
  EXPECT_EQ(bigBar->titleLable().font()->pointSize(), 21);
}

TEST(TitleBar, LongTitleTakesTwoLinesAt16Points) {
  UIDriver ui;
  auto bar = addBar(ui);
  // Sixteen characters at 18 points need about 288 points. At 16 points they need about 256, which
  // fits into two lines of 150.
  bar->setTitle("图书馆馆藏资源检索与借阅服务说明");  // wider than 150 points at 18
  EXPECT_EQ(bar->titleLable().numberOfLines(), 2);
  EXPECT_EQ(bar->titleLable().font()->pointSize(), 16);
  EXPECT_FALSE(bar->titleLable().adjustsFontSizeToFitWidth());
}

TEST(TitleBar, SameTitleTwiceChangesNothing) {
  UIDriver ui;
  auto bar = addBar(ui);
  bar->setTitle("通讯录");
  // Setting the font alone does not touch the label. The repeated title is skipped as well, so 12
  // points appear only with the next different title.
  bar->setFont(getDefaultFontWithSize(12));
  bar->setTitle("通讯录");
  EXPECT_EQ(bar->titleLable().font()->pointSize(), 18);  // not measured again
  bar->setTitle("好友");
  EXPECT_EQ(bar->titleLable().font()->pointSize(), 12);  // the screen's font wins
  bar->setFontColor(UIColor::whiteColor());
  bar->layoutIfNeeded();
  EXPECT_EQ(bar->titleLable().textColor(), UIColor::whiteColor());
}

TEST(TitleBar, WithoutItsOwnFontAndColourTheBarUsesTheNavigationBarAppearance) {
  UIDriver ui;
  auto& shared = UINavigationBar::appearance();
  // Clears the shared appearance when the test's scope ends, so that its red bold title cannot
  // reach the bars of other tests.
  struct Forget {
    ~Forget() { UINavigationBar::appearance().reset(); }
  } forget;
  // The attributes must be in place before the title is set, because that is when the bar reads
  // the font.
  shared.setTitleTextAttributes({{NSFontAttributeName, UIFont::boldSystemFontOfSize(20)},
                                 {NSForegroundColorAttributeName, UIColor::redColor()}});
  auto bar = addBar(ui);
  bar->setTitle("消息");
  bar->layoutIfNeeded();
  EXPECT_TRUE(bar->titleLable().font()->isEqual(*UIFont::boldSystemFontOfSize(20)));
  EXPECT_EQ(bar->titleLable().textColor(), UIColor::redColor());

  // The bar's own values win.
  bar->setFont(getDefaultFontWithSize(12));
  bar->setFontColor(UIColor::whiteColor());
  // The text has to differ from the previous title; an equal one would be skipped and the new font
  // would not show.
  bar->setTitle("我的");
  bar->layoutIfNeeded();
  EXPECT_EQ(bar->titleLable().font()->pointSize(), 12);
  EXPECT_EQ(bar->titleLable().textColor(), UIColor::whiteColor());
  shared.reset();

  // An empty registry leaves the app font and the grey.
  auto plain = addBar(ui);
  plain->setTitle("笔记");
  plain->layoutIfNeeded();
  EXPECT_EQ(plain->titleLable().font()->fontName(), "PingFangSC-Light");
  EXPECT_EQ(plain->titleLable().textColor(), UIColor::colorWithRed(0.2, 0.2, 0.2));
}

TEST(TitleBar, BackgroundPictureBehindEverything) {
  UIDriver ui;
  auto bar = addBar(ui);
  auto button = std::make_shared<UIButton>(CGRectMake(5, 29, 30, 30));
  bar->addSubview(button);
  bar->layoutIfNeeded();
  ASSERT_NE(bar->backgroundView(), nullptr);
  // The button was added first, yet layout puts the background below it and the title above it, so
  // the order in which a screen adds its views does not matter here.
  EXPECT_EQ(bar->subviews().front().get(), bar->backgroundView());
  EXPECT_EQ(bar->backgroundView()->frame(), CGRectMake(0, 0, 320, 64));
  EXPECT_EQ(bar->subviews().back().get(), &bar->titleLable());

  auto bare = addBar(ui);
  bare->setHaveBackground(false);
  bare->layoutIfNeeded();
  EXPECT_EQ(bare->backgroundView(), nullptr);

  DeviceProfile old = DeviceProfile::current();
  old.systemVersion = "6.1";
  // The profile changes before the bar is built. The bar for this system version is 44 high,
  // without the 20 points above the title, and the background follows that height.
  DeviceProfile::setCurrent(old);
  auto oldBar = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, 320, 44));
  ui.window().addSubview(oldBar);
  oldBar->layoutIfNeeded();
  EXPECT_EQ(oldBar->backgroundView()->frame().size.height, 44);
}

TEST(TitleBar, SeeThroughStyleBecomesOpaque) {
  UIDriver ui;
  auto bar = addBar(ui);
  // This style starts with an invisible background. Raising the ease alpha then changes it at
  // once, with no further layout.
  bar->setStyle(1);
  bar->layoutIfNeeded();
  EXPECT_EQ(bar->backgroundView()->alpha(), 0);
  bar->setEaseAlpha(1);
  EXPECT_EQ(bar->backgroundView()->alpha(), 1);
}

TEST(TitleBar, FirstRunOfAnAttributedTitleIsTappable) {
  UIDriver ui;
  auto bar = addBar(ui);
  // Even an empty text switches the bar to the attributed mode, but with no first run there is
  // nothing to tap and no button is made.
  bar->setTitleAttributedText(NSAttributedString(""));
  EXPECT_TRUE(bar->isAttrTitle());
  EXPECT_EQ(bar->nameButton(), nullptr);

  NSMutableAttributedString title("张三的笔记", {{NSFontAttributeName, getDefaultFontWithSize(18)}});
  // Colouring two of the five characters splits the title into two runs. The first run becomes the
  // name, so the attributes decide where the name ends.
  title.addAttribute(NSForegroundColorAttributeName, UIColor::blueColor(), NSMakeRange(0, 2));
  bar->setTitleAttributedText(title);
  EXPECT_EQ(bar->nameString(), "张三");
  ASSERT_NE(bar->nameButton(), nullptr);
  EXPECT_EQ(bar->nameButton()->frame().origin.x, 95);
  EXPECT_GT(bar->nameButton()->frame().size.width, 5);

  // Without a callback the tap must simply do nothing. It must not be delivered later either: the
  // count of 2 below covers just the two taps made after the callback was set.
  ui.tap(*bar->nameButton());  // no callback yet
  int taps = 0;
  bar->setTitleBlock([&] { ++taps; });
  ui.tap(*bar->nameButton());
  ui.advance(0.5);
  ui.tap(*bar->nameButton());
  EXPECT_EQ(taps, 2);
}

}  // namespace
