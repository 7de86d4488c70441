/*
 * Creates the keyboard's host view with the window, and hostView() attaches it whenever its
 * superview is another.
 */
#include "platform/ui/UIRemoteKeyboardWindow.h"

#include "platform/ui/UIInputSetHostView.h"

UIRemoteKeyboardWindow::UIRemoteKeyboardWindow() : host_(std::make_shared<UIInputSetHostView>()) {}

UIInputSetHostView& UIRemoteKeyboardWindow::hostView() {
  if (host_->superview() != this) addSubview(host_);
  return *host_;
}
