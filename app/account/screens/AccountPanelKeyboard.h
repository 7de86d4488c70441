#pragma once

#include <memory>

#include "platform/core/NSNotificationCenter.h"
#include "platform/core/CGGeometry.h"

class UIView;

// Keeps a screen's input panel above the keyboard: while started, a rising
// keyboard lifts the panel (with the keyboard's duration) to where its bottom
// meets the keyboard's top, when it lies lower; a falling keyboard brings it back
// to its home position. Screens start it when they have appeared and stop it when
// they will disappear.
class AccountPanelKeyboard {
 public:
  AccountPanelKeyboard() = default;
  ~AccountPanelKeyboard();
  AccountPanelKeyboard(const AccountPanelKeyboard&) = delete;
  AccountPanelKeyboard& operator=(const AccountPanelKeyboard&) = delete;

  void start(const std::shared_ptr<UIView>& host, const std::shared_ptr<UIView>& panel, CGFloat homeTop);
  void stop();

 private:
  NSNotificationCenter::ObserverToken showToken_;
  NSNotificationCenter::ObserverToken hideToken_;
};
