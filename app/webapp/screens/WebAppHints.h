#pragma once

#include <memory>
#include <string>

#include "app/widgets/HintLayer.h"

class MessageCenterView;
class MessageView;
class MessageViewDelegate;
class UIView;

// The web-app host's two hint layers: the hint layer over the page (`MessageView`,
// shown through HintLayer) and the centre box (`MessageCenterView`, 200 by 60, 135
// points above the bottom edge), with the alert of an error and the network check.
// Held by the host; main thread.
class WebAppHints {
 public:
  static constexpr const char* kNoNetworkText = "亲，您的网络出错了哦";

  // The hint layer over `view`; a tap outside its box goes to `delegate`.
  void createMessageView(UIView& view, std::weak_ptr<MessageViewDelegate> delegate);
  // The centre box on `view`.
  void createMessageCenterView(UIView& view);
  MessageView* messageView() const { return messageView_.get(); }
  const std::shared_ptr<MessageView>& messageLayer() const { return messageView_; }
  MessageCenterView* messageCenterView() const { return messageCenterView_.get(); }

  // Two seconds near the bottom; touches pass.
  void displayMessageAtBottom(const std::string& text) const { layer_.displayAtBottom(text); }
  // With its spinner in the middle, or near the bottom, until dismissed.
  void showMessage(const std::string& text) const { layer_.show(text); }
  void showMessageAtBottom(const std::string& text) const { layer_.showAtBottom(text); }
  void dismissMessageView() const { layer_.dismiss(); }
  void dismissMessageWithNoAnimate() const { layer_.dismissWithoutAnimation(); }
  // The centre box for three seconds.
  void showAndDismissMessage(const std::string& text) const;
  // An alert with an empty title, the text and "确定".
  static void showError(const std::string& text);
  // True when the network is reachable; otherwise the network hint, and false.
  bool checkNetWork() const;

 private:
  std::shared_ptr<MessageView> messageView_;
  std::shared_ptr<MessageCenterView> messageCenterView_;
  HintLayer layer_;
};
