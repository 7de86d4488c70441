#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Json.h"
#include "platform/core/CGGeometry.h"

class PersonListViews;
class UIButton;
class UITextFieldDelegate;
class UIView;
class UIViewController;

// What the contacts forms (the list editor and the person adder) share: the name
// check, the return key of their fields, the submit button, the tap that ends the
// editing, and the one request a form submits: a
// lasting "信息提交中，请稍候..." while it runs on a global queue, then on the main
// queue its answer: "result" 1 shows its "msg", posts the form's notification and
// closes the form after half a second; a refusal shows its "errorMsg"; no answer,
// or a refusal without a text, shows "网络出错，请稍后再试哦！" (3-second hints).
class ContactsFormSubmit {
 public:
  static constexpr const char* kSubmittingText = "信息提交中，请稍候...";
  static constexpr const char* kNoAnswerText = "网络出错，请稍后再试哦！";
  static constexpr double kHintSeconds = 3;
  static constexpr double kCloseDelay = 0.5;

  // `emptyText` for an empty name (already trimmed), `invalidText` for "nil",
  // "null", "(nil)", "(null)" or their full-width forms in any case; nothing for a
  // good name.
  static std::optional<std::string> nameRefusal(const std::string& trimmedName, const char* emptyText,
                                                const char* invalidText);
  // The return key ends editing only in a field that is not blank; the field holds
  // its delegate weakly, so the form keeps this.
  static std::shared_ptr<UITextFieldDelegate> fieldAnswer();
  // The form's submit button in `frame`: `title` in blue, grey while disabled, at font
  // size `fontSize`; a tap runs `tap` (`target` the owner of the action).
  static std::shared_ptr<UIButton> submitButton(CGRect frame, const std::string& title, double fontSize,
                                                std::function<void()> tap, const void* target);
  // A tap anywhere on `area` ends the editing of `form`'s fields; the touch still
  // reaches what it falls on.
  static void endEditingOnTap(UIView& area, std::weak_ptr<UIViewController> form);

  // Submits `request` for `form` (whose `hints` show the texts). `answered` runs on
  // the main queue first whatever came (the form takes its button back); nothing
  // runs once the form has gone.
  static void submit(UIViewController& form, PersonListViews& hints, std::function<std::optional<Json>()> request,
                     std::function<void()> answered, std::string finishedNotification,
                     std::function<void(UIViewController&)> close);
};
