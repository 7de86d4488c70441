/*
 * Paints a whole keyboard from the current bounds, with no subview for each key. drawRect() works
 * out the rectangles in tenths of the width and hands each one to drawKey(). The return key's
 * state comes in through setReturnKey(), while the language is read at the time of drawing.
 */
#include "platform/ui/UIKeyboardView.h"

#include <array>

#include "platform/core/Strings.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIBezierPath.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/CGContext.h"

namespace keyboard_view {

// Four rows of 54 fill the keyboard's 216 points. Keys start 6 down and are 42 high, so the last
// row ends at 210 with the same 6 left below.
constexpr CGFloat kRowHeight = 54;
constexpr CGFloat kKeyHeight = 42;
constexpr CGFloat kGap = 6;

const UIColor& keyboardColor() {
  static const UIColor c = UIColor::colorWithRed(0.82, 0.84, 0.86, 1);
  return c;
}

}  // namespace keyboard_view

UIKeyboardView::UIKeyboardView() {
  setBackgroundColor(keyboard_view::keyboardColor());
  // Key rectangles depend on the width, so a new size needs a new drawing, not a stretched one.
  setContentMode(UIViewContentModeRedraw);
}

void UIKeyboardView::setReturnKey(UIReturnKeyType type, bool enabled) {
  if (type == returnKeyType_ && enabled == returnKeyEnabled_) return;
  returnKeyType_ = type;
  returnKeyEnabled_ = enabled;
  setNeedsDisplay();
}

std::string UIKeyboardView::returnKeyTitle(UIReturnKeyType type, const std::string& language) {
  // Matches regional tags such as "en-US"; any other language gets the Chinese titles.
  const bool english = Strings::hasPrefix(language, "en");
  switch (type) {
    case UIReturnKeyGo: return english ? "Go" : "前往";
    case UIReturnKeyGoogle:
    case UIReturnKeySearch:
    case UIReturnKeyYahoo: return english ? "Search" : "搜索";
    case UIReturnKeyJoin: return english ? "Join" : "加入";
    case UIReturnKeyNext: return english ? "Next" : "下一项";
    case UIReturnKeyRoute: return english ? "Route" : "路线";
    case UIReturnKeySend: return english ? "Send" : "发送";
    case UIReturnKeyDone: return english ? "Done" : "完成";
    case UIReturnKeyEmergencyCall: return english ? "Emergency Call" : "紧急呼叫";
    case UIReturnKeyDefault: break;
  }
  return english ? "return" : "换行";
}

void UIKeyboardView::drawKey(CGRect key, const std::string& title, bool dark, bool accent) const {
  UIColor face = accent ? UIColor::colorWithRed(0.0, 0.48, 1.0, 1)
                 : dark ? UIColor::colorWithRed(0.67, 0.70, 0.74, 1)
                        : UIColor::whiteColor();
  CGContext* c = UIGraphicsGetCurrentContext();
  c->setFillColor(UIColor::colorWithRed(0.53, 0.54, 0.56, 1));
  // The darker shape lies one point lower and is painted first, so only a thin edge shows beneath
  // the face.
  UIBezierPath::bezierPathWithRoundedRect(CGRectOffset(key, 0, 1), 5)->fill();
  c->setFillColor(face);
  UIBezierPath::bezierPathWithRoundedRect(key, 5)->fill();
  if (title.empty()) return;
  // size() counts bytes: a Latin letter is 1 and gets 20 points, while "⇧" is 3 in UTF-8 and gets
  // 15, like the words.
  UIFontPtr font = UIFont::systemFontOfSize(title.size() == 1 ? 20 : 15);
  UIColor ink = accent ? UIColor::whiteColor() : !returnKeyEnabled_ && dark ? UIColor::grayColor() : UIColor::blackColor();
  CGFloat lineHeight = font->lineHeight();
  drawTextInRect(title, CGRectMake(key.origin.x, key.origin.y + (key.size.height - lineHeight) / 2, key.size.width, lineHeight),
                 font, ink, NSLineBreakByClipping, NSTextAlignmentCenter);
}

void UIKeyboardView::drawRect(CGRect) {
  using namespace keyboard_view;
  if (!UIGraphicsGetCurrentContext()) return;
  const CGFloat w = bounds().size.width;
  const CGFloat unit = w / 10;
  const std::array<std::string, 3> rows = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  for (size_t r = 0; r < rows.size(); ++r) {
    const CGFloat y = kGap + kRowHeight * static_cast<CGFloat>(r);
    // Centres the row. At width 320 a unit is 32, so the rows of 10, 9 and 7 letters start at 0,
    // 16 and 48.
    const CGFloat left = (w - unit * static_cast<CGFloat>(rows[r].size())) / 2;
    for (size_t i = 0; i < rows[r].size(); ++i) {
      CGRect key = CGRectMake(left + unit * static_cast<CGFloat>(i) + kGap / 2, y, unit - kGap, kKeyHeight);
      drawKey(key, std::string(1, rows[r][i]), false, false);
    }
    // Shift and delete fill the margins beside the shortest row: at width 320 they span 3 to 42
    // and 278 to 317, each 9 points from the nearest letter.
    if (r == 2) {
      drawKey(CGRectMake(kGap / 2, y, left - kGap * 1.5, kKeyHeight), "⇧", true, false);
      drawKey(CGRectMake(w - left + kGap, y, left - kGap * 1.5, kKeyHeight), "⌫", true, false);
    }
  }
  const CGFloat y = kGap + kRowHeight * 3;
  // The side keys take 2.5 units each and the space bar the other 5: at width 320, 80, 160 and 80
  // before the gaps.
  const CGFloat side = unit * 2.5;
  // The return key is blue only when it is on and has a special type; otherwise it is dark like
  // the other function keys.
  const bool accent = returnKeyEnabled_ && returnKeyType_ != UIReturnKeyDefault;
  drawKey(CGRectMake(kGap / 2, y, side - kGap, kKeyHeight), "123", true, false);
  const bool english = Strings::hasPrefix(UITextInputMode::currentPrimaryLanguage(), "en");
  drawKey(CGRectMake(side + kGap / 2, y, w - 2 * side - kGap, kKeyHeight), english ? "space" : "空格", false, false);
  drawKey(CGRectMake(w - side + kGap / 2, y, side - kGap, kKeyHeight),
          returnKeyTitle(returnKeyType_, UITextInputMode::currentPrimaryLanguage()), !accent, accent);
}
