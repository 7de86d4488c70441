/*
 * Runs the title and text fields of a composer: it builds them, stacks them by the height of their
 * text, limits the title and reports edits to the host. build must run first, because layout,
 * restore, resign and setEditable use the fields unchecked. buildTitleHint may be left out, in
 * which case an overlong title is still refused or cut but no hint appears. An edit passes
 * shouldChangeTextInRange before it happens and textViewDidChange after it, and the second one
 * calls changed_.
 */
#include "app/notices/screens/send/NoticeComposerFields.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenParts.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

std::shared_ptr<UILabel> fieldPlaceholder(CGRect frame, const char* text, double size) {
  auto label = std::make_shared<UILabel>(frame);
  label->setText(text);
  label->setFont(UIFont::systemFontOfSize(size));
  label->setTextColor(UIColor::colorWithRGB255(204, 204, 204));
  label->setBackgroundColor(UIColor::clearColor());
  // The label lies over the text field, so it must let touches through for a tap to start editing.
  label->setUserInteractionEnabled(false);
  return label;
}

std::shared_ptr<UIView> fieldSeparator(double width) {
  // One physical pixel high with 18 points free on each side. The y of 0 is temporary; layout
  // places the line.
  auto line = std::make_shared<UIView>(CGRectMake(18, 0, width - 36, 1 / UIScreen::mainScreen().scale()));
  line->setBackgroundColor(UIColor::colorWithRed(0.6, 0.8, 1.0));
  line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  return line;
}

std::shared_ptr<UITextView> field(CGRect frame, double fontSize, std::weak_ptr<UITextViewDelegate> delegate) {
  auto view = std::make_shared<UITextView>(frame);
  view->setFont(UIFont::systemFontOfSize(fontSize));
  view->setTextColor(UIColor::colorWithWhite(0.2));
  view->setBackgroundColor(UIColor::clearColor());
  // The field does not scroll by itself; layout makes it tall enough for its text instead.
  view->setScrollEnabled(false);
  view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  view->setDelegate(std::move(delegate));
  return view;
}

}  // namespace

void NoticeComposerFields::build(UIView& parent, double width, double textHeight) {
  // Needs a shared_ptr owner, which make provides; in a constructor shared_from_this would throw.
  std::weak_ptr<UITextViewDelegate> weak = std::static_pointer_cast<UITextViewDelegate>(shared_from_this());
  separator1_ = fieldSeparator(width);
  parent.addSubview(separator1_);
  titleField_ = field(CGRectMake(12, 16, width - 24, 40), 17, weak);
  parent.addSubview(titleField_);
  titlePlaceholder_ = fieldPlaceholder(CGRectMake(5, 7.5, 160, 25), kTitlePlaceholder, 17);
  titleField_->addSubview(titlePlaceholder_);
  separator2_ = fieldSeparator(width);
  parent.addSubview(separator2_);
  contentField_ = field(CGRectMake(12, 72, width - 24, textHeight), 16, weak);
  parent.addSubview(contentField_);
  contentPlaceholder_ = fieldPlaceholder(CGRectMake(5, 4, 200, 25), kContentPlaceholder, 16);
  contentField_->addSubview(contentPlaceholder_);
}

void NoticeComposerFields::buildTitleHint(UIView& screen, double width) {
  // Stays at y 0 until placeTitleHintBox moves it, and invisible until the first overlong title.
  titleHintBox_ = std::make_shared<MessageCenterView>(CGRectMake((width - 200) / 2, 0, 200, 60));
  titleHintBox_->setAlpha(0);
  titleHintBox_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  screen.addSubview(titleHintBox_);
}

// Works downwards, each part starting from the bottom of the one above. With top 24 and a one-line
// title at the minimum of 36, the title ends at 60, the second line lies at 68 and the text starts
// at 76. If the callback then answers 200 and the text needs less, the result is 276. The callback
// must not be empty, as calling an empty std::function throws.
double NoticeComposerFields::layout(double top, bool withTopLine, double width,
                                    const std::function<double(double contentTop)>& leastContentHeight) {
  const double unbounded = std::numeric_limits<float>::max();
  separator1_->setHidden(!withTopLine);
  if (withTopLine) separator1_->setFrame(CGRectMake(18, top - 8, width - 36, separator1_->frame().size.height));
  CGRect title = titleField_->frame();
  title.origin.y = top;
  title.size.height = std::max(std::ceil(titleField_->sizeThatFits(CGSizeMake(title.size.width, unbounded)).height), 36.0);
  titleField_->setFrame(title);
  separator2_->setFrame(CGRectMake(18, CGRectGetMaxY(title) + 8, width - 36, separator2_->frame().size.height));

  CGRect content = contentField_->frame();
  content.origin.y = CGRectGetMaxY(title) + 16;
  const UIEdgeInsets inset = contentField_->textContainerInset();
  const double fits = std::ceil(contentField_->sizeThatFits(CGSizeMake(content.size.width, unbounded)).height);
  content.size.height = std::max(fits + inset.top + inset.bottom, leastContentHeight(content.origin.y));
  contentField_->setFrame(content);
  return CGRectGetMaxY(content);
}

void NoticeComposerFields::placeTitleHintBox(double scrollHeight) {
  if (!titleHintBox_) return;
  CGRect box = titleHintBox_->frame();
  // The box belongs to the screen, not the scroll area, so the bar's height is added: a 60-point
  // box in a 500-point area lands 220 below the bar.
  box.origin.y = ScreenParts::barHeight() + (scrollHeight - box.size.height) / 2;
  titleHintBox_->setFrame(box);
}

// Hides each placeholder itself and does not call changed_, so filling in stored texts is not
// reported from here as an edit.
void NoticeComposerFields::restore(const std::string& title, const std::string& content) {
  if (!title.empty()) {
    titleField_->setText(title);
    titlePlaceholder_->setHidden(true);
  }
  if (!content.empty()) {
    contentField_->setText(content);
    contentPlaceholder_->setHidden(true);
  }
}

void NoticeComposerFields::resign() {
  titleField_->resignFirstResponder();
  contentField_->resignFirstResponder();
}

void NoticeComposerFields::setEditable(bool on) {
  titleField_->setEditable(on);
  contentField_->setEditable(on);
}

bool NoticeComposerFields::shouldChangeTextInRange(UITextView& view, NSRange range, const std::string& text) {
  if (&view != titleField_.get()) return true;
  const size_t current = Strings::utf16Length(view.text());
  // Clamped so that the unsigned subtraction below can't wrap when the range is longer than the
  // text.
  const size_t replaced = std::min<size_t>(range.length, current);
  // Counts the length after the edit. With 126 units, replacing 2 by 4 gives 128 and passes;
  // replacing 2 by 5 gives 129 and is refused. An emoji outside the basic plane counts as 2.
  if (current - replaced + Strings::utf16Length(text) <= kTitleLimit) return true;
  showTitleTooLong();
  return false;
}

void NoticeComposerFields::textViewDidChange(UITextView& view) {
  if (&view == titleField_.get()) {
    // Dictation and other ways past the check: cut at a code point, an emoji kept or dropped whole.
    if (Strings::utf16Length(view.text()) > kTitleLimit) {
      view.setText(Strings::prefixUtf16(view.text(), kTitleLimit));
      showTitleTooLong();
    }
    // Comes after the cut, so the placeholder follows the text that was really kept.
    titlePlaceholder_->setHidden(!view.text().empty());
  } else if (&view == contentField_.get()) {
    contentPlaceholder_->setHidden(!view.text().empty());
  } else {
    // A view that is neither field must not reach changed_.
    return;
  }
  if (changed_) changed_();
}

void NoticeComposerFields::showTitleTooLong() {
  // While a hint is up, further refused keystrokes return here instead of restarting it.
  if (titleHintShowing_ || !titleHintBox_) return;
  titleHintShowing_ = true;
  if (UIView* screen = titleHintBox_->superview()) screen->bringSubviewToFront(titleHintBox_.get());
  titleHintBox_->setAlpha(1);
  titleHintBox_->setIsMultLineDisplay(true);
  titleHintBox_->showWithMessage(kTitleTooLong, 2.0);
  std::weak_ptr<NoticeComposerFields> weak = weak_from_this();
  // The flag clears once the 2 seconds and the fade are over. The weak pointer lets the composer
  // close in the meantime without the timer keeping the fields alive.
  DispatchQueue::main().asyncAfter(2.0 + MessageCenterView::kFadeDuration, [weak] {
    if (auto fields = weak.lock()) fields->titleHintShowing_ = false;
  });
}
