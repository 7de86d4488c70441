#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/widgets/ChannelBarView.h"
#include "app/messages/screens/MessageSearchLayer.h"
#include "app/widgets/SearchOverlayView.h"

class MessageCenterView;
class UIButton;

// A search overlay of the messages tab and its chat pages, on the messages' search
// layer: the bar whose back button runs `searchBack`, the field (its live text runs
// `textChanged`), the panel of the recent words of the view's channel with the trash
// button that forgets them, a tap on the panel's free space with words in the field
// running `panelTapped`, the panel following the keyboard while the overlay is in a
// window, and the hint box.
class MessageSearchView : public SearchOverlayView, public ChannelBarViewDelegate {
 public:
  MessageSearchLayer& searchLayer() { return layer_; }
  const std::vector<std::string>& recentWords() const { return words_; }

  // The field's words without white space at both ends.
  std::string fieldWords() const override;
  // A change of the field's text.
  virtual void textChanged() = 0;

  // The 44-point grey header of a list that opens such a search: the field
  // `placeholder` under a clear button that runs `open`, a hairline below when
  // `closingLine`.
  struct ListHeader {
    std::shared_ptr<UIView> view;
    std::shared_ptr<UIButton> button;
  };
  static ListHeader listHeader(CGFloat width, const std::string& placeholder, bool closingLine,
                               std::function<void()> open);

 protected:
  explicit MessageSearchView(CGRect frame);

  // Builds the layer over the view.
  void buildLayer();
  // The channel of the view's recent words.
  virtual int64_t wordsChannel() const = 0;
  // The back button.
  virtual void searchBack() = 0;
  // A tap on the panel's free space with words in the field.
  virtual void panelTapped() {}
  // The result table: no separator inset, no footer, the view its source and delegate.
  void addResultTable(const std::shared_ptr<UIMyTableView>& table);
  // The channel's words read into the panel.
  void readWords();
  // The hint box in front with `text` for `seconds`.
  void flashHint(const std::string& text, double seconds);

  void keyboardWillChange(const NSNotification& note, double height) override;
  void overlayWillShowWords() override { readWords(); }

  MessageSearchLayer layer_;
  std::vector<std::string> words_;
  std::shared_ptr<MessageCenterView> hint_;

 private:
  std::weak_ptr<MessageSearchView> weakSearch();
};
