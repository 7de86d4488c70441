/*
 * Gives message bubbles their shared behaviour: a stretched background chosen from the model, one
 * tap recognizer, and the sending of row events. setModel stores the model and picks the
 * background from the sender and the attachment's keys. A tap first passes the gate, which asks
 * bubbleTapReceivesTouchOn, and then reaches bubbleViewPressed; both are virtual, so a subclass
 * changes tap handling without touching the recognizer. Events carry the model held at the moment
 * of the tap.
 */
#include "app/chat/screens/rows/EMChatBaseBubbleView.h"

#include <functional>

#include "app/chat/screens/rows/ChatRouter.h"
#include "app/chat/data/MessageModel.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIProgressView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITouch.h"

namespace {

const Json* bubbleAttachmentOf(const MessageModel& model) {
  // Null both when the key is missing and when its value is not an object, so callers may use
  // contains on the result without a type check.
  const Json* attachment = DictionaryValues::member(model.ext, "attachment");
  return attachment && attachment->is_object() ? attachment : nullptr;
}

// Asks the bubble, which owns it, whether its tap takes a touch.
class BubbleTapGate : public UIGestureRecognizerDelegate {
 public:
  explicit BubbleTapGate(std::function<bool(const UIView*)> receives) : receives_(std::move(receives)) {}
  bool shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) override { return receives_(touch.view()); }

 private:
  std::function<bool(const UIView*)> receives_;
};

}  // namespace

EMChatBaseBubbleView::EMChatBaseBubbleView() : UIView(CGRectZero) {
  setBackgroundColor(UIColor::clearColor());
  backImageView_ = std::make_shared<UIImageView>();
  backImageView_->setUserInteractionEnabled(true);
  backImageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  addSubview(backImageView_);
  // This callback and the gate's below capture a bare `this`, so neither may run after the bubble
  // is destroyed. They are called at touch time, when the virtual calls reach the subclass.
  auto tap = std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer& recognizer) {
    bubbleViewPressed(recognizer.locationInView(this));
  });
  tapGate_ = std::make_shared<BubbleTapGate>([this](const UIView* view) { return bubbleTapReceivesTouchOn(view); });
  tap->setDelegate(tapGate_);
  addGestureRecognizer(tap);
}

bool EMChatBaseBubbleView::hasTransmitAttachment(const MessageModel& model) {
  const Json* attachment = bubbleAttachmentOf(model);
  if (!attachment) return false;
  // Only the presence of a key counts, not its value: one of these keys holding null still marks
  // the message as a card.
  for (const char* key : {"att_note", "att_notice", "att_subject", "att_topic", "att_resource", "att_notebook",
                          "att_region"})
    if (attachment->contains(key)) return true;
  return false;
}

bool EMChatBaseBubbleView::hasChatCourseAttachment(const MessageModel& model) {
  const Json* attachment = bubbleAttachmentOf(model);
  return attachment && attachment->contains("att_chat_course");
}

void EMChatBaseBubbleView::setModel(const std::shared_ptr<MessageModel>& model) {
  model_ = model;
  // A null model is stored, but the background keeps the picture and colour of the model before
  // it.
  if (!model_) return;
  const bool own = model_->isSender;
  std::string picture = own ? "chat_sender_bg.png" : "chat_receiver_bg.png";
  UIColor colour = UIColor::clearColor();
  // This test comes first, so an attachment with both a transmit key and att_chat_course gets the
  // transmit background.
  if (hasTransmitAttachment(*model_)) {
    picture = own ? "chat_sender_cover.png" : "chat_receiver_bg_attachment.png";
    colour = own ? UIColor::whiteColor() : UIColor::clearColor();
  } else if (hasChatCourseAttachment(*model_)) {
    picture = own ? "chat_sender_cover.png" : "chat_receiver_cover.png";
    colour = UIColor::whiteColor();
  }
  backImageView_->setImage(bubblePicture(picture, own));
  backImageView_->setBackgroundColor(colour);
  backImageView_->setFrame(bounds());
}

std::shared_ptr<UIImage> EMChatBaseBubbleView::bubblePicture(const std::string& name, bool isSender) {
  const auto image = UIImage::imageNamed(name);
  // A picture that is not found gives null, which callers hand to the image view as no picture.
  return image ? image->stretchableImageWithLeftCapWidth(leftCapFor(isSender), kTopCap) : nullptr;
}

void EMChatBaseBubbleView::progress(float fraction) {
  if (progressView_) progressView_->setProgress(fraction, true);
}

void EMChatBaseBubbleView::bubbleViewPressed(CGPoint) { sendEvent(chat_events::kChatCellBubbleTap); }

// Static, so a subclass's function of the same name hides this one and does not override it;
// callers must name the class that fits the message.
CGFloat EMChatBaseBubbleView::heightForBubbleWithObject(const MessageModel&) { return 40; }

void EMChatBaseBubbleView::sendEvent(const char* name) {
  ChatRowEvent event;
  event.name = name;
  // May be null when no model is set. The event's url stays empty and its resendCell null.
  event.message = model_;
  routerEventWithName(*this, event);
}
