/*
 * Builds the manual input panel on demand and turns its two buttons into delegate calls.
 * `layoutSubviews` and `didMoveToSuperview` may come in either order, so each checks `panel_`, and
 * whichever runs first builds the whole panel once. From then on `input_` can take the keyboard
 * when the view joins a superview and give it up when the view leaves. Taps come back through
 * `buttonPressed`; the view does not remove itself.
 */
#include "app/bookstore/screens/scan/InputBarCodeView.h"

#include "platform/ui/CAGradientLayer.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"

namespace input_barcode_detail {

UIColor grey255(int value) { return UIColor::colorWithRGB255(value, value, value); }

}  // namespace input_barcode_detail

InputBarCodeView::InputBarCodeView(CGRect frame, std::string inputTitle)
    : UIView(frame), inputTitle_(std::move(inputTitle)) {
  setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
}

InputBarCodeView::~InputBarCodeView() = default;

void InputBarCodeView::layoutSubviews() {
  if (!panel_) buildPanel();
}

// The field takes the keyboard here rather than in a layout pass, which must not
// bring up the keyboard's window while windows are laid out.
void InputBarCodeView::didMoveToSuperview() {
  if (!superview()) return;
  if (!panel_) buildPanel();
  input_->becomeFirstResponder();
}

void InputBarCodeView::willMoveToSuperview(UIView* superview) {
  // A null `superview` means the view is being taken out. `input_` is still null if the panel was
  // never built.
  if (input_ && !superview) input_->resignFirstResponder();
}

void InputBarCodeView::buildPanel() {
  namespace d = input_barcode_detail;
  const CGSize size = bounds().size;
  // Centred across, and down within the height the keyboard leaves: bounds of 320 by 480 give x =
  // (320 - 280) / 2 = 20 and y = (480 - 216 - 160) / 2 = 52. The frame is worked out once, from
  // the bounds at this moment.
  panel_ = std::make_shared<UIView>(CGRectMake((size.width - kPanelWidth) / 2,
                                               (size.height - kKeyboardHeight - kPanelHeight) / 2, kPanelWidth,
                                               kPanelHeight));
  panel_->setBackgroundColor(UIColor::darkGrayColor());
  CALayer& layer = panel_->layer();
  layer.setCornerRadius(7);
  layer.setBorderWidth(1);
  layer.setBorderColor(d::grey255(198));
  layer.setShadowRadius(12);
  layer.setShadowOpacity(0.1);
  layer.setShadowOffset(CGSizeMake(-6, -6));
  // Clipping would cut off the shadow, which lies outside the bounds; the gradient therefore needs
  // its own corner radius of 7 to match the panel's.
  layer.setMasksToBounds(false);
  auto gradient = CAGradientLayer::layer();
  gradient->setFrame(panel_->bounds());
  gradient->setCornerRadius(7);
  gradient->setColors({d::grey255(218), d::grey255(233), d::grey255(218)});
  layer.insertSublayer(gradient, 0);
  addSubview(panel_);

  auto title = std::make_shared<UILabel>(CGRectMake(0, 10, kPanelWidth, 30));
  title->setText(inputTitle_);
  title->setTextAlignment(NSTextAlignmentCenter);
  title->setFont(UIFont::systemFontOfSize(16));
  title->setTextColor(UIColor::darkGrayColor());
  title->setBackgroundColor(UIColor::clearColor());
  panel_->addSubview(title);

  input_ = std::make_shared<UITextField>(CGRectMake(12, 50, 256, 32));
  input_->setBackgroundColor(UIColor::whiteColor());
  input_->layer().setCornerRadius(5);
  input_->setFont(UIFont::systemFontOfSize(16));
  input_->setKeyboardType(UIKeyboardTypeNumbersAndPunctuation);
  input_->setAttributedPlaceholder(
      NSAttributedString("", NSAttributes{{NSForegroundColorAttributeName, d::grey255(179)}}));
  panel_->addSubview(input_);

  indicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  indicator_->setFrame(CGRectMake((kPanelWidth - 30) / 2, 82, 30, 30));
  panel_->addSubview(indicator_);

  // `shared_from_this` needs a `shared_ptr` that already owns the view, so the panel can't be
  // built in the constructor. The handlers hold the view weakly because it owns the buttons that
  // own them; a strong pointer would close a cycle.
  const std::weak_ptr<InputBarCodeView> weak = std::static_pointer_cast<InputBarCodeView>(shared_from_this());
  auto makeButton = [&](const char* text, long tag, CGFloat x) {
    auto button = std::make_shared<UIButton>(CGRectMake(x, 110, 140, 50));
    button->setTitle(std::string(text), UIControlStateNormal);
    button->setTitleColor(UIColor::colorWithRGB255(0, 122, 255), UIControlStateNormal);
    button->setTitleColor(UIColor::grayColor(), UIControlStateDisabled);
    button->setTag(tag);
    button->addTarget([weak, tag](UIControl&, UIEvent*) {
      if (auto view = weak.lock()) view->buttonPressed(tag);
    }, UIControlEventTouchUpInside);
    panel_->addSubview(button);
    return button;
  };
  cancelButton_ = makeButton("取消", kCancelTag, 0);
  confirmButton_ = makeButton("确定", kConfirmTag, 140);
  // The hairlines above the buttons and between them.
  auto across = std::make_shared<UIView>(CGRectMake(0, 110, kPanelWidth, 0.5));
  across->setBackgroundColor(d::grey255(198));
  panel_->addSubview(across);
  auto between = std::make_shared<UIView>(CGRectMake(140, 110, 0.5, 50));
  between->setBackgroundColor(d::grey255(198));
  panel_->addSubview(between);
}

void InputBarCodeView::buttonPressed(long tag) {
  // Locked once, so the delegate lives until its call returns; if it is already gone, neither
  // button tells anyone.
  auto delegate = delegate_.lock();
  if (tag == kCancelTag) {
    if (delegate) delegate->QuitInputView();
    return;
  }
  // Only an empty text is turned back. Length and digits are not checked here, so "12a" reaches
  // the delegate as typed.
  const std::string text = input_ ? input_->text() : std::string();
  if (text.empty()) {
    alert_ = UIAlertView::create("", kEmptyCodeLine, {}, std::string("确认"));
    alert_->show();
    return;
  }
  if (delegate) delegate->InputViewBtnPressed(text);
}
