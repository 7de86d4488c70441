#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIColor.h"
#include "platform/core/CGGeometry.h"

class UIButton;
class UITableViewCell;
class UIView;

// The personal page's colours and the pieces its rows and bars are made of.
namespace PersonalPageLook {

extern const UIColor kPageColour;
extern const UIColor kHairline;
extern const UIColor kDarkText;
extern const UIColor kGreyText;
extern const UIColor kBlue;
constexpr const char* kPhotoPlaceholder = "user_center_user_photo.png";

// A device pixel high line at (x, y), `width` wide.
std::shared_ptr<UIView> hairline(CGFloat x, CGFloat y, CGFloat width);
// A row `height` high that shows no selection.
std::shared_ptr<UITableViewCell> plainCell(CGFloat width, CGFloat height);
// A bordered title button with rounded corners.
std::shared_ptr<UIButton> titleButton(const std::string& title, CGRect frame, const UIColor& colour,
                                      const UIColor& border, CGFloat fontSize);

}  // namespace PersonalPageLook
