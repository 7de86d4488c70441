#pragma once

#include <functional>
#include <memory>

class UIButton;
class UIViewController;

// What the screens of the groups home share in their title bars and in the way
// they close.
namespace GroupScreenChrome {

constexpr double kBarHeight = 64;

// Closes a screen: popped when its navigation stack holds more than one screen,
// else dismissed.
void close(UIViewController& screen);
// The 65 × 25 point back button at the left of the title bar.
std::shared_ptr<UIButton> backButton(std::function<void()> action);
// The 45 × 25 point text button "完成" at the right end of a bar `barWidth` wide.
std::shared_ptr<UIButton> doneButton(double barWidth, std::function<void()> action);

}  // namespace GroupScreenChrome
