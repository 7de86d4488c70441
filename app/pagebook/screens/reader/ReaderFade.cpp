#include "app/pagebook/screens/reader/ReaderFade.h"

#include <memory>

#include "platform/ui/UIView.h"

namespace ReaderFade {

namespace {
constexpr int kFadeOptions = UIViewAnimationOptionCurveLinear | UIViewAnimationOptionAllowUserInteraction;
}

void show(UIView& view) {
  if (!view.isHidden()) return;
  UIView::animateWithDuration(kDuration, 0, kFadeOptions,
                              [&view] {
                                view.setHidden(false);
                                view.setAlpha(1);
                              },
                              nullptr);
}

void hide(UIView& view) { hide(view, nullptr); }

void hide(UIView& view, std::function<void()> hidden) {
  if (view.isHidden()) return;
  std::weak_ptr<UIResponder> weak = view.weak_from_this();
  UIView::animateWithDuration(kDuration, 0, kFadeOptions, [&view] { view.setAlpha(0); },
                              [weak, hidden = std::move(hidden)](bool) {
                                auto shown = weak.lock();
                                if (!shown) return;
                                static_cast<UIView&>(*shown).setHidden(true);
                                if (hidden) hidden();
                              });
}

}  // namespace ReaderFade
