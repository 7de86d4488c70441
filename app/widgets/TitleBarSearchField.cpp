#include "app/widgets/TitleBarSearchField.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"

std::shared_ptr<UITextField> TitleBarSearchField::makeField(CGRect frame, const std::string& placeholder,
                                                           CGFloat cornerRadius) {
  auto field = std::make_shared<UITextField>(frame);
  field->setPlaceholder(placeholder);
  field->setFont(getDefaultFontWithSize(14));
  field->setClearButtonMode(UITextFieldViewModeWhileEditing);
  field->setReturnKeyType(UIReturnKeySearch);
  field->layer().setCornerRadius(cornerRadius);
  field->layer().setBorderWidth(0.5);
  field->layer().setBorderColor(UIColor::colorWithWhite(0.8));
  auto magnifier = std::make_shared<UIImageView>(UIImage::imageNamed(kMagnifierImage));
  magnifier->setFrame(CGRectMake(0, 0, 30, 20));
  magnifier->setContentMode(UIViewContentModeScaleAspectFit);
  field->setLeftView(magnifier);
  field->setLeftViewMode(UITextFieldViewModeAlways);
  return field;
}

std::shared_ptr<TitleBarSearchField> TitleBarSearchField::attach(UITextField& field, std::function<void()> returned,
                                                                 std::function<void()> began) {
  auto answer = std::make_shared<TitleBarSearchField>(std::move(returned), std::move(began));
  field.setDelegate(answer);
  return answer;
}

TitleBarSearchField::TitleBarSearchField(std::function<void()> returned, std::function<void()> began)
    : returned_(std::move(returned)), began_(std::move(began)) {}

bool TitleBarSearchField::textFieldShouldReturn(UITextField&) {
  if (returned_) returned_();
  return false;
}

void TitleBarSearchField::textFieldDidBeginEditing(UITextField&) {
  if (began_) began_();
}
