#include "app/widgets/QMLongPressMenus.h"

#include "platform/ui/NSRange.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UIMenuController.h"
#include "platform/ui/UIPasteboard.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITouch.h"

// --- QMImageView ---

std::shared_ptr<QMImageView> QMImageView::create(CGRect frame) {
  auto view = std::make_shared<QMImageView>(frame);
  view->setup();
  return view;
}

QMImageView::QMImageView(CGRect frame) : QMEditMenuView(frame) {}
QMImageView::~QMImageView() = default;

void QMImageView::setup() {
  startMenu(&QMEditMenuFlags::deleting);
  setUserInteractionEnabled(true);
  auto self = std::static_pointer_cast<QMImageView>(sharedView());
  longPress_ = std::make_shared<UILongPressGestureRecognizer>([weak = std::weak_ptr<QMImageView>(self)](
                                                                  UIGestureRecognizer& r) {
    if (auto s = weak.lock()) s->handleLongpressGesture(r);
  });
  addGestureRecognizer(longPress_);
  tap_ = std::make_shared<UITapGestureRecognizer>([weak = std::weak_ptr<QMImageView>(self)](UIGestureRecognizer& r) {
    if (auto s = weak.lock()) s->handleSingleTapGesture(r);
  });
  tap_->setCancelsTouchesInView(false);
  tap_->requireGestureRecognizerToFail(longPress_);
  addGestureRecognizer(tap_);
  watchMenuClosing([this] { isShow_ = false; });
}

void QMImageView::setCopyingEnabled(bool on) { switchItem(flags_.copying, on, !flags_.deleting, false); }
void QMImageView::setDeletingEnabled(bool on) { switchItem(flags_.deleting, on, true, false); }

void QMImageView::handleSingleTapGesture(UIGestureRecognizer& recognizer) {
  if (recognizer.state() != UIGestureRecognizerStateEnded) return;
  if (isShow_) {
    canResignFirstResponder();
    return;
  }
  if (auto delegate = delegate_.lock()) delegate->didTriggerShowEventInQMImageView(*this);
}

void QMImageView::handleLongpressGesture(UIGestureRecognizer& recognizer) {
  if (recognizer.state() != UIGestureRecognizerStateBegan) return;
  if (!becomeFirstResponder() || isShow_) return;
  showPopMenu();
}

void QMImageView::showPopMenu() {
  QMEditMenu::showOver(*this);
  isShow_ = true;
}

bool QMImageView::performAction(const std::string& item, const void* sender) {
  const std::string action = QMEditMenu::forwardedAction(item);
  auto delegate = delegate_.lock();
  if (action == QMEditMenu::kCopy) {
    if (flags_.copying) UIPasteboard::generalPasteboard().setImage(image());
  } else if (action == QMEditMenu::kDelete) {
    if (delegate) delegate->didTriggerDeleteEventInQMImageView(*this);
  } else if (action == QMEditMenu::kTopItem) {
    if (delegate) delegate->didTriggerTopEventInQMImageView(*this);
  } else if (action == QMEditMenu::kCancelTopItem) {
    if (delegate) delegate->didTriggerCancelTopEventInQMImageView(*this);
  } else if (action == QMEditMenu::kEditItem) {
    if (delegate) delegate->didTriggerEditEventInQMImageView(*this);
  } else if (action == QMEditMenu::kReportItem) {
    if (delegate && flags_.report) delegate->didTriggerReportEventInQMImageView(*this);
  } else {
    return QMEditMenuView::performAction(item, sender);
  }
  return true;
}

// --- QMLongPressView ---

std::shared_ptr<QMLongPressView> QMLongPressView::create(CGRect frame) {
  auto view = std::make_shared<QMLongPressView>(frame);
  view->setup();
  return view;
}

QMLongPressView::QMLongPressView(CGRect frame) : QMEditMenuView(frame) {}
QMLongPressView::~QMLongPressView() = default;

void QMLongPressView::setup() {
  startMenu(&QMEditMenuFlags::copying);
  setUserInteractionEnabled(canTapOnly_);
  auto self = std::static_pointer_cast<QMLongPressView>(sharedView());
  longPress_ = std::make_shared<UILongPressGestureRecognizer>(self, &QMLongPressView::longPressGestureRecognized);
  addGestureRecognizer(longPress_);
  watchMenuClosing([this] {
    if (!isShow_) return;
    if (highlightBackground_) setBackgroundColor(originalBgColor_ ? *originalBgColor_ : UIColor::clearColor());
    isShow_ = false;
  });
}

void QMLongPressView::setCanTapOnlyEnabled(bool on) {
  if (canTapOnly_ == on) return;
  canTapOnly_ = on;
  flags_ = QMEditMenuFlags{!on, !on, !on, !on, !on, !on};
  setUserInteractionEnabled(on);
}

void QMLongPressView::longPressGestureRecognized(UIGestureRecognizer& recognizer) {
  if (&recognizer != longPress_.get() || recognizer.state() != UIGestureRecognizerStateBegan) return;
  if (!becomeFirstResponder() || isShow_) return;
  QMEditMenu::showOver(*this);
  isShow_ = true;
  if (highlightBackground_) {
    if (backgroundColor() != originalBgColor_) originalBgColor_ = backgroundColor();
    setBackgroundColor(highlightColor_);
  }
}

bool QMLongPressView::performAction(const std::string& item, const void* sender) {
  const std::string action = QMEditMenu::forwardedAction(item);
  auto delegate = delegate_.lock();
  const int64_t t = reportedTag();
  if (action == QMEditMenu::kCopy) {
    if (flags_.copying && delegate) {
      const std::optional<std::string> text = delegate->didViewPopMenuCopyPressedWithTag(t);
      UIPasteboard::generalPasteboard().setString(text.value_or(""));
    }
  } else if (action == QMEditMenu::kDelete) {
    if (flags_.deleting && delegate) delegate->didViewPopMenuDeletePressedWithTag(t);
  } else if (action == QMEditMenu::kTopItem) {
    if (flags_.top && delegate) delegate->didViewPopMenuTopItemPressedWithTag(t);
  } else if (action == QMEditMenu::kCancelTopItem) {
    if (flags_.cancelTop && delegate) delegate->didViewPopMenuCancelTopItemPressedWithTag(t);
  } else if (action == QMEditMenu::kEditItem) {
    if (flags_.edit && delegate) delegate->didViewPopMenuEditItemPressedWithTag(t);
  } else if (action == QMEditMenu::kReportItem) {
    if (flags_.report && delegate) delegate->didViewPopMenuReportItemPressedWithTag(t);
  } else {
    return QMEditMenuView::performAction(item, sender);
  }
  return true;
}

size_t QMLongPressView::isPassthroughView(CGPoint point) const {
  for (size_t i = 0; i < passthrough_.size(); ++i) {
    auto view = passthrough_[i].lock();
    if (!view) continue;
    const CGRect frame = view->superview() ? convertRectFromView(view->frame(), view->superview()) : view->frame();
    if (CGRectContainsPoint(frame, point)) return i;
  }
  return NSNotFound;
}

void QMLongPressView::touchesEnded(const UITouchSet& touches, UIEvent* event) {
  if (isShow_) {
    canResignFirstResponder();
    return;
  }
  if (touches.empty()) return;
  const size_t index = isPassthroughView(touches.front()->locationInView(this));
  auto delegate = delegate_.lock();
  if (index == NSNotFound) {
    if (delegate && delegate->answersClickedContent()) delegate->didViewClickedContentWithTag(reportedTag());
    else UIView::touchesEnded(touches, event);
    return;
  }
  auto view = passthrough_[index].lock();
  if (delegate && view) delegate->didViewClickedPassThroughViewWithTag(reportedTag(), index, *view);
}
