/*
 * The academic results screen: it loads hits page by page for one search state and lists them,
 * with the search and filter panels on top. New words, words within the results, a filter choice
 * or a pull-up change the state or ask for the next page through get_search_result, which ends in
 * didFinish or didFail. fetching_ bars a second fetch, isSearching_ marks a search that closing a
 * panel cancels, and userInterrupt_ tells the reply that the user cancelled. lastSearchStatus_ is
 * the state to return to after such a cancel.
 */
#include "app/academic/screens/search/academicSearchBrowser.h"

#include "app/academic/screens/browse/AcademicBrowseParts.h"
#include "app/academic/data/AcademicSearchFetch.h"
#include "app/academic/screens/search/AcademicSearchPanels.h"
#include "app/academic/data/AcademicSearchRequests.h"
#include "app/academic/screens/search/academicSearchbar.h"
#include "app/academic/screens/search/academicTableViewCell.h"
#include "app/pagebook/data/records/ReaderScreens.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwipeGestureRecognizer.h"

namespace {

using Status = academicSearchStatus;

constexpr CGFloat kAcademicCountHeight = 22;
constexpr CGFloat kAcademicBottomHeight = 44;

// The channels for which the filter picker has field rows. Channel 0 or 4, for example, gets no
// filter button.
bool academicFilterChannel(int64_t channel) { return channel >= 1 && channel <= 3; }

UIColor academicButtonBlue() { return UIColor::colorWithRed(0, 160.0 / 255, 222.0 / 255); }

}  // namespace

academicSearchBrowser::academicSearchBrowser()
    : fetch_(std::make_shared<AcademicSearchFetch>()),
      sites_(std::make_shared<AcademicSearchSites>(AcademicSearchSites::current())) {}

// Work still running holds its own pointer to the fetch, so the fetch can outlive the screen;
// cancelling tells it that the result is no longer wanted.
academicSearchBrowser::~academicSearchBrowser() { fetch_->cancel(); }

std::weak_ptr<academicSearchBrowser> academicSearchBrowser::weakSelf() {
  return std::static_pointer_cast<academicSearchBrowser>(sharedController());
}

void academicSearchBrowser::setSites(const AcademicSearchSites& sites) {
  // A new object is made instead of changing the old one, because a running fetch may still be
  // reading the sites it was started with.
  sites_ = std::make_shared<AcademicSearchSites>(sites);
}

std::shared_ptr<academicSearchBrowser> academicSearchBrowser::fromArguments(const Json& arguments) {
  return fromRequest(AcademicSearchBrowserRequest::fromJson(arguments));
}

// A request read with faults opens the books channel's empty list.
std::shared_ptr<academicSearchBrowser> academicSearchBrowser::fromRequest(const AcademicSearchBrowserRequest& given) {
  auto screen = std::make_shared<academicSearchBrowser>();
  const AcademicSearchBrowserRequest request = given.faulty ? AcademicSearchBrowserRequest{} : given;
  Status& status = screen->searchStatus_;
  status.channelType = request.channelType;
  status.browseType = request.browseType;
  status.languageType = request.languageType;
  status.totalRecords = request.totalRecords;
  status.searchWords = request.searchWords;
  status.catagoryID = request.catagoryID;
  status.searchCondition = request.searchCondition;
  // May be empty; viewDidLoad then uses the channel's title.
  screen->topToolbartitle_ = request.title;
  screen->m_nType_ = request.type;
  // Null records are dropped, so the rows given here all have a book behind them.
  for (const auto& book : request.records)
    if (book) screen->listdata_.emplace_back(book);
  return screen;
}

void academicSearchBrowser::install() {
  ScreenMakers::registerRequest<AcademicSearchBrowserRequest>([](const AcademicSearchBrowserRequest& request) { return fromRequest(request); });
}

// The order of the steps matters. The list takes the count line, the bottom bar is inserted under
// the dimming layer, and the filter button is placed beside the search button, so each of these
// has to exist before the step that uses it.
void academicSearchBrowser::viewDidLoad() {
  QMViewController::viewDidLoad();
  view()->setBackgroundColor(UIColor::whiteColor());
  if (topToolbartitle_.empty()) topToolbartitle_ = Status::titleOfChannel(searchStatus_.channelType);
  buildTitleBar();
  buildCountLine();
  buildList();
  // The screen owns the panels and the panels own these callbacks, so they hold the screen weakly.
  // If it is gone, the state is a default one and no search counts as running.
  panels_ = std::make_shared<AcademicSearchPanels>(AcademicSearchPanels::Host{
      [weak = weakSelf()] {
        auto screen = weak.lock();
        return screen ? screen->searchStatus_ : academicSearchStatus();
      },
      [weak = weakSelf()] {
        auto screen = weak.lock();
        // Both flags are needed: while a pull-up loads a further page, fetching_ is true but
        // isSearching_ is not, so closing a panel then closes it and leaves the loading alone.
        return screen && screen->isSearching_ && screen->fetching_;
      },
      guardedBy(weakSelf(), &academicSearchBrowser::CancelCurrentSearching)});
  panels_->addDimmingLayer(*view());
  buildBottomBar();
  hintBox_ = ScreenParts::addHintBox(*view());
  // The hint box is passed in here, so it must have been made before.
  opening_ = std::make_shared<AcademicHitOpening>(AcademicHitOpening::Host{
      weakSelf(), hintBox_,
      guardedBy(weakSelf(), [](academicSearchBrowser& screen, const std::string& text) { screen.showHint(text); }),
      [weak = weakSelf()] {
        auto screen = weak.lock();
        return screen ? screen->searchStatus_ : academicSearchStatus();
      },
      [weak = weakSelf()] {
        auto screen = weak.lock();
        return screen ? screen->m_nType_ : int64_t{1};
      }});
  panels_->addSearchPanel(*view(), std::static_pointer_cast<academicSearchViewDeletate>(weakSelf().lock()),
                          searchStatus_.browseType == Status::kBrowsing && searchStatus_.channelType == Status::kBooks);
  // For other searches the panel is made later, when changeCurrentChannelTo meets a keyword search
  // in a channel with filters.
  if (searchStatus_.browseType == Status::kKeywordSearch && academicFilterChannel(searchStatus_.channelType))
    ensureFilterPanel();
  auto swipe = std::make_shared<UISwipeGestureRecognizer>([weak = weakSelf()](UIGestureRecognizer& r) {
    if (r.state() != UIGestureRecognizerStateEnded) return;
    if (auto screen = weak.lock()) screen->goBack();
  });
  view()->addGestureRecognizer(swipe);
  // The search field stays off until the first load ends; didFinish and didFail turn it on again.
  setSearchInputEnabled(false);
  // A ready list came complete with the request, so it goes straight to the finished state without
  // a fetch.
  if (searchStatus_.browseType == Status::kReadyList) {
    didFinish(true);
    return;
  }
  showHint(kLoadingText);
  get_search_result();
}

void academicSearchBrowser::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  // A screen underneath a pushed detail page keeps its fetch; one that leaves stops it.
  if (!navigationController()) fetch_->cancel();
}

// Cancels even when there is no navigation stack to pop from.
void academicSearchBrowser::goBack() {
  fetch_->cancel();
  if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

void academicSearchBrowser::buildTitleBar() {
  UIView& root = *view();
  const CGFloat w = root.bounds().size.width, barHeight = ScreenParts::barHeight();
  titleBar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, w, barHeight));
  titleBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  root.addSubview(titleBar_);
  // A button 30 points high placed here ends 7 points above the bar's lower edge.
  const CGFloat y = barHeight - 37;
  searchButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  searchButton_->setFrame(CGRectMake(w - 50, y, 40, 30));
  searchButton_->setBackgroundColor(academicButtonBlue());
  searchButton_->setImage(UIImage::imageNamed("academic_search_btn.png"), UIControlStateNormal);
  searchButton_->addTarget(
      [weak = weakSelf()](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->panels_->showSearchView();
      },
      UIControlEventTouchUpInside);
  titleBar_->addSubview(searchButton_);
  // A ready list has no bottom bar, so its way back sits in the title bar, and the hidden search
  // button leaves no way to start a new search from it.
  if (searchStatus_.browseType == Status::kReadyList) {
    searchButton_->setHidden(true);
    auto back = UIButton::buttonWithType(UIButtonTypeCustom);
    back->setFrame(CGRectMake(5, y, 50, 30));
    back->setBackgroundImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
    back->setTitle("返回", UIControlStateNormal);
    back->setTitleColor(UIColor::grayColor(), UIControlStateNormal);
    back->titleLabel()->setFont(getDefaultFontWithSize(15));
    back->addTarget(
        [weak = weakSelf()](UIControl&, UIEvent*) {
          if (auto screen = weak.lock()) screen->goBack();
        },
        UIControlEventTouchUpInside);
    titleBar_->addSubview(back);
    // Leaves 60 points free on both sides, so the title is centred on the bar and clears the back
    // button.
    readyListTitle_ = std::make_shared<UILabel>(CGRectMake(60, y, w - 120, 30));
    readyListTitle_->setTextAlignment(NSTextAlignmentCenter);
    readyListTitle_->setFont(getDefaultFontWithSize(18));
    readyListTitle_->setTextColor(UIColor::darkGrayColor());
    readyListTitle_->setBackgroundColor(UIColor::clearColor());
    readyListTitle_->setText(topToolbartitle_);
    titleBar_->addSubview(readyListTitle_);
  } else {
    titleBar_->setTitle(topToolbartitle_);
  }
}

void academicSearchBrowser::buildCountLine() {
  const CGFloat w = view()->bounds().size.width;
  // Not added to the screen's view here; buildList hands it to the list. It stays hidden until
  // updateCountLine has a number to show.
  countLine_ = std::make_shared<UILabel>(CGRectMake(0, 0, w, kAcademicCountHeight));
  countLine_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  countLine_->setBackgroundColor(UIColor::colorWithRed(160.0 / 255, 172.0 / 255, 182.0 / 255, 0.8));
  countLine_->setTextColor(UIColor::whiteColor());
  countLine_->setFont(getDefaultFontWithSize(12));
  countLine_->setHidden(true);
}

void academicSearchBrowser::buildList() {
  UIView& root = *view();
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height, top = ScreenParts::barHeight();
  // Without a bottom bar the list reaches the lower edge. On a screen 480 high with a bar of 64,
  // other lists get 480 - 64 - 44 = 372 points.
  const CGFloat bottom = searchStatus_.browseType == Status::kReadyList ? 0 : kAcademicBottomHeight;
  auto self = weakSelf().lock();
  list_ = AcademicBrowseParts::addList(root, CGRectMake(0, top, w, h - top - bottom), UIMyTableView::kPullUpOnly, self,
                                       self);
  list_->setTableInforView(countLine_, kAcademicCountHeight);
}

void academicSearchBrowser::buildBottomBar() {
  if (searchStatus_.browseType == Status::kReadyList) return;
  UIView& root = *view();
  bottomBar_ = AcademicBrowseParts::bottomBar(root, kAcademicBottomHeight, CGRectMake(0, 0, 60, kAcademicBottomHeight),
                                              [weak = weakSelf()] {
                                                if (auto screen = weak.lock()) screen->goBack();
                                              });
  // Under the dimming layer, so the bar is darkened and can't be tapped while the search panel is
  // open.
  root.insertSubviewBelow(bottomBar_, &panels_->dimmingLayer());
}

// May be called on every change of channel: the panels report true the first time alone, so just
// one button is added.
void academicSearchBrowser::ensureFilterPanel() {
  UIView& root = *view();
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height, top = ScreenParts::barHeight();
  if (!panels_->ensureFilterPanel(CGRectMake(0, top, w, h - top),
                                  std::static_pointer_cast<FilterSearchViewDelegate>(weakSelf().lock())))
    return;
  filterButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  const CGRect search = searchButton_->frame();
  // The button is 40 wide and starts 45 points left of the search button, which leaves a gap of 5.
  filterButton_->setFrame(CGRectMake(search.origin.x - 45, search.origin.y, 40, 30));
  filterButton_->setBackgroundColor(academicButtonBlue());
  filterButton_->setTitle(kFilterTitle, UIControlStateNormal);
  filterButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  filterButton_->titleLabel()->setFont(getDefaultFontWithSize(12));
  filterButton_->addTarget(
      [weak = weakSelf()](UIControl&, UIEvent*) {
        auto screen = weak.lock();
        if (!screen) return;
        if (screen->panels_->filterShown()) screen->panels_->hideFilterView();
        else screen->panels_->showFilterView();
      },
      UIControlEventTouchUpInside);
  titleBar_->addSubview(filterButton_);
}

// Reads browseType to decide on the title and the filter button, so a caller that changes the
// browse type must do so before this call.
void academicSearchBrowser::changeCurrentChannelTo(int64_t channel) {
  if (searchStatus_.browseType != Status::kReadyList) {
    // Channels outside 1 to 6 get an empty title.
    topToolbartitle_ = channel >= 1 && channel <= 6 ? Status::titleOfChannel(channel) : "";
    titleBar_->setTitle(topToolbartitle_);
  }
  searchStatus_.channelType = channel;
  const bool filterable = searchStatus_.browseType == Status::kKeywordSearch && academicFilterChannel(channel);
  if (filterable) ensureFilterPanel();
  // The button is hidden, not removed, when the channel or the kind of browsing has no filters,
  // and comes back when they do.
  if (filterButton_) filterButton_->setHidden(!filterable);
}

// --- Fetching ---------------------------------------------------------------------

void academicSearchBrowser::get_search_result() {
  fetching_ = true;
  // Reset here, before the work is queued, so that it can't come after a cancel made once this
  // method has returned.
  fetch_->reset();
  // The background work reads this copy, so changes to the screen's state during the fetch can't
  // reach it.
  const Status status = searchStatus_;
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(),
      [fetch = fetch_, sites = sites_, status] { return fetch->fetch(status, *sites); },
      [weak = weakSelf()](AcademicSearchFetch::Page page) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->fetching_ = false;
        Status& state = screen->searchStatus_;
        if (!page.ok) {
          // A failed first page leaves no count to show, while a failed later page keeps the total
          // already known.
          if (state.currPageNum == 1) state.totalRecords = 0;
          screen->didFail();
          return;
        }
        // A page that reports no total leaves the earlier number in place.
        if (page.total > 0) state.totalRecords = page.total;
        // Must be tested before the number goes up. The first page replaces the old hits and later
        // ones are added: a first page of 20 leaves 20 rows and page number 2, the next 20 make 40
        // rows and page number 3. Until a first page succeeds, the old rows stay.
        if (state.currPageNum == 1) {
          if (!screen->userInterrupt_ && state.searchType == Status::kNewSearch) screen->set_search_history();
          screen->listdata_.clear();
        }
        for (auto& hit : page.hits) screen->listdata_.push_back(std::move(hit));
        state.currPageNum += 1;
        screen->didFinish(false);
      });
}

// Logs a new search in the background and ignores the outcome. An empty address means there is
// nothing to send.
void academicSearchBrowser::set_search_history() {
  const std::string logUrl = AcademicSearchRequests::searchLogUrl(searchStatus_, *sites_);
  if (!logUrl.empty())
    MainQueueReply::runUnanswered(DispatchQueue::global(), [logUrl] { AcademicSearchFetch::sendSearchLog(logUrl); });
}

void academicSearchBrowser::didFinish(bool) {
  hintBox_->setAlpha(0);
  if (!userInterrupt_) list_->loadDataSucceed();
  // Has to be cleared before the panels are hidden below. With a search still marked as running,
  // hiding could be taken as a cancel and the panel would stay open.
  isSearching_ = false;
  userInterrupt_ = false;
  panels_->hideSearchView();
  setSearchInputEnabled(true);
  if (academicFilterChannel(searchStatus_.channelType)) {
    if (panels_->filterShown()) panels_->hideFilterView();
    setFilterInputEnabled(true);
  }
  // The else branch is needed because the same list may carry the complete mark of an earlier,
  // shorter result.
  if (AcademicSearchRequests::listComplete(listdata_.size(), searchStatus_.totalRecords)) list_->hasLoadAll();
  else list_->setHasLoadAllData(false);
  updateCountLine();
}

// Handles three cases: a first page the user cancelled, a first page that failed, and a later page
// that failed. In the last one the rows stay and the hint is simply removed.
void academicSearchBrowser::didFail() {
  isSearching_ = false;
  list_->loadDataFaild();
  if (searchStatus_.currPageNum == 1) {
    if (userInterrupt_) {
      showHint(kCancelledText);
      userInterrupt_ = false;
      // Puts back the state saved by the trigger. The old rows were never cleared, so state and
      // list belong together again, and the call below restores title and filter button. The
      // panels are left as they are.
      searchStatus_.resetWithSearchStatus(lastSearchStatus_);
      changeCurrentChannelTo(searchStatus_.channelType);
    } else {
      showHint(kNothingFoundText);
      // The earlier rows belong to another search, so they go, and the list is marked complete
      // because there is no next page to pull.
      listdata_.clear();
      list_->reloadData();
      list_->hasLoadAll();
      userInterrupt_ = false;
      panels_->hideSearchView();
      if (panels_->filterShown()) panels_->hideFilterView();
    }
    hintBox_->dismissAfterDelay(2.0);
  } else {
    hintBox_->setAlpha(0);
  }
  if (academicFilterChannel(searchStatus_.channelType)) setFilterInputEnabled(true);
  setSearchInputEnabled(true);
  updateCountLine();
}

void academicSearchBrowser::updateCountLine() {
  countLine_->setHidden(false);
  countLine_->setText("   共" + std::to_string(searchStatus_.totalRecords) + "条搜索结果");
}

void academicSearchBrowser::showHint(const std::string& text) {
  // The line mode is chosen from the text itself, before the text is handed over.
  hintBox_->setIsMultLineDisplay(text.find('\n') != std::string::npos);
  hintBox_->updateMessage(text);
  hintBox_->setAlpha(1);
}

void academicSearchBrowser::showAlert(const std::string& text) {
  UIAlertView::create("", text, {}, std::string("确定"))->show();
}

void academicSearchBrowser::setSearchInputEnabled(bool enabled) {
  panels_->searchPanel().searchbar().setEnabled(enabled);
}

// Also switches the title bar's search button, so neither panel can be opened from the title bar
// while a filter choice is loading.
void academicSearchBrowser::setFilterInputEnabled(bool enabled) {
  const UIColor colour = enabled ? academicButtonBlue() : UIColor::grayColor();
  if (filterButton_) {
    filterButton_->setEnabled(enabled);
    filterButton_->setBackgroundColor(colour);
  }
  searchButton_->setEnabled(enabled);
  searchButton_->setBackgroundColor(colour);
  if (FilterSearchView* filter = panels_->filterPanel()) filter->setUserInteractionEnabled(enabled);
}

// Sets the flag before cancelling, so that the reply already finds it. Nothing else is undone
// here: the reply to the fetch clears fetching_ and brings the screen back in order.
void academicSearchBrowser::CancelCurrentSearching() {
  userInterrupt_ = true;
  fetch_->cancel();
}

// --- Search triggers ----------------------------------------------------------------

void academicSearchBrowser::triggerSearchEventWithWords(const std::string& words, int64_t channel) {
  if (fetching_) return;
  isSearching_ = true;
  userInterrupt_ = false;
  // Saved before any change below, because a cancel returns to exactly this state.
  lastSearchStatus_.resetWithSearchStatus(searchStatus_);
  Status& s = searchStatus_;
  s.languageType = 0;
  s.sortedType = 0;
  s.searchType = Status::kNewSearch;
  // Set before changeCurrentChannelTo, which offers the filter for keyword searches alone.
  s.browseType = Status::kKeywordSearch;
  s.searchWords = words;
  s.searchField = 0;
  s.currPageNum = 1;
  s.totalRecords = 0;
  s.filterWords.clear();
  s.filterField = 0;
  changeCurrentChannelTo(channel);
  setSearchInputEnabled(false);
  panels_->searchPanel().searchbar().setText(words);
  showHint(kLoadingText);
  get_search_result();
}

// Narrows the present results: the new words go into filterWords while searchWords, channel and
// language stay, so the search is the old one plus a second condition. Sort order and field go
// back to 0.
void academicSearchBrowser::triggerSearchEventInResultsWithWords(const std::string& words) {
  if (fetching_) return;
  isSearching_ = true;
  userInterrupt_ = false;
  lastSearchStatus_.resetWithSearchStatus(searchStatus_);
  Status& s = searchStatus_;
  s.sortedType = 0;
  s.searchType = Status::kWithinResults;
  s.browseType = Status::kKeywordSearch;
  s.searchField = 0;
  s.currPageNum = 1;
  s.totalRecords = 0;
  s.filterWords = words;
  s.filterField = 0;
  setSearchInputEnabled(false);
  showHint(kLoadingText);
  get_search_result();
}

void academicSearchBrowser::triggerFilterEventWithSearchField(int64_t field, int64_t sortedBy, int64_t languageIn) {
  if (fetching_) return;
  Status& s = searchStatus_;
  // An unchanged choice closes the panel without loading the same results again.
  if (field == s.searchField && sortedBy == s.sortedType && languageIn == s.languageType) {
    panels_->hideFilterView();
    return;
  }
  isSearching_ = true;
  userInterrupt_ = false;
  // Saved after the comparison and before the new values are written, as the state to go back to
  // on a cancel.
  lastSearchStatus_.resetWithSearchStatus(s);
  s.languageType = static_cast<int32_t>(languageIn);
  s.searchField = field;
  s.sortedType = static_cast<int32_t>(sortedBy);
  // Another field, order or language gives another list of hits, so loading starts again at page
  // 1.
  s.totalRecords = 0;
  s.currPageNum = 1;
  setFilterInputEnabled(false);
  showHint(kLoadingText);
  get_search_result();
}

// Loads the next page of the same search. isSearching_ is left alone, so a panel closed meanwhile
// doesn't cancel this fetch.
void academicSearchBrowser::DidPullUpTriggerRefreshInTableView(UITableView&) {
  if (fetching_) return;
  setSearchInputEnabled(false);
  get_search_result();
}

// --- Panels -------------------------------------------------------------------------

// The filter panel's own close.
void academicSearchBrowser::hideFilterView() { panels_->hideFilterView(); }

// --- The list -----------------------------------------------------------------------

int64_t academicSearchBrowser::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(listdata_.size());
}

CGFloat academicSearchBrowser::rowHeightOfChannel(int64_t channel) {
  switch (channel) {
    case Status::kBooks: return 68;
    case Status::kVideos: return 87;
    case Status::kJournals:
    case Status::kNewspapers:
    case Status::kChapters:
    case Status::kTheses: return 50;
    default: return 68;
  }
}

CGFloat academicSearchBrowser::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return rowHeightOfChannel(searchStatus_.channelType);
}

std::shared_ptr<UITableViewCell> academicSearchBrowser::cellForRowAtIndexPath(UITableView& table,
                                                                             const NSIndexPath& path) {
  const int64_t channel = searchStatus_.channelType;
  // The channel is part of the identifier because a cell is built for one channel; after a switch
  // from channel 1 to 2, a book cell must not be reused for a journal row.
  const std::string identifier = "cellIdentifier" + std::to_string(channel);
  auto cell = std::dynamic_pointer_cast<academicTableViewCell>(table.dequeueReusableCellWithIdentifier(identifier));
  if (!cell) {
    const int64_t variant =
        searchStatus_.browseType == Status::kReadyList ? academicTableViewCell::kScannedBook : academicTableViewCell::kOrdinary;
    cell = std::make_shared<academicTableViewCell>(channel, variant, UITableViewCellStyleDefault, identifier);
  }
  // A row beyond the hits gets an unfilled cell instead of reading past the end of the list.
  if (path.row >= 0 && static_cast<size_t>(path.row) < listdata_.size())
    cell->fillWithHit(listdata_[static_cast<size_t>(path.row)]);
  return cell;
}

void academicSearchBrowser::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  // Deselects before the bounds check, so the highlight goes even when there is no hit to open.
  table.deselectRowAtIndexPath(path, true);
  if (path.row < 0 || static_cast<size_t>(path.row) >= listdata_.size()) return;
  opening_->openHit(listdata_[static_cast<size_t>(path.row)]);
}
