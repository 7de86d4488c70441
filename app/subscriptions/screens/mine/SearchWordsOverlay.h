#pragma once

#include <memory>
#include <string>

#include "app/subscriptions/screens/mine/SearchWordsPanel.h"
#include "app/widgets/SearchOverlayView.h"

class MessageCenterView;
class ToolbarWithTitle;
class UIButton;

// What the two subscription searches stand on: a bar with a back button over the
// field, the user's history of search words of one search type and a hint box
// over the results. Entering a window brings the history up to date and the
// field into focus; a chosen word is saved among the history a moment later.
class SearchWordsOverlay : public SearchOverlayView, public SearchWordsPanelDelegate {
 public:
  static constexpr double kSaveDelay = 0.3;
  static constexpr double kHintSeconds = 3;

  SearchWordsPanel& historyPanel() const { return *historyPanel_; }
  UIMyTableView& resultList() const { return *resultTable_; }
  MessageCenterView& hintBox() const { return *hint_; }

  void didMoveToSuperview() override;

 protected:
  explicit SearchWordsOverlay(CGRect frame);
  // The history panel follows the keyboard itself, and the words and the field's
  // focus come when the overlay is put on a view.
  void keyboardWillChange(const NSNotification&, double) override {}
  void saveWordLater(const std::string& word);

  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIButton> back_;
  std::shared_ptr<SearchWordsPanel> historyPanel_;
  std::shared_ptr<MessageCenterView> hint_;
};
