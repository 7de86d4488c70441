#pragma once

#include <functional>

#include "platform/ui/UIFont.h"

// One rule of the application over the fonts that labels and text views are given:
// every UILabel::setFont and UITextView::setFont passes its font through it (after
// a missing font became the view's default), and the view keeps what the rule
// answers. Installed once at start (an application-wide font face); without a rule
// the font is kept as given. Main thread, like the views.
class TextFontRule {
 public:
  using Rule = std::function<UIFontPtr(const UIFontPtr& requested)>;

  // nullptr removes the rule.
  static void install(Rule rule);
  static bool isInstalled();
  // The font a label or text view keeps for `requested`; the requested one when
  // there is no rule or the rule answers nothing.
  static UIFontPtr apply(UIFontPtr requested);
};
