#pragma once

#include <memory>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIView.h"

class MessageCenterView;
class UITapGestureRecognizer;

class MessageViewDelegate {
 public:
  virtual ~MessageViewDelegate() = default;
  // The user tapped the layer outside its box.
  virtual void tapToCancel() = 0;
};

// A clear layer over a whole screen holding one hint box: timed messages (2 s, then a
// 1 s fade of the layer) and messages that stay, in the middle or near the bottom.
// Only the box takes touches: around it the screen stays usable (its back button
// too), and while a message shows a tap outside the box also reaches the delegate.
// Made with create().
class MessageView : public UIView, public UIGestureRecognizerDelegate {
  struct Passkey {};

 public:
  static constexpr CGSize kBoxSize{200, 60};
  static constexpr CGFloat kBottomGap = 75;  // between the bottom box and the layer's bottom
  static constexpr double kDisplayDuration = 2.0;
  static constexpr double kFadeDuration = 1.0;

  static std::shared_ptr<MessageView> create(CGRect frame);
  MessageView(Passkey, CGRect frame);
  ~MessageView() override;

  void tapToCancel();
  void displayMessage(const std::string& text);
  void displayMessageAtBottom(const std::string& text);
  void showMessage(const std::string& text);
  void showMessageAtBottom(const std::string& text);
  void dismissMessageView();
  void dismissMessageViewWithoutAnimation();
  void fadeOut();

  bool shouldReceiveTouch(UIGestureRecognizer& recognizer, UITouch& touch) override;
  bool shouldRecognizeSimultaneouslyWithGestureRecognizer(UIGestureRecognizer& recognizer,
                                                          UIGestureRecognizer& other) override;
  UIView* hitTest(CGPoint point, UIEvent* event) override;
  void willMoveToSuperview(UIView* newSuperview) override;
  void didMoveToSuperview() override;

  const std::shared_ptr<MessageCenterView>& m_messageCenterView() const { return box_; }
  void setM_messageCenterView(std::shared_ptr<MessageCenterView> box);
  std::shared_ptr<MessageViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<MessageViewDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  void createMessageCenterView();
  void createGesture();
  // Puts the text into the box at the middle or the bottom and shows the layer.
  void present(const std::string& text, bool atBottom);
  void scheduleFadeOut();

  std::shared_ptr<MessageCenterView> box_;
  std::shared_ptr<UITapGestureRecognizer> tap_;
  std::weak_ptr<MessageViewDelegate> delegate_;
  PerformToken pendingFade_;
};
