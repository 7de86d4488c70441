/*
 * Assembles a bar from a background picture, a text field and a cancel button, and turns their
 * events into delegate calls. Typing, editing and button events go through notify, which calls the
 * bar's delegate first and the search display hook second. The should-questions go to the delegate
 * alone, and a missing delegate means yes. All geometry comes from placeParts, which reads
 * showsCancel_ and the bounds, so code that changes the flag has to run it again.
 */
#include "platform/ui/UISearchBar.h"

#include <cmath>

#include "platform/core/DeviceProfile.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"

namespace {
const UIColor kBarColor = UIColor::colorWithRGB255(201, 201, 206);
const UIColor kIconColor = UIColor::colorWithRGB255(142, 142, 147);

// The magnifier drawn at the field's left.
class MagnifierView : public UIView {
 public:
  // The ring spans x 8 to 17 and the handle ends at x 19, so part of the 26-point width stays
  // blank as a gap on the right.
  MagnifierView() : UIView(CGRectMake(0, 0, 26, 20)) {
    setBackgroundColor(UIColor::clearColor());
    setUserInteractionEnabled(false);
  }
  void drawRect(CGRect) override {
    CGContext* cg = UIGraphicsGetCurrentContext();
    if (!cg) return;
    cg->setStrokeColor(kIconColor);
    cg->setLineWidth(1.5);
    cg->strokeEllipseInRect(CGRectMake(8, 4, 9, 9));
    cg->setLineCap(kCGLineCapRound);
    // The ring's centre is (12.5, 8.5) and its radius 4.5, so at 45 degrees its edge lies near
    // (15.7, 11.7). Starting the handle at 15.5, 11.5 makes it touch the ring.
    cg->strokeLineSegments({{15.5, 11.5}, {19, 15}});
  }
};

std::string cancelTitle() {
  // rfind with position 0 is a prefix test: "zh_CN" matches, while an identifier with "zh" further
  // along does not.
  return DeviceProfile::current().localeIdentifier.rfind("zh", 0) == 0 ? "取消" : "Cancel";
}
}  // namespace

// Turns the field's delegate calls and editing events into the bar's.
class UISearchBar::FieldEvents : public UITextFieldDelegate {
 public:
  // The bar owns this object through fieldEvents_, so it refers back by plain reference; a shared
  // pointer would form a cycle.
  explicit FieldEvents(UISearchBar& bar) : bar_(bar) {}
  bool textFieldShouldBeginEditing(UITextField&) override {
    auto d = bar_.delegate();
    return !d || d->searchBarShouldBeginEditing(bar_);
  }
  void textFieldDidBeginEditing(UITextField&) override {
    bar_.notify([this](UISearchBarDelegate& d) { d.searchBarTextDidBeginEditing(bar_); });
  }
  bool textFieldShouldEndEditing(UITextField&) override {
    auto d = bar_.delegate();
    return !d || d->searchBarShouldEndEditing(bar_);
  }
  void textFieldDidEndEditing(UITextField&) override {
    bar_.notify([this](UISearchBarDelegate& d) { d.searchBarTextDidEndEditing(bar_); });
  }
  bool shouldChangeCharactersInRange(UITextField&, NSRange range, const std::string& text) override {
    auto d = bar_.delegate();
    return !d || d->shouldChangeTextInRange(bar_, range, text);
  }
  bool textFieldShouldReturn(UITextField&) override {
    bar_.notify([this](UISearchBarDelegate& d) { d.searchBarSearchButtonClicked(bar_); });
    return false;  // the bar keeps its keyboard; the delegate resigns when it wants
  }

 private:
  UISearchBar& bar_;
};

UISearchBar::UISearchBar(CGRect frame) : UIView(frame) {
  setBackgroundColor(kBarColor);
  // Added before the field and the button so that it lies beneath them. It stays hidden until
  // setBackgroundImage supplies a picture.
  backgroundView_ = std::make_shared<UIImageView>(bounds());
  backgroundView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  backgroundView_->setHidden(true);
  addSubview(backgroundView_);

  field_ = std::make_shared<UITextField>(CGRectZero);
  field_->setBackgroundColor(UIColor::whiteColor());
  field_->layer().setCornerRadius(5);
  field_->setClipsToBounds(true);
  field_->setFont(UIFont::systemFontOfSize(14));
  field_->setReturnKeyType(UIReturnKeySearch);
  field_->setAutocorrectionType(UITextAutocorrectionTypeNo);
  field_->setClearButtonMode(UITextFieldViewModeWhileEditing);
  field_->setLeftView(std::make_shared<MagnifierView>());
  field_->setLeftViewMode(UITextFieldViewModeAlways);
  fieldEvents_ = std::make_shared<FieldEvents>(*this);
  field_->setDelegate(fieldEvents_);
  field_->addTarget(
      [this](UIControl&, UIEvent*) {
        // One copy is taken before notifying, so the delegate and the hook receive the same string
        // even if a callback changes the field.
        std::string now = field_->text();
        notify([this, &now](UISearchBarDelegate& d) { d.textDidChange(*this, now); });
      },
      UIControlEventEditingChanged, this);
  addSubview(field_);

  cancel_ = UIButton::buttonWithType(UIButtonTypeSystem);
  cancel_->setTitle(cancelTitle(), UIControlStateNormal);
  cancel_->setAlpha(0);
  cancel_->setHidden(true);
  cancel_->addTarget([this](UIControl&, UIEvent*) { cancelPressed(); }, UIControlEventTouchUpInside, this);
  addSubview(cancel_);
  // Must come after both the field and the cancel button exist, since it measures one and frames
  // both.
  placeParts();
}

UISearchBar::~UISearchBar() = default;

// Holds the bar alive for the whole call, because a listener may drop the last outside reference
// to it. The hook is locked after the delegate returns, so a hook replaced by the delegate takes
// effect at once.
template <class F>
void UISearchBar::notify(F&& f) {
  auto keep = sharedView();
  if (auto d = delegate()) f(*d);
  if (auto h = hook_.lock()) f(*h);
}

std::string UISearchBar::text() const { return field_->text(); }

void UISearchBar::setText(const std::string& text) {
  // Setting equal text reports nothing, which also ends the recursion when a listener sets the
  // same text again from textDidChange.
  if (text == field_->text()) return;
  field_->setText(text);
  notify([this, &text](UISearchBarDelegate& d) { d.textDidChange(*this, text); });
}

void UISearchBar::setPlaceholder(const std::string& placeholder) {
  placeholder_ = placeholder;
  field_->setPlaceholder(placeholder);
}

void UISearchBar::setShowsCancelButton(bool show, bool animated) {
  showsCancel_ = show;
  // Unhidden before the animation so the fade-in can be seen; hiding waits for the completion, so
  // the fade-out can be seen too.
  if (show) cancel_->setHidden(false);
  auto apply = [this] { placeParts(); };
  auto done = [weak = std::weak_ptr<UIView>(sharedView()), this](bool) {
    // The flag is read again here: if the button was asked for again while a hide was still
    // animating, the old completion leaves it visible.
    if (weak.lock() && !showsCancel_) cancel_->setHidden(true);
  };
  if (animated) {
    UIView::animateWithDuration(kAnimationDuration, apply, done);
  } else {
    UIView::performWithoutAnimation(apply);
    done(true);
  }
}

void UISearchBar::setBarTintColor(std::optional<UIColor> color) {
  barTint_ = color;
  setBackgroundColor(color.value_or(kBarColor));
}

void UISearchBar::setBackgroundImage(UIImagePtr image) {
  backgroundImage_ = image;
  backgroundView_->setImage(image);
  backgroundView_->setHidden(!image);
}

void UISearchBar::setImage(UIImagePtr image, UISearchBarIcon icon, unsigned) {
  // The clear icon is ignored, and so is the state argument.
  if (icon != UISearchBarIconSearch) return;
  if (!image) {
    field_->setLeftView(std::make_shared<MagnifierView>());
    return;
  }
  auto view = std::make_shared<UIImageView>(image);
  view->setContentMode(UIViewContentModeCenter);
  CGSize size = image->size();
  // With centred content the extra 12 points leave 6 on each side. A 14 by 14 picture gets a 26 by
  // 20 frame, the same as the drawn magnifier.
  view->setFrame(CGRectMake(0, 0, size.width + 12, std::max<CGFloat>(size.height, 20)));
  field_->setLeftView(view);
}

bool UISearchBar::becomeFirstResponder() { return field_->becomeFirstResponder(); }
bool UISearchBar::resignFirstResponder() { return field_->resignFirstResponder(); }
bool UISearchBar::isEditing() const { return field_->isEditing(); }

// Just reports the press. Clearing the text and hiding the button are left to the listeners.
void UISearchBar::cancelPressed() {
  notify([this](UISearchBarDelegate& d) { d.searchBarCancelButtonClicked(*this); });
}

// With a 320 by 44 bar and a title 52 wide, cancelWidth is 68 and fieldRight is 252: the field
// runs from 8 to 252 and the button starts at 252. Without the button the field ends at 312 and
// the button waits at x 320, just outside, so an animated change slides it in.
void UISearchBar::placeParts() {
  CGRect b = bounds();
  CGFloat cancelWidth = std::ceil(sizeWithFont(cancel_->titleForState(UIControlStateNormal).value_or(""),
                                               UIFont::systemFontOfSize(17)).width) + 2 * kMargin;
  CGFloat fieldRight = b.size.width - kMargin - (showsCancel_ ? cancelWidth - kMargin : 0);
  CGFloat y = (b.size.height - kFieldHeight) / 2;
  // A bar too narrow for its parts gets a field of zero width instead of a negative one.
  field_->setFrame(CGRectMake(kMargin, y, std::max<CGFloat>(0, fieldRight - kMargin), kFieldHeight));
  cancel_->setFrame(CGRectMake(showsCancel_ ? b.size.width - cancelWidth : b.size.width, 0, cancelWidth, b.size.height));
  cancel_->setAlpha(showsCancel_ ? 1 : 0);
}

void UISearchBar::layoutSubviews() { placeParts(); }
