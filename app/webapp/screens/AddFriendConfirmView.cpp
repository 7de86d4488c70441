/*
 * Builds the panel once with placeholder sizes, then fits it to the real title when the view
 * enters a window. Binding measures the title, moves the tip below it and derives panelHeight_,
 * from which layoutPanel places the panel, the buttons and the rules. Taps end in one of two
 * events that are handed to the weakly held delegate. The view never takes itself off the screen;
 * closing it is left to the delegate.
 */
#include "app/webapp/screens/AddFriendConfirmView.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/QMCopyableLabel.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace add_friend_confirm_detail {
constexpr CGFloat kConfirmBarHeight = 44;
constexpr CGFloat kConfirmTitleTop = 30;
// 30 above the title + 5 gap + 20 tip + 20 gap + 44 button bar = 119. The panel height is this
// plus the title's height, so a change to any of these distances must be made here too.
constexpr CGFloat kConfirmPanelExtra = 119;  // title top, tip, gaps and the button bar
}  // namespace add_friend_confirm_detail

AddFriendConfirmView::AddFriendConfirmView(CGRect frame) : UIView(frame) {
  using namespace add_friend_confirm_detail;
  setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
  // A tap on the ground outside the panel is "暂不添加".
  auto ground = UIButton::buttonWithType(UIButtonTypeCustom);
  // The ground covers the whole view and is added before the panel, so it lies beneath it and gets
  // just the taps that miss the panel.
  ground->setFrame(bounds());
  ground->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  ground->addTarget([this](UIControl&, UIEvent*) { didTriggerCancelEvent(); }, UIControlEventTouchUpInside, this);
  addSubview(ground);

  panel_ = std::make_shared<UIView>(CGRectMake(0, 0, kPanelWidth, 160));
  panel_->setBackgroundColor(UIColor::colorWithWhite(0.97));
  panel_->layer().setCornerRadius(4);
  panel_->layer().setShadowOpacity(0.5);
  panel_->layer().setShadowOffset(CGSizeMake(0, 0));
  addSubview(panel_);

  titleLabel_ = QMCopyableLabel::create(CGRectMake(15, kConfirmTitleTop, kTitleWidth, 20));
  titleLabel_->setFont(getDefaultFontWithSize(14));
  titleLabel_->setTextAlignment(NSTextAlignmentCenter);
  titleLabel_->setNumberOfLines(0);
  titleLabel_->setAddressColor(UIColor::redColor());
  panel_->addSubview(titleLabel_);

  tipLabel_ = std::make_shared<UILabel>(CGRectMake((kPanelWidth - 120) / 2, kConfirmTitleTop + 25, 120, 20));
  tipLabel_->setFont(getDefaultFontWithSize(14));
  tipLabel_->setTextAlignment(NSTextAlignmentCenter);
  tipLabel_->setText(kTip);
  panel_->addSubview(tipLabel_);

  // Both buttons differ only in title and in the member function they call, which is passed as a
  // member pointer. The handler captures a plain this, because an owning pointer held by a subview
  // would keep the view alive through its own child.
  auto makeButton = [this](const char* title, void (AddFriendConfirmView::*action)()) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setTitle(std::string(title), UIControlStateNormal);
    button->setTitleColor(UIColor::colorWithRed(0, 0.6, 1), UIControlStateNormal);
    button->titleLabel()->setFont(getDefaultFontWithSize(14));
    button->addTarget([this, action](UIControl&, UIEvent*) { (this->*action)(); }, UIControlEventTouchUpInside, this);
    panel_->addSubview(button);
    return button;
  };
  confirmBtn_ = makeButton(kConfirmTitle, &AddFriendConfirmView::didTriggerConfirmEvent);
  cancelBtn_ = makeButton(kCancelTitle, &AddFriendConfirmView::didTriggerCancelEvent);
  // One device pixel in points: 0.5 at scale 2, a third at scale 3.
  const CGFloat hairline = 1 / UIScreen::mainScreen().scale();
  buttonRule_ = std::make_shared<UIView>(CGRectMake(0, 0, kPanelWidth, hairline));
  middleRule_ = std::make_shared<UIView>(CGRectMake(0, 0, hairline, kConfirmBarHeight));
  for (const auto& rule : {buttonRule_, middleRule_}) {
    rule->setBackgroundColor(UIColor::colorWithWhite(0.8));
    panel_->addSubview(rule);
  }
  // Starts from a title of one 20-point line, which gives 139; layoutPanel then replaces the
  // height of 160 the panel was created with.
  panelHeight_ = 20 + kConfirmPanelExtra;
  layoutPanel();
}

AddFriendConfirmView::~AddFriendConfirmView() = default;

std::string AddFriendConfirmView::titleText(const Json& info) {
  std::string author = DictionaryValues::text(info, "authorName");
  if (author.empty()) author = kUnknownAuthor;
  const std::string text = stringWithFormat("%@ 作者是%@", DictionaryValues::text(info, "resName"), author);
  return Strings::replaceAll(text, "(null)", "");
}

void AddFriendConfirmView::didMoveToWindow() {
  UIView::didMoveToWindow();
  // This is also called when the view leaves its window, with window() null. Fill resCreaterInfo
  // before adding the view, or call bindDataInfo again afterwards.
  if (window()) bindDataInfo();
}

void AddFriendConfirmView::bindDataInfo() {
  using namespace add_friend_confirm_detail;
  // Without data the placeholder layout from the constructor stays as it is.
  if (!resCreaterInfo.is_object() || resCreaterInfo.empty()) return;
  titleLabel_->setText(titleText(resCreaterInfo));
  std::string author = DictionaryValues::text(resCreaterInfo, "authorName");
  // The same fallback as in titleText, so that the name to be linked is the one that stands in the
  // title.
  if (author.empty()) author = kUnknownAuthor;
  // The new text must already be in the label here. Binding can happen repeatedly, once for each
  // entry into a window, so links of an earlier title are dropped before the new name is looked
  // up.
  titleLabel_->clearAddressLinkCache();
  titleLabel_->checkTypeAddressInTextWithAddress(
      {Json{{"name", author}, {"puid", DictionaryValues::text(resCreaterInfo, "authorPUID")}}});
  const CGFloat lineHeight = std::ceil(titleLabel_->font()->lineHeight());
  const CGFloat measured = titleLabel_->sizeThatFits(CGSizeMake(kTitleWidth, 10000)).height;
  // Caps the title at three lines. With a line height of 17 the cap is 51, so a title measured at
  // 80 gets 51 and the panel becomes 51 + 119 = 170 high.
  const CGFloat height = std::min(std::ceil(measured), 3 * lineHeight);
  titleLabel_->setFrame(CGRectMake(15, kConfirmTitleTop, kTitleWidth, height));
  tipLabel_->setFrame(CGRectMake((kPanelWidth - 120) / 2, kConfirmTitleTop + height + 5, 120, 20));
  panelHeight_ = height + kConfirmPanelExtra;
  layoutPanel();
}

void AddFriendConfirmView::layoutPanel() {
  using namespace add_friend_confirm_detail;
  // Relies on panelHeight_ being current, so callers set it first. The panel is centred in the
  // view's bounds; its children use the panel's own coordinates, with each button taking half of
  // the 270 width.
  const CGRect area = bounds();
  panel_->setFrame(CGRectMake((area.size.width - kPanelWidth) / 2, (area.size.height - panelHeight_) / 2, kPanelWidth,
                              panelHeight_));
  const CGFloat barTop = panelHeight_ - kConfirmBarHeight;
  confirmBtn_->setFrame(CGRectMake(0, barTop, kPanelWidth / 2, kConfirmBarHeight));
  cancelBtn_->setFrame(CGRectMake(kPanelWidth / 2, barTop, kPanelWidth / 2, kConfirmBarHeight));
  // Only position and length are set; the rules keep the hairline thickness they were created
  // with.
  buttonRule_->setFrame(CGRectMake(0, barTop, kPanelWidth, buttonRule_->frame().size.height));
  middleRule_->setFrame(CGRectMake(kPanelWidth / 2, barTop, middleRule_->frame().size.width, kConfirmBarHeight));
}

void AddFriendConfirmView::didTriggerConfirmEvent() {
  // If the delegate is gone the tap does nothing and the view stays up.
  if (auto receiver = delegate.lock()) receiver->didTriggerConfirmEventInView(*this);
}

void AddFriendConfirmView::didTriggerCancelEvent() {
  if (auto receiver = delegate.lock()) receiver->dismissAddFriendConfirmView(*this);
}
