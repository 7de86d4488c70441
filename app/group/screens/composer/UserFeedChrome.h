#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/CGGeometry.h"

class LoadView;
class MessageCenterView;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIView;
class UIViewController;

// What the user's topic list and the reply feeds build alike around their lists.
namespace UserFeedChrome {

// What stands over a feed's list, in this order: the title bar (`title`, its back
// button running `back`; none without `withBar`), the hint box, the 20-point spinner
// and the reload view 9 points under the bar, whose tap runs `reload`.
struct FeedFrame {
  std::shared_ptr<ToolbarWithTitle> bar;
  std::shared_ptr<MessageCenterView> hint;
  std::shared_ptr<UIActivityIndicatorView> spinner;
  std::shared_ptr<LoadView> reload;
};
FeedFrame addFrame(UIView& root, const std::string& title, bool withBar, std::function<void()> back,
                   const std::string& reloadText, std::function<void()> reload);
// The disabled "搜索" field over a tap target, 43 high; with `hairline` a line of a
// pixel below it.
std::shared_ptr<UIView> searchStrip(CGFloat width, bool hairline, std::function<void()> tapped);
// One screen back, or to the root.
void goBack(UIViewController& screen, bool toRoot);
// Pushes `next` with the bottom bar hidden; nothing without a screen or a stack.
void push(UIViewController& from, const std::shared_ptr<UIViewController>& next);

}  // namespace UserFeedChrome
