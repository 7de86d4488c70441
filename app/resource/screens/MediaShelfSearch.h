#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/widgets/QMDiscoverySearchView.h"

class UIButton;
class UINavigationController;
class UIView;

// The search of the newspaper and journal shelves: the search strip at the top of the
// shelf, the search page it lays over the screen, and the search its words open (the
// newspaper search list, or the journals' search page).
class MediaShelfSearch : public QMDiscoverySearchViewDelegate, public std::enable_shared_from_this<MediaShelfSearch> {
 public:
  struct Host {
    int32_t mediaViewType = 0;
    // The screen's view, which the search page covers.
    std::function<UIView*()> view;
    std::function<UINavigationController*()> navigationController;
  };

  // Whether the shelf of this kind has a search.
  static bool searchesType(int32_t type) { return type == 1 || type == 5; }

  explicit MediaShelfSearch(Host host) : host_(std::move(host)) {}

  // The shelf's header: the strip, whose tap opens the search page.
  std::shared_ptr<UIView> makeHeader(CGFloat width);
  // The clear button over the strip.
  UIButton* searchButton() const { return searchButton_.get(); }
  // Made on the first search.
  QMDiscoverySearchView* searchView() const { return searchView_.get(); }
  void showDiscoverySearchView();
  void dismissDiscoverySearchViewWithSearchWords(const std::optional<std::string>& words) override;
  void searchWithWords(const std::string& words);

 private:
  Host host_;
  std::shared_ptr<UIButton> searchButton_;
  std::shared_ptr<QMDiscoverySearchView> searchView_;
};
