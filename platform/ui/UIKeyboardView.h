#pragma once

#include <string>

#include "platform/ui/UITextInput.h"
#include "platform/ui/UIView.h"

// The keys of the virtual keyboard, drawn: three rows of letters and a bottom row with
// the space bar and the return key, titled by its type in the input mode's language
// and greyed while it is off. Typing itself goes through `UIKeyboard`.
class UIKeyboardView : public UIView {
 public:
  UIKeyboardView();

  UIReturnKeyType returnKeyType() const { return returnKeyType_; }
  bool isReturnKeyEnabled() const { return returnKeyEnabled_; }
  void setReturnKey(UIReturnKeyType type, bool enabled);

  // The return key's title: "发送", "搜索", ... ("Send", "Search", ... in English).
  static std::string returnKeyTitle(UIReturnKeyType type, const std::string& language);

  void drawRect(CGRect rect) override;

 private:
  void drawKey(CGRect key, const std::string& title, bool dark, bool accent) const;

  UIReturnKeyType returnKeyType_ = UIReturnKeyDefault;
  bool returnKeyEnabled_ = true;
};
