#include "app/account/screens/UserInputInforView.h"

#include "app/account/screens/loginInputView.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"

namespace {

CGRect inputPanelFrame(CGRect frame) {
  return CGRectMake((frame.size.width - AccountDialogView::kPanelWidth) / 2,
                    (frame.size.height - UserInputInforView::kPanelHeight) / 2 - 44, AccountDialogView::kPanelWidth,
                    UserInputInforView::kPanelHeight);
}

Json inputParams(const Json& info) { return info.is_object() ? info : Json::object(); }

}  // namespace

std::shared_ptr<UserInputInforView> UserInputInforView::initWithFrame(CGRect frame, const Json& paramInfo) {
  return std::make_shared<UserInputInforView>(frame, paramInfo);
}

UserInputInforView::UserInputInforView(CGRect frame, const Json& paramInfo)
    : AccountDialogView(frame, inputPanelFrame(frame), DictionaryValues::text(inputParams(paramInfo), "title")),
      paramInfo_(inputParams(paramInfo)) {
  inputField_ = std::make_shared<loginInputView>(
      CGRectMake(15, kTitleHeight + 5, kPanelWidth - 30, kPanelHeight - kTitleHeight - kButtonHeight - 12), 1,
      std::nullopt);
  inputField_->setPlaceholder(stringWithFormat("请输入%@", fieldName()));
  inputField_->setAutocapitalizationType(UITextAutocapitalizationTypeNone);
  panelView()->addSubview(inputField_);
  watchField(inputField_);
  cancelButton_ = addBottomButton("取消", 0, 2, [this] { cancelButtonBePressed(); });
  submitButton_ = addBottomButton("提交", 1, 2, [this] { submitButtonBePressed(); });
  finishPanel();
}

std::string UserInputInforView::fieldName() const { return DictionaryValues::text(paramInfo_, "field"); }

void UserInputInforView::submitButtonBePressed() {
  const std::string text = Strings::trimSpacesAndTabs(inputField_->text());
  if (text.empty()) {
    inputField_->becomeFirstResponder();
    showHint(stringWithFormat("%@不能为空", fieldName()));
    return;
  }
  endEditing(true);
  if (auto target = delegate()) target->didTriggerSubmitEventWithInputStr(text);
}

void UserInputInforView::cancelButtonBePressed() {
  if (auto target = delegate()) target->dismissUserInputInforView(*this);
}
