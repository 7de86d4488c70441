#include "platform/ui/UISearchBar.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {
constexpr CGFloat kMargin = 8;
constexpr CGFloat kCancelWidth = 52;
}  // namespace

// Turns the field's delegate calls into the search bar's.
class UISearchBar::FieldDelegate : public UITextFieldDelegate {
 public:
  explicit FieldDelegate(UISearchBar& bar) : bar_(&bar) {}
  void forget() { bar_ = nullptr; }

  bool textFieldShouldBeginEditing(UITextField&) override {
    auto d = delegate();
    return !d || d->searchBarShouldBeginEditing(*bar_);
  }
  void textFieldDidBeginEditing(UITextField&) override {
    if (auto d = delegate()) d->searchBarTextDidBeginEditing(*bar_);
  }
  bool textFieldShouldEndEditing(UITextField&) override {
    auto d = delegate();
    return !d || d->searchBarShouldEndEditing(*bar_);
  }
  void textFieldDidEndEditing(UITextField&) override {
    if (auto d = delegate()) d->searchBarTextDidEndEditing(*bar_);
  }
  bool shouldChangeCharactersInRange(UITextField&, NSRange range, const std::string& text) override {
    auto d = delegate();
    return !d || d->shouldChangeTextInRange(*bar_, range, text);
  }
  bool textFieldShouldReturn(UITextField&) override {
    if (auto d = delegate()) d->searchBarSearchButtonClicked(*bar_);
    return false;
  }
  void changed() {
    if (auto d = delegate()) d->textDidChange(*bar_, bar_->text());
  }

 private:
  std::shared_ptr<UISearchBarDelegate> delegate() const { return bar_ ? bar_->delegate() : nullptr; }
  UISearchBar* bar_;
};

UISearchBar::UISearchBar() : UISearchBar(CGRectMake(0, 0, UIScreen::mainScreen().bounds().size.width, kHeight)) {}

UISearchBar::UISearchBar(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::colorWithRGB255(201, 201, 206));
  field_ = std::make_shared<UITextField>();
  field_->setBorderStyle(UITextBorderStyleRoundedRect);
  field_->setFont(UIFont::systemFontOfSize(14));
  field_->setReturnKeyType(UIReturnKeySearch);
  field_->setClearButtonMode(UITextFieldViewModeWhileEditing);
  field_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  fieldDelegate_ = std::make_shared<FieldDelegate>(*this);
  field_->setDelegate(fieldDelegate_);
  field_->addTarget([this](UIControl&, UIEvent*) { fieldDelegate_->changed(); }, UIControlEventEditingChanged, this);
  cancel_ = UIButton::buttonWithType(UIButtonTypeSystem);
  cancel_->setTitle(kCancelTitle, UIControlStateNormal);
  cancel_->setHidden(true);
  cancel_->addTarget(
      [this](UIControl&, UIEvent*) {
        if (auto d = delegate()) d->searchBarCancelButtonClicked(*this);
      },
      UIControlEventTouchUpInside, this);
}

UISearchBar::~UISearchBar() { fieldDelegate_->forget(); }

void UISearchBar::install() {
  if (field_->superview() == this) return;
  addSubview(field_);
  addSubview(cancel_);
}

std::string UISearchBar::text() const { return field_->text(); }

void UISearchBar::setText(const std::string& text) {
  field_->setText(text);
  fieldDelegate_->changed();
}

std::string UISearchBar::placeholder() const { return field_->placeholder(); }
void UISearchBar::setPlaceholder(const std::string& placeholder) { field_->setPlaceholder(placeholder); }

void UISearchBar::setShowsCancelButton(bool shows, bool) {
  showsCancel_ = shows;
  cancel_->setHidden(!shows);
  setNeedsLayout();
}

void UISearchBar::setBarTintColor(std::optional<UIColor> color) {
  barTint_ = color;
  setBackgroundColor(color ? *color : UIColor::colorWithRGB255(201, 201, 206));
}

bool UISearchBar::becomeFirstResponder() {
  install();
  return field_->becomeFirstResponder();
}
bool UISearchBar::resignFirstResponder() { return field_->resignFirstResponder(); }
bool UISearchBar::isEditing() const { return field_->isEditing(); }

void UISearchBar::layoutSubviews() {
  install();
  const CGRect b = bounds();
  const CGFloat right = showsCancel_ ? kCancelWidth + kMargin : 0;
  field_->setFrame(CGRectMake(kMargin, (b.size.height - 28) / 2, b.size.width - 2 * kMargin - right, 28));
  cancel_->setFrame(CGRectMake(b.size.width - kCancelWidth - kMargin / 2, 0, kCancelWidth, b.size.height));
}
