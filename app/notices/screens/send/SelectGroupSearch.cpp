/*
 * Puts a tappable search row above the picker's list and fades a full-size group search in and out
 * over the picker. The search view is built on the first tap and kept for later ones, while its
 * groups and count are read afresh through the host at each opening. What the user does in it goes
 * back through the host callbacks, so no selection is stored here. The object must be owned by a
 * shared_ptr, because its closures and the delegate link come from its own shared pointer.
 */
#include "app/notices/screens/send/SelectGroupSearch.h"

#include "app/widgets/QMDiscoverySearchBar.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIViewController.h"

SelectGroupSearch::SelectGroupSearch(Host host, bool isSelectMode, bool memberIsSelectMode)
    : host_(std::move(host)), isSelectMode_(isSelectMode), memberIsSelectMode_(memberIsSelectMode) {}

std::shared_ptr<UIView> SelectGroupSearch::makeHeader(double width, const std::optional<UIColor>& background) {
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, width, 43));
  header->setBackgroundColor(background);
  auto searchBar = std::make_shared<QMDiscoverySearchBar>(CGRectMake(8, 7, width - 16, 30), kSearchPlaceholder);
  // The bar only gives the look of a search field; the clear button laid over it takes the tap.
  searchBar->setEnabled(false);
  searchBar->setUserInteractionEnabled(false);
  header->addSubview(searchBar);
  searchButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  searchButton_->setFrame(header->bounds());
  searchButton_->setBackgroundColor(UIColor::clearColor());
  // The button is a member, so a strong capture in its handler would keep this object alive in a
  // cycle.
  const std::weak_ptr<SelectGroupSearch> weak = weak_from_this();
  searchButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto search = weak.lock()) search->showSectionSearchView();
      },
      UIControlEventTouchUpInside, this);
  header->addSubview(searchButton_);
  return header;
}

void SelectGroupSearch::showSectionSearchView() {
  const auto screen = host_.screen.lock();
  if (!screen) return;
  UIView& over = *screen->view();
  // Starts at alpha 0 so that the first opening fades in like the later ones, which begin from the
  // alpha 0 left by a dismissal.
  if (!searchView_) {
    searchView_ = GroupListSearchView::create(over.bounds(), isSelectMode_);
    searchView_->memberIsSelectMode = memberIsSelectMode_;
    searchView_->delegate = std::static_pointer_cast<GroupListSearchViewDelegate>(shared_from_this());
    searchView_->setAlpha(0);
  }
  searchView_->setGroupArray(host_.groups());
  searchView_->searchType = 6;
  searchView_->setFrame(over.bounds());
  over.addSubview(searchView_);
  host_.listEnabled(false);
  searchView_->setSelectedCount(host_.chosenCount());
  searchView_->showSearchBar();
  UIView::animateWithDuration(0.25, [search = searchView_] { search->setAlpha(1); });
}

void SelectGroupSearch::setSelectedCount(size_t count) {
  if (searchView_) searchView_->setSelectedCount(count);
}

void SelectGroupSearch::dismissSectionSearchWithSearchWords(const std::optional<std::string>&) {
  if (!searchView_) return;
  searchView_->dismissSearchBar();
  const std::weak_ptr<SelectGroupSearch> weak = weak_from_this();
  // Removal and the list's touches wait for the fade to end; a picker closed meanwhile makes the
  // completion do nothing.
  UIView::animateWithDuration(0.25, [search = searchView_] { search->setAlpha(0); }, [weak](bool) {
    auto search = weak.lock();
    if (!search) return;
    search->searchView_->removeFromSuperview();
    search->host_.listEnabled(true);
  });
}

void SelectGroupSearch::didSelectItem(const std::shared_ptr<GroupInfo>& group, bool memberSelectMode) {
  host_.openMembers(group, memberSelectMode);
}
