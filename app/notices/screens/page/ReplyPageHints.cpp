/*
 * Sends each hint through shown, which records the text and raises the view before the caller
 * picks the way it is displayed.
 */
#include "app/notices/screens/page/ReplyPageHints.h"

#include "app/widgets/MessageView.h"

ReplyPageHints::ReplyPageHints(std::shared_ptr<MessageView> view, UIView* raiseIn)
    : view_(std::move(view)), raiseIn_(raiseIn) {}

MessageView& ReplyPageHints::shown(const std::string& text) {
  lastHint_ = text;
  hints_.push_back(text);
  // A null raiseIn_ leaves the order of the views alone.
  if (raiseIn_) raiseIn_->bringSubviewToFront(view_.get());
  return *view_;
}

void ReplyPageHints::showHint(const std::string& text) { shown(text).showMessageAtBottom(text); }

void ReplyPageHints::showHintAtCenter(const std::string& text) { shown(text).showMessage(text); }

void ReplyPageHints::displayHintAtBottom(const std::string& text) { shown(text).displayMessageAtBottom(text); }

void ReplyPageHints::dismissHint() {
  // The history in hints_ is kept.
  lastHint_.clear();
  view_->dismissMessageView();
}
