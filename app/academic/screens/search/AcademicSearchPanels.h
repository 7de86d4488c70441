#pragma once

#include <functional>
#include <memory>

#include "app/academic/data/records/academicSearchStatus.h"
#include "app/academic/screens/search/FilterSearchView.h"
#include "app/academic/screens/search/academicSearchView.h"

class UIView;

// The two panels over the academic results: the search panel that slides down
// from the top over a dimming layer, and the filter panel that fades in below the
// title bar. Each fades or slides for `kDuration`; hiding one while a first search
// is under way cancels that search in place of hiding (a tap on the dimming layer
// is such a hide). The results screen lends its search state and the cancel
// through a `Host`.
class AcademicSearchPanels : public std::enable_shared_from_this<AcademicSearchPanels> {
 public:
  static constexpr double kDuration = 0.3;
  static constexpr CGFloat kSearchPanelHeight = 131;

  struct Host {
    std::function<academicSearchStatus()> status;
    // A search is under way (and a hide cancels it).
    std::function<bool()> busy;
    std::function<void()> cancel;
  };

  explicit AcademicSearchPanels(Host host);

  // The dimming layer over `root` (it takes taps only while the search panel is shown).
  void addDimmingLayer(UIView& root);
  // The search panel above the top edge of `root`, hidden.
  void addSearchPanel(UIView& root, std::weak_ptr<academicSearchViewDeletate> delegate, bool hideSearchButton);
  // The filter panel in `frame` below the dimming layer, once; true when it was made now.
  bool ensureFilterPanel(CGRect frame, std::weak_ptr<FilterSearchViewDelegate> delegate);

  void showSearchView();
  void hideSearchView();
  void showFilterView();
  void hideFilterView();

  bool filterShown() const { return filterShown_; }
  UIView& dimmingLayer() const { return *dimmingLayer_; }
  academicSearchView& searchPanel() const { return *searchPanel_; }
  FilterSearchView* filterPanel() const { return filterPanel_.get(); }

 private:
  Host host_;
  UIView* root_ = nullptr;
  std::shared_ptr<UIView> dimmingLayer_;
  std::shared_ptr<academicSearchView> searchPanel_;
  std::shared_ptr<FilterSearchView> filterPanel_;
  bool dimmingActive_ = false;
  bool filterShown_ = false;
};
