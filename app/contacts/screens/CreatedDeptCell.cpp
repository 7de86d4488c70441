#include "app/contacts/screens/CreatedDeptCell.h"

#include <algorithm>

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/screens/DepartmentRowParts.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/widgets/SwipeRowPanel.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace created_dept_cell_detail {

enum class DeptMenu { None, Unit, Own, Member };

DeptMenu menuOf(const DepartmentInfo* department) {
  if (!department) return DeptMenu::None;
  if (department->custom == 0) return DeptMenu::Unit;
  if (department->custom != 1) return DeptMenu::None;
  return department->creatorId == BaseUserConfigInfo::getUserUID() ? DeptMenu::Own : DeptMenu::Member;
}

}  // namespace created_dept_cell_detail

CreatedDeptCell::CreatedDeptCell(int64_t, const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  moreView_ = std::make_shared<UIView>(CGRectZero);
  contentView().addSubview(moreView_);
  groupChatButton_ = makeMenuButton("群聊", kGroupChatTag, UIColor::colorWithRed(0.6, 0.8, 1),
                                    &CreatedDeptCellDelegate::didCreateGroupChatAction);
  groupButton_ = makeMenuButton("建组", kGroupTag, UIColor::colorWithRed(0, 0.824, 0.467),
                                &CreatedDeptCellDelegate::didCreateGroupAction);
  modifyButton_ =
      makeMenuButton("修改", kModifyTag, UIColor::orangeColor(), &CreatedDeptCellDelegate::didModifyAction);
  deleteButton_ = makeMenuButton("删除", kDeleteTag, UIColor::redColor(), &CreatedDeptCellDelegate::didDeleteAction);

  mainView_ = std::make_shared<UIView>(bounds());
  mainView_->setBackgroundColor(UIColor::whiteColor());
  contentView().addSubview(mainView_);
  nameLabel_ = DepartmentRowParts::nameLabel();
  mainView_->addSubview(nameLabel_);
  customButton_ = DepartmentRowParts::ownMadeBadge(3);
  mainView_->addSubview(customButton_);
  countLab_ = DepartmentRowParts::countLabel();
  mainView_->addSubview(countLab_);
  arrow_ = std::make_shared<UIImageView>(CGRectMake(0, 0, 8, 13));
  arrow_->setImage(UIImage::imageNamed(kArrowImage));
  if (arrow_->image()) arrow_->setFrame(CGRectMake(0, 0, arrow_->image()->size().width, arrow_->image()->size().height));
  mainView_->addSubview(arrow_);
  selectPic_ = DepartmentRowParts::tickMark();
  selectPic_->addTarget([this](UIControl&, UIEvent*) { selBtnAction(); }, UIControlEventTouchUpInside, this);
  mainView_->addSubview(selectPic_);
}

CreatedDeptCell::~CreatedDeptCell() = default;

std::shared_ptr<UIButton> CreatedDeptCell::makeMenuButton(const char* title, long tag, const UIColor& color,
                                                          void (CreatedDeptCellDelegate::*action)(const NSIndexPath&)) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setTag(tag);
  button->setTitle(std::string(title), UIControlStateNormal);
  button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(16));
  button->setBackgroundColor(color);
  button->addTarget([this, action](UIControl&, UIEvent*) {
    if (auto owner = delegate.lock()) ((*owner).*action)(indexPath_);
  }, UIControlEventTouchUpInside, this);
  moreView_->addSubview(button);
  return button;
}

bool CreatedDeptCell::openSwipeActions() {
  swipeLeftAction();
  return menuOpen_;
}

void CreatedDeptCell::closeSwipeActions(bool) { closeOperateMenu(); }

double CreatedDeptCell::moreViewWidth(const DepartmentInfo* department) {
  using created_dept_cell_detail::DeptMenu;
  switch (created_dept_cell_detail::menuOf(department)) {
    case DeptMenu::Unit:
      return 2 * kMenuButtonWidth;
    case DeptMenu::Own:
      return 4 * kMenuButtonWidth;
    case DeptMenu::Member:
      return 3 * kMenuButtonWidth;
    case DeptMenu::None:
      break;
  }
  return 0;
}

double CreatedDeptCell::moreViewWidth() const { return moreViewWidth(dataInfo_.get()); }

void CreatedDeptCell::setDataInfo(std::shared_ptr<DepartmentInfo> department, bool selectedMode) {
  dataInfo_ = std::move(department);
  isSelMode_ = selectedMode;
  customButton_->setHidden(true);
  if (!dataInfo_) return;
  nameLabel_->setText(dataInfo_->departmentName);
  countLab_->setText(DepartmentRowParts::countText(*dataInfo_));
  customButton_->setHidden(!(DepartmentRowParts::isOwnList(*dataInfo_) && dataInfo_->level == "1"));
  selectPic_->setHidden(!isSelMode_);
  DepartmentRowParts::showTick(*selectPic_, dataInfo_->hasSelected);
  setNeedsLayout();
}

void CreatedDeptCell::selBtnAction() {
  if (!dataInfo_) return;
  dataInfo_->hasSelected = !dataInfo_->hasSelected;
  DepartmentRowParts::showTick(*selectPic_, dataInfo_->hasSelected);
  if (auto owner = delegate.lock()) owner->didSelectedCreatedDept(dataInfo_);
}

void CreatedDeptCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  reSetSubViewFrame();
}

void CreatedDeptCell::reSetSubViewFrame() {
  const CGSize size = contentView().bounds().size;
  // The face covers the row; an open menu keeps it slid to the left.
  mainView_->setFrame(CGRectMake(menuOpen_ ? -moreViewWidth() : 0, 0, size.width, size.height));
  const CGFloat countWidth =
      TextMetrics::width(countLab_->text(), getDefaultFontWithSize(DepartmentRowParts::countFontSize()), 15) + 8;
  selectPic_->setFrame(CGRectMake(7, (size.height - 24) / 2, 24, 24));
  const CGFloat left = isSelMode_ ? CGRectGetMaxX(selectPic_->frame()) + 15 : 10;
  const CGFloat room = size.width - left - 40 - 14 - countWidth;
  nameLabel_->setFrame(CGRectMake(left, (size.height - 24) / 2, std::max<CGFloat>(room, 0), 24));
  const CGFloat nameText = std::min<CGFloat>(TextMetrics::width(nameLabel_->text(), getDefaultFontWithSize(18), 24),
                                             nameLabel_->frame().size.width);
  customButton_->setFrame(CGRectMake(left + nameText + 5, (size.height - 15) / 2, 30, 15));
  countLab_->setFrame(CGRectMake(size.width - 26 - countWidth, (size.height - 15) / 2, countWidth, 15));
  const CGSize arrow = arrow_->frame().size;
  arrow_->setFrame(CGRectMake(size.width - 12 - arrow.width, (size.height - arrow.height) / 2, arrow.width, arrow.height));
  placeMenu();
}

void CreatedDeptCell::placeMenu() {
  using created_dept_cell_detail::DeptMenu;
  const CGSize size = contentView().bounds().size;
  const CGFloat width = moreViewWidth();
  moreView_->setFrame(CGRectMake(size.width - width, 0, width, size.height));
  const std::shared_ptr<UIButton> buttons[] = {groupChatButton_, groupButton_, modifyButton_, deleteButton_};
  for (size_t i = 0; i < 4; ++i)
    buttons[i]->setFrame(CGRectMake(kMenuButtonWidth * static_cast<CGFloat>(i), 0, kMenuButtonWidth, size.height));
  const DeptMenu menu = created_dept_cell_detail::menuOf(dataInfo_.get());
  groupChatButton_->setHidden(menu == DeptMenu::None);
  groupButton_->setHidden(menu == DeptMenu::None);
  modifyButton_->setHidden(menu != DeptMenu::Own);
  deleteButton_->setHidden(menu != DeptMenu::Own && menu != DeptMenu::Member);
  deleteButton_->setTitle(std::string(menu == DeptMenu::Member ? "退出" : "删除"), UIControlStateNormal);
  if (menu == DeptMenu::Member) deleteButton_->setFrame(CGRectMake(2 * kMenuButtonWidth, 0, kMenuButtonWidth, size.height));
}

bool CreatedDeptCell::isMenuOpen() const { return menuOpen_; }

void CreatedDeptCell::swipeLeftAction() {
  if (menuOpen_ || moreViewWidth() <= 0) return;
  if (auto owner = delegate.lock(); owner && !owner->willShowOperateMenu(*this, indexPath_)) return;
  placeMenu();
  menuOpen_ = true;
  slideTo(-moreViewWidth());
}

void CreatedDeptCell::swipeRightAction() { closeOperateMenu(); }

void CreatedDeptCell::closeOperateMenu() {
  if (!menuOpen_) return;
  if (auto owner = delegate.lock()) owner->willHideOperateMenu(*this, indexPath_);
  menuOpen_ = false;
  slideTo(0);
}

void CreatedDeptCell::slideTo(CGFloat x) { SwipeRowPanel::slideTo(mainView_, x, kSlideDuration); }

void CreatedDeptCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  customButton_->setHidden(true);
  DepartmentRowParts::showTick(*selectPic_, false);
  if (menuOpen_) {
    menuOpen_ = false;
    CGRect frame = mainView_->frame();
    frame.origin.x = 0;
    mainView_->setFrame(frame);
  }
}
