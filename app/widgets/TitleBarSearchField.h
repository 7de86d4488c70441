#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/CGGeometry.h"
#include "platform/ui/UITextField.h"

// The search field of a search screen's title bar and its answer: a field of 14
// points with the clear button while editing, the search return key, a thin grey
// edge with rounded corners and the magnifier at its left; return (which types
// nothing) and the start of editing are handed to the screen.
class TitleBarSearchField : public UITextFieldDelegate {
 public:
  static constexpr const char* kMagnifierImage = "class_search.png";

  static std::shared_ptr<UITextField> makeField(CGRect frame, const std::string& placeholder, CGFloat cornerRadius);
  // Makes `field`'s delegate the answer that runs `returned` and `began`; the field
  // holds it weakly, so the screen keeps what this returns.
  static std::shared_ptr<TitleBarSearchField> attach(UITextField& field, std::function<void()> returned,
                                                     std::function<void()> began);

  TitleBarSearchField(std::function<void()> returned, std::function<void()> began);
  bool textFieldShouldReturn(UITextField&) override;
  void textFieldDidBeginEditing(UITextField&) override;

 private:
  std::function<void()> returned_, began_;
};
