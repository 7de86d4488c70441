#pragma once

#include <string>

class MessageCenterView;
class UIView;

// The topic composers' publishing hint: the text with the spinner in `box`, in front
// within `parent`, while the topic or reply goes out; then the outcome, fading.
namespace TopicPublishHint {

void show(UIView& parent, MessageCenterView& box, const std::string& text);
void finish(MessageCenterView& box, const std::string& text);

}  // namespace TopicPublishHint
