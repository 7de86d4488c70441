/*
 * Moves the search panel and the filter panel in and out over one root view. addDimmingLayer has
 * to run first, since it stores the root and the layer that the other methods use, and
 * addSearchPanel has to run before the first showSearchView. Each show asks the host for the
 * current search state and fills its panel from it. The flags dimmingActive_ and filterShown_ turn
 * a repeated show or hide into a no-op.
 */
#include "app/academic/screens/search/AcademicSearchPanels.h"

#include "app/academic/screens/search/academicSearchbar.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UITapGestureRecognizer.h"

AcademicSearchPanels::AcademicSearchPanels(Host host) : host_(std::move(host)) {}

void AcademicSearchPanels::addDimmingLayer(UIView& root) {
  root_ = &root;
  dimmingLayer_ = std::make_shared<UIView>(root.bounds());
  dimmingLayer_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  dimmingLayer_->setBackgroundColor(UIColor::colorWithWhite(0, 0));
  dimmingLayer_->setUserInteractionEnabled(false);
  // The layer owns this recognizer and the panels own the layer, so a strong handle here would be
  // a cycle. weak_from_this also needs the object to be held by a shared_ptr already, so this
  // can't run in the constructor.
  auto tap = std::make_shared<UITapGestureRecognizer>([weak = weak_from_this()](UIGestureRecognizer& r) {
    if (r.state() != UIGestureRecognizerStateEnded) return;
    if (auto panels = weak.lock()) panels->hideSearchView();
  });
  dimmingLayer_->addGestureRecognizer(tap);
  root.addSubview(dimmingLayer_);
}

void AcademicSearchPanels::addSearchPanel(UIView& root, std::weak_ptr<academicSearchViewDeletate> delegate,
                                          bool hideSearchButton) {
  const CGFloat w = root.bounds().size.width;
  // Starts at y = -131 with a height of 131, so its lower edge touches the top of the root;
  // sliding to y = 0 brings all of it into view.
  searchPanel_ = academicSearchView::create(CGRectMake(0, -kSearchPanelHeight, w, kSearchPanelHeight));
  searchPanel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  searchPanel_->setHidden(true);
  searchPanel_->setShouldHideSearchBtn(hideSearchButton);
  searchPanel_->setDelegate(std::move(delegate));
  root.addSubview(searchPanel_);
}

bool AcademicSearchPanels::ensureFilterPanel(CGRect frame, std::weak_ptr<FilterSearchViewDelegate> delegate) {
  // A second call changes nothing and returns false, which lets the caller tie one-time work to
  // the true result.
  if (filterPanel_ || !root_) return false;
  filterPanel_ = FilterSearchView::create(frame);
  filterPanel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  filterPanel_->setAlpha(0);
  filterPanel_->setHidden(true);
  filterPanel_->setDelegate(std::move(delegate));
  // Placed under the dimming layer, so that the layer also darkens the filter panel when the
  // search panel opens.
  root_->insertSubviewBelow(filterPanel_, dimmingLayer_.get());
  return true;
}

void AcademicSearchPanels::showSearchView() {
  if (dimmingActive_) return;
  if (filterShown_) hideFilterView();
  const academicSearchStatus status = host_.status();
  dimmingActive_ = true;
  dimmingLayer_->setUserInteractionEnabled(true);
  searchPanel_->setHidden(false);
  searchPanel_->setChannelType(status.channelType);
  searchPanel_->relayoutSearchViews();
  UIView::animateWithDuration(kDuration, [panel = searchPanel_, dimming = dimmingLayer_] {
    CGRect frame = panel->frame();
    frame.origin.y = 0;
    panel->setFrame(frame);
    dimming->setBackgroundColor(UIColor::colorWithWhite(0, 0.7));
  });
  // Empty search words leave the text in the bar as it is.
  if (!status.searchWords.empty()) searchPanel_->searchbar().setText(status.searchWords);
  searchPanel_->searchbar().becomeFirstResponder();
}

void AcademicSearchPanels::hideSearchView() {
  if (!dimmingActive_) return;
  // dimmingActive_ stays true on this path, so the panel remains open and a later call can still
  // hide it once the search has ended.
  if (host_.busy()) {
    host_.cancel();
    return;
  }
  dimmingActive_ = false;
  dimmingLayer_->setUserInteractionEnabled(false);
  UIView::animateWithDuration(
      kDuration,
      [panel = searchPanel_, dimming = dimmingLayer_] {
        CGRect frame = panel->frame();
        frame.origin.y = -kSearchPanelHeight;
        panel->setFrame(frame);
        dimming->setBackgroundColor(UIColor::colorWithWhite(0, 0));
      },
      [panel = std::weak_ptr<academicSearchView>(searchPanel_)](bool) {
        if (auto p = panel.lock()) p->setHidden(true);
      });
  if (root_) root_->endEditing(true);
}

void AcademicSearchPanels::showFilterView() {
  if (!filterPanel_ || filterShown_) return;
  const academicSearchStatus status = host_.status();
  filterShown_ = true;
  // These three values must be set before resetPickViewWithChannelType, which reads them to choose
  // the rows it selects.
  filterPanel_->setFieldIndex(status.searchField);
  filterPanel_->setSortedType(status.sortedType);
  filterPanel_->setLanguageType(status.languageType);
  filterPanel_->resetPickViewWithChannelType(status.channelType);
  filterPanel_->setHidden(false);
  filterPanel_->showPickView();
  UIView::animateWithDuration(kDuration, [panel = filterPanel_] { panel->setAlpha(1); });
}

void AcademicSearchPanels::hideFilterView() {
  if (!filterPanel_ || !filterShown_) return;
  if (host_.busy()) {
    host_.cancel();
    return;
  }
  filterShown_ = false;
  if (root_) root_->endEditing(true);
  filterPanel_->hidePickView();
  UIView::animateWithDuration(
      kDuration, [panel = filterPanel_] { panel->setAlpha(0); },
      [panel = std::weak_ptr<FilterSearchView>(filterPanel_)](bool) {
        // If the panel is shown again during the fade, its alpha is back at 1 and this late
        // completion must not hide it.
        if (auto p = panel.lock(); p && p->alpha() == 0) p->setHidden(true);
      });
}
