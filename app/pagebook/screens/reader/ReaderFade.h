#pragma once

#include <functional>

class UIView;

// How the reader's bars come and go: a linear 0.25-second fade of the alpha, touches
// allowed meanwhile. Hiding a hidden view or showing a shown one does nothing; the
// view is marked hidden when its fade-out completes.
namespace ReaderFade {
constexpr double kDuration = 0.25;
void show(UIView& view);
void hide(UIView& view);
// The same; `hidden` runs once the view is marked hidden (not when it was hidden already).
void hide(UIView& view, std::function<void()> hidden);
}  // namespace ReaderFade
