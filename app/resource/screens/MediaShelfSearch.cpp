/*
 * Puts a tappable strip on the shelf, fades a search page over the screen and turns the words that
 * come back into a pushed screen. A tap on the strip leads to showDiscoverySearchView; the page
 * answers through the delegate method, which fades it out and hands non-empty words to
 * searchWithWords. One search page is kept in searchView_ and reused by later searches. The object
 * must be owned by a shared_ptr before its header or page is made, since both are given a pointer
 * taken from that ownership.
 */
#include "app/resource/screens/MediaShelfSearch.h"

#include "app/foundation/GlobalEncoder.h"
#include "app/foundation/ServiceHosts.h"
#include "app/resource/screens/MediaShelfKinds.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "app/resource/data/records/RSSSiteListRequest.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"

std::shared_ptr<UIView> MediaShelfSearch::makeHeader(CGFloat width) {
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, width, 44));
  header->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  header->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  const CGRect strip = CGRectMake(8, 7, width - 16, 30);
  auto field = std::make_shared<QMDiscoverySearchBar>(strip, QMDiscoverySearchView::kPlaceholder);
  field->setEnabled(false);
  field->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  header->addSubview(field);
  // The field is disabled and only looks like an input, so this clear button with the same frame
  // takes the tap in its place.
  searchButton_ = std::make_shared<UIButton>(strip);
  searchButton_->setBackgroundColor(UIColor::clearColor());
  searchButton_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  searchButton_->addTarget(guardedBy(weak_from_this(), [](MediaShelfSearch& search) { search.showDiscoverySearchView(); }),
                           UIControlEventTouchUpInside, this);
  header->addSubview(searchButton_);
  return header;
}

void MediaShelfSearch::showDiscoverySearchView() {
  UIView* view = host_.view();
  if (!searchView_) {
    searchView_ = QMDiscoverySearchView::create(view->bounds());
    searchView_->setDelegate(std::static_pointer_cast<QMDiscoverySearchViewDelegate>(shared_from_this()));
    searchView_->setAlpha(0);
  }
  searchView_->setFrame(view->bounds());
  searchView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // A finished dismissal has taken the page off the screen and left its alpha at 0, so it is added
  // again before it fades in.
  view->addSubview(searchView_);
  searchView_->showSearchBar();
  UIView::animateWithDuration(QMDiscoverySearchView::kFieldDuration, [search = searchView_] { search->setAlpha(1); });
}

void MediaShelfSearch::dismissDiscoverySearchViewWithSearchWords(const std::optional<std::string>& words) {
  if (searchView_) {
    searchView_->dismissSearchBar();
    UIView::animateWithDuration(
        QMDiscoverySearchView::kFieldDuration, [search = searchView_] { search->setAlpha(0); },
        [search = searchView_](bool) { search->removeFromSuperview(); });
  }
  // Missing or empty words mean the search was given up: the page closes and nothing opens.
  if (words && !words->empty()) searchWithWords(*words);
}

void MediaShelfSearch::searchWithWords(const std::string& words) {
  auto* nav = host_.navigationController();
  if (words.empty() || !nav) return;
  if (host_.mediaViewType == 1) {
    RSSSiteListRequest search;
    search.cateType = 9;
    search.cataName = "报纸搜索";
    search.searchWords = words;
    search.backButtontitle = "返回";
    nav->pushViewController(ScreenMakers::make(search), true);
  } else if (host_.mediaViewType == 5) {
    WebAppPageRequest page;
    page.title = "期刊检索";
    // The words are encoded so that a character such as & cannot end the sw parameter early; if
    // encoding yields nothing, sw is sent empty.
    page.link = ServiceHosts::urlForKey(MediaShelfKinds::kGuideHostKey,
                                        std::string(MediaShelfKinds::kGuidePath) + "?turntype=search&sw=" +
                                            GlobalEncoder::URLEncodedString(words).value_or(""));
    page.toolbarType = 2;
    nav->pushViewController(ScreenMakers::make(page), true);
  }
}
