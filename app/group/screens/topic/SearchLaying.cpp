/*
 * Adds a search view over a screen, fades it in or out and detaches it, with the view's alpha as
 * the one state that tells a finished fade-out from an interrupted one.
 */
#include "app/group/screens/topic/SearchLaying.h"

#include "platform/ui/UIView.h"

namespace SearchLaying {

void layOver(UIView& screen, const std::shared_ptr<UIView>& search, UIView* list) {
  search->setFrame(screen.bounds());
  search->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  screen.addSubview(search);
  if (list) list->setUserInteractionEnabled(false);
}

void fadeIn(const std::shared_ptr<UIView>& search) {
  UIView::animateWithDuration(kFadeSeconds, [search] { search->setAlpha(1); });
}

void takeAway(const std::shared_ptr<UIView>& search, std::weak_ptr<UIView> list) {
  UIView::animateWithDuration(kFadeSeconds, [search] { search->setAlpha(0); },
                              [weak = std::weak_ptr<UIView>(search), list = std::move(list)](bool) {
                                // Captured weakly, so the completion does not keep the search
                                // alive; if it is already gone, the list still gets its touches
                                // back.
                                auto gone = weak.lock();
                                // Shown again while it faded: it stays, and the list stays off.
                                if (gone && gone->alpha() != 0) return;
                                if (gone) gone->removeFromSuperview();
                                if (auto shown = list.lock()) shown->setUserInteractionEnabled(true);
                              });
}

}  // namespace SearchLaying
