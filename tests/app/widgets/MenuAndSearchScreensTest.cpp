// Screens made of the menus, the search view, the switch and the stars, tapped
// through headless and written out as pictures (docs/screenshots/ with
// QM_SCREENSHOT_DIR set).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/CustomSwitch.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/QMDiscoverySQLite.h"
#include "app/widgets/QMDiscoverySearchView.h"
#include "app/widgets/QMPopMenuView.h"
#include "app/widgets/StarRatingView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/downloadingProgressView.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

const UIColor kBlue = UIColor::colorWithRGB255(38, 140, 230);

// The picture is read back from disk, so a file that was written but cannot be decoded fails too.
// 640 by 1136 pixels is the 320 by 568 point window at double scale. A failed ASSERT here leaves
// just this helper, and the calling test goes on.
void expectScreenShot(UIDriver& ui, const std::string& name) {
  const std::string path = screenshotPath(name, "qm-widget-shots");
  ASSERT_TRUE(ui.screenshot(path));
  auto image = UIImage::imageWithContentsOfFile(path);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixelWidth(), 640);
  EXPECT_EQ(image->pixelHeight(), 1136);
}

std::shared_ptr<UIButton> textButton(CGRect frame, const std::string& title, CGFloat size) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  button->setTitle(title, UIControlStateNormal);
  button->setTitleColor(kBlue, UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(size));
  return button;
}

// The bar is returned so that a test can put its own button on it.
std::shared_ptr<ToolbarWithTitle> titleBar(UIView& parent, const std::string& title) {
  auto bar = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, 320, 64));
  bar->setTitle(title);
  parent.addSubview(bar);
  return bar;
}

// Rows of a list: a title and a grey line below it.
class RowsSource : public UITableViewDataSource, public UITableViewDelegate {
 public:
  // The details may be fewer than the titles but must not be empty, since the row number is taken
  // modulo their count.
  RowsSource(std::vector<std::string> titles, std::vector<std::string> details)
      : titles_(std::move(titles)), details_(std::move(details)) {}
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(titles_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& p) override {
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyleSubtitle, "row");
    cell->textLabel()->setText(titles_[static_cast<size_t>(p.row)]);
    cell->textLabel()->setFont(getDefaultFontWithSize(16));
    // Details repeat down the list: with eight titles and four details, row 5 shows detail 1.
    cell->detailTextLabel()->setText(details_[static_cast<size_t>(p.row) % details_.size()]);
    cell->detailTextLabel()->setFont(getDefaultFontWithSize(12));
    cell->detailTextLabel()->setTextColor(UIColor::colorWithRGB255(150, 150, 150));
    cell->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
    return cell;
  }
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 62; }

 private:
  std::vector<std::string> titles_, details_;
};

// Starts where the 64-point bar ends and reaches the window's bottom edge: 64 + 504 = 568.
std::shared_ptr<UITableView> listBelowBar(UIView& parent, const std::shared_ptr<RowsSource>& source) {
  auto table = std::make_shared<UITableView>(CGRectMake(0, 64, 320, 504));
  table->setDataSource(source);
  table->setDelegate(source);
  parent.addSubview(table);
  table->reloadData();
  return table;
}

// Keeps the words as the optional they arrive in, so a test can tell no words from an empty
// string.
class SearchHolder : public QMDiscoverySearchViewDelegate {
 public:
  void dismissDiscoverySearchViewWithSearchWords(const std::optional<std::string>& words) override {
    received.push_back(words);
  }
  std::vector<std::optional<std::string>> received;
};

// Records the number the menu reports, which is the item's tag and not its place in the list;
// GroupSheetMenu depends on the difference.
class GroupPage : public QMPopMenuViewDelegate {
 public:
  void qmpopMenuView(QMPopMenuView&, int64_t index) override { chosen.push_back(index); }
  std::vector<int64_t> chosen;
};

}  // namespace

TEST(MenuAndSearchScreens, HomeMenuUnderTheTitleBar) {
  UIDriver ui;
  auto source = std::make_shared<RowsSource>(
      std::vector<std::string>{"中国知网", "超星电子图书", "万方数据", "读秀学术搜索", "新华文摘", "人民日报", "学习通公开课",
                               "馆藏目录检索"},
      std::vector<std::string>{"期刊 · 已订阅", "图书 · 已订阅", "学位论文 · 已订阅", "学术搜索 · 推荐"});
  listBelowBar(ui.window(), source);
  auto bar = titleBar(ui.window(), "首页");
  auto plus = textButton(CGRectMake(320 - 50, 24, 44, 36), "＋", 26);
  std::vector<int64_t> chosen;
  // Lives outside the handler, so the test can still look at the menu after the tap that made it
  // has returned.
  std::shared_ptr<PopMenuView> menu;
  // The menu is built on the tap, when the button's place is known. Converting the bounds to a
  // null view gives them in window coordinates, as in UIKit. Capturing by reference works because
  // the handler runs inside ui.tap, while these locals exist.
  plus->addTarget(
      [&](UIControl& sender, UIEvent*) {
        menu = PopMenuView::create({"扫一扫", "邀请码"}, sender.convertRectToView(sender.bounds(), nullptr),
                                   [&](int64_t index) { chosen.push_back(index); });
        menu->show();
      },
      UIControlEventTouchUpInside);
  bar->addSubview(plus);

  ui.tap(*plus);
  ui.advance(0.2);
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(ui.findView("扫一扫"), nullptr);
  ASSERT_NE(ui.findView("邀请码"), nullptr);
  // The button spans 270 to 314 near the right edge; the menu hanging from it must stay 5 points
  // clear of the 320-point side.
  EXPECT_LE(CGRectGetMaxX(menu->frame()), 315);
  expectScreenShot(ui, "pop-menu.png");
  ui.tap(*ui.findView("邀请码"));
  // The second title has index 1, and choosing it must also take the menu off the screen.
  EXPECT_EQ(chosen, std::vector<int64_t>{1});
  EXPECT_EQ(ui.findView("扫一扫"), nullptr);
}

TEST(MenuAndSearchScreens, SearchWithHistory) {
  // Comes before the first QMDiscoverySQLite call, and as the first local it is torn down last,
  // after the view and the driver.
  StoreTestHome home;
  QMDiscoverySQLite().createSqliteAndTable();
  for (const char* word : {"数据结构", "线性代数", "大学物理实验", "马克思主义基本原理", "高等数学"}) {
    // Each word is saved through a new temporary object, so the history the view shows has to come
    // from the store and not from an object's memory.
    QMDiscoverySQLite().saveSearchRecord(word);
  }
  UIDriver ui;
  auto holder = std::make_shared<SearchHolder>();
  auto view = QMDiscoverySearchView::create(ui.window().bounds());
  view->setDelegate(holder);
  view->setPlaceholder("资料");
  view->setAlpha(0);
  ui.window().addSubview(view);
  view->showSearchBar();
  UIView::animateWithDuration(0.25, [&] { view->setAlpha(1); });
  // Five saved words and the row that clears them make six. The rows may come after the view is
  // shown, hence the wait; should it time out, the ASSERTs below catch the missing texts.
  RunLoop::main().runUntil([&] { return view->searchTable().numberOfRowsInSection(0) == 6; }, 5);
  // Lets the keyboard's slide and the 0.25 fade both end, so the picture shows a settled screen.
  ui.advance(UIKeyboard::kAnimationDuration + 0.4);
  ASSERT_NE(ui.findView("高等数学"), nullptr);
  ASSERT_NE(ui.findView("清除历史记录"), nullptr);
  expectScreenShot(ui, "search-history.png");

  ui.tap(*ui.findView("线性代数"));
  // The tapped word must arrive exactly once, with no second call from the view closing.
  EXPECT_EQ(holder->received, (std::vector<std::optional<std::string>>{"线性代数"}));
}

TEST(MenuAndSearchScreens, GroupSheetMenu) {
  UIDriver ui;
  auto page = std::make_shared<UIView>(ui.window().bounds());
  page->setBackgroundColor(UIColor::colorWithRGB255(240, 240, 240));
  ui.window().addSubview(page);
  auto source = std::make_shared<RowsSource>(
      std::vector<std::string>{"【置顶】本周读书会安排", "《百年孤独》第三章讨论", "期末复习资料汇总", "图书馆新书推荐（十二月）",
                               "关于小组活动时间的投票", "分享一篇关于阅读习惯的文章", "寒假共读书单征集"},
      std::vector<std::string>{"王老师 · 32 回复", "李同学 · 18 回复", "张同学 · 7 回复", "赵同学 · 3 回复"});
  listBelowBar(*page, source);
  auto bar = titleBar(*page, "读书会");
  auto more = textButton(CGRectMake(320 - 52, 27, 46, 30), "更多", 16);
  bar->addSubview(more);
  auto group = std::make_shared<GroupPage>();
  // Captures by reference, so the button's handler does not hold a shared pointer to the button
  // itself.
  more->addTarget(
      [&](UIControl&, UIEvent*) {
        auto menu = QMPopMenuView::create(page);
        menu->setDelegate(group);
        menu->setMenuTitleArray({"一键群聊", "发通知", "小组详情", "小组设置"});
        // Tags run parallel to the titles, and the last two are swapped on purpose for the check:
        // 小组详情 stands at position 2 but carries tag 3, so the 3 expected below cannot be a
        // position.
        menu->setMenuTagArray(Json::array({0, 1, 3, 2}));
        // The offsets come to x = 320 - 7 = 313 and y = 27 + 30 = 57, the lower edge of the
        // button. The button's frame can be used as it is because the bar starts at the page's
        // origin.
        menu->setMenuOffsetX(page->bounds().size.width - 7);
        menu->setMenuOffsetY(CGRectGetMaxY(more->frame()));
        menu->setBackgroundColorHidden(false);
        menu->show();
      },
      UIControlEventTouchUpInside);

  ui.tap(*more);
  ui.advance(0.2);
  ASSERT_NE(ui.findView("小组详情"), nullptr);
  expectScreenShot(ui, "sheet-menu.png");
  ui.tap(*ui.findView("小组详情"));
  ui.advance(0.2);
  EXPECT_EQ(group->chosen, std::vector<int64_t>{3});
  EXPECT_EQ(ui.findView("小组设置"), nullptr);
}

TEST(MenuAndSearchScreens, SettingsWithSwitchAndStars) {
  UIDriver ui;
  auto page = std::make_shared<UIView>(ui.window().bounds());
  page->setBackgroundColor(UIColor::colorWithRGB255(240, 240, 243));
  ui.window().addSubview(page);
  titleBar(*page, "设置");

  struct Row {
    CGFloat y;
    const char* title;
  };
  // Rows are 50 high, so 84 and 134 touch, while the one at 204 leaves a gap of 20 and opens a
  // second group. The controls below repeat these numbers, so a row that moves must take its
  // control along.
  for (const Row& row : {Row{84, "显示推送通知"}, Row{134, "仅在 Wi-Fi 下下载"}, Row{204, "我的课程评分"},
                         Row{254, "离线下载"}}) {
    auto cell = std::make_shared<UIView>(CGRectMake(0, row.y, 320, 50));
    cell->setBackgroundColor(UIColor::whiteColor());
    auto label = std::make_shared<UILabel>(CGRectMake(15, 0, 200, 50));
    label->setText(row.title);
    label->setFont(getDefaultFontWithSize(16));
    cell->addSubview(label);
    page->addSubview(cell);
  }
  // Added to the page after the rows, so the controls lie above them. The 10 centres a 30-point
  // switch in a 50-point row.
  auto push = std::make_shared<CustomSwitch>(CGRectMake(320 - 85, 84 + 10, 70, 30));
  push->setOnColor(UIColor::systemBlueColor());
  push->setIsRounded(true);
  push->setOn(true);
  page->addSubview(push);
  auto wifi = std::make_shared<CustomSwitch>(CGRectMake(320 - 85, 134 + 10, 70, 30));
  wifi->setIsRounded(true);
  wifi->setOn(true);
  int changes = 0;
  // Attached after setOn(true), so the count starts with the tap and setting up cannot add to it.
  wifi->addTarget([&](UIControl&, UIEvent*) { ++changes; }, UIControlEventValueChanged);
  page->addSubview(wifi);

  auto stars = std::make_shared<StarRatingView>(CGRectMake(320 - 110, 204 + 18, 100, 20));
  stars->setRating(3.5);
  stars->setCanEdit(true);
  page->addSubview(stars);
  auto progress = std::make_shared<downloadingProgressView>(CGRectMake(120, 254 + 22, 185, 6));
  progress->setProgress(0.62);
  page->addSubview(progress);

  ui.tap(*wifi);
  ui.advance(0.4);
  EXPECT_FALSE(wifi->on());
  EXPECT_EQ(changes, 1);
  const CGFloat side = stars->imageWidth();
  // Aims at the middle of the fourth star: the view's left edge at 210, a margin of 5, three stars
  // with gaps of 2, then half a star. y = 229 lies inside the view's 222 to 242. A tap there must
  // turn 3.5 into 4.
  ui.tap(CGPointMake(320 - 110 + 5 + 3 * (side + 2) + side / 2, 204 + 25));
  EXPECT_EQ(stars->rating(), 4);
  // Puts the half star back, so the picture shows one.
  stars->setRating(3.5);
  ui.advance(0.2);
  expectScreenShot(ui, "switch-stars.png");
}
