/*
 * Opens the reply composer over a page, with everything set before it appears.
 */
#include "app/group/screens/topic/ReplyComposerOpening.h"

#include "app/group/screens/composer/NewTopicReplyView.h"
#include "app/group/screens/composer/TopicPublisher.h"

std::shared_ptr<NewTopicReplyView> ReplyComposerOpening::show(const std::shared_ptr<UIViewController>& parent,
                                                              std::weak_ptr<NewTopicReplyViewDelegate> delegate,
                                                              const std::function<void(TopicPublication&)>& fill,
                                                              bool imageMode,
                                                              const std::optional<std::string>& placeholder) {
  auto composer = NewTopicReplyView::initWithParentViewController(parent);
  // A null fill is allowed. It runs before this function returns, so it may capture the caller's
  // locals by reference.
  if (fill) fill(composer->publication());
  composer->setIsImageInputModel(imageMode);
  // Without a value the composer keeps its own placeholder.
  if (placeholder) composer->setTextContentPlaceholder(*placeholder);
  composer->setDelegate(std::move(delegate));
  composer->show();
  return composer;
}
