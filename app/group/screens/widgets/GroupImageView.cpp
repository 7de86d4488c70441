/*
 * Turns taps and menu choices on a group picture into delegate calls that carry the stored reply.
 * The delegate is held weakly and locked for each event, so events after its owner has gone are
 * dropped without error.
 */
#include "app/group/screens/widgets/GroupImageView.h"

#include "app/group/data/records/ReplyInfo.h"
#include "app/widgets/QMEditMenu.h"

std::shared_ptr<GroupImageView> GroupImageView::create(CGRect frame) {
  auto view = std::make_shared<GroupImageView>(frame);
  // Construction alone does not run setup(), so views should come from here.
  view->setup();
  return view;
}

GroupImageView::GroupImageView(CGRect frame) : QMImageView(frame) {}
GroupImageView::~GroupImageView() = default;

void GroupImageView::removeAll(std::vector<std::shared_ptr<GroupImageView>>& views) {
  for (const auto& view : views) {
    view->setImage(nullptr);
    view->removeFromSuperview();
  }
  views.clear();
}

void GroupImageView::handleSingleTapGesture(UIGestureRecognizer& recognizer) {
  if (recognizer.state() != UIGestureRecognizerStateEnded) return;
  // While isShow() holds, a tap goes to canResignFirstResponder() and the delegate does not hear
  // of it.
  if (isShow()) {
    canResignFirstResponder();
    return;
  }
  if (auto d = delegate_.lock()) d->didTriggerShowEventInGroupImageView(*this, replyInfo_);
}

bool GroupImageView::performAction(const std::string& item, const void* sender) {
  const std::string action = QMEditMenu::forwardedAction(item);
  auto d = delegate_.lock();
  if (action == QMEditMenu::kDelete) {
    if (d) d->didTriggerDeleteEventInGroupImageView(replyInfo_);
  } else if (action == QMEditMenu::kTopItem) {
    if (d) d->didTriggerTopTopicInGroupImageView(replyInfo_);
  } else if (action == QMEditMenu::kCancelTopItem) {
    if (d) d->didTriggerCancelTopTopicInGroupImageView(replyInfo_);
  } else if (action == QMEditMenu::kEditItem) {
    // Edit and report have separate calls for a topic, chosen when no reply is set; the other
    // items pass the null reply on.
    if (d && replyInfo_)
      d->didTriggerEditEventInGroupImageView(replyInfo_);
    else if (d)
      d->didTriggerEditTopicInGroupImageView();
  } else if (action == QMEditMenu::kReportItem) {
    if (d && replyInfo_)
      d->didTriggerReportEventInGroupImageView(replyInfo_);
    else if (d)
      d->didTriggerReportTopicInGroupImageView();
  } else {
    // The base gets the original item, not the mapped action.
    return QMImageView::performAction(item, sender);
  }
  // A known item counts as handled even when the delegate is gone.
  return true;
}
