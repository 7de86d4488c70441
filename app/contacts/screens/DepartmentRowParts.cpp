/*
 * Builds the labels, badge and tick mark of a department row and works out the text and the
 * own-list test that fill them. The functions are static and keep no state, so a row owns what it
 * gets back and sets the final frames itself. The badge and the tick mark start hidden until the
 * row shows them.
 */
#include "app/contacts/screens/DepartmentRowParts.h"

#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

std::string DepartmentRowParts::countText(const DepartmentInfo& department) {
  return department.memberCount >= 1 ? std::to_string(department.memberCount) : "";
}

// Both tests must hold: a list with `custom` 1 that another user created gives false, as does a
// unit department the user created.
bool DepartmentRowParts::isOwnList(const DepartmentInfo& department) {
  return department.custom == 1 && department.creatorId == BaseUserConfigInfo::getUserUID();
}

// The count label and the row layout that measures its text both take the size from here; with two
// different sizes the measured width would not fit the drawn digits.
double DepartmentRowParts::countFontSize() { return Device::isIphone6OrLater() ? 12 : 10; }

std::shared_ptr<UILabel> DepartmentRowParts::nameLabel() {
  auto label = std::make_shared<UILabel>(CGRectMake(10, 0, 100, 24));
  label->setFont(getDefaultFontWithSize(18));
  label->setTextColor(UIColor::colorWithWhite(0.2));
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

std::shared_ptr<UILabel> DepartmentRowParts::countLabel() {
  auto label = std::make_shared<UILabel>(CGRectMake(0, 23, 40, 15));
  label->setFont(getDefaultFontWithSize(countFontSize()));
  label->setTextColor(UIColor::colorWithWhite(0.6));
  label->setTextAlignment(NSTextAlignmentRight);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

// Touches are turned off so that a tap on the badge goes to the row beneath it.
std::shared_ptr<UIButton> DepartmentRowParts::ownMadeBadge(double cornerRadius) {
  auto badge = UIButton::buttonWithType(UIButtonTypeCustom);
  badge->setFrame(CGRectMake(0, 0, 30, 15));
  badge->setTitle(std::string("自建"), UIControlStateNormal);
  badge->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  badge->titleLabel()->setFont(getDefaultFontWithSize(10));
  badge->setBackgroundColor(UIColor::colorWithRed(1, 0.6, 0));
  badge->layer().setCornerRadius(cornerRadius);
  badge->layer().setMasksToBounds(true);
  badge->setUserInteractionEnabled(false);
  badge->setHidden(true);
  return badge;
}

// No tap target is attached here; the row adds its own.
std::shared_ptr<UIButton> DepartmentRowParts::tickMark() {
  auto mark = UIButton::buttonWithType(UIButtonTypeCustom);
  mark->setFrame(CGRectMake(7, 0, 24, 24));
  mark->setHidden(true);
  showTick(*mark, false);
  return mark;
}

void DepartmentRowParts::showTick(UIButton& mark, bool selected) {
  mark.setImage(UIImage::imageNamed(selected ? kSelectedMark : kUnselectedMark), UIControlStateNormal);
}
