// Pictures of the grid widgets as screens show them: a shelf of covers in edit mode
// with one lifted, a launcher page of issues with its page control, a tag cloud.
// With QM_SCREENSHOT_DIR set they are written there (docs/screenshots/ is made so).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/grids/QMLauncherScrollView.h"
#include "app/widgets/grids/UIMyTagPanelView.h"
#include "platform/ui/CAGradientLayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPageControl.h"
#include "tests/app/widgets/grids/ShelfFixture.h"
#include "tests/support/ScreenshotPath.h"

using shelf_test::CoverView;
using shelf_test::ShelfOnScreen;
using shelf_test::ShelfSource;

namespace {

const UIColor kGridShotBlue = UIColor::colorWithRGB255(38, 140, 230);

void gridShotExpect(UIDriver& ui, const std::string& name) {
  const std::string path = screenshotPath(name, "qm-grid-shots");
  ASSERT_TRUE(ui.screenshot(path));
  auto image = UIImage::imageWithContentsOfFile(path);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixelWidth(), 640);
  EXPECT_EQ(image->pixelHeight(), 1136);
}

std::shared_ptr<UILabel> gridShotLabel(const std::string& text, CGRect frame, CGFloat size, UIColor colour,
                                       NSTextAlignment alignment = NSTextAlignmentCenter) {
  auto label = std::make_shared<UILabel>(frame);
  label->setText(text);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(colour);
  label->setTextAlignment(alignment);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

// A title bar with a back arrow and, when given, a text button on the right.
void gridShotTitleBar(UIDriver& ui, const std::string& title, const std::string& right = "") {
  auto bar = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, 320, 64));
  bar->setTitle(title);
  auto back = std::make_shared<UIButton>(CGRectMake(5, 29, 36, 30));
  back->setTitle("〈", UIControlStateNormal);
  back->setTitleColor(kGridShotBlue, UIControlStateNormal);
  back->titleLabel()->setFont(getDefaultFontWithSize(20));
  bar->addSubview(back);
  if (!right.empty()) {
    auto done = std::make_shared<UIButton>(CGRectMake(262, 29, 50, 30));
    done->setTitle(right, UIControlStateNormal);
    done->setTitleColor(kGridShotBlue, UIControlStateNormal);
    done->titleLabel()->setFont(getDefaultFontWithSize(16));
    bar->addSubview(done);
  }
  ui.window().addSubview(bar);
}

// A wooden board along the bottom of a row, on a warm wall.
class GridShotBoard : public QMMediaShelfCell {
 public:
  GridShotBoard() {
    setBackgroundColor(UIColor::colorWithRGB255(247, 242, 233));
    plank_ = CAGradientLayer::layer();
    plank_->setColors({UIColor::colorWithRGB255(196, 150, 100), UIColor::colorWithRGB255(150, 104, 64)});
    addSublayerOfBoard(plank_);
    lip_ = CALayer::layer();
    lip_->setBackgroundColor(UIColor::colorWithRGB255(214, 176, 130));
    layer().addSublayer(lip_);
  }
  void layoutSubviews() override {
    const CGRect b = bounds();
    plank_->setFrame(CGRectMake(0, b.size.height - 22, b.size.width, 16));
    lip_->setFrame(CGRectMake(0, b.size.height - 22, b.size.width, 2));
  }

 private:
  void addSublayerOfBoard(const std::shared_ptr<CAGradientLayer>& l) { layer().addSublayer(l); }
  std::shared_ptr<CAGradientLayer> plank_;
  std::shared_ptr<CALayer> lip_;
};

struct GridShotJournal {
  const char* title;
  int r, g, b;
};
const std::vector<GridShotJournal>& gridShotJournals() {
  static const std::vector<GridShotJournal> kJournals = {
      {"读者", 200, 62, 52},      {"三联生活周刊", 40, 86, 150}, {"中国国家地理", 214, 160, 40},
      {"科学美国人", 30, 120, 110}, {"收获", 120, 70, 140},     {"环球科学", 52, 52, 60},
      {"新华文摘", 170, 40, 60},    {"看天下", 60, 140, 200},   {"人民文学", 110, 90, 60},
      {"财经", 20, 100, 70},        {"意林", 220, 110, 80},     {"知音", 180, 70, 120}};
  return kJournals;
}

void gridShotDressCover(CoverView& cover) {
  if (cover.subviews().empty()) {
    cover.layer().setShadowColor(UIColor::blackColor());
    cover.layer().setShadowOpacity(0.35);
    cover.layer().setShadowOffset(CGSizeMake(0, 2));
    cover.layer().setShadowRadius(3);
    cover.addSubview(gridShotLabel("", CGRectMake(4, 12, 72, 44), 14, UIColor::whiteColor()));
    cover.addSubview(gridShotLabel("", CGRectMake(4, 70, 72, 16), 10, UIColor::colorWithWhite(1, 0.85)));
  }
  const auto& j = gridShotJournals()[static_cast<size_t>(cover.item) % gridShotJournals().size()];
  cover.setBackgroundColor(UIColor::colorWithRGB255(j.r, j.g, j.b));
  auto* title = static_cast<UILabel*>(cover.subviews()[0].get());
  title->setText(j.title);
  title->setNumberOfLines(2);
  static_cast<UILabel*>(cover.subviews()[1].get())->setText("2026年第12期");
}

}  // namespace

TEST(GridScreenshots, AShelfOfCoversInEditModeWithOneLifted) {
  ShelfOnScreen s(11, 64, [](ShelfSource& source) {
    source.withAddButton = true;
    source.dressCover = gridShotDressCover;
    source.makeBoard = [] { return std::make_shared<GridShotBoard>(); };
  });
  gridShotTitleBar(s.ui, "我的期刊", "完成");
  // The add button: the data source's plain view, dressed here.
  auto add = s.shelf->itemViewAtIndex(11);
  ASSERT_NE(add, nullptr);
  add->setBackgroundColor(UIColor::colorWithRGB255(236, 232, 224));
  add->layer().setBorderWidth(1);
  add->layer().setBorderColor(UIColor::colorWithRGB255(190, 180, 165));
  add->layer().setCornerRadius(4);
  add->addSubview(gridShotLabel("+", CGRectMake(0, 22, 80, 40), 40, UIColor::colorWithRGB255(170, 160, 145)));
  add->addSubview(gridShotLabel("添加期刊", CGRectMake(0, 66, 80, 16), 11, UIColor::colorWithRGB255(150, 140, 125)));

  const int finger = s.pressAndHold(s.slotCentre(4));
  ASSERT_TRUE(s.items().isDragViewPickedUp());
  s.moveFinger(finger, CGPointMake(s.slotCentre(4).x + 18, s.slotCentre(4).y - 26), 0.5);
  gridShotExpect(s.ui, "media-grids-shelf.png");
  s.lift(finger, CGPointMake(180, 300));
  s.ui.advance(0.4);
  EXPECT_FALSE(s.items().isDragViewPickedUp());
}

namespace {

class GridShotIssueCell : public QMLauncherCell {
 public:
  explicit GridShotIssueCell(int issue) {
    button_ = std::make_shared<UIButton>();
    button_->setTitle("第" + std::to_string(issue) + "期", UIControlStateNormal);
    button_->setTitleColor(UIColor::colorWithRGB255(60, 60, 60), UIControlStateNormal);
    button_->titleLabel()->setFont(getDefaultFontWithSize(14));
    button_->layer().setBorderWidth(1);
    button_->layer().setBorderColor(UIColor::colorWithRGB255(205, 205, 210));
    button_->layer().setCornerRadius(4);
    button_->setBackgroundColor(issue == 12 ? UIColor::colorWithRGB255(232, 242, 252) : UIColor::whiteColor());
    addSubview(button_);
  }
  void layoutSubviews() override { button_->setFrame(CGRectInset(bounds(), 6, 5)); }
  std::shared_ptr<UIButton> button_;
};

class GridShotPageFollower : public QMLauncherScrollViewDelegate {
 public:
  void gridScrollViewDidChangePage(QMLauncherScrollView&, int64_t page) override {
    if (auto control = pageControl.lock()) control->setCurrentPage(page);
  }
  std::weak_ptr<UIPageControl> pageControl;
};

}  // namespace

TEST(GridScreenshots, ALauncherPageOfIssuesWithItsPageControl) {
  UIDriver ui;
  ui.window().setBackgroundColor(UIColor::colorWithRGB255(242, 242, 246));
  gridShotTitleBar(ui, "过刊浏览");
  // The journal above the strip.
  auto header = std::make_shared<UIView>(CGRectMake(0, 64, 320, 130));
  header->setBackgroundColor(UIColor::whiteColor());
  auto cover = std::make_shared<UIView>(CGRectMake(15, 15, 76, 100));
  cover->setBackgroundColor(UIColor::colorWithRGB255(40, 86, 150));
  cover->addSubview(gridShotLabel("三联生活周刊", CGRectMake(4, 20, 68, 44), 14, UIColor::whiteColor()));
  static_cast<UILabel*>(cover->subviews()[0].get())->setNumberOfLines(2);
  header->addSubview(cover);
  header->addSubview(gridShotLabel("三联生活周刊", CGRectMake(105, 20, 200, 22), 17, UIColor::blackColor(), NSTextAlignmentLeft));
  header->addSubview(gridShotLabel("周刊 · 生活·读书·新知三联书店", CGRectMake(105, 50, 200, 18), 12,
                                   UIColor::colorWithRGB255(120, 120, 120), NSTextAlignmentLeft));
  header->addSubview(gridShotLabel("ISSN 1005-3603   CN 11-3610/Z", CGRectMake(105, 74, 200, 18), 12,
                                   UIColor::colorWithRGB255(120, 120, 120), NSTextAlignmentLeft));
  ui.window().addSubview(header);
  auto year = gridShotLabel("2026年", CGRectMake(15, 204, 200, 20), 15, UIColor::colorWithRGB255(80, 80, 80), NSTextAlignmentLeft);
  ui.window().addSubview(year);

  auto strip = std::make_shared<UIView>(CGRectMake(0, 230, 320, 212));
  strip->setBackgroundColor(UIColor::whiteColor());
  ui.window().addSubview(strip);
  auto launcher = std::make_shared<QMLauncherScrollView>(CGRectMake(0, 8, 320, 175));
  launcher->setM_rowCount(4);
  launcher->setM_columnCount(3);
  auto pageControl = std::make_shared<UIPageControl>(CGRectMake(0, 180, 320, 30));
  pageControl->setPageIndicatorTintColor(UIColor::colorWithRGB255(200, 200, 205));
  pageControl->setCurrentPageIndicatorTintColor(kGridShotBlue);
  auto follower = std::make_shared<GridShotPageFollower>();
  follower->pageControl = pageControl;
  launcher->setScrollViewDelegate(follower);
  launcher->resetInitInfor();
  for (int issue = 1; issue <= 20; ++issue) launcher->addItem(std::make_shared<GridShotIssueCell>(issue));
  launcher->reload();
  launcher->scrollToFirstPage();
  pageControl->setNumberOfPages(launcher->pageCount());
  strip->addSubview(launcher);
  strip->addSubview(pageControl);
  EXPECT_EQ(pageControl->numberOfPages(), 2);
  gridShotExpect(ui, "media-grids-launcher.png");
  // A swipe turns to the second page and the dots follow.
  ui.drag(CGPointMake(260, 330), CGPointMake(40, 330), 0.2, 10);
  ui.advance(1.0);
  EXPECT_EQ(launcher->contentOffset().x, 320);
  EXPECT_EQ(pageControl->currentPage(), 1);
}

namespace {

class GridShotTags : public UIMyTagPanelViewDelegate {
 public:
  int64_t NumberOfItemsInTagPanelView(UIMyTagPanelView&) override { return static_cast<int64_t>(words.size()); }
  std::optional<std::string> TagPanelViewTitleForItemAtIndex(UIMyTagPanelView&, int64_t index) override {
    return words[static_cast<size_t>(index)];
  }
  void TagPanelViewDidSelectItemAtIndex(UIMyTagPanelView&, int64_t index) override { taps.push_back(index); }
  std::vector<std::string> words = {"文学",   "历史",   "哲学",     "经济学",   "人工智能", "艺术设计", "医学",
                                    "法律",   "心理学", "教育",     "天文",     "地理",     "数据科学", "管理学",
                                    "考研",   "英语",   "四六级",   "公务员",   "摄影",     "音乐",     "中国古典文学",
                                    "物理",   "化学",   "生物",     "社会学",   "新闻传播", "建筑",     "电影"};
  std::vector<int64_t> taps;
};

}  // namespace

TEST(GridScreenshots, ATagCloud) {
  UIDriver ui;
  ui.window().setBackgroundColor(UIColor::whiteColor());
  gridShotTitleBar(ui, "热门标签");
  auto hint = gridShotLabel("点击标签查看相关资源，双指捏合可收拢标签", CGRectMake(0, 72, 320, 20), 12,
                            UIColor::colorWithRGB255(150, 150, 150));
  ui.window().addSubview(hint);
  auto tags = std::make_shared<GridShotTags>();
  auto panel = std::make_shared<UIMyTagPanelView>(CGRectMake(0, 96, 320, 472));
  panel->setRandomSeed(2026);
  panel->setDelegate(tags);
  ui.window().addSubview(panel);
  panel->layoutIfNeeded();
  ui.advance(0.5);
  gridShotExpect(ui, "media-grids-tags.png");
  ui.tap(*panel->itemsArray()[4]);
  EXPECT_EQ(tags->taps, std::vector<int64_t>{4});
}
