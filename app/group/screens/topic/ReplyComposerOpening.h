#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

class NewTopicReplyView;
class NewTopicReplyViewDelegate;
class UIViewController;
struct TopicPublication;

// The reply composer a reply page (a topic's, a note's, a notice's) opens over
// itself: made over `parent`, its publication filled in by `fill` (the page's own
// rules: which styles take a text or a title), in picture mode or not, with the
// placeholder of a new reply when there is one, reporting to `delegate`; shown.
namespace ReplyComposerOpening {

std::shared_ptr<NewTopicReplyView> show(const std::shared_ptr<UIViewController>& parent,
                                        std::weak_ptr<NewTopicReplyViewDelegate> delegate,
                                        const std::function<void(TopicPublication&)>& fill, bool imageMode,
                                        const std::optional<std::string>& placeholder);

}  // namespace ReplyComposerOpening
