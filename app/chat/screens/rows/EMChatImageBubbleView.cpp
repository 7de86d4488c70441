/*
 * Shows a picture message under a cover shaped like the bubble, and reports taps as image events.
 * setModel chooses the picture and may write the placeholder's size into the shared model, which
 * the measuring functions then read. It should therefore run before the bubble is measured.
 */
#include "app/chat/screens/rows/EMChatImageBubbleView.h"

#include "app/chat/screens/rows/ChatRouter.h"
#include "app/chat/data/MessageModel.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"

namespace {
constexpr CGFloat kImageBubbleSide = 120;
}

EMChatImageBubbleView::EMChatImageBubbleView() {
  imageView_ = std::make_shared<UIImageView>();
  addSubview(imageView_);
  coverImageView_ = std::make_shared<UIImageView>();
  coverImageView_->setUserInteractionEnabled(true);
  coverImageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  addSubview(coverImageView_);
}

void EMChatImageBubbleView::setModel(const std::shared_ptr<MessageModel>& model) {
  EMChatBaseBubbleView::setModel(model);
  if (!model) return;
  // Received messages prefer the thumbnail and fall back to the full image; own messages use the
  // full image alone. The placeholder comes last.
  auto picture = model->isSender ? model->image : model->thumbnailImage;
  if (!picture) picture = model->image;
  if (!picture) {
    picture = UIImage::imageNamed(kPlaceholder);
    // Changes the shared model, so that later measuring follows the placeholder's proportions and
    // not those of the absent picture.
    if (picture) model->size = picture->size();
  }
  imageView_->setImage(picture);
  coverImageView_->setImage(
      bubblePicture(model->isSender ? "chat_sender_cover.png" : "chat_receiver_cover.png", model->isSender));
}

void EMChatImageBubbleView::layoutSubviews() {
  EMChatBaseBubbleView::layoutSubviews();
  const CGRect whole = CGRectMake(0, 0, bounds().size.width, bounds().size.height);
  imageView_->setFrame(whole);
  coverImageView_->setFrame(whole);
}

CGSize EMChatImageBubbleView::bubbleSizeForImageSize(CGSize size) {
  CGFloat w = size.width, h = size.height;
  if (w == 0 || h == 0) w = h = kImageBubbleSide;
  // 240 by 120 gives 126.5 by 60 and 100 by 200 gives 66.5 by 120. Smaller pictures are scaled up
  // the same way, and a square takes the second return.
  if (w > h) return {kImageBubbleSide + kTailWidth, h * kImageBubbleSide / w};
  return {w * kImageBubbleSide / h + kTailWidth, kImageBubbleSide};
}

CGSize EMChatImageBubbleView::sizeThatFits(CGSize) const {
  return model() ? bubbleSizeForImageSize(model()->size) : bubbleSizeForImageSize({0, 0});
}

CGFloat EMChatImageBubbleView::heightForBubbleWithObject(const MessageModel& model) {
  const CGFloat w = model.size.width, h = model.size.height;
  // Has to agree with the height from bubbleSizeForImageSize, zero sides included, or the row
  // would not fit its bubble.
  return w > h && w != 0 && h != 0 ? h * kImageBubbleSide / w : kImageBubbleSide;
}

void EMChatImageBubbleView::bubbleViewPressed(CGPoint) { sendEvent(chat_events::kImageBubbleTap); }
