#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIView.h"

class MessageModel;
class UIImage;
class UIImageView;
class UIGestureRecognizerDelegate;
class UIProgressView;

// The bubble of a message row. A bubble is made empty and gets its size from
// sizeThatFits after every setModel; the cell places it. The background fills
// the bubble and follows the model: own or received, card or not.
class EMChatBaseBubbleView : public UIView {
 public:
  EMChatBaseBubbleView();

  virtual void setModel(const std::shared_ptr<MessageModel>& model);
  const std::shared_ptr<MessageModel>& model() const { return model_; }
  UIImageView& backImageView() const { return *backImageView_; }
  // No bubble of the chat attaches a progress bar; the fraction goes to one set here.
  void setProgressView(std::shared_ptr<UIProgressView> view) { progressView_ = std::move(view); }
  void progress(float fraction);

  // The tap on the bubble; sends "kRouterEventChatCellBubbleTapEventName".
  virtual void bubbleViewPressed(CGPoint location);
  // The bubble's height for a model, for row heights without a view.
  static CGFloat heightForBubbleWithObject(const MessageModel& model);

  // Card kinds by the payload keys of the model's `attachment` dictionary.
  static bool hasTransmitAttachment(const MessageModel& model);
  static bool hasChatCourseAttachment(const MessageModel& model);
  // The caps the bubble pictures stretch with: the tail side's cap is 35 for
  // received messages, 5 for own ones; 35 from the top.
  static int leftCapFor(bool isSender) { return isSender ? 5 : 35; }
  // The picture stretched with those caps.
  static std::shared_ptr<UIImage> bubblePicture(const std::string& name, bool isSender);
  static constexpr int kTopCap = 35;
  static constexpr CGFloat kTailWidth = 6.5;

 protected:
  void sendEvent(const char* name);
  // Whether the bubble's tap takes a touch on `view` (the bubble or a subview);
  // a card's own touch-taking views keep theirs.
  virtual bool bubbleTapReceivesTouchOn(const UIView* view) const { (void)view; return true; }

 private:
  std::shared_ptr<UIGestureRecognizerDelegate> tapGate_;
  std::shared_ptr<MessageModel> model_;
  std::shared_ptr<UIImageView> backImageView_;
  std::shared_ptr<UIProgressView> progressView_;
};
