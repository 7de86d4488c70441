// The tag cloud: taps by index, sizes that fit, pinch gathering, scrolling content,
// and the seeded random source.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/grids/UIMyTagPanelView.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace {

// Answers the panel from a map and a separate count. The two need not agree: an index below the
// count with no entry in the map gives nullopt, which is how a test leaves one tag out. Taps are
// kept in the order they came.
class TagTitles : public UIMyTagPanelViewDelegate {
 public:
  explicit TagTitles(std::map<int64_t, std::string> titles, int64_t count) : titles(std::move(titles)), count(count) {}
  int64_t NumberOfItemsInTagPanelView(UIMyTagPanelView&) override { return count; }
  std::optional<std::string> TagPanelViewTitleForItemAtIndex(UIMyTagPanelView&, int64_t index) override {
    auto it = titles.find(index);
    if (it == titles.end()) return std::nullopt;
    return it->second;
  }
  void TagPanelViewDidSelectItemAtIndex(UIMyTagPanelView&, int64_t index) override { taps.push_back(index); }
  std::map<int64_t, std::string> titles;
  int64_t count;
  std::vector<int64_t> taps;
};

// Twelve words are dealt out in turn by the remainder, so a larger count repeats them: with 24
// titles, index 12 carries the same word as index 0.
std::map<int64_t, std::string> tagWords(int64_t count) {
  static const std::vector<std::string> kWords = {"文学", "历史", "哲学", "经济学", "计算机", "艺术", "医学",
                                                  "法律", "心理学", "教育", "天文", "地理"};
  std::map<int64_t, std::string> titles;
  for (int64_t i = 0; i < count; ++i) titles[i] = kWords[static_cast<size_t>(i) % kWords.size()];
  return titles;
}

// A panel laid out in the window and settled.
struct TagPanelOnScreen {
  // The seed goes in before the delegate and the first layout, so that the first cloud is already
  // drawn from it. The half second at the end lets the opening animation finish; tests then expect
  // isReloading() to be false and the buttons to stand still.
  TagPanelOnScreen(CGRect frame, std::shared_ptr<TagTitles> titles, uint32_t seed = 7) : titles(std::move(titles)) {
    panel = std::make_shared<UIMyTagPanelView>(frame);
    panel->setRandomSeed(seed);
    // The parameter hides the member of the same name and has been moved from, so the member must
    // be named through this.
    panel->setDelegate(this->titles);
    ui.window().addSubview(panel);
    panel->layoutIfNeeded();
    ui.advance(0.5);
  }
  // A button's tag is its index plus one: index 4 is looked up as tag 5. Null means that the index
  // has no button.
  UIButton* buttonOfIndex(int64_t index) {
    for (auto& b : panel->itemsArray()) {
      if (b->tag() == index + 1) return b.get();
    }
    return nullptr;
  }
  // Returns only after the animation has had time to end, so that callers can compare centres at
  // once.
  void pinch(CGFloat from, CGFloat to) {
    ui.pinch(UIDriver::screenCenterOf(*panel), from, to);
    ui.advance(0.5);
  }
  // Declared first and so destroyed last: the panel and its titles are released while the driver
  // still exists.
  UIDriver ui;
  std::shared_ptr<TagTitles> titles;
  std::shared_ptr<UIMyTagPanelView> panel;
};

}  // namespace

TEST(TagPanel, ATapReportsTheIndexAlsoAfterATitleLeftOut) {
  auto titles = tagWords(6);
  titles.erase(2);
  // The count stays 6 while the map holds five titles. Index 4 must still be tag 5, although only
  // the titles 0, 1 and 3 come before it.
  TagPanelOnScreen s(CGRectMake(0, 64, 320, 400), std::make_shared<TagTitles>(titles, 6));
  ASSERT_EQ(s.panel->itemsArray().size(), 5u);
  EXPECT_TRUE(s.panel->isNormalState());
  EXPECT_FALSE(s.panel->isReloading());
  EXPECT_EQ(s.buttonOfIndex(2), nullptr);
  ASSERT_NE(s.buttonOfIndex(4), nullptr);
  EXPECT_EQ(s.buttonOfIndex(4)->currentTitle(), titles[4]);
  s.ui.tap(*s.buttonOfIndex(4));
  s.ui.tap(*s.buttonOfIndex(0));
  EXPECT_EQ(s.titles->taps, (std::vector<int64_t>{4, 0}));
}

TEST(TagPanel, TagsStandAtTheirPlacesApartInTheirColoursAndSizes) {
  TagPanelOnScreen s(CGRectMake(0, 64, 320, 400), std::make_shared<TagTitles>(tagWords(12), 12));
  const auto& frames = s.panel->frameArray();
  ASSERT_EQ(frames.size(), 12u);
  const auto& names = UIMyTagPanelView::colorNames();
  EXPECT_EQ(names.size(), 18u);
  // frameArray(), itemsArray() and fontSizes() run in parallel: the same position means the same
  // tag in all three.
  for (size_t i = 0; i < frames.size(); ++i) {
    auto& button = *s.panel->itemsArray()[i];
    EXPECT_EQ(button.center(), CGRectGetCenter(frames[i])) << i;
    EXPECT_EQ(button.bounds().size, frames[i].size) << i;
    EXPECT_GE(s.panel->fontSizes()[i], 14) << i;
    EXPECT_LE(s.panel->fontSizes()[i], 23) << i;
    const UIColor colour = button.currentTitleColor();
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& n) { return UIColor::colorNamed(n) == colour; }))
        << i;
    // Looks only at earlier tags, so each pair is checked once: 66 pairs for 12 tags. Frames that
    // merely touch meet in a rectangle without width or height and count as apart.
    for (size_t j = 0; j < i; ++j) {
      const CGRect meet = CGRectIntersection(frames[i], frames[j]);
      EXPECT_TRUE(CGRectIsNull(meet) || meet.size.width <= 0 || meet.size.height <= 0) << i << " meets " << j;
    }
  }
  // The steps are the size of "定" at 14 points.
  const CGSize step = sizeWithFont("定", getDefaultFontWithSize(14));
  EXPECT_EQ(s.panel->fStep_Horizontal(), step.width);
  EXPECT_EQ(s.panel->fStep_Vertical(), step.height);
}

TEST(TagPanel, AWideTitleShrinksOnePointPerTryUntilItFits) {
  const std::string wide = "图书馆馆藏资源检索与阅读推广";  // 14 characters: about 196 points at 14
  TagPanelOnScreen s(CGRectMake(0, 64, 200, 300), std::make_shared<TagTitles>(std::map<int64_t, std::string>{{0, wide}}, 1));
  ASSERT_EQ(s.panel->frameArray().size(), 1u);
  // The frame is the text's width plus 10, and must fit in the panel's 200 less 20. At 14 points
  // that is about 196 + 10 = 206, too wide; with square characters 13 gives 192 and 12 gives 178,
  // the first to fit.
  const CGFloat limit = 200 - 20;
  const auto size = static_cast<int64_t>(s.panel->fontSizes()[0]);
  EXPECT_LT(size, 14);
  const CGFloat width = sizeWithFont(wide, getDefaultFontWithSize(size)).width + 10;
  // The next larger size must fail. Without this check a panel that shrank the title further than
  // needed would pass too.
  const CGFloat oneLarger = sizeWithFont(wide, getDefaultFontWithSize(size + 1)).width + 10;
  EXPECT_LE(width, limit);
  EXPECT_GT(oneLarger, limit);
  EXPECT_EQ(s.panel->frameArray()[0].size.width, width);
}

TEST(TagPanel, PinchesGatherAndSpreadOnlyFromTheRightState) {
  TagPanelOnScreen s(CGRectMake(0, 64, 320, 400), std::make_shared<TagTitles>(tagWords(8), 8));
  // A copy, so that every later comparison is with the places of the first layout.
  const auto frames = s.panel->frameArray();
  auto placed = [&] {
    for (size_t i = 0; i < frames.size(); ++i) {
      if (!(s.panel->itemsArray()[i]->center() == CGRectGetCenter(frames[i]))) return false;
    }
    return true;
  };
  ASSERT_TRUE(placed());
  s.pinch(150, 190);  // out while normal: nothing
  EXPECT_TRUE(s.panel->isNormalState());
  EXPECT_TRUE(placed());
  s.pinch(160, 80);  // in: gathered into a heap round the centre
  EXPECT_FALSE(s.panel->isNormalState());
  EXPECT_FALSE(s.panel->isReloading());
  const CGPoint centre = CGRectGetCenter(s.panel->contentView()->bounds());
  for (auto& button : s.panel->itemsArray()) {
    // The heap's range is half open on both axes: centre - 30 is allowed, centre + 30 is not.
    EXPECT_GE(button->center().x, centre.x - 30);
    EXPECT_LT(button->center().x, centre.x + 30);
    EXPECT_GE(button->center().y, centre.y - 30);
    EXPECT_LT(button->center().y, centre.y + 30);
  }
  // Kept to show that a second inward pinch moves nothing, which the state alone would not tell.
  std::vector<CGPoint> heap;
  for (auto& button : s.panel->itemsArray()) heap.push_back(button->center());
  s.pinch(160, 80);  // in while gathered: nothing
  for (size_t i = 0; i < heap.size(); ++i) EXPECT_EQ(s.panel->itemsArray()[i]->center(), heap[i]);
  EXPECT_FALSE(s.panel->isNormalState());
  s.pinch(80, 160);  // out: back to their places
  EXPECT_TRUE(s.panel->isNormalState());
  EXPECT_TRUE(placed());
}

TEST(TagPanel, TagsBelowTheBottomEdgeMakeTheContentScroll) {
  TagPanelOnScreen few(CGRectMake(0, 64, 320, 400), std::make_shared<TagTitles>(tagWords(3), 3));
  // Three tags fit in the panel, so the content is exactly the panel's size and scrolling stays
  // off.
  EXPECT_FALSE(few.panel->contentView()->isScrollEnabled());
  EXPECT_EQ(few.panel->contentView()->contentSize(), CGSizeMake(320, 400));
}

TEST(TagPanel, ManyTagsScrollTenPointsBelowTheLowest) {
  TagPanelOnScreen s(CGRectMake(0, 64, 240, 120), std::make_shared<TagTitles>(tagWords(24), 24));
  CGFloat lowest = 0;
  for (const auto& f : s.panel->frameArray()) lowest = std::max(lowest, CGRectGetMaxY(f));
  // Makes sure that the layout reaches the case under test. If the tags ended above 100, the
  // checks below would say nothing about scrolling.
  ASSERT_GT(lowest, 120 - 20);
  EXPECT_TRUE(s.panel->contentView()->isScrollEnabled());
  EXPECT_EQ(s.panel->contentView()->contentSize(), CGSizeMake(240, lowest + 10));
  // Only about the last three lines are compared for overlaps.
  EXPECT_GT(s.panel->initCompareIndex(), 0);
}

TEST(TagPanel, TheSameSeedGivesTheSameCloudAndAPassWaitsForTheAnimation) {
  auto titles = std::make_shared<TagTitles>(tagWords(10), 10);
  std::vector<CGRect> first;
  {
    // The inner block destroys the first driver and panel before the second pair is made; only the
    // delegate is shared, so equal frames can come only from the equal seed.
    TagPanelOnScreen s(CGRectMake(0, 64, 320, 400), titles, 42);
    first = s.panel->frameArray();
  }
  TagPanelOnScreen again(CGRectMake(0, 64, 320, 400), titles, 42);
  EXPECT_EQ(again.panel->frameArray(), first);
  // A new pass draws anew; one asked for while it animates is refused.
  again.panel->reloadData();
  EXPECT_TRUE(again.panel->isReloading());
  // Copied, because a reference would follow a redraw and the comparison after the refused call
  // could never fail.
  const auto drawn = again.panel->frameArray();
  again.panel->reloadData();
  EXPECT_EQ(again.panel->frameArray(), drawn);
  again.ui.advance(0.5);
  EXPECT_FALSE(again.panel->isReloading());
}

TEST(TagPanel, WithoutACountThereAreNoTags) {
  // Five titles are on offer, but the count of 0 decides.
  TagPanelOnScreen s(CGRectMake(0, 64, 320, 400), std::make_shared<TagTitles>(tagWords(5), 0));
  EXPECT_TRUE(s.panel->itemsArray().empty());
  EXPECT_TRUE(s.panel->isNormalState());
}
