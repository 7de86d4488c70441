#include "app/contacts/screens/ContactsFormSubmit.h"

#include <array>

#include "app/contacts/screens/PersonListViews.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewController.h"

namespace contacts_form_detail {

class ContactsFormFieldAnswer : public UITextFieldDelegate {
 public:
  bool textFieldShouldReturn(UITextField& field) override {
    if (!Strings::trimSpacesAndTabs(field.text()).empty()) field.resignFirstResponder();
    return false;
  }
};

}  // namespace contacts_form_detail

std::optional<std::string> ContactsFormSubmit::nameRefusal(const std::string& trimmedName, const char* emptyText,
                                                           const char* invalidText) {
  if (trimmedName.empty()) return std::string(emptyText);
  static const std::array<std::string, 6> kInvalid = {"nil", "null", "(nil)", "(null)", "（nil）", "（null）"};
  const std::string lowered = Strings::lowercase(trimmedName);
  for (const std::string& invalid : kInvalid)
    if (lowered == invalid) return std::string(invalidText);
  return std::nullopt;
}

std::shared_ptr<UITextFieldDelegate> ContactsFormSubmit::fieldAnswer() {
  return std::make_shared<contacts_form_detail::ContactsFormFieldAnswer>();
}

void ContactsFormSubmit::submit(UIViewController& form, PersonListViews& hints,
                                std::function<std::optional<Json>()> request, std::function<void()> answered,
                                std::string finishedNotification, std::function<void(UIViewController&)> close) {
  hints.displayMessage(kSubmittingText);
  std::weak_ptr<UIViewController> weak = form.sharedController();
  PersonListViews* shown = &hints;  // the form's own, alive while the form is
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), [request = std::move(request)] { return request(); },
      [weak, shown, answered = std::move(answered), finishedNotification = std::move(finishedNotification),
       close = std::move(close)](auto answer) {
        const auto alive = weak.lock();
        if (!alive) return;
        if (answered) answered();
        if (!answer) {
          shown->updateMsgAndDismiss(kNoAnswerText, kHintSeconds);
          return;
        }
        if (DictionaryValues::integer(*answer, "result") == 1) {
          shown->updateMsgAndDismiss(DictionaryValues::text(*answer, "msg"), kHintSeconds);
          NSNotificationCenter::defaultCenter().postNotificationName(finishedNotification);
          RunLoop::main().performAfter(kCloseDelay, [weak, close] {
            if (auto screen = weak.lock()) close(*screen);
          });
          return;
        }
        // A refusal without a text for the user says what a lost answer says.
        const std::string error = DictionaryValues::text(*answer, "errorMsg");
        shown->updateMsgAndDismiss(error.empty() ? kNoAnswerText : error, kHintSeconds);
      });
}

std::shared_ptr<UIButton> ContactsFormSubmit::submitButton(CGRect frame, const std::string& title, double fontSize,
                                                           std::function<void()> tap, const void* target) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  button->setTitle(title, UIControlStateNormal);
  button->setTitleColor(UIColor::colorWithRed(0, 0.612, 0.98), UIControlStateNormal);
  button->setTitleColor(UIColor::lightGrayColor(), UIControlStateDisabled);
  button->titleLabel()->setFont(getDefaultFontWithSize(fontSize));
  button->addTarget([tap = std::move(tap)](UIControl&, UIEvent*) {
    if (tap) tap();
  }, UIControlEventTouchUpInside, target);
  return button;
}

void ContactsFormSubmit::endEditingOnTap(UIView& area, std::weak_ptr<UIViewController> form) {
  auto tap = std::make_shared<UITapGestureRecognizer>([form = std::move(form)](UIGestureRecognizer&) {
    if (auto screen = form.lock()) screen->view()->endEditing(true);
  });
  tap->setCancelsTouchesInView(false);
  area.addGestureRecognizer(tap);
}
