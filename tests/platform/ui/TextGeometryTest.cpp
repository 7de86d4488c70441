/*
 * Compares the geometry that text views and fields report with what they draw, and checks the
 * range offered to a delegate on deletion. The drawing tests colour some characters red, take a
 * snapshot and hold the box of the red pixels against caret and range rectangles. Other tests work
 * with positions alone, or with a delegate that records the calls it gets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/UIWindow.h"
#include "tests/platform/ui/UIFixture.h"

namespace {

// One recorder serves both controls, so the same expected list can be checked for a field and a
// text view. Only the text view adds "did-change" to it.
class DeleteRecorder : public UITextFieldDelegate, public UITextViewDelegate {
 public:
  std::vector<std::string> calls;
  bool shouldChangeCharactersInRange(UITextField&, NSRange r, const std::string& s) override { return note(r, s); }
  bool shouldChangeTextInRange(UITextView&, NSRange r, const std::string& s) override { return note(r, s); }
  void textViewDidChange(UITextView&) override { calls.push_back("did-change"); }

 private:
  // Answers true every time, so a change that does not happen was held back by the control and not
  // by the delegate.
  bool note(NSRange r, const std::string& s) {
    calls.push_back("(" + std::to_string(r.location) + ", " + std::to_string(r.length) + ") '" + s + "'");
    return true;
  }
};

// The box of the red pixels of a picture at scale 1, in points.
CGRect redBox(const UIImage& image) {
  // The box starts inside out, so the first red pixel sets all four edges. An x1 still at -1 after
  // the scan means that no pixel was red.
  int x0 = image.pixelWidth(), y0 = image.pixelHeight(), x1 = -1, y1 = -1;
  for (int y = 0; y < image.pixelHeight(); ++y) {
    for (int x = 0; x < image.pixelWidth(); ++x) {
      auto p = image.pixelAt(x, y);
      // Antialiased edge pixels may miss these limits, which can leave the box slightly smaller
      // than the glyph. Comparisons with it therefore need a tolerance.
      if (p.r > 150 && p.g < 110 && p.b < 110) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
    }
  }
  if (x1 < 0) return CGRectZero;
  // The edges are inclusive pixel indices, hence the + 1: red columns 28 to 40 make a width of 13.
  return CGRectMake(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

// How far a glyph's ink may stand inside its advance (side bearings, antialiasing).
constexpr CGFloat kInk = 2.5;

class TextGeometryTest : public UIWindowFixture {
 protected:
  // Ends editing first, by force, while the fixture's window is still there to be asked.
  void TearDown() override {
    window->endEditing(true);
    UIWindowFixture::TearDown();
  }
  // A text view showing `text` in the app font 14 with the characters of `red` in red.
  std::shared_ptr<UITextView> textView(const std::string& text, NSRange red, CGFloat width) {
    auto view = std::make_shared<UITextView>(CGRectMake(0, 0, width, 200));
    window->addSubview(view);
    view->setFont(UIFont::fontWithName("PingFangSC-Light", 14));
    view->setText(text);
    // The colour is added to the view's own attributed text, so the font set above stays in it. An
    // empty range, as (0, 0), leaves the text without red.
    NSMutableAttributedString styled(view->attributedText());
    styled.addAttribute(NSForegroundColorAttributeName, UIColor::redColor(), red);
    view->setAttributedText(styled);
    view->layoutIfNeeded();
    return view;
  }

};

TEST_F(TextGeometryTest, PositionsAndRangesStayInsideTheText) {
  auto view = textView("abcdef", NSMakeRange(0, 0), 200);
  const UITextPosition start = view->beginningOfDocument();
  EXPECT_EQ(start.offset, 0u);
  EXPECT_EQ(view->endOfDocument().offset, 6u);
  EXPECT_EQ(view->positionFromPosition(start, 3)->offset, 3u);
  EXPECT_EQ(view->positionFromPosition(start, 6)->offset, 6u);
  // Offsets 0 to 6 are valid for six characters, 6 being the place after the last one. Anything
  // outside gives no position and is not clamped.
  EXPECT_FALSE(view->positionFromPosition(start, 7));
  EXPECT_FALSE(view->positionFromPosition(start, -1));
  // The offset is counted from the first argument to the second: 2 - 5 = -3.
  EXPECT_EQ(view->offsetFromPosition({5}, {2}), -3);
  // The ends may come in either order and the range is sorted, but an end past the text, such as
  // 9, gives no range.
  EXPECT_EQ(view->textRangeFromPosition({4}, {1}), (UITextRange{{1}, {4}}));
  EXPECT_FALSE(view->textRangeFromPosition({1}, {9}));

  view->setSelectedTextRange({{2}, {5}});
  // The end position is exclusive: 2 to 5 is location 2, length 3.
  EXPECT_EQ(view->selectedRange(), NSMakeRange(2, 3));
  EXPECT_EQ(view->selectedTextRange(), (UITextRange{{2}, {5}}));
}

TEST_F(TextGeometryTest, CaretAfterTheTenthCharacterStandsOnTheLineThatDrawsIt) {
  // Seven characters of 14 points to a line of 100: the 10th is the third on line two.
  const std::string text = "图书馆的移动学习平台让读者随时随地阅读电子书";
  // Index 9 is the tenth character, so the red glyph lies between positions 9 and 10.
  auto view = textView(text, NSMakeRange(9, 1), 100);
  auto tenth = view->positionFromPosition(view->beginningOfDocument(), 10);
  ASSERT_TRUE(tenth);
  const CGRect caret = view->caretRectForPosition(*tenth);
  const CGRect firstLine = view->caretRectForPosition(view->beginningOfDocument());
  // The caret's top must reach the bottom of the first line's caret, with half a point allowed for
  // rounding.
  EXPECT_GE(caret.origin.y, CGRectGetMaxY(firstLine) - 0.5);
  EXPECT_EQ(caret.size.width, 2);

  // At scale 1 a pixel is a point, so the red box can be compared with the caret directly.
  auto shot = UIViewSnapshot(*view, 1);
  const CGRect glyph = redBox(*shot);
  ASSERT_GT(glyph.size.width, 0);
  EXPECT_NEAR(caret.origin.x, CGRectGetMaxX(glyph), kInk);
  EXPECT_LE(caret.origin.y, glyph.origin.y);
  EXPECT_GE(CGRectGetMaxY(caret), CGRectGetMaxY(glyph));

  // The caret before the tenth character (after the ninth) stands at its left edge.
  const CGRect before = view->caretRectForPosition({9});
  // Both carets touch the same glyph, one at each side, and so must share a line.
  EXPECT_NEAR(before.origin.x, glyph.origin.x, kInk);
  EXPECT_EQ(before.origin.y, caret.origin.y);
}

TEST_F(TextGeometryTest, FirstRectOfAWordIsItsDrawnBoxAndStopsAtTheLineEnd) {
  const std::string text = "read the world of books";
  auto view = textView(text, NSMakeRange(9, 5), 300);
  // Positions 9 and 14 enclose "world", the same five characters that are coloured red.
  const CGRect word = view->firstRectForRange({{9}, {14}});
  auto shot = UIViewSnapshot(*view, 1);
  const CGRect glyphs = redBox(*shot);
  ASSERT_GT(glyphs.size.width, 0);
  EXPECT_NEAR(word.origin.x, glyphs.origin.x, kInk);
  EXPECT_NEAR(CGRectGetMaxX(word), CGRectGetMaxX(glyphs), kInk);
  EXPECT_LE(word.origin.y, glyphs.origin.y);
  EXPECT_GE(CGRectGetMaxY(word), CGRectGetMaxY(glyphs));

  // A range that runs on to the next line gives only its part on the first.
  auto narrow = textView(text, NSMakeRange(0, 0), 80);
  const CGRect first = narrow->firstRectForRange({{0}, {narrow->endOfDocument()}});
  const CGRect last = narrow->caretRectForPosition(narrow->endOfDocument());
  EXPECT_LE(CGRectGetMaxX(first), 80);
  // Shows that the text did wrap at width 80; on a single line the check above would prove little.
  EXPECT_GT(last.origin.y, first.origin.y);
}

TEST_F(TextGeometryTest, FieldCaretFollowsTheTextAndCentresOnAnEmptyLine) {
  auto field = std::make_shared<UITextField>(CGRectMake(0, 0, 200, 40));
  field->setFont(UIFont::systemFontOfSize(17));
  window->addSubview(field);
  const CGRect empty = field->caretRectForPosition(field->beginningOfDocument());
  // The field is 40 high, so the middle of the caret belongs at 20.
  EXPECT_NEAR(CGRectGetMidY(empty), 20, 1);
  EXPECT_NEAR(empty.size.height, UIFont::systemFontOfSize(17)->lineHeight(), 1);

  field->setText("abc");
  const CGRect end = field->caretRectForPosition(field->endOfDocument());
  const CGRect middle = field->caretRectForPosition({1});
  EXPECT_GT(end.origin.x, middle.origin.x);
  EXPECT_GT(middle.origin.x, empty.origin.x);
  EXPECT_EQ(end.origin.y, middle.origin.y);
}

TEST_F(TextGeometryTest, DeleteAtTheVeryStartAsksAboutTheEmptyRangeAndChangesNothing) {
  auto delegate = std::make_shared<DeleteRecorder>();
  auto view = std::make_shared<UITextView>(CGRectMake(0, 0, 200, 100));
  auto field = std::make_shared<UITextField>(CGRectMake(0, 120, 200, 30));
  view->setDelegate(delegate);
  field->setDelegate(delegate);
  // Both controls are driven through their common UITextInput interface, with the record emptied
  // before each turn.
  for (UITextInput* input : {static_cast<UITextInput*>(view.get()), static_cast<UITextInput*>(field.get())}) {
    delegate->calls.clear();
    // The view's pointer is converted to UITextInput for this comparison, so it tells which of the
    // two controls is in hand.
    if (input == view.get()) view->setText("abc");
    else field->setText("abc");
    input->setSelectedRange(NSMakeRange(0, 0));
    input->deleteBackward();
    // The record was emptied before setText, so the single entry also shows that setting text from
    // code asks the delegate nothing. A "did-change" here would mean that the view reported a
    // change.
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"(0, 0) ''"}));
    EXPECT_EQ(input->selectedRange(), NSMakeRange(0, 0));
  }
  EXPECT_EQ(view->text(), "abc");
  EXPECT_EQ(field->text(), "abc");

  // Elsewhere, or with a selection, the change is the deletion itself.
  delegate->calls.clear();
  view->setSelectedRange(NSMakeRange(0, 1));
  view->deleteBackward();
  // The selected "a" is what gets deleted, with no further character before it, and the view
  // reports the change after asking.
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"(0, 1) ''", "did-change"}));
  EXPECT_EQ(view->text(), "bc");
}

}  // namespace
