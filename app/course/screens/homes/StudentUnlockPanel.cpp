/*
 * Drives the unlock view by its opacity alone: it is attached once, stays in the hierarchy, and
 * show and the two delegate calls fade it. The panel owns the view, while the view refers back to
 * it weakly, so neither keeps the other alive in a circle.
 */
#include "app/course/screens/homes/StudentUnlockPanel.h"

#include "app/widgets/Guarded.h"
#include "platform/core/RunLoop.h"

StudentUnlockPanel::StudentUnlockPanel(CGRect frame, std::function<void()> reload)
    : view_(std::make_shared<StudentOpenLuckView>(frame)), reload_(std::move(reload)) {}

std::shared_ptr<StudentUnlockPanel> StudentUnlockPanel::create(CGRect frame, std::function<void()> reload) {
  std::shared_ptr<StudentUnlockPanel> panel(new StudentUnlockPanel(frame, std::move(reload)));
  // Set here because the constructor has no shared pointer to itself yet.
  panel->view_->setDelegate(std::static_pointer_cast<openLuckViewDelegate>(panel));
  return panel;
}

void StudentUnlockPanel::attach(UIView& root) {
  view_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  view_->setAlpha(0);
  root.addSubview(view_);
  view_->startWatchingKeyboard();
}

void StudentUnlockPanel::show(const std::shared_ptr<Chapter>& chapter, const std::shared_ptr<Clazz>& clazz) {
  view_->setChapter(chapter);
  view_->setClazz(clazz);
  view_->getCodePic();
  // Views added to the root after attach would otherwise cover the panel.
  if (UIView* root = view_->superview()) root->bringSubviewToFront(view_.get());
  UIView::animateWithDuration(kFadeSeconds, [panel = view_] { panel->setAlpha(1); });
}

void StudentUnlockPanel::openLuckViewOnlyHidden() {
  UIView::animateWithDuration(kFadeSeconds, [panel = view_] { panel->setAlpha(0); });
}

void StudentUnlockPanel::shouldUpdateData() {
  std::weak_ptr<StudentUnlockPanel> weak = shared_from_this();
  UIView::animateWithDuration(
      kFadeSeconds, [panel = view_] { panel->setAlpha(0); },
      [weak](bool) {
        // The delay starts when the fade ends, so the reload comes about 3.35 seconds after the
        // unlock, and is dropped if the panel has gone.
        RunLoop::main().performAfter(kReloadAfterUnlockSeconds, guardedBy(weak, [](StudentUnlockPanel& panel) {
                                       if (panel.reload_) panel.reload_();
                                     }));
      });
}
