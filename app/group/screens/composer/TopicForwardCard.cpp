/*
 * Prepares a forward inside a composer: it draws the card of the forwarded item, picks the texts
 * to prefill, and leads back past the forwarding screens afterwards. `build` must run before
 * `resetTransmitViewData`, which uses the views and width made there. That second step resizes the
 * card to the first record of the item, or folds it to nothing when the item has no list. The
 * sender wrapper leaves the data work to another sender and replaces only the way back.
 */
#include "app/group/screens/composer/TopicForwardCard.h"

#include "app/foundation/Device.h"
#include "app/group/screens/composer/TopicPublisher.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"

namespace {

// The card filler's payload key of each kind the composer draws; every other kind
// is a resource card.
const char* fullComposerCardKey(int64_t type) {
  switch (type) {
    case TransmitAttachment::kTopic: return TransmitAttachment::kTopicKey;
    case TransmitAttachment::kNote: return TransmitAttachment::kNoteKey;
    case TransmitAttachment::kNotice: return TransmitAttachment::kNoticeKey;
    case TransmitAttachment::kNotebook: return TransmitAttachment::kNotebookKey;
    case TransmitAttachment::kResource: return TransmitAttachment::kResourceKey;
    case TransmitAttachment::kChatCourse: return TransmitAttachment::kChatCourseKey;
    case TransmitAttachment::kRegion: return TransmitAttachment::kRegionKey;
    default: return TransmitAttachment::kSubjectKey;
  }
}

// Wraps a sender to change its navigation. The wrapped sender must not be null, since calls are
// passed on unchecked; the screen is held weakly, so a screen already closed makes the way back do
// nothing.
class ScreenForwardSender : public TopicForwardSender {
 public:
  ScreenForwardSender(std::shared_ptr<TopicForwardSender> sender, std::weak_ptr<UIViewController> screen, bool isJumpBack)
      : sender_(std::move(sender)), screen_(std::move(screen)), isJumpBack_(isJumpBack) {}
  std::optional<Json> transmitData(const Json& sourceData, const Json& appendData) override {
    return sender_->transmitData(sourceData, appendData);
  }
  void saveDestinationInfos() override { sender_->saveDestinationInfos(); }
  // After a forward: back below the forwarding screens on the screen's stack.
  void backToSourceController() override {
    auto screen = screen_.lock();
    if (!screen) return;
    auto* navigation = screen->navigationController();
    // With no navigation controller, or the screen alone on its stack, there is nothing to pop to,
    // so the screen is dismissed instead.
    if (!navigation || navigation->viewControllers().size() < 2) {
      screen->dismissViewControllerAnimated(true);
      return;
    }
    const std::string source = isJumpBack_ ? "TransmitViewController" : "TransmitCenterViewController";
    const auto stack = navigation->viewControllers();
    for (size_t i = 0; i < stack.size(); ++i) {
      if (ScreenMakers::nameOf(*stack[i]) != source) continue;
      // Popping goes to the controller below the match, so the forwarding screen leaves too: in a
      // stack A, B, source, composer the match is at 2 and B ends on top. A source at the bottom
      // has nothing below it, so one screen is popped. Without a match the stack stays as it is.
      if (i > 0) navigation->popToViewController(stack[i - 1].get(), true);
      else navigation->popViewControllerAnimated(true);
      return;
    }
  }

 private:
  std::shared_ptr<TopicForwardSender> sender_;
  std::weak_ptr<UIViewController> screen_;
  bool isJumpBack_;
};

}  // namespace

std::shared_ptr<TopicForwardSender> TopicForwardCard::senderOnScreenStack(std::shared_ptr<TopicForwardSender> sender,
                                                                          std::weak_ptr<UIViewController> screen,
                                                                          bool isJumpBack) {
  return std::make_shared<ScreenForwardSender>(std::move(sender), std::move(screen), isJumpBack);
}

std::optional<TopicForwarding::Prefill> TopicForwardCard::prefillOf(const TopicPublication& publication) {
  // A forwarded topic takes precedence over a forwarded object when both are set; with neither
  // there is no prefill.
  if (publication.transmitedTopic) return TopicForwarding::titleAndContentInfo(publication.transmitedTopic.get());
  if (publication.transmitedObject) return TopicForwarding::noteTitleAndContentInfo(*publication.transmitedObject);
  return std::nullopt;
}

std::string TopicForwardCard::getTransmitSourceId(const std::optional<Json>& transmitedObject) {
  if (!transmitedObject) return "";
  return TopicForwarding::getTransmitSourceId(*transmitedObject, TopicForwarding::kFullScreenKindsWithoutId);
}

void TopicForwardCard::build(UIScrollView& scroll, CGFloat top) {
  width_ = scroll.bounds().size.width;
  // Both sizes leave 10 points below the card inside its container (105 - 95 and 100 - 90), the
  // same gap used when the card is resized later.
  const bool large = Device::isIphone6OrLater();
  containerHeight_ = large ? 105 : 100;
  cardHeight_ = large ? 95 : 90;
  container_ = std::make_shared<UIView>(CGRectMake(10, top, width_ - 20, containerHeight_));
  container_->setBackgroundColor(UIColor::clearColor());
  scroll.addSubview(container_);
  infoView_ = TransmitInfoView::create(CGRectMake(0, 0, width_ - 20, cardHeight_));
  container_->addSubview(infoView_);
}

void TopicForwardCard::resetTransmitViewData(const std::optional<Json>& object, CGFloat top,
                                             const std::function<void()>& prefill) {
  // Without an object the card is emptied but keeps its frame, unlike the case below, which also
  // gives up the height.
  if (!object || !object->is_object()) return infoView_->clearContentView();
  const double W = width_;
  if (!object->contains(TransmitAttachment::kListKey)) {
    // The stored heights are zeroed together with the frames, so they agree with what is on
    // screen.
    cardHeight_ = 0;
    containerHeight_ = 0;
    container_->setFrame(CGRectMake(10, top, W - 20, 0));
    infoView_->setFrame(CGRectMake(0, 0, W - 20, 0));
    return infoView_->clearContentView();
  }
  // Runs before the record is checked, so the texts are prefilled even when the card itself cannot
  // be drawn.
  if (prefill) prefill();
  const std::optional<Json> record = TransmitAttachment::firstRecord(*object);
  // An item that is no record leaves the card as it was built.
  if (!record || !record->is_object()) return;
  const int64_t type = TransmitAttachment::type(*record);
  // The height is measured for the width the card really gets, the scroll view's minus 20. A
  // result of 80 gives a card of 80 in a container of 90.
  const double h = TransmitInfoView::contentViewMiniHeightWithAttachment(*record, W - 20);
  cardHeight_ = h;
  containerHeight_ = h + 10;
  container_->setFrame(CGRectMake(10, top, W - 20, h + 10));
  infoView_->setFrame(CGRectMake(0, 0, W - 20, h));
  const char* key = fullComposerCardKey(type);
  // A record without its kind's payload passes a null JSON value along with the type, which avoids
  // indexing a constant object by a missing key.
  infoView_->setTransmitQuoteInfo(record->contains(key) ? (*record)[key] : Json(), type);
}
