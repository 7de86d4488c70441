#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/group/data/TopicForwarding.h"
#include "platform/core/Json.h"
#include "platform/core/CGGeometry.h"

struct TopicPublication;
class TransmitInfoView;
class UIScrollView;
class UIView;
class UIViewController;

// The full-screen composer's forward mode: the forwarded item's card under the
// content field (its height follows the card's own rule; an item list without
// records leaves no room for one), the "aid" the forward's broadcasts carry, and the
// forward sender that goes back on the composer's own navigation stack.
class TopicForwardCard {
 public:
  // The forwarding screens' request and records, with the way back taken over:
  // after a forward the composer's stack goes back below the forwarding screens
  // (the destination picker when `isJumpBack`, else the forwarding centre).
  static std::shared_ptr<TopicForwardSender> senderOnScreenStack(std::shared_ptr<TopicForwardSender> sender,
                                                                 std::weak_ptr<UIViewController> screen,
                                                                 bool isJumpBack);
  // The title and content a forwarded topic (quoting its chain) or a forwarded note
  // (its edited text) puts in the fields; nothing for other items.
  static std::optional<TopicForwarding::Prefill> prefillOf(const TopicPublication& publication);
  // The "aid" the forward's broadcasts carry.
  static std::string getTransmitSourceId(const std::optional<Json>& transmitedObject);

  // Adds the empty card to `scroll` at `top`.
  void build(UIScrollView& scroll, CGFloat top);
  // Fills the card with `transmitedObject`'s first record at `top`; `prefill` runs
  // when the object is an item list, before the card is filled.
  void resetTransmitViewData(const std::optional<Json>& transmitedObject, CGFloat top,
                             const std::function<void()>& prefill);

  UIView* container() const { return container_.get(); }
  TransmitInfoView* infoView() const { return infoView_.get(); }
  // The room the card takes under the content field, and the card's own height.
  double containerHeight() const { return containerHeight_; }
  double cardHeight() const { return cardHeight_; }

 private:
  double width_ = 0;
  double containerHeight_ = 0;
  double cardHeight_ = 0;
  std::shared_ptr<UIView> container_;
  std::shared_ptr<TransmitInfoView> infoView_;
};
