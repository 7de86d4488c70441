#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/CGGeometry.h"

class LoadView;
class UIActivityIndicatorView;
class UIView;
class UIViewController;

// What the user's topic list and the reply feeds build alike around their lists.
namespace UserFeedChrome {

// The grey spinner in the middle of `root`, hidden when stopped.
std::shared_ptr<UIActivityIndicatorView> addSpinner(UIView& root);
// The reload prompt from `top` down, hidden; a tap hides it and runs `tapped`.
std::shared_ptr<LoadView> addReloadView(UIView& root, CGFloat top, const std::string& text,
                                        std::function<void()> tapped);
// The disabled "搜索" field over a tap target, 43 high; with `hairline` a line of a
// pixel below it.
std::shared_ptr<UIView> searchStrip(CGFloat width, bool hairline, std::function<void()> tapped);
// One screen back, or to the root.
void goBack(UIViewController& screen, bool toRoot);
// Pushes `next` with the bottom bar hidden; nothing without a screen or a stack.
void push(UIViewController& from, const std::shared_ptr<UIViewController>& next);

}  // namespace UserFeedChrome
