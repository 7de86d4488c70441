#pragma once

#include <functional>
#include <memory>

#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIFont.h"

class ChannelBarView;
class ChannelBarViewDelegate;
class UIButton;
class UIScrollView;
class UIView;

// What the group area's two topic searches share of their look: the recent words
// panel under the bar, and the bar's button on either side of the field.
namespace TopicSearchParts {

struct RecentWordsPanel {
  std::shared_ptr<UIScrollView> panel;
  std::shared_ptr<UIButton> trash;
  std::shared_ptr<ChannelBarView> words;
};

// The grey panel of recent words in `frame`: "最近搜索" (in `titleFont`), the dustbin
// at the right, a rule and the words as a bar of buttons. A tap on the panel's free
// space runs `onFreeTap`, the dustbin `onTrash`.
RecentWordsPanel makeRecentWordsPanel(CGRect frame, const char* title, const UIFontPtr& titleFont,
                                      std::function<void()> onFreeTap, std::function<void()> onTrash,
                                      const std::shared_ptr<ChannelBarViewDelegate>& wordsDelegate);

// The bar's button: the back arrow at the left of the field, or "取消"-style text at
// its right (`cancelTitle`, in `cancelFont`); `barHeight` places both.
void placeBarButton(UIButton& button, UIView& field, bool inLeft, CGFloat width, CGFloat barHeight,
                    const char* cancelTitle, const UIFontPtr& cancelFont);

}  // namespace TopicSearchParts
