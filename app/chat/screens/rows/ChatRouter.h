#pragma once

#include <memory>
#include <string>

class EMChatViewCell;
class MessageModel;
class UIResponder;

// Names of the row events (each constant's value is its own name).
namespace chat_events {
inline constexpr const char* kTextURLTap = "kRouterEventTextURLTapEventName";
inline constexpr const char* kTransmitTap = "kRouteEventTransmitTap";
inline constexpr const char* kImageBubbleTap = "kRouterEventImageBubbleTapEventName";
inline constexpr const char* kAudioBubbleTap = "kRouterEventAudioBubbleTapEventName";
inline constexpr const char* kChatCellBubbleTap = "kRouterEventChatCellBubbleTapEventName";
inline constexpr const char* kChatHeadImageTap = "kRouterEventChatHeadImageTapEventName";
inline constexpr const char* kResendButtonTap = "kResendButtonTapEventName";
}  // namespace chat_events

// One tap in a row, with what its user info carries: the row's model
// ("message"), a link's address ("url"), the cell to resend ("kShouldResendCell").
struct ChatRowEvent {
  std::string name;
  std::shared_ptr<MessageModel> message;
  std::string url;
  EMChatViewCell* resendCell = nullptr;
};

// A responder that takes row events (the chat screen). Rows never act on taps:
// they send the event up the responder chain, where responders that are no
// handler pass it on; with no handler above it, the event ends.
class ChatEventHandler {
 public:
  virtual ~ChatEventHandler() = default;
  virtual void routerEventWithName(const ChatRowEvent& event) = 0;
};

// Sends the event from `origin` up its responder chain.
void routerEventWithName(UIResponder& origin, const ChatRowEvent& event);
