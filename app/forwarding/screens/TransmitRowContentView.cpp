/*
 * Maps a content class name to the view that draws a row and to that view's height rule, so that
 * callers can work through the base class. Both functions compare the same three names, and a new
 * kind has to be added to both.
 */
#include "app/forwarding/screens/TransmitRowContentView.h"

#include "app/forwarding/screens/JoinedChatView.h"
#include "app/forwarding/screens/JoinedGroupView.h"
#include "app/forwarding/screens/JoinedNoteView.h"

std::shared_ptr<TransmitRowContentView> TransmitRowContentView::make(const std::string& className, CGRect frame) {
  if (className == JoinedNoteView::kClassName) return std::make_shared<JoinedNoteView>(frame);
  if (className == JoinedGroupView::kClassName) return std::make_shared<JoinedGroupView>(frame);
  if (className == JoinedChatView::kClassName) return std::make_shared<JoinedChatView>(frame);
  // Callers have to test for null before they use the view.
  return nullptr;
}

std::optional<double> TransmitRowContentView::containViewHeight(const std::string& className,
                                                                const TransmitDestination& destination) {
  if (className == JoinedNoteView::kClassName) return JoinedNoteView::getContainViewHeight(destination);
  if (className == JoinedGroupView::kClassName) return JoinedGroupView::getContainViewHeight(destination);
  if (className == JoinedChatView::kClassName) return JoinedChatView::getContainViewHeight(destination);
  return std::nullopt;
}
