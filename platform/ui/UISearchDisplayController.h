#pragma once

#include <memory>
#include <string>

class UIControl;
class UISearchBar;
class UISearchDisplayController;
class UITableView;
class UITableViewDataSource;
class UITableViewDelegate;
class UIView;
class UIViewController;

class UISearchDisplayDelegate {
 public:
  virtual ~UISearchDisplayDelegate() = default;
  virtual void searchDisplayControllerWillBeginSearch(UISearchDisplayController&) {}
  virtual void searchDisplayControllerDidBeginSearch(UISearchDisplayController&) {}
  virtual void searchDisplayControllerWillEndSearch(UISearchDisplayController&) {}
  virtual void searchDisplayControllerDidEndSearch(UISearchDisplayController&) {}
  virtual void didLoadSearchResultsTableView(UISearchDisplayController&, UITableView&) {}
  // False keeps the results table as it is (the holder reloads it later itself).
  virtual bool shouldReloadTableForSearchString(UISearchDisplayController&, const std::string&) { return true; }
  virtual void willShowSearchResultsTableView(UISearchDisplayController&, UITableView&) {}
  virtual void didShowSearchResultsTableView(UISearchDisplayController&, UITableView&) {}
  virtual void willHideSearchResultsTableView(UISearchDisplayController&, UITableView&) {}
  virtual void didHideSearchResultsTableView(UISearchDisplayController&, UITableView&) {}
};

// The search mode of a screen with a search bar. Editing the bar starts it: the bar
// shows its cancel button and the screen below the bar is dimmed (a tap there ends
// the search). While the bar holds text, a results table covers the screen below
// the bar, reloaded on every change unless the delegate declines. The cancel button
// clears the text and ends the search.
class UISearchDisplayController : public std::enable_shared_from_this<UISearchDisplayController> {
 public:
  static constexpr double kAnimationDuration = 0.25;

  static std::shared_ptr<UISearchDisplayController> create(std::shared_ptr<UISearchBar> searchBar,
                                                           std::weak_ptr<UIViewController> contentsController);
  ~UISearchDisplayController();
  UISearchDisplayController(const UISearchDisplayController&) = delete;
  UISearchDisplayController& operator=(const UISearchDisplayController&) = delete;

  UISearchBar& searchBar() const { return *bar_; }
  std::shared_ptr<UIViewController> searchContentsController() const { return contents_.lock(); }
  // Made on first use.
  UITableView& searchResultsTableView();
  void setSearchResultsDataSource(std::weak_ptr<UITableViewDataSource> source);
  void setSearchResultsDelegate(std::weak_ptr<UITableViewDelegate> delegate);
  std::shared_ptr<UISearchDisplayDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UISearchDisplayDelegate> delegate) { delegate_ = std::move(delegate); }

  bool isActive() const { return active_; }
  void setActive(bool visible) { setActive(visible, false); }
  void setActive(bool visible, bool animated);
  bool isShowingResults() const { return showingResults_; }

 private:
  class BarHook;
  friend class BarHook;
  UISearchDisplayController(std::shared_ptr<UISearchBar> bar, std::weak_ptr<UIViewController> contents);
  void textChanged(const std::string& text);
  void showResults();
  void hideResults();
  UIView* contentsView() const;
  double topBelowBar() const;

  std::shared_ptr<UISearchBar> bar_;
  std::weak_ptr<UIViewController> contents_;
  std::weak_ptr<UISearchDisplayDelegate> delegate_;
  std::weak_ptr<UITableViewDataSource> resultsSource_;
  std::weak_ptr<UITableViewDelegate> resultsDelegate_;
  std::shared_ptr<UITableView> results_;
  std::shared_ptr<UIControl> dimming_;
  std::shared_ptr<BarHook> hook_;
  bool active_ = false;
  bool showingResults_ = false;
};
