#include "app/widgets/QMLongPressMenus.h"

#include "platform/ui/NSRange.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UIMenuController.h"
#include "platform/ui/UIPasteboard.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITouch.h"

namespace {

// Stores a flag; when it changed and `mayApply`, the view's interaction and long
// press follow it (`interaction` false: only the long press).
void longPressSwitch(UIView& view, bool& flag, bool on, bool mayApply, UIGestureRecognizer* press,
                     bool interaction = true) {
  if (flag == on) return;
  flag = on;
  if (!mayApply) return;
  if (interaction) view.setUserInteractionEnabled(on);
  if (press) press->setEnabled(on);
}


void removeMenuObservers(const std::vector<NSNotificationCenter::ObserverToken>& tokens) {
  for (const auto& token : tokens) NSNotificationCenter::defaultCenter().removeObserver(token);
}

}  // namespace

// --- QMImageView ---

std::shared_ptr<QMImageView> QMImageView::create(CGRect frame) {
  auto view = std::make_shared<QMImageView>(frame);
  view->setup();
  return view;
}

QMImageView::QMImageView(CGRect frame) : UIImageView(frame) {}
QMImageView::~QMImageView() { removeMenuObservers(observers_); }

void QMImageView::setup() {
  QMEditMenu::installItems();
  flags_ = QMEditMenuFlags{};
  flags_.deleting = true;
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
  struct Hooks {
    static void willHide(QMImageView* v) { v->isShow_ = false; }
  };
  std::weak_ptr<QMImageView> weak = self;
  auto& center = NSNotificationCenter::defaultCenter();
  observers_.push_back(center.addObserverForName(UIMenuController::kWillHideMenuNotification, nullptr,
                                                 [weak](const NSNotification&) {
                                                   if (auto s = weak.lock()) Hooks::willHide(s.get());
                                                 }));
  observers_.push_back(center.addObserverForName(QMEditMenu::kPopMenuHiddenNotification, nullptr,
                                                 [weak](const NSNotification&) {
                                                   auto s = weak.lock();
                                                   if (!s) return;
                                                   if (s->isFirstResponder()) s->resignFirstResponder();
                                                   s->isShow_ = false;
                                                 }));
}

void QMImageView::setCopyingEnabled(bool on) {
  longPressSwitch(*this, flags_.copying, on, !flags_.deleting, longPress_.get(), false);
}
void QMImageView::setDeletingEnabled(bool on) {
  if (flags_.deleting == on) return;
  flags_.deleting = on;
  if (longPress_) longPress_->setEnabled(on);
}
void QMImageView::setTopEnabled(bool on) {
  longPressSwitch(*this, flags_.top, on, !flags_.deleting && !flags_.cancelTop, longPress_.get());
}
void QMImageView::setCancelTopEnabled(bool on) {
  longPressSwitch(*this, flags_.cancelTop, on, !flags_.deleting && !flags_.top, longPress_.get());
}
void QMImageView::setEditEnabled(bool on) { longPressSwitch(*this, flags_.edit, on, !flags_.deleting, longPress_.get()); }
void QMImageView::setReportEnabled(bool on) {
  longPressSwitch(*this, flags_.report, on, !flags_.deleting, longPress_.get());
}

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

bool QMImageView::canResignFirstResponder() const {
  QMEditMenu::hide();
  const_cast<QMImageView*>(this)->isShow_ = false;
  return true;
}

bool QMImageView::canPerformAction(const std::string& action, const void* sender) const {
  if (auto answer = QMEditMenu::canPerform(action, flags_)) return *answer;
  return UIImageView::canPerformAction(action, sender);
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
    return UIImageView::performAction(item, sender);
  }
  return true;
}

// --- QMLongPressView ---

std::shared_ptr<QMLongPressView> QMLongPressView::create(CGRect frame) {
  auto view = std::make_shared<QMLongPressView>(frame);
  view->setup();
  return view;
}

QMLongPressView::QMLongPressView(CGRect frame) : UIView(frame) {}
QMLongPressView::~QMLongPressView() { removeMenuObservers(observers_); }

void QMLongPressView::setup() {
  QMEditMenu::installItems();
  flags_ = QMEditMenuFlags{};
  flags_.copying = true;
  setUserInteractionEnabled(canTapOnly_);
  auto self = std::static_pointer_cast<QMLongPressView>(sharedView());
  longPress_ = std::make_shared<UILongPressGestureRecognizer>(self, &QMLongPressView::longPressGestureRecognized);
  addGestureRecognizer(longPress_);
  std::weak_ptr<QMLongPressView> weak = self;
  auto& center = NSNotificationCenter::defaultCenter();
  observers_.push_back(center.addObserverForName(UIMenuController::kWillHideMenuNotification, nullptr,
                                                 [weak](const NSNotification&) {
                                                   auto s = weak.lock();
                                                   if (!s || !s->isShow_) return;
                                                   if (s->highlightBackground_)
                                                     s->setBackgroundColor(s->originalBgColor_ ? *s->originalBgColor_
                                                                                              : UIColor::clearColor());
                                                   s->isShow_ = false;
                                                 }));
  observers_.push_back(center.addObserverForName(QMEditMenu::kPopMenuHiddenNotification, nullptr,
                                                 [weak](const NSNotification&) {
                                                   auto s = weak.lock();
                                                   if (!s) return;
                                                   if (s->isFirstResponder()) s->resignFirstResponder();
                                                   s->isShow_ = false;
                                                 }));
}

void QMLongPressView::setCopyingEnabled(bool on) {
  longPressSwitch(*this, flags_.copying, on, true, longPress_.get());
}
void QMLongPressView::setDeletingEnabled(bool on) {
  longPressSwitch(*this, flags_.deleting, on, !flags_.copying, longPress_.get());
}
void QMLongPressView::setEditEnabled(bool on) {
  longPressSwitch(*this, flags_.edit, on, !flags_.copying, longPress_.get());
}
void QMLongPressView::setReportEnabled(bool on) {
  longPressSwitch(*this, flags_.report, on, !flags_.copying, longPress_.get());
}
void QMLongPressView::setTopEnabled(bool on) {
  longPressSwitch(*this, flags_.top, on, !flags_.copying && !flags_.cancelTop, longPress_.get());
}
void QMLongPressView::setCancelTopEnabled(bool on) {
  longPressSwitch(*this, flags_.cancelTop, on, !flags_.copying && !flags_.top, longPress_.get());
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

bool QMLongPressView::canResignFirstResponder() const {
  QMEditMenu::hide();
  const_cast<QMLongPressView*>(this)->isShow_ = false;
  return true;
}

bool QMLongPressView::canPerformAction(const std::string& action, const void* sender) const {
  if (auto answer = QMEditMenu::canPerform(action, flags_)) return *answer;
  return UIView::canPerformAction(action, sender);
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
    return UIView::performAction(item, sender);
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
