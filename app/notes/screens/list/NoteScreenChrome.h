#pragma once

#include <functional>
#include <memory>
#include <string>

class ToolbarWithTitle;
class UIButton;
class UIView;
class UIViewController;

// What the notes screens share in their title bars.
namespace NoteScreenChrome {

constexpr double kBarHeight = 64;
constexpr const char* kBackImage = "goback_button_background.png";

// The title bar across `width` with a title (none for an empty text).
std::shared_ptr<ToolbarWithTitle> titleBar(double width, const std::string& title);
// The 65 × 25 point back button at the left of the bar.
std::shared_ptr<UIButton> backButton(std::function<void()> action);
// A 45 × 25 point picture button whose right edge is `right`.
std::shared_ptr<UIButton> imageButton(const char* image, double right, std::function<void()> action);
// A 45 × 25 point text button at the right end of a bar `barWidth` wide.
std::shared_ptr<UIButton> textButton(const char* title, double barWidth, std::function<void()> action);
void onTap(UIButton& button, std::function<void()> action);
// Pops the screen off its stack.
void pop(UIViewController& screen);

}  // namespace NoteScreenChrome
