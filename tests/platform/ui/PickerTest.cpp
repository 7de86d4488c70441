#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace {
// Ten numbers in the first component, three words in the second.
class Numbers : public UIPickerViewDataSource, public UIPickerViewDelegate {
 public:
  int64_t numberOfComponentsInPickerView(UIPickerView&) override { return components; }
  int64_t numberOfRowsInComponent(UIPickerView&, int64_t c) override { return c == 0 ? 10 : 3; }
  std::optional<std::string> titleForRow(UIPickerView&, int64_t row, int64_t c) override {
    static const char* words[] = {"甲", "乙", "丙"};
    return c == 0 ? std::to_string(row + 1) : std::string(words[row]);
  }
  std::optional<CGFloat> rowHeightForComponent(UIPickerView&, int64_t) override { return rowHeight; }
  void didSelectRow(UIPickerView&, int64_t row, int64_t c) override { selections.push_back({row, c}); }

  int64_t components = 2;
  CGFloat rowHeight = 30;
  std::vector<std::pair<int64_t, int64_t>> selections;
};

struct PickerFixture : ::testing::Test {
  UIDriver driver;
  std::shared_ptr<Numbers> model = std::make_shared<Numbers>();
  std::shared_ptr<UIPickerView> picker = std::make_shared<UIPickerView>(CGRectMake(0, 300, 320, 210));
  void SetUp() override {
    picker->setDataSource(model);
    picker->setDelegate(model);
    driver.window().addSubview(picker);
  }
  // The centre of the first component's band, on screen.
  CGPoint band() const { return {80, 300 + 105}; }
};
}  // namespace

TEST_F(PickerFixture, DragSettlesOnARowAndReportsItOnce) {
  EXPECT_EQ(picker->numberOfComponents(), 2);
  EXPECT_EQ(picker->selectedRowInComponent(0), 0);
  auto& in = UITouchInjector::shared();
  // Up by 2.4 rows, held still before letting go: the wheel settles on row 2.
  int id = in.touchDown(band());
  for (int i = 1; i <= 6; ++i) {
    driver.advance(0.02);
    in.touchMove(id, {band().x, band().y - 12 * i});
  }
  driver.advance(0.3);
  in.touchUp(id, {band().x, band().y - 72});
  EXPECT_TRUE(picker->isSettling(0));
  EXPECT_TRUE(model->selections.empty());  // not before the wheel rests
  driver.advance(1);
  EXPECT_FALSE(picker->isSettling(0));
  EXPECT_EQ(picker->selectedRowInComponent(0), 2);
  ASSERT_EQ(model->selections.size(), 1u);
  EXPECT_EQ(model->selections[0], (std::pair<int64_t, int64_t>{2, 0}));
  // The row in the band is drawn in the middle of the picker.
  auto row = picker->viewForRow(2, 0);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->displayedText(), "3");
  EXPECT_NEAR(UIDriver::screenCenterOf(*row).y, band().y, 0.5);
}

TEST_F(PickerFixture, TapsAndFlingsAndEnds) {
  struct Case {
    const char* name;
    CGFloat dy;        // drag distance (0: a tap at `tapDy` from the band)
    CGFloat tapDy;
    double holdBeforeUp;
    int64_t component;
    int64_t expect;
  };
  const Case cases[] = {
      {"tap one row below", 0, 30, 0, 0, 1},
      {"tap two rows above from row 1", 0, -60, 0, 0, 0},  // clamped at the top
      {"quick fling carries further", -30, 0, 0, 0, 5},  // 1 row dragged, 3.75 carried
      {"drag far past the end stops at the last row", -600, 0, 0.3, 0, 9},
      {"second component", -30, 0, 0.3, 1, 1},
  };
  auto& in = UITouchInjector::shared();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGPoint start{c.component == 0 ? 80.0 : 240.0, band().y};
    if (c.dy == 0) {
      driver.tap({start.x, start.y + c.tapDy});
    } else {
      int id = in.touchDown(start);
      for (int i = 1; i <= 4; ++i) {
        driver.advance(0.02);
        in.touchMove(id, {start.x, start.y + c.dy * i / 4});
      }
      driver.advance(c.holdBeforeUp);
      in.touchUp(id, {start.x, start.y + c.dy});
    }
    driver.advance(2);
    EXPECT_EQ(picker->selectedRowInComponent(c.component), c.expect);
  }
}

TEST_F(PickerFixture, SelectingInCodeIsNotReportedAndReloadKeepsTheRow) {
  picker->selectRow(7, 0, false);
  EXPECT_EQ(picker->selectedRowInComponent(0), 7);
  picker->selectRow(1, 1, true);
  EXPECT_EQ(picker->selectedRowInComponent(1), 1);
  driver.advance(1);
  picker->selectRow(99, 0, false);  // clamped
  EXPECT_EQ(picker->selectedRowInComponent(0), 9);
  EXPECT_TRUE(model->selections.empty());

  model->components = 1;
  picker->reloadAllComponents();
  EXPECT_EQ(picker->numberOfComponents(), 1);
  EXPECT_EQ(picker->selectedRowInComponent(0), 9);
  EXPECT_EQ(picker->selectedRowInComponent(1), -1);
  EXPECT_DOUBLE_EQ(picker->rowSizeForComponent(0).height, 30);
  EXPECT_DOUBLE_EQ(picker->rowSizeForComponent(0).width, 320);
}

namespace {
// Rows as labels 100 wide, made by the delegate and handed back for reuse.
class LabelRows : public Numbers {
 public:
  std::shared_ptr<UIView> viewForRow(UIPickerView&, int64_t row, int64_t, std::shared_ptr<UIView> reusing) override {
    auto label = std::dynamic_pointer_cast<UILabel>(reusing);
    if (label) ++reused;
    else label = std::make_shared<UILabel>(CGRectMake(0, 0, 100, rowHeight));
    label->setText("#" + std::to_string(row));
    return label;
  }
  int reused = 0;
};
}  // namespace

TEST(Picker, DelegateViewsAreReused) {
  UIDriver driver;
  auto model = std::make_shared<LabelRows>();
  model->components = 1;
  auto picker = std::make_shared<UIPickerView>(CGRectMake(0, 300, 320, 210));
  picker->setDataSource(model);
  picker->setDelegate(model);
  driver.window().addSubview(picker);
  auto first = picker->viewForRow(0, 0);
  ASSERT_TRUE(first);
  EXPECT_DOUBLE_EQ(first->frame().size.width, 100);
  EXPECT_DOUBLE_EQ(first->frame().origin.x, 110);
  picker->selectRow(9, 0, false);
  EXPECT_GT(model->reused, 0);
  EXPECT_EQ(picker->viewForRow(9, 0)->displayedText(), "#9");
  EXPECT_EQ(picker->viewForRow(0, 0), nullptr);
}
