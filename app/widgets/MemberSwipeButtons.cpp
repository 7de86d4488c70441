#include "app/widgets/MemberSwipeButtons.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIView.h"

MemberSwipeButtons::MemberSwipeButtons(UIView& controls, std::function<void()> onDelete, std::function<void()> onAdmin)
    : controls_(controls) {
  delete_ = UIButton::buttonWithType(UIButtonTypeCustom);
  delete_->setBackgroundColor(UIColor::redColor());
  delete_->setTitle(std::string(kDeleteTitle), UIControlStateNormal);
  admin_ = UIButton::buttonWithType(UIButtonTypeCustom);
  admin_->setBackgroundColor(UIColor::colorWithRGB255(255, 153, 0));
  for (const auto& button : {delete_, admin_}) {
    button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    button->titleLabel()->setFont(getDefaultFontWithSize(16));
    button->setHidden(true);
    controls_.addSubview(button);
  }
  delete_->addTarget([onDelete = std::move(onDelete)](UIControl&, UIEvent*) { onDelete(); },
                     UIControlEventTouchUpInside);
  admin_->addTarget([onAdmin = std::move(onAdmin)](UIControl&, UIEvent*) { onAdmin(); }, UIControlEventTouchUpInside);
}

CGFloat MemberSwipeButtons::layout(bool actionable, int64_t level, bool canDeleteMember, bool isManager) {
  const CGRect area = controls_.bounds();
  delete_->setHidden(true);
  admin_->setHidden(true);
  if (!actionable || (level != 1 && level != 2)) return 0;
  admin_->setTitle(std::string(isManager ? kCancelAdminTitle : kSetAdminTitle), UIControlStateNormal);
  CGFloat right = area.size.width;
  if (level == 1 || canDeleteMember) {
    delete_->setFrame(CGRectMake(right - kDeleteWidth, 0, kDeleteWidth, area.size.height));
    delete_->setHidden(false);
    right -= kDeleteWidth;
  }
  if (level == 2) {
    admin_->setFrame(CGRectMake(right - kAdminWidth, 0, kAdminWidth, area.size.height));
    admin_->setHidden(false);
    right -= kAdminWidth;
  }
  return right - area.size.width;
}
