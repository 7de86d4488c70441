/*
 * Ties the history panel's keyboard tracking, its word list and the field's focus to whether the
 * overlay is in a window, and delays saving a word.
 */
#include "app/subscriptions/screens/mine/SearchWordsOverlay.h"

#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/ui/UIButton.h"

SearchWordsOverlay::SearchWordsOverlay(CGRect frame)
    : SearchOverlayView(frame, FieldBlanks::spacesAndTabs, WindowEntry::nothing) {}

void SearchWordsOverlay::didMoveToSuperview() {
  // Runs before the window check, so leaving a window also removes the keyboard observers.
  historyPanel_->followKeyboard(window() != nullptr);
  if (!window()) return;
  historyPanel_->reloadWords();
  field_->becomeFirstResponder();
}

void SearchWordsOverlay::saveWordLater(const std::string& word) {
  // Held weakly: a panel gone before the delay ends saves nothing.
  std::weak_ptr<SearchWordsPanel> panel = historyPanel_;
  DispatchQueue::main().asyncAfter(kSaveDelay, [panel, word] {
    if (auto words = panel.lock()) words->saveWord(word);
  });
}
