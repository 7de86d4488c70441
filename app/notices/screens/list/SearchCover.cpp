/*
 * Lays an overlay over a root view and blocks touches on the list beneath it until the overlay has
 * faded out again; cover comes first, then fadeIn, and uncover reverses both.
 */
#include "app/notices/screens/list/SearchCover.h"

#include "platform/ui/UIView.h"

namespace SearchCover {

void cover(UIView& root, const std::shared_ptr<UIView>& overlay, UIView& list) {
  overlay->setFrame(root.bounds());
  root.addSubview(overlay);
  list.setUserInteractionEnabled(false);
}

void fadeIn(const std::shared_ptr<UIView>& overlay) {
  UIView::animateWithDuration(kFadeSeconds, [overlay] { overlay->setAlpha(1); });
}

void uncover(const std::shared_ptr<UIView>& overlay, const std::shared_ptr<UIView>& list) {
  // Weak references keep the running animation from extending either view's life, and each block
  // skips a view already gone.
  std::weak_ptr<UIView> shown = overlay;
  std::weak_ptr<UIView> under = list;
  UIView::animateWithDuration(
      kFadeSeconds,
      [shown] {
        if (auto view = shown.lock()) view->setAlpha(0);
      },
      [shown, under](bool) {
        if (auto view = shown.lock()) view->removeFromSuperview();
        if (auto table = under.lock()) table->setUserInteractionEnabled(true);
      });
}

}  // namespace SearchCover
