#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/widgets/QMDiscoverySearchView.h"

class QMResInfo;
class ResControlInfo;
class UIButton;
class UIView;

// The search strip under the home's title bar and the discovery search it opens
// over the home. Searched words open the mobile site's search as the discovery
// web app, through the home's function dispatcher (`Host`). Main thread.
class HomeSearchStrip : public QMDiscoverySearchViewDelegate, public std::enable_shared_from_this<HomeSearchStrip> {
 public:
  static constexpr const char* kSearchPlaceholder = "资料";
  static constexpr const char* kSearchBackgroundImage = "search_backgroud.png";
  static constexpr const char* kSearchPath = "/msearch.jsp?sw=";
  static constexpr double kSearchStripHeight = 60;
  static constexpr double kFadeSeconds = 0.25;

  struct Host {
    std::function<void()> dismissMask;  // the page's mask goes first
    std::function<bool()> checkNetWork;
    std::function<void(const std::shared_ptr<QMResInfo>&, const std::shared_ptr<ResControlInfo>&)> open;
  };

  explicit HomeSearchStrip(Host host) : host_(std::move(host)) {}

  // The strip under the title bar of `parent`, where the search view opens too.
  void createSearchBar(UIView& parent);
  void triggerSearchButton();
  void showDiscoverySearchView();
  void dismissDiscoverySearchViewWithSearchWords(const std::optional<std::string>& words) override;
  // The mobile site's search of the words, encoded as one component.
  static std::string getWebAppURLStringWithSearchWords(const std::string& words);

  UIButton* searchButton() const { return searchButton_.get(); }
  UIView* searchBarView() const { return searchBarView_.get(); }
  QMDiscoverySearchView* discoverySearchView() const { return discoverySearchView_.get(); }

 private:
  Host host_;
  std::weak_ptr<UIView> parent_;
  std::shared_ptr<UIView> searchBarView_;
  std::shared_ptr<UIButton> searchButton_;
  std::shared_ptr<QMDiscoverySearchView> discoverySearchView_;
};
