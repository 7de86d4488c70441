/*
 * Builds the title bar and the footer once, then only shows and hides their buttons. Several
 * buttons share one spot, so the visibility methods have to keep them from overlapping.
 * editHidden_ and quitHidden_ are the opener's fixed choices and override what later calls ask
 * for. The taps use copies of the host's callbacks taken during construction.
 */
#include "app/userinfo/screens/PersonalPageBars.h"

#include <string>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/userinfo/screens/PersonalPageLook.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

namespace look = PersonalPageLook;

PersonalPageBars::PersonalPageBars(Host host, CGFloat width, bool editHidden, bool quitHidden)
    : host_(std::move(host)), editHidden_(editHidden), quitHidden_(quitHidden) {
  toolbar_ = AccountTitleBar::make(width, kTitle, host_.back, &backButton_);
  // The bar's buttons sit 20 points lower from system 7 on, where the content reaches under the
  // status bar.
  const CGFloat top = AccountTitleBar::systemAtLeast7() ? 29 : 9;
  const auto titled = [&](const char* title, CGFloat right, CGFloat wide, bool grey, CGFloat size,
                          const std::function<void()>& action) {
    // On a 320 wide page, right 60 and wide 50 span 260 to 310, and right 70 and wide 60 span 250
    // to 310: both end 10 points from the edge.
    auto button = look::titleButton(title, CGRectMake(width - right, top, wide, 26),
                                    grey ? look::kGreyText : look::kBlue, grey ? look::kHairline : look::kBlue, size);
    button->setHidden(true);
    button->addTarget([action](UIControl&, UIEvent*) { action(); }, UIControlEventTouchUpInside, this);
    toolbar_->addSubview(button);
    return button;
  };
  editButton_ = titled("编辑", 60, 50, false, 14, host_.edit);
  editButton_->setHidden(editHidden_);
  saveButton_ = titled("保存", 60, 50, false, 14, host_.save);
  addFriendButton_ = titled("+好友", 60, 50, false, 12, host_.addFriend);
  isFriendButton_ = titled("已是好友", 70, 60, true, 12, host_.removeFriend);
  makeFooter(width);
}

PersonalPageBars::~PersonalPageBars() = default;

void PersonalPageBars::makeFooter(CGFloat width) {
  footer_ = std::make_shared<UIView>(CGRectMake(0, 0, width, 100));
  footer_->setBackgroundColor(look::kPageColour);
  const auto wide = [&](const char* title, const UIColor& colour, const std::function<void()>& action) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    // Both footer buttons get this same frame, so at most one may be visible.
    button->setFrame(CGRectMake(10, 40, width - 20, 40));
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    button->setBackgroundColor(colour);
    button->titleLabel()->setFont(getDefaultFontWithSize(16));
    button->layer().setCornerRadius(5);
    button->addTarget([action](UIControl&, UIEvent*) { action(); }, UIControlEventTouchUpInside, this);
    footer_->addSubview(button);
    return button;
  };
  quitButton_ = wide("退出登录", UIColor::colorWithRGB255(230, 60, 60), host_.quit);
  messageButton_ = wide("发消息", look::kBlue, host_.message);
  messageButton_->setHidden(true);
  quitButton_->setHidden(quitHidden_);
}

void PersonalPageBars::showEditing(bool editing) {
  toolbar_->setTitle(editing ? kEditTitle : kTitle);
  editButton_->setHidden(editing || editHidden_);
  saveButton_->setHidden(!editing);
  // Leaving edit mode also undoes a hidden back button or a disabled save button, which callers
  // can reach through the getters; entering it changes neither.
  if (!editing) {
    backButton_->setHidden(false);
    saveButton_->setEnabled(true);
  }
}

void PersonalPageBars::resetFooterView(bool editing, bool otherPerson) {
  quitButton_->setHidden(quitHidden_ || editing);
  // The logout needs quitHidden_ false and the message button needs it true, so the two never show
  // together after this call.
  messageButton_->setHidden(!(otherPerson && quitHidden_));
}

void PersonalPageBars::hideQuitButton(bool hidden) {
  // Does nothing when the opener hid the logout, so a call with false cannot bring it back.
  if (!quitHidden_) quitButton_->setHidden(hidden);
}
