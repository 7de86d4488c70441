/*
 * Builds the shared pieces of the personal page with fixed styling, leaving position, size and
 * text to the caller. Nothing here keeps state: each call returns a new view that the caller owns
 * and must add to a parent.
 */
#include "app/userinfo/screens/PersonalPageLook.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIView.h"

namespace PersonalPageLook {

// Defined once here and declared extern in the header, so files that use these colours share the
// same objects.
const UIColor kPageColour = UIColor::colorWithRGB255(239, 239, 244);
const UIColor kHairline = UIColor::colorWithRGB255(217, 217, 217);
const UIColor kDarkText = UIColor::colorWithRGB255(51, 51, 51);
const UIColor kGreyText = UIColor::colorWithRGB255(153, 153, 153);
const UIColor kBlue = UIColor::colorWithRGB255(0, 153, 255);

std::shared_ptr<UIView> hairline(CGFloat x, CGFloat y, CGFloat width) {
  // One device pixel in points: at a scale of 2 the line is 0.5 high, at 3 a third of a point.
  auto line = std::make_shared<UIView>(CGRectMake(x, y, width, 1.0 / UIScreen::mainScreen().scale()));
  line->setBackgroundColor(kHairline);
  line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  return line;
}

std::shared_ptr<UITableViewCell> plainCell(CGFloat width, CGFloat height) {
  auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "");
  cell->setFrame(CGRectMake(0, 0, width, height));
  // Sized by hand so that subviews can be laid out against the content view before a table has
  // placed the cell.
  cell->contentView().setFrame(CGRectMake(0, 0, width, height));
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  return cell;
}

// `colour` paints the title and `border` the outline, so the two can differ. The frame is taken as
// given; a long title does not widen the button.
std::shared_ptr<UIButton> titleButton(const std::string& title, CGRect frame, const UIColor& colour,
                                      const UIColor& border, CGFloat fontSize) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  button->setTitle(title, UIControlStateNormal);
  button->setTitleColor(colour, UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(fontSize));
  button->layer().setCornerRadius(4);
  button->layer().setBorderWidth(1.0 / UIScreen::mainScreen().scale());
  button->layer().setBorderColor(border);
  return button;
}

}  // namespace PersonalPageLook
