#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CALayer.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/internal/ScreenCompositor.h"
#include "platform/ui/internal/ScreenDamage.h"
#include "tests/support/UIDriver.h"

namespace {

using ui_internal::ScreenCompositor;
using ui_internal::ScreenDamage;

class ListRows : public UITableViewDataSource {
 public:
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return 80; }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& p) override {
    auto cell = std::make_shared<UITableViewCell>();
    cell->textLabel()->setText("Note " + std::to_string(p.row));
    return cell;
  }
};

// A clear view over the screen that draws only while a finger pulls a badge across
// it: until then its drawing draws nothing.
class PullCanvas : public UIView {
 public:
  using UIView::UIView;
  bool pulling = false;
  void drawRect(CGRect) override {
    if (!pulling) return;
    CGContext* c = UIGraphicsGetCurrentContext();
    c->setFillColor(UIColor::redColor());
    c->fillEllipseInRect(CGRectMake(150, 200, 20, 20));
  }
};

// The notes tab as it stands: its screen's white view below the title bar, a list
// with a clear background as tall as the whole screen in it (so it reaches past the
// window's bottom), a faded-out message with a shadow over the list and the badge's
// canvas over everything.
class TableScrollDamage : public ::testing::Test {
 protected:
  void SetUp() override {
    ScreenDamage::shared().setEnabled(true);
    UIWindow& window = driver_.window();
    window.setBackgroundColor(UIColor::whiteColor());
    auto root = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
    root->setBackgroundColor(UIColor::lightGrayColor());
    window.addSubview(root);
    auto screen = std::make_shared<UIView>(CGRectMake(0, 64, 320, 504));
    screen->setBackgroundColor(UIColor::whiteColor());
    root->addSubview(screen);
    table_ = std::make_shared<UITableView>(CGRectMake(0, 0, 320, 568), UITableViewStylePlain);
    table_->setBackgroundColor(UIColor::clearColor());
    table_->setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
    table_->setDataSource(rows_);
    screen->addSubview(table_);
    message_ = std::make_shared<UIView>(CGRectMake(60, 380, 200, 60));
    message_->setBackgroundColor(UIColor::darkGrayColor());
    message_->layer().setShadowOpacity(0.6);
    message_->layer().setShadowRadius(3);
    message_->setAlpha(0);
    screen->addSubview(message_);
    canvas_ = std::make_shared<PullCanvas>(CGRectMake(0, 64, 320, 504));
    canvas_->setBackgroundColor(UIColor::clearColor());
    canvas_->setUserInteractionEnabled(false);
    window.addSubview(canvas_);
    driver_.advance(0.1);
    compositor_.update(kScale);
  }
  void TearDown() override { ScreenDamage::shared().setEnabled(false); }

  void expectPictureIsFullDrawing(const std::string& after) {
    auto kept = compositor_.pictureOf(driver_.window());
    auto full = UIViewSnapshot(driver_.window(), kScale);
    ASSERT_TRUE(kept && full);
    int differing = 0;
    for (int y = 0; y < full->pixelHeight(); ++y) {
      for (int x = 0; x < full->pixelWidth(); ++x) {
        const auto a = kept->pixelAt(x, y), b = full->pixelAt(x, y);
        if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) ++differing;
      }
    }
    EXPECT_EQ(differing, 0) << "after " << after;
  }
  static CGFloat areaOf(const std::vector<CGRect>& rects) {
    CGFloat area = 0;
    for (const CGRect& r : rects) area += r.size.width * r.size.height;
    return area;
  }

  static constexpr CGFloat kScale = 2;
  UIDriver driver_;
  ScreenCompositor compositor_;
  std::shared_ptr<ListRows> rows_ = std::make_shared<ListRows>();
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<UIView> message_;
  std::shared_ptr<PullCanvas> canvas_;
};

}  // namespace

// A scroll by a few points moves what the list shows and draws again only the strip
// that comes into view: not the list's part past the window, not the faded message
// nor the empty canvas over it.
TEST_F(TableScrollDamage, AFewPointsOfScrollDrawOnlyTheStripComingIntoView) {
  struct Step {
    CGFloat offset, strip;
  };
  for (const Step step : {Step{6, 6}, Step{10, 4}, Step{4, 6}, Step{40.5, 36.5}}) {
    table_->setContentOffset(CGPointMake(0, step.offset));
    table_->layoutIfNeeded();
    const ScreenCompositor::Frame frame = compositor_.update(kScale);
    EXPECT_EQ(areaOf(frame.changed) - areaOf(frame.redrawn), 320 * 504) << "the list's part of the screen moved, to "
                                                                          << step.offset;
    EXPECT_EQ(areaOf(frame.redrawn), 320 * step.strip) << "to offset " << step.offset;
    expectPictureIsFullDrawing("a scroll to " + std::to_string(step.offset));
  }
  // A row that changes as the list moves is drawn again too, and only it.
  UILabel& label = *table_->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(3, 0))->textLabel();
  label.setText("Note 3, changed");
  table_->setContentOffset(CGPointMake(0, 48.5));
  table_->layoutIfNeeded();
  const ScreenCompositor::Frame frame = compositor_.update(kScale);
  const CGRect shown = label.convertRectToView(label.bounds(), nullptr);
  EXPECT_GT(areaOf(frame.redrawn), 320 * 8);
  EXPECT_LE(areaOf(frame.redrawn), 320 * 8 + 2 * shown.size.width * (shown.size.height + 1));
  expectPictureIsFullDrawing("a scroll as a row changes");
}

// The canvas that drew nothing shows what it draws once it draws, over the moved list.
TEST_F(TableScrollDamage, ACanvasThatDrewNothingShowsItsDrawingWhenItDraws) {
  canvas_->pulling = true;
  canvas_->setNeedsDisplay();
  table_->setContentOffset(CGPointMake(0, 12));
  compositor_.update(kScale);
  expectPictureIsFullDrawing("the canvas drawn over a scroll");
  auto kept = compositor_.pictureOf(driver_.window());
  ASSERT_TRUE(kept);
  const auto dot = kept->pixelAt(160 * 2, (64 + 210) * 2);
  EXPECT_EQ(dot.r, 255);
  EXPECT_EQ(dot.g, 0);
  canvas_->pulling = false;
  canvas_->setNeedsDisplay();
  table_->setContentOffset(CGPointMake(0, 20));
  compositor_.update(kScale);
  expectPictureIsFullDrawing("the canvas emptied again");
  table_->setContentOffset(CGPointMake(0, 26));
  EXPECT_EQ(areaOf(compositor_.update(kScale).redrawn), 320 * 6) << "the empty canvas covers nothing";
}
