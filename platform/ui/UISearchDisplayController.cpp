/*
 * Drives a search mode from the events of a search bar. The bar's hook calls setActive when
 * editing begins or cancel is pressed, and textChanged when the text changes; these in turn show
 * or hide a results table. The dimming view and the table are both laid into the contents
 * controller's view below the bar, the table on top. The flags active_ and showingResults_ make
 * repeated or nested calls harmless to that sequence.
 */
#include "platform/ui/UISearchDisplayController.h"

#include "platform/ui/UIControl.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"

// What the controller hears from its bar, besides the bar's own delegate.
class UISearchDisplayController::BarHook : public UISearchBarDelegate {
 public:
  // The controller owns the hook, so the hook keeps a weak pointer back; a strong one would keep
  // both alive for good.
  explicit BarHook(std::weak_ptr<UISearchDisplayController> owner) : owner_(std::move(owner)) {}
  void searchBarTextDidBeginEditing(UISearchBar&) override {
    if (auto o = owner_.lock()) o->setActive(true, true);
  }
  void textDidChange(UISearchBar&, const std::string& text) override {
    if (auto o = owner_.lock()) o->textChanged(text);
  }
  void searchBarCancelButtonClicked(UISearchBar& bar) override {
    auto o = owner_.lock();
    if (!o) return;
    // Cleared while the search is still active, so the resulting textDidChange hides the table
    // through textChanged before the mode ends.
    bar.setText("");
    o->setActive(false, true);
  }

 private:
  std::weak_ptr<UISearchDisplayController> owner_;
};

std::shared_ptr<UISearchDisplayController> UISearchDisplayController::create(
    std::shared_ptr<UISearchBar> searchBar, std::weak_ptr<UIViewController> contentsController) {
  if (!searchBar) return nullptr;
  std::shared_ptr<UISearchDisplayController> c(
      new UISearchDisplayController(std::move(searchBar), std::move(contentsController)));
  // The hook needs a weak pointer to the controller, which exists only once a shared pointer owns
  // it, so this cannot be done in the constructor.
  c->hook_ = std::make_shared<BarHook>(c);
  c->bar_->setSearchDisplayHook(c->hook_);
  return c;
}

UISearchDisplayController::UISearchDisplayController(std::shared_ptr<UISearchBar> bar,
                                                     std::weak_ptr<UIViewController> contents)
    : bar_(std::move(bar)), contents_(std::move(contents)) {}

// The contents view may outlive the controller and would go on showing these views if they were
// not taken out here.
UISearchDisplayController::~UISearchDisplayController() {
  if (results_) results_->removeFromSuperview();
  if (dimming_) dimming_->removeFromSuperview();
}

UITableView& UISearchDisplayController::searchResultsTableView() {
  if (!results_) {
    results_ = std::make_shared<UITableView>(CGRectZero, UITableViewStylePlain);
    results_->setDataSource(resultsSource_);
    results_->setDelegate(resultsDelegate_);
    // results_ is already set, so a delegate that calls searchResultsTableView from this callback
    // gets the same table and does not start another load.
    if (auto d = delegate()) d->didLoadSearchResultsTableView(*this, *results_);
  }
  return *results_;
}

void UISearchDisplayController::setSearchResultsDataSource(std::weak_ptr<UITableViewDataSource> source) {
  // Remembered as well as applied, so a source set before the table exists reaches it when it is
  // made.
  resultsSource_ = source;
  if (results_) results_->setDataSource(std::move(source));
}

void UISearchDisplayController::setSearchResultsDelegate(std::weak_ptr<UITableViewDelegate> delegate) {
  resultsDelegate_ = delegate;
  if (results_) results_->setDelegate(std::move(delegate));
}

UIView* UISearchDisplayController::contentsView() const {
  auto contents = contents_.lock();
  return contents ? contents->view() : nullptr;
}

// A bar at y 64 with height 44 gives 108 in the view's coordinates. Without a view, or when the
// two are not in the same window, the answer is 0 and the overlays start at the top.
double UISearchDisplayController::topBelowBar() const {
  UIView* view = contentsView();
  if (!view || !bar_->window() || bar_->window() != view->window()) return 0;
  return CGRectGetMaxY(bar_->convertRectToView(bar_->bounds(), view));
}

void UISearchDisplayController::setActive(bool visible, bool animated) {
  if (visible == active_) return;
  // Delegate callbacks may release the last outside reference, so the controller holds itself
  // until the call ends.
  auto keep = shared_from_this();
  auto d = delegate();
  UIView* view = contentsView();
  if (visible) {
    if (d) d->searchDisplayControllerWillBeginSearch(*this);
    // Set before the bar becomes first responder: that starts editing, the hook calls setActive
    // again, and the check at the top must turn it away.
    active_ = true;
    bar_->setShowsCancelButton(true, animated);
    if (view) {
      CGRect b = view->bounds();
      double top = topBelowBar();
      if (!dimming_) {
        dimming_ = std::make_shared<UIControl>(CGRectZero);
        // The controller owns the dimming view and the view holds this action, so a strong capture
        // would be a cycle.
        std::weak_ptr<UISearchDisplayController> weak = keep;
        dimming_->addTarget(
            [weak](UIControl&, UIEvent*) {
              if (auto o = weak.lock()) o->setActive(false, true);
            },
            UIControlEventTouchUpInside, this);
      }
      dimming_->setFrame(CGRectMake(0, top, b.size.width, b.size.height - top));
      dimming_->setBackgroundColor(UIColor::colorWithWhite(0, 0.4));
      dimming_->setAlpha(0);
      view->addSubview(dimming_);
      auto fade = [this] { dimming_->setAlpha(1); };
      if (animated) UIView::animateWithDuration(kAnimationDuration, fade);
      else fade();
    }
    if (!bar_->isEditing()) bar_->becomeFirstResponder();
    // Text already in the bar causes no change event, so its results are brought up here.
    if (!bar_->text().empty()) textChanged(bar_->text());
    if (d) d->searchDisplayControllerDidBeginSearch(*this);
    return;
  }
  if (d) d->searchDisplayControllerWillEndSearch(*this);
  // Cleared first, so text changes arriving during the teardown are ignored by textChanged.
  active_ = false;
  if (bar_->isEditing()) bar_->resignFirstResponder();
  bar_->setShowsCancelButton(false, animated);
  hideResults();
  if (dimming_) dimming_->removeFromSuperview();
  if (d) d->searchDisplayControllerDidEndSearch(*this);
}

void UISearchDisplayController::textChanged(const std::string& text) {
  if (!active_) return;
  auto keep = shared_from_this();
  if (text.empty()) {
    hideResults();
    return;
  }
  auto d = delegate();
  // Reloading comes before showing, so the table appears with rows for the new text. A delegate
  // that declines the reload still gets the table shown.
  if (!d || d->shouldReloadTableForSearchString(*this, text)) searchResultsTableView().reloadData();
  showResults();
}

void UISearchDisplayController::showResults() {
  UIView* view = contentsView();
  // While the table is up, further text changes stop here, so its frame and the show callbacks
  // belong to the first one.
  if (showingResults_ || !view) return;
  UITableView& table = searchResultsTableView();
  CGRect b = view->bounds();
  double top = topBelowBar();
  table.setFrame(CGRectMake(0, top, b.size.width, b.size.height - top));
  auto d = delegate();
  if (d) d->willShowSearchResultsTableView(*this, table);
  view->addSubview(results_);
  showingResults_ = true;
  if (d) d->didShowSearchResultsTableView(*this, table);
}

void UISearchDisplayController::hideResults() {
  // The flag is set only after the table is made, so results_ can be dereferenced below.
  if (!showingResults_) return;
  auto d = delegate();
  if (d) d->willHideSearchResultsTableView(*this, *results_);
  results_->removeFromSuperview();
  showingResults_ = false;
  if (d) d->didHideSearchResultsTableView(*this, *results_);
}
