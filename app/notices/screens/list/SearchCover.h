#pragma once

#include <memory>

class UIView;

// How the notices list and the readers' screen lay their search overlay over the
// list: the overlay over all of the screen, the list under it taking no touches,
// a fade in (0.25 s) once the overlay's field slides in; and back: a fade out, the
// overlay taken away and the list taking touches again. Main thread.
namespace SearchCover {

constexpr double kFadeSeconds = 0.25;

// `overlay` over all of `root`, the `list` under it refusing touches; the caller
// then slides the overlay's field in and calls `fadeIn`.
void cover(UIView& root, const std::shared_ptr<UIView>& overlay, UIView& list);
void fadeIn(const std::shared_ptr<UIView>& overlay);
// The overlay fades out and goes; the list takes touches again (unless it is gone).
void uncover(const std::shared_ptr<UIView>& overlay, const std::shared_ptr<UIView>& list);

}  // namespace SearchCover
