#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/CGGeometry.h"
#include "platform/ui/UIFont.h"

class ChannelBarView;
class ChannelBarViewDelegate;
class LoadView;
class QMDiscoverySearchBar;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
class UIScrollView;
class UITextFieldDelegate;
class UIView;

// What the group area's keyword searches share: the bar with its back button and
// field, and the recent words panel under it.
namespace TopicSearchParts {

constexpr long kBackTag = 2015071501;
constexpr long kFieldTag = 2015071502;

struct SearchBar {
  std::shared_ptr<ToolbarWithTitle> bar;
  std::shared_ptr<UIButton> back;
  std::shared_ptr<QMDiscoverySearchBar> field;
};

// The untitled bar (`width` x `height`) holding the back button, which runs `onBack`,
// and the field with `placeholder`, whose return key searches; both tagged, neither
// placed yet (placeBarButton places them).
SearchBar makeSearchBar(CGFloat width, CGFloat height, const char* placeholder, std::function<void()> onBack,
                        const std::shared_ptr<UITextFieldDelegate>& fieldDelegate);

struct ReloadParts {
  std::shared_ptr<LoadView> reload;
  std::shared_ptr<UIActivityIndicatorView> spinner;
};
// Added to `view` (`width` x `height`, under its bar `barHeight` high): the hidden view
// that asks for a tap to load again (`text`), 9 points below the bar, whose tap hides
// it and runs `tapped`; then the grey spinner in the middle, hidden when stopped.
ReloadParts addReloadAndSpinner(UIView& view, CGFloat width, CGFloat height, CGFloat barHeight, const std::string& text,
                                std::function<void()> tapped);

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
// The same title, dustbin, rule and words added to a panel `width` wide that an
// overlay made itself (the search overlays of `app/widgets/SearchOverlayView`).
RecentWordsPanel addRecentWords(const std::shared_ptr<UIScrollView>& panel, CGFloat width, const char* title,
                                const UIFontPtr& titleFont, std::function<void()> onTrash,
                                const std::shared_ptr<ChannelBarViewDelegate>& wordsDelegate);

// The bar's button: the back arrow at the left of the field, or "取消"-style text at
// its right (`cancelTitle`, in `cancelFont`); `barHeight` places both.
void placeBarButton(UIButton& button, UIView& field, bool inLeft, CGFloat width, CGFloat barHeight,
                    const char* cancelTitle, const UIFontPtr& cancelFont);

}  // namespace TopicSearchParts
