/*
 * Shows a class name centred in a drop-down row and marks the row of the current class.
 * dropDownRow prepares a new or reused cell, and markDropDownRow then colours and selects it; the
 * order matters because the first resets the title colour that the second changes. The title is
 * kept in titleStr_ and reaches the label only in layoutSubviews, which measures it in order to
 * centre it.
 */
#include "app/course/screens/homes/clazzInfoCell.h"

#include "app/course/data/service/CourseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"

clazzInfoCell::clazzInfoCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  auto selected = std::make_shared<UIView>(CGRectZero);
  selected->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  selected->setClipsToBounds(true);
  setSelectedBackgroundView(selected);
  clazzLabel_ = std::make_shared<UILabel>(CGRectZero);
  clazzLabel_->setFont(getDefaultFontWithSize(15));
  // markDropDownRow finds the label by this tag, as it is handed only a plain UITableViewCell.
  clazzLabel_->setTag(kLabelTag);
  clazzLabel_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  clazzLabel_->setBackgroundColor(UIColor::clearColor());
  contentView().addSubview(clazzLabel_);
  setBackgroundColor(UIColor::whiteColor());
}

std::shared_ptr<clazzInfoCell> clazzInfoCell::create(const std::string& reuseIdentifier) {
  return std::make_shared<clazzInfoCell>(UITableViewCellStyleDefault, reuseIdentifier);
}

// An empty string, unlike null, is a real title and blanks the label at the next layout.
void clazzInfoCell::setClazzTitle(const std::string* title) {
  if (!title) return;
  titleStr_ = *title;
  setNeedsLayout();
}

void clazzInfoCell::setClazzTitleColor(const std::optional<UIColor>& colour) {
  if (colour) clazzLabel_->setTextColor(*colour);
}

void clazzInfoCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect b = contentView().bounds();
  const CGFloat height = getDefaultFontWithSize(15)->lineHeight();
  // The label is made as wide as its text, so centring the frame centres the name: 100 points of
  // text in a 320-point row start at 110.
  const CGFloat width = TextMetrics::width(titleStr_, getDefaultFontWithSize(15), height);
  clazzLabel_->setFrame(CGRectMake((b.size.width - width) / 2, (b.size.height - height) / 2, width, height));
  clazzLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                   UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  clazzLabel_->setText(titleStr_);
}

std::shared_ptr<clazzInfoCell> clazzInfoCell::dropDownRow(UITableView& table, const std::string& identifier,
                                                          const std::string& title) {
  auto cell = std::dynamic_pointer_cast<clazzInfoCell>(table.dequeueReusableCellWithIdentifier(identifier));
  // The cast gives null both when the table has no cell to reuse and when the reused one is of
  // another class; either way a new cell is made.
  if (!cell) cell = create(identifier);
  // The loop walks a copy of the list, since removing a line changes the content view's own
  // children. Without the removal each reuse would stack one more line.
  const auto subs = cell->contentView().subviews();
  for (const auto& sub : subs)
    if (sub->tag() == kRowLineTag) sub->removeFromSuperview();
  cell->setClazzTitle(title);
  cell->setClazzTitleColor(UIColor::colorWithRGB255(51, 51, 51));
  auto line = std::make_shared<UIView>(CGRectMake(0, 0, table.bounds().size.width, 1 / UIScreen::mainScreen().scale()));
  line->setBackgroundColor(UIColor::colorWithRGB255(200, 199, 204));
  line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  line->setTag(kRowLineTag);
  cell->contentView().addSubview(line);
  return cell;
}

void clazzInfoCell::markDropDownRow(UITableView& table, UITableViewCell& cell, const NSIndexPath& indexPath,
                                    bool current) {
  // A row that is not current keeps the title colour dropDownRow gave it.
  if (!current) {
    table.deselectRowAtIndexPath(indexPath, true);
    return;
  }
  for (const auto& sub : cell.contentView().subviews())
    if (auto* label = dynamic_cast<UILabel*>(sub.get()); label && label->tag() == kLabelTag)
      label->setTextColor(UIColor::colorWithRGB255(2, 153, 255));
  table.selectRowAtIndexPath(indexPath, true, UITableViewScrollPositionNone);
}
