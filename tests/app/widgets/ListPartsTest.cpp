/*
 * Checks small parts used in lists: an index bar, an empty-list prompt, a grouped cell background,
 * a rating strip and a reload placeholder. Most checks compare frames with sums worked out from
 * the view's size. Touches go either through the driver's tap or, for a finger that slides,
 * through the touch injector, where one id joins the press, the moves and the lift.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/CustomCellBackgroundView.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/QMTableIndexView.h"
#include "app/widgets/RatingView.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace {

// Tops in subview order, unsorted; children that are not labels, such as the highlight, are passed
// over.
std::vector<CGFloat> labelTops(const UIView& bar) {
  std::vector<CGFloat> tops;
  for (auto& child : bar.subviews())
    if (dynamic_cast<UILabel*>(child.get())) tops.push_back(child->frame().origin.y);
  return tops;
}

TEST(IndexBar, SpreadsTheTitlesOverItsHeight) {
  QMTableIndexView bar(CGRectMake(300, 0, 20, 344));
  bar.setIndexes({"A", "B", "C", "D", "E"});
  auto tops = labelTops(bar);
  ASSERT_EQ(tops.size(), 5u);
  // The inner titles follow at steps of 76.8, but the last is set apart at 344 - 24 = 320, so that
  // it ends at the foot of the bar instead of starting at 307.2.
  const float expected[] = {0, 76.8f, 153.6f, 230.4f, 320};
  for (size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(static_cast<float>(tops[i]), expected[i]) << i;
  EXPECT_EQ(bar.subviews()[1]->frame().size, CGSizeMake(20, 24));

  // A single title sits at the top and two sit at both ends; an empty list removes the labels of
  // the one before.
  bar.setIndexes({"A"});
  EXPECT_EQ(labelTops(bar), std::vector<CGFloat>{0});
  bar.setIndexes({"A", "B"});
  EXPECT_EQ(labelTops(bar), (std::vector<CGFloat>{0, 320}));
  bar.setIndexes({});
  EXPECT_TRUE(bar.subviews().empty());

  bar.setIndexes({"A", "B", "C", "D", "E"});
  bar.setFrame(CGRectMake(300, 0, 20, 224));
  // The bar is in no window, so the test calls for layout itself. The last title moves to 224 - 24
  // = 200.
  bar.layoutSubviews();
  EXPECT_EQ(labelTops(bar).back(), 200);
}

// Keeps the reports in order, so the test can compare the whole sequence and not only the last
// title.
class IndexRecorder : public QMTableIndexViewDelegate {
 public:
  void indexSelectionDidChange(QMTableIndexView&, int index, const std::string& title) override {
    reports.emplace_back(index, title);
  }
  std::vector<std::pair<int, std::string>> reports;
};

TEST(IndexBar, ReportsTheTitleUnderTheFingerWithAHighlight) {
  UIDriver ui;
  auto bar = std::make_shared<QMTableIndexView>(CGRectMake(300, 100, 20, 344));
  auto recorder = std::make_shared<IndexRecorder>();
  bar->setDelegate(recorder);
  bar->setIndexes({"A", "B", "C", "D", "E"});
  ui.window().addSubview(bar);

  auto& fingers = UITouchInjector::shared();
  // The bar starts at window y 100, so this touch is at 10 within the bar, on A.
  int id = fingers.touchDown(CGPointMake(310, 110));
  UIView* highlight = bar->viewWithTag(QMTableIndexView::kHighlightTag);
  ASSERT_NE(highlight, nullptr);
  // First among the subviews means behind the titles, which stay readable on top of it.
  EXPECT_EQ(bar->subviews().front().get(), highlight);
  EXPECT_EQ(highlight->layer().cornerRadius(), 10);
  fingers.touchMove(id, CGPointMake(310, 100 + 190));  // inside C (153.6 - 177.6)? below: D
  fingers.touchMove(id, CGPointMake(310, 100 + 340));  // below every label
  fingers.touchMove(id, CGPointMake(290, 100 + 20));   // left of the bar: not reported
  fingers.touchMove(id, CGPointMake(310, 100 + 20));
  fingers.touchUp(id, CGPointMake(310, 120));
  EXPECT_EQ(bar->viewWithTag(QMTableIndexView::kHighlightTag), nullptr);

  // Within the bar, y 10 gives A, 190 lies between C and D and goes to D, 340 gives E, and 20
  // gives A again. The point at x 290 adds nothing, and the lift does not repeat the last title.
  const std::vector<std::pair<int, std::string>> expected{{0, "A"}, {3, "D"}, {4, "E"}, {0, "A"}};
  EXPECT_EQ(recorder->reports, expected);
}

TEST(IndexBar, HighlightWithoutDelegateAndOnCancel) {
  UIDriver ui;
  auto bar = std::make_shared<QMTableIndexView>(CGRectMake(300, 100, 20, 344));
  // No delegate is set: the highlight has to appear all the same, and nothing may be called.
  bar->setIndexes({"A", "B"});
  ui.window().addSubview(bar);
  auto& fingers = UITouchInjector::shared();
  int id = fingers.touchDown(CGPointMake(310, 110));
  EXPECT_NE(bar->viewWithTag(QMTableIndexView::kHighlightTag), nullptr);
  // The system can take a touch away without a lift, so a cancel must remove the highlight as
  // well.
  fingers.touchCancel(id);
  EXPECT_EQ(bar->viewWithTag(QMTableIndexView::kHighlightTag), nullptr);
}

TEST(EmptyPrompt, PictureTopRightAndMessageBelow) {
  UIDriver ui;
  auto prompt = std::make_shared<QMPromptView>(CGRectMake(0, 64, 320, 504));
  ui.window().addSubview(prompt);
  const CGRect picture = prompt->promptImageView().frame();
  ASSERT_NE(prompt->promptImageView().image(), nullptr);
  // The picture keeps 29 points from the right edge; the message runs the full width, 5 points
  // below it.
  EXPECT_EQ(CGRectGetMaxX(picture), 320 - 29);
  EXPECT_EQ(picture.origin.y, 5);
  EXPECT_EQ(prompt->promptLab().frame(), CGRectMake(0, CGRectGetMaxY(picture) + 5, 320, 25));
  EXPECT_TRUE(prompt->promptBtn().isHidden());

  prompt->setPromptMessage("");
  EXPECT_EQ(prompt->promptLab().text(), "");
  prompt->setPromptMessage("亲，还没有任何笔记哦");
  EXPECT_EQ(prompt->promptLab().text(), "亲，还没有任何笔记哦");
  EXPECT_EQ(prompt->promptLab().textColor(), QMPromptView::messageColor());

  // The second argument moves the picture further left, to a right edge of 320 - 29 - 10 = 281,
  // and the message follows its new bottom.
  prompt->setPromptImage("eb_refresh_icon.png", 10);
  const CGRect moved = prompt->promptImageView().frame();
  EXPECT_EQ(CGRectGetMaxX(moved), 320 - 29 - 10);
  EXPECT_EQ(prompt->promptLab().frame().origin.y, CGRectGetMaxY(moved) + 5);
  // An unknown or empty name leaves the present picture in place, with its shifted frame.
  prompt->setPromptImage("no_such_picture.png");
  prompt->setPromptImage("");
  EXPECT_EQ(prompt->promptImageView().frame(), moved);
}

TEST(EmptyPrompt, MessageCentredWithoutPicture) {
  UIDriver ui;
  auto prompt = std::make_shared<QMPromptView>(CGRectMake(0, 64, 320, 504));
  prompt->setPromptMessageWithIgnorePromptImage("亲，此部门暂时还没有成员哦");
  EXPECT_EQ(prompt->promptImageView().image(), nullptr);
  EXPECT_EQ(prompt->promptImageView().frame(), CGRectZero);
  // With no picture the message is centred in the height: a label 24 high would start at (504 -
  // 24) / 2 = 240.
  const CGRect label = prompt->promptLab().frame();
  EXPECT_GT(label.size.height, 17);
  EXPECT_DOUBLE_EQ(label.origin.y, (504 - label.size.height) / 2);
}

TEST(EmptyPrompt, TappablePartOfTheSecondLine) {
  UIDriver ui;
  auto prompt = std::make_shared<QMPromptView>(CGRectMake(0, 64, 320, 504));
  ui.window().addSubview(prompt);
  int taps = 0;
  prompt->setPromptMessageWithIgnorePromptImage("亲，还没有共享笔记哦\n快去看看我的好友", "我的好友");
  UIButton& button = prompt->promptBtn();
  ASSERT_FALSE(button.isHidden());
  // Each line is 19 high, so the button covers just the second one.
  EXPECT_EQ(button.frame().origin.y, prompt->promptLab().frame().origin.y + 19);
  EXPECT_EQ(button.frame().size.height, 19);
  // The part ends its centred line: the button's right edge is the line's.
  const CGFloat lineWidth = sizeWithFont("快去看看我的好友", getDefaultFontWithSize(17)).width;
  // A centred line of width w ends at 320 - (320 - w) / 2; with w = 136 that is 320 - 92 = 228.
  EXPECT_NEAR(CGRectGetMaxX(button.frame()), 320 - (320 - lineWidth) / 2, 1);
  const auto runs = prompt->promptLab().attributedText().runs();
  // The message splits into a plain run and a coloured run for the tappable part.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(NSAttributesColor(runs[1].attributes, NSForegroundColorAttributeName), QMPromptView::clickTextColor());

  ui.tap(button);  // no callback: nothing
  prompt->setPromptMessageClickBlock([&] { ++taps; });
  ui.advance(0.5);
  ui.tap(button);
  EXPECT_EQ(taps, 1);
}

TEST(EmptyPrompt, AbsentTappablePartLeavesTheMessagePlain) {
  QMPromptView prompt(CGRectMake(0, 0, 320, 400));
  // The part does not occur in the message, so there is nothing to colour or to lay a button over;
  // the text must still be shown whole, as one run.
  prompt.setPromptMessageWithIgnorePromptImage("亲，还没有添加联系人哦，快去创建通讯录吧", "我的好友");
  EXPECT_TRUE(prompt.promptBtn().isHidden());
  EXPECT_EQ(prompt.promptLab().attributedText().runs().size(), 1u);
}

TEST(CellBackground, ShapeFollowsThePlaceInTheGroup) {
  auto view = CustomCellBackgroundView::initWithCellPosition(CustomCellBackgroundView::kMiddle);
  EXPECT_EQ(view->frame(), CGRectMake(0, 0, 320, 40));
  EXPECT_FALSE(view->isOpaque());
  const CGRect rect = view->bounds();
  // One pixel in points. The outline runs half of that, 0.25, inside the edge, so x is 10 + 0.25
  // and the width 320 - 2 * 10.25 = 299.5.
  const CGFloat p = 0.5;  // scale 2

  // Default inset 10 and radius 3; the middle row reaches one pixel above itself.
  EXPECT_EQ(view->shapeInRect(rect, p)->bounds(), CGRectMake(10.25, -0.25, 299.5, 40));
  view->setPosition(CustomCellBackgroundView::kFirst);
  EXPECT_EQ(view->shapeInRect(rect, p)->bounds(), CGRectMake(10.25, 0.25, 299.5, 39.5));
  // A position outside the known places has no outline, so callers must expect null.
  view->setPosition(4);
  EXPECT_EQ(view->shapeInRect(rect, p), nullptr);

  view->setCornerRadius(0);
  view->setOffsetX(0);
  // The bottom is at 39.75 in each case; only the middle row, position 2, starts above its own top
  // edge.
  for (int32_t position : {0, 2, 3}) {
    view->setPosition(position);
    auto shape = view->shapeInRect(rect, p);
    const CGFloat top = position == 2 ? -0.25 : 0.25;
    EXPECT_EQ(shape->bounds(), CGRectMake(0.25, top, 319.5, 39.75 - top)) << position;
    for (auto& element : shape->elements())
      EXPECT_NE(element.type, UIBezierPath::ElementType::CurveTo) << position;  // square corners
  }
}

TEST(CellBackground, RoundedCornersLeaveTheCornerPixelEmpty) {
  UIDriver ui;
  auto view = CustomCellBackgroundView::initWithCellPosition(CustomCellBackgroundView::kAlone);
  view->setCornerRadius(8);
  view->setFillColor(UIColor::whiteColor());
  // Pixels the shape does not cover stay transparent, which lets the test tell the corner from the
  // filled area.
  view->setBackgroundColor(UIColor::clearColor());
  ui.window().setBackgroundColor(UIColor::blackColor());
  ui.window().addSubview(view);
  view->displayIfNeeded();
  auto image = view->backingImage();
  ASSERT_NE(image, nullptr);
  // At scale 2 this is the point (10.5, 0.5): within the side inset of 10, but cut off by the
  // corner of radius 8.
  EXPECT_EQ(image->pixelAt(21, 1).a, 0);         // outside the rounded corner
  EXPECT_EQ(image->pixelAt(320, 40), (UIImage::RGBA{255, 255, 255, 255}));  // the middle
}

TEST(RatingStrip, FilledPartFollowsTheRating) {
  RatingView rating(CGRectMake(0, 0, 65, 13));
  EXPECT_NE(rating.backgroundImageView().image(), nullptr);
  EXPECT_NE(rating.foregroundImageView().image(), nullptr);
  EXPECT_TRUE(rating.foregroundImageView().clipsToBounds());
  // Each of the five steps is 65 / 5 = 13 wide and fractions are cut off: 2.9 * 13 = 37.7 gives
  // 37, and 3.5 * 13 = 45.5 gives 45. As the foreground clips, a narrower frame hides part of its
  // picture.
  const std::pair<float, CGFloat> cases[] = {{0, 0}, {5, 65}, {2.9f, 37}, {3.5f, 45}};
  for (auto [value, width] : cases) {
    rating.setRating(value);
    EXPECT_EQ(rating.rating(), value);
    EXPECT_EQ(rating.foregroundImageView().frame(), CGRectMake(0, 0, width, 13)) << value;
  }
}

TEST(ReloadPlaceholder, PictureNoticeAndTapToReload) {
  UIDriver ui;
  auto placeholder = std::make_shared<LoadView>(CGRectMake(0, 64, 320, 504));
  ui.window().addSubview(placeholder);
  EXPECT_EQ(*placeholder->backgroundColor(), LoadView::defaultBackgroundColor());
  EXPECT_EQ(placeholder->noticeImage().frame().origin.y, 110);
  EXPECT_EQ(CGRectGetMidX(placeholder->noticeImage().frame()), 160);
  // Centred across the width: (320 - 240) / 2 = 40.
  EXPECT_EQ(placeholder->noticeLabel().frame(), CGRectMake(40, 210, 240, 31));
  placeholder->noticeLabel().setText("点击屏幕 重新加载");
  int reloads = 0;
  placeholder->addTarget([&](UIControl&, UIEvent*) { ++reloads; }, UIControlEventTouchUpInside);
  // At 400 - 64 = 336 within the view, well below the label's end at 241: the whole surface
  // reloads, not just the picture and text.
  ui.tap(CGPointMake(160, 400));
  EXPECT_EQ(reloads, 1);
}

}  // namespace
