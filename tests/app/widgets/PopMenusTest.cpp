#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/widgets/PopMenuView.h"
#include "app/widgets/QMPopMenuView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace {

std::vector<UIButton*> entriesOf(UIView& menu) {
  std::vector<UIButton*> entries;
  for (const auto& view : menu.subviews()) {
    if (auto* button = dynamic_cast<UIButton*>(view.get())) entries.push_back(button);
  }
  return entries;
}

class SheetRecorder : public QMPopMenuViewDelegate {
 public:
  void qmpopMenuView(QMPopMenuView&, int64_t index) override { chosen.push_back(index); }
  void dissmissQMPopMenuView() override { ++dismissed; }
  std::vector<int64_t> chosen;
  int dismissed = 0;
};

}  // namespace

TEST(PopMenuView, PlacementAgainstTheWindowEdgesKeepsTheArrowOverTheTarget) {
  UIDriver ui;  // 320 points wide
  struct Case {
    const char* where;
    CGFloat targetX;  // a 30-point wide target at y 30
    CGFloat menuX;
  };
  auto probe = PopMenuView::create({"扫一扫", "邀请码"}, CGRectMake(0, 30, 30, 30), nullptr);
  const CGFloat w = probe->frame().size.width;
  ASSERT_GT(w, 40);
  const Case cases[] = {
      {"left edge", 0, 5},
      {"right edge", 320 - 30, 320 - 5 - w},
      {"middle", 145, 145 + 15 - 49.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const CGRect target = CGRectMake(c.targetX, 30, 30, 30);
    auto menu = PopMenuView::create({"扫一扫", "邀请码"}, target, nullptr);
    EXPECT_DOUBLE_EQ(menu->frame().origin.x, c.menuX);
    EXPECT_DOUBLE_EQ(menu->frame().origin.y, 65);
    EXPECT_DOUBLE_EQ(menu->frame().origin.x + menu->arrowPoint().x, CGRectGetMidX(target));
    EXPECT_EQ(menu->arrowPoint().y, 0);
    EXPECT_DOUBLE_EQ(menu->frame().size.height, 2 * 44 + 7);
  }
}

TEST(PopMenuView, SizesFollowTheTitles) {
  UIDriver ui;
  auto empty = PopMenuView::create({}, CGRectMake(100, 20, 40, 40), nullptr);
  EXPECT_EQ(empty->frame().size, CGSizeMake(40, 7));
  EXPECT_TRUE(entriesOf(*empty).empty());

  auto wide = PopMenuView::create({"短", "一个非常非常长而且远远超过一百个点宽度的菜单标题文字"}, CGRectMake(100, 20, 40, 40),
                                  nullptr);
  EXPECT_DOUBLE_EQ(wide->buttonWidth(), 100);
  EXPECT_DOUBLE_EQ(wide->frame().size.width, 140);
  const auto entries = entriesOf(*wide);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1]->tag(), 5001);
  EXPECT_EQ(entries[1]->frame(), CGRectMake(0, 44 + 7, 140, 44));
}

TEST(PopMenuView, ChoosingAnEntryCallsTheBlockThenHides) {
  UIDriver ui;
  std::vector<int64_t> chosen;
  auto menu = PopMenuView::create({"默认排序", "姓名排序", "阅读时长排序"}, CGRectMake(250, 20, 60, 44),
                                  [&](int64_t index) { chosen.push_back(index); });
  menu->show();
  menu->show();  // already on screen: nothing more
  EXPECT_EQ(ui.findViewsByClass("PopMenuView").size(), 1u);
  EXPECT_EQ(menu->superview(), &ui.window());
  EXPECT_EQ(menu->overControl()->superview(), &ui.window());

  ui.tap(*ui.findView("阅读时长排序"));
  EXPECT_EQ(chosen, std::vector<int64_t>{2});
  EXPECT_FALSE(menu->isShowing());
  EXPECT_EQ(menu->overControl()->superview(), nullptr);
  menu->hidden();  // off screen: nothing

  // A touch outside hides it without a choice; without a block a choice only hides.
  menu->show();
  ui.tap(CGPointMake(20, 500));
  EXPECT_FALSE(menu->isShowing());
  EXPECT_EQ(chosen.size(), 1u);
  menu->setClickBlock(nullptr);
  menu->show();
  ui.tap(*ui.findView("默认排序"));
  EXPECT_FALSE(menu->isShowing());
}

TEST(PopMenuView, TextColoursAndRebuiltEntries) {
  UIDriver ui;
  auto menu = PopMenuView::create({"添加个人", "创建部门"}, CGRectMake(250, 20, 60, 44), nullptr);
  const UIColor mark = UIColor::colorWithRGB255(230, 60, 30);
  menu->setMenuTextColor(mark, 1);
  EXPECT_EQ(entriesOf(*menu)[1]->titleColorForState(UIControlStateNormal), mark);
  menu->setMenuTextColor(mark, 7);  // no such entry: all back to black
  for (UIButton* entry : entriesOf(*menu)) {
    EXPECT_EQ(entry->titleColorForState(UIControlStateNormal), UIColor::blackColor());
    EXPECT_EQ(entry->titleColorForState(UIControlStateHighlighted), UIColor::colorWithRGB255(0, 156, 250));
  }
  // New titles show only once the entries are rebuilt, and the size stays.
  const CGRect frame = menu->frame();
  menu->setTitleAry({"甲", "乙", "丙"});
  EXPECT_EQ(entriesOf(*menu).size(), 2u);
  menu->setSeparatorColor(UIColor::redColor());
  EXPECT_EQ(entriesOf(*menu).size(), 3u);
  EXPECT_EQ(menu->frame(), frame);
}

TEST(QMPopMenuView, TagsChoiceAndOutsideTouch) {
  UIDriver ui;
  auto parent = std::make_shared<UIView>(ui.window().bounds());
  ui.window().addSubview(parent);
  auto recorder = std::make_shared<SheetRecorder>();

  struct Case {
    const char* name;
    Json tags;
    std::vector<int64_t> expected;  // what each entry reports
  };
  const Case cases[] = {
      {"given tags", Json::array({0, 1, 3, 2}), {0, 1, 3, 2}},
      {"too few tags", Json::array({7, 8}), {0, 1, 2, 3}},
      {"an item that is no number", Json::array({5, "x", 6, 9}), {5, 1, 6, 9}},
      {"-1 falls back", Json::array({4, -1, 6, 9}), {4, 1, 6, 9}},
      {"no tags", Json(), {0, 1, 2, 3}},
  };
  const std::vector<std::string> titles = {"一键群聊", "发通知", "小组详情", "小组设置"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (size_t i = 0; i < titles.size(); ++i) {
      auto menu = QMPopMenuView::create(parent);
      menu->setDelegate(recorder);
      menu->setMenuTitleArray(titles);
      menu->setMenuTagArray(c.tags);
      menu->setMenuOffsetX(320 - 7);
      menu->setMenuOffsetY(64);
      menu->show();
      recorder->chosen.clear();
      ui.tap(*ui.findView(titles[i]));
      ui.advance(0.1);
      EXPECT_EQ(recorder->chosen, std::vector<int64_t>{c.expected[i]});
      EXPECT_EQ(menu->superview(), nullptr);
    }
  }

  auto menu = QMPopMenuView::create(parent);
  menu->setDelegate(recorder);
  menu->setMenuTitleArray(titles);
  menu->setMenuOffsetX(313);
  menu->setMenuOffsetY(64);
  menu->setBackgroundColorHidden(false);
  menu->show();
  ui.advance(0.1);
  EXPECT_EQ(menu->backgroundColor(), UIColor::colorWithWhite(0, 0.4));
  recorder->chosen.clear();
  ui.tap(CGPointMake(40, 400));
  ui.advance(0.1);
  EXPECT_EQ(recorder->dismissed, 1);
  EXPECT_TRUE(recorder->chosen.empty());
  EXPECT_EQ(menu->superview(), nullptr);
}

TEST(QMPopMenuView, BoxGeometry) {
  UIDriver ui;
  auto parent = std::make_shared<UIView>(ui.window().bounds());
  ui.window().addSubview(parent);
  const CGFloat pixel = 0.5;  // scale 2

  auto empty = QMPopMenuView::create(parent);
  empty->setMenuOffsetX(320);
  empty->show();
  EXPECT_EQ(empty->menuBgView().frame(), CGRectMake(215, 0, 105, 11));

  std::vector<std::string> twenty;
  for (int i = 0; i < 20; ++i) twenty.push_back("第" + std::to_string(i + 1) + "项");
  auto tall = QMPopMenuView::create(parent);
  tall->setMenuTitleArray(twenty);
  tall->setMenuOffsetX(320);
  tall->setMenuOffsetY(64);
  tall->show();
  EXPECT_DOUBLE_EQ(tall->menuBgView().frame().size.height, 18 * 48 + 11 + 17 * pixel);
  EXPECT_DOUBLE_EQ(tall->menuBgView().frame().origin.x, 215);
  EXPECT_EQ(tall->frame(), CGRectMake(0, 0, 320, 568));
  EXPECT_DOUBLE_EQ(tall->menuBgView().viewWithTag(QMPopMenuView::kBackgroundImageTag)->frame().size.height,
                   tall->menuBgView().frame().size.height);
  // The last entry hangs below the picture.
  UIView* last = tall->menuBgView().viewWithTag(QMPopMenuView::kEntryTagOffset + 19);
  ASSERT_NE(last, nullptr);
  EXPECT_GT(last->frame().origin.y, tall->menuBgView().frame().size.height);

  EXPECT_DOUBLE_EQ(QMPopMenuView::getBgViewHeightWithCount(0), 11);
  EXPECT_DOUBLE_EQ(QMPopMenuView::getBgViewHeightWithCount(4), 4 * 48 + 11 + 3 * pixel);
}

TEST(QMPopMenuView, WithoutBackgroundTouchesTheMenuStaysUp) {
  UIDriver ui;
  auto parent = std::make_shared<UIView>(ui.window().bounds());
  ui.window().addSubview(parent);
  auto recorder = std::make_shared<SheetRecorder>();
  auto menu = QMPopMenuView::create(parent);
  menu->setDelegate(recorder);
  menu->setMenuTitleArray({"小组详情"});
  menu->setMenuOffsetX(313);
  menu->setTouchInBackgroundEnabled(false);
  menu->show();
  ui.tap(CGPointMake(40, 400));
  ui.advance(0.1);
  EXPECT_EQ(recorder->dismissed, 0);
  EXPECT_EQ(menu->superview(), parent.get());
}
