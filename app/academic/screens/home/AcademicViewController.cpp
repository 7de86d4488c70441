/*
 * Builds the academic home screen and runs its channel switching, keyword search and search
 * history. viewDidLoad sets up the views, starts four hot-list loads, reads the stored history and
 * then adds the history drop-down. Nearly everything afterwards turns on channelType_: the rows
 * shown, the history offered, the category entry and the search that is opened. Editing the field
 * opens the drop-down over the screen; a typed or picked word ends in searchWithWords, which
 * pushes the results, closes the drop-down and saves the word. Callbacks hold the screen weakly,
 * so they do nothing once it is gone.
 */
#include "app/academic/screens/home/AcademicViewController.h"

#include "app/academic/data/AcademicBrowseFetch.h"
#include "app/academic/screens/browse/AcademicBrowseParts.h"
#include "app/academic/screens/browse/academicCatagoryViewController.h"
#include "app/academic/data/records/academicSearchStatus.h"
#include "app/academic/data/AcademicChannels.h"
#include "app/academic/screens/search/academicGridCell.h"
#include "app/academic/screens/search/academicSearchBrowser.h"
#include "app/academic/screens/search/academicSearchView.h"
#include "app/academic/screens/search/academicSearchbar.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/academic/data/store/academicSqlite.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace {

constexpr CGFloat kAcademicHomeFieldWidth = 265;
constexpr CGFloat kAcademicHomeFieldHeight = 30;
constexpr CGFloat kAcademicHomeBarHeight = 60;
constexpr double kAcademicHomeFieldSeconds = 0.3;

// One usage event for each channel whose categories can be browsed; go_catagory looks it up by
// channel number, not by position.
struct AcademicBrowseEvent {
  int64_t channel;
  const char* name;
  const char* detail;
};
// The channels here are the same four that showsCategoryEntry accepts. Channels 4 and 6 have no
// entry, so go_catagory logs nothing for them.
constexpr AcademicBrowseEvent kAcademicBrowseEvents[] = {{1, "bookbrowse", "图书分类浏览"},
                                                         {2, "journalbrowse", "期刊分类浏览"},
                                                         {3, "newspaperbrowse", "报纸分类浏览"},
                                                         {5, "videobrowse", "视频分类浏览"}};

}  // namespace

AcademicViewController::AcademicViewController()
    : hosts_(AcademicHotLists::Hosts::current()), fetch_(std::make_shared<AcademicBrowseFetch>()) {}

// Background loads hold their own share of fetch_, so the object may outlive the screen.
// Cancelling here tells those loads that nobody is waiting for the result.
AcademicViewController::~AcademicViewController() { fetch_->cancel(); }

// Used by callbacks that may run after the screen has closed: each locks the pointer first and
// gives up when it comes back null.
std::weak_ptr<AcademicViewController> AcademicViewController::weakSelf() {
  return std::static_pointer_cast<AcademicViewController>(sharedController());
}

void AcademicViewController::install() {
  ScreenMakers::registerRequest<AcademicHomeRequest>([](const AcademicHomeRequest&) { return std::make_shared<AcademicViewController>(); });
}

// Decides both whether the "导航" button shows after a pick in the channel bar and whether the
// channel has a hot list to load and a spinner to show.
bool AcademicViewController::showsCategoryEntry(int64_t channel) const {
  return channel == 1 || channel == 2 || channel == 3 || channel == 5;
}

// The order matters. The list is built first because replies from get_hot_info end in
// reloadTableData, which uses tableView_ and spinner_; the title bar and search area are added
// later and so lie above it. The history is read before the drop-down is created, since the
// drop-down is given the current channel's words at once.
void AcademicViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(240, 240, 240));
  buildHotList();
  buildTitleBar();
  buildSearchArea();
  // All four lists are requested up front, so a switch of channel needs no request of its own: it
  // shows what has arrived, or the spinner while that channel is still loading.
  for (int64_t channel : {1, 2, 3, 5}) get_hot_info(channel);
  AcademicBrowseParts::addSwipeBack(
      root,
      [weak = weakSelf()] {
        if (auto screen = weak.lock()) screen->goBackToMainPage();
      },
      // A drag that starts on the channel bar scrolls the bar.
      [weak = weakSelf()](CGPoint start) {
        auto screen = weak.lock();
        if (!screen) return false;
        const CGRect bar = screen->channelListView_->frame();
        // The range includes the bar's top edge and leaves out its bottom edge. With a title bar
        // of 64 the channel bar spans 108 to 168: a drag from 108 is refused here, one from 168 is
        // accepted.
        return !(start.y >= bar.origin.y && start.y < bar.origin.y + bar.size.height);
      });
  readSearchRecords();
  searchRecordView_ = AcademicMainPageSearchView::create(root.bounds());
  // Fully transparent as well as hidden, so that the first opening in textFieldShouldBeginEditing
  // fades in from nothing.
  searchRecordView_->setAlpha(0);
  searchRecordView_->setHidden(true);
  searchRecordView_->setDelegate(std::static_pointer_cast<AcademicMainPageSearchDelegate>(weakSelf().lock()));
  searchRecordView_->setSearchRecordArray(searchRecords(channelType_));
  root.addSubview(searchRecordView_);
  NSNotificationCenter::defaultCenter().addObserver(
      weakSelf().lock(), UIKeyboard::kWillShowNotification, nullptr,
      [](AcademicViewController& screen, const NSNotification& note) {
        screen.keyboardWillShow(UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey).size.height);
      });
}

void AcademicViewController::buildTitleBar() {
  UIView& root = *view();
  const CGFloat w = root.bounds().size.width, top = ScreenParts::barHeight();
  titleBar_ = ScreenParts::addTitleBar(root, kTitle, "goback_button_background.png", [weak = weakSelf()] {
    if (auto screen = weak.lock()) screen->goBackToMainPage();
  });
  navigationBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Placed from the bar's right and bottom edges: 10 points remain at the right (55 - 45) and 7
  // below (37 - 30), whatever height the title bar has. The flexible left margin keeps it at the
  // right when the width changes.
  navigationBtn_->setFrame(CGRectMake(w - 55, top - 37, 45, 30));
  navigationBtn_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  navigationBtn_->setTitle(kCategoryTitle, UIControlStateNormal);
  navigationBtn_->titleLabel()->setFont(getDefaultFontWithSize(12));
  navigationBtn_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  navigationBtn_->setTitleColor(UIColor::grayColor(), UIControlStateHighlighted);
  navigationBtn_->setBackgroundColor(AcademicBrowseParts::buttonBlue());
  navigationBtn_->addTarget(
      [weak = weakSelf()](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->go_catagory();
      },
      UIControlEventTouchUpInside);
  titleBar_->addSubview(navigationBtn_);
}

void AcademicViewController::buildSearchArea() {
  UIView& root = *view();
  const CGFloat w = root.bounds().size.width, top = ScreenParts::barHeight();
  searchbar_ = std::make_shared<academicSearchbar>(CGRectZero);
  searchbar_->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(weakSelf().lock()));
  root.addSubview(searchbar_);
  // Sets the resting frame that replaces CGRectZero, without animation because the screen is still
  // being built.
  placeSearchbar(false, false);
  // The field has 7 points of space above and below, so the channel bar starts at top + 44.
  const CGFloat barTop = top + 7 + kAcademicHomeFieldHeight + 7;
  // The strip ends at the same height as the channel bar, (barTop + 10) + 50 = barTop + 60, and is
  // added before it. The bar covers the strip, leaving its shadow, shifted one point down, to show
  // along the lower edge.
  auto strip = std::make_shared<UIView>(CGRectMake(0, barTop + 10, w, kAcademicHomeBarHeight - 10));
  strip->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  strip->setBackgroundColor(UIColor::whiteColor());
  strip->layer().setShadowOffset(CGSizeMake(0, 1));
  strip->layer().setShadowOpacity(0.5);
  strip->layer().setShadowColor(UIColor::blackColor());
  root.addSubview(strip);
  channelListView_ = std::make_shared<channelsListView>(CGRectMake(0, barTop, w, kAcademicHomeBarHeight));
  channelListView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  channelListView_->setBackgroundColor(UIColor::colorWithRGB255(240, 240, 240));
  channelListView_->setChannelsListViewDelegate(std::static_pointer_cast<channelsListViewDelegate>(weakSelf().lock()));
  std::vector<channelsListViewItems> items;
  for (const auto& entry : kAcademicChannels) items.emplace_back(entry.title, entry.icon);
  channelListView_->setItems(std::move(items));
  root.addSubview(channelListView_);
  // The bar starts scrolled to its far end, and viewDidAppear slides it back to the first channel.
  // If the items are narrower than the screen, end is zero or negative and the offset stays 0.
  const CGFloat end = channelListView_->contentSize().width - w;
  channelListView_->setContentOffset(CGPointMake(end > 0 ? end : 0, 0), false);
}

void AcademicViewController::buildHotList() {
  UIView& root = *view();
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height;
  // The channel bar ends at barHeight() + 104 (7 + 30 + 7 + 60), so the list starts 6 points below
  // it. A change to the heights in buildSearchArea has to be matched here.
  const CGFloat top = ScreenParts::barHeight() + 110;
  tableView_ = UIMyTableView::create(CGRectMake(0, top, w, h - top));
  tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  tableView_->setRefreshViewType(UIMyTableView::kNone);
  auto self = weakSelf().lock();
  tableView_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self));
  root.addSubview(tableView_);
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  // The frame is relative to the table, hence h - top for its height. For a 320 by 568 view and a
  // title bar of 64, top is 174 and the spinner sits at x 150, y 187.
  spinner_->setFrame(CGRectMake((w - 20) / 2, (h - top - 20) / 2, 20, 20));
  spinner_->setHidesWhenStopped(true);
  tableView_->addSubview(spinner_);
  // Starts at once because the first lists are still to come; reloadTableData stops it when the
  // chosen channel is no longer loading.
  spinner_->startAnimating();
}

// Moves the field between its resting place under the title bar and its editing place on the bar
// itself. Editing leaves 60 points free at the right: at width 320 the field runs from 15 to 260.
// At rest it is centred, from 27.5 to 292.5.
void AcademicViewController::placeSearchbar(bool editing, bool animated) {
  const CGFloat w = view()->bounds().size.width, top = ScreenParts::barHeight();
  // The vertical place follows the bar height: above 44 the field starts at 27, otherwise at 7. In
  // a bar of 64 it therefore ends at 57, still inside the bar.
  const CGRect frame = editing ? CGRectMake(15, top > 44 ? 27 : 7, w - 75, kAcademicHomeFieldHeight)
                               : CGRectMake((w - kAcademicHomeFieldWidth) / 2, top + 7, kAcademicHomeFieldWidth,
                                            kAcademicHomeFieldHeight);
  if (!animated) {
    searchbar_->setFrame(frame);
    return;
  }
  // The block keeps its own share of the field and a copy of the frame, so it doesn't depend on
  // the screen.
  UIView::animateWithDuration(kAcademicHomeFieldSeconds, [field = searchbar_, frame] { field->setFrame(frame); });
}

void AcademicViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  // searchRecordView_ is null until viewDidLoad has created it, and viewDidLoad reads the history
  // itself. On later returns to this screen the lists are read again, in case another screen
  // changed them.
  if (searchRecordView_) readSearchRecords();
}

void AcademicViewController::viewDidAppear(bool animated) {
  QMViewController::viewDidAppear(animated);
  // The wait leaves the far end of the channel bar in view for half a second before it slides
  // back. This happens each time the screen appears, and the user may have left by then, hence the
  // lock.
  RunLoop::main().performAfter(0.5, [weak = weakSelf()] {
    auto screen = weak.lock();
    if (!screen) return;
    UIView::animateWithDuration(0.5, [bar = screen->channelListView_] { bar->setContentOffset(CGPointMake(0, 0), false); });
  });
}

void AcademicViewController::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  // Closes the keyboard before another screen takes over. The check covers a disappearance before
  // the views were built.
  if (searchbar_) searchbar_->resignFirstResponder();
}

void AcademicViewController::goBackToMainPage() {
  if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

// --- Channels ---------------------------------------------------------------------

void AcademicViewController::didSelectItemAtIndex(int64_t index) {
  const bool inBar = index >= 0 && index < kAcademicChannelCount;
  // The index is a position in the bar, while the channel number comes from that entry. An index
  // outside the bar falls back to channel 1 with an empty placeholder.
  const int64_t channel = inBar ? kAcademicChannels[index].channel : 1;
  searchbar_->setPlaceholder(inBar ? kAcademicChannels[index].placeholder : "");
  // Picking the current channel again refreshes the placeholder and nothing else, so the list
  // keeps its scroll position.
  if (channel == channelType_) return;
  channelType_ = channel;
  navigationBtn_->setHidden(!showsCategoryEntry(channel));
  // Must follow the assignment of channelType_: the row count, cells, row height and spinner are
  // all taken from it. The list then goes back to the top, as the old offset belonged to another
  // channel's rows.
  reloadTableData();
  tableView_->scrollToTopWithAnimationSet(false);
}

void AcademicViewController::didSelectCellWithInfor(const std::any& infor, int32_t type) {
  if (type == channelType_) return;
  if (currCellSelected_) currCellSelected_->set_selected(false);
  channelType_ = type;
  // The pointer form of any_cast gives null instead of throwing when infor holds something else.
  // In that case no cell is marked and currCellSelected_ keeps the earlier, now unmarked cell.
  if (const auto* cell = std::any_cast<std::shared_ptr<academicGridCell>>(&infor)) {
    currCellSelected_ = *cell;
    if (currCellSelected_) currCellSelected_->set_selected(true);
  }
  navigationBtn_->setHidden(!(type == 1 || type == 2 || type == 5));
}

void AcademicViewController::go_catagory() {
  for (const auto& event : kAcademicBrowseEvents)
    if (event.channel == channelType_) VAVirOdezEd().logEventWithAppid("xueshuziyuan", event.name, event.detail);
  auto categories = std::make_shared<academicCatagoryViewController>();
  categories->setChannelType(channelType_);
  if (auto* stack = navigationController()) stack->pushViewController(categories, true);
}

// --- Search and history -----------------------------------------------------------

bool AcademicViewController::textFieldShouldBeginEditing(UITextField&) {
  // The drop-down comes forward first and the field second, which leaves the field on top and
  // usable while the drop-down covers the rest.
  view()->bringSubviewToFront(searchRecordView_.get());
  view()->bringSubviewToFront(searchbar_.get());
  searchRecordView_->setHidden(false);
  // Handed over at each opening because the channel or the stored words may have changed since the
  // last one.
  searchRecordView_->setSearchRecordArray(searchRecords(channelType_));
  placeSearchbar(true, true);
  UIView::animateWithDuration(kAcademicHomeFieldSeconds, [drop = searchRecordView_] { drop->setAlpha(1); });
  return true;
}

bool AcademicViewController::textFieldShouldReturn(UITextField& field) {
  const std::string word = Strings::trimSpacesAndTabs(field.text());
  // A word made of spaces and tabs counts as empty: the alert shows, nothing is searched and the
  // field stays in editing.
  if (word.empty()) {
    AcademicBrowseParts::showAlert(academicSearchView::kInvalidWord);
    return false;
  }
  searchWithWords(word);
  return true;
}

// Shared by the keyboard's return key and the history rows. It trims again because a history word
// arrives here directly; "  abc " is searched and saved as "abc". An empty word isn't refused
// here, so callers have to check.
void AcademicViewController::searchWithWords(const std::string& words) {
  const std::string word = Strings::trimSpacesAndTabs(words);
  auto results = std::make_shared<academicSearchBrowser>();
  // The status is a reference into the results screen and is filled in before the push, so that
  // the screen opens with its word and channel set.
  academicSearchStatus& status = results->searchStatus();
  status.searchWords = word;
  status.channelType = channelType_;
  status.browseType = academicSearchStatus::kKeywordSearch;
  if (auto* stack = navigationController()) stack->pushViewController(results, true);
  quitMainPageSearchView(false);
  // The word is filed under the current user and channel. The lists are read again only if the
  // save reports success.
  if (academicSearchView::saveSearchRecord(word, BaseUserConfigInfo::getUserUID(), channelType_)) readSearchRecords();
}

// Reloads the words of all six channels for the current user, on the calling thread. Channel n
// goes to slot n - 1, the same rule searchRecords uses. It doesn't touch the drop-down, which
// callers update themselves where needed.
void AcademicViewController::readSearchRecords() {
  academicSqlite store;
  // The store is a new object on each call, so the database and its table are set up before the
  // first query.
  store.createAcademicSqlite();
  store.createSearchRecordTable();
  const std::string user = BaseUserConfigInfo::getUserUID();
  for (int32_t channel = 1; channel <= 6; ++channel)
    channelSearchRecordData_[static_cast<size_t>(channel - 1)] = store.getSearchRecordWithChannelType(channel, user);
}

// A cancel slides the field back to its resting place while the drop-down disappears at once. The
// other way out, used when a search opens, resets everything without animation because the results
// screen is being pushed over it; alpha 0 makes the next opening fade in again.
void AcademicViewController::quitMainPageSearchView(bool byCancelButton) {
  searchbar_->resignFirstResponder();
  if (byCancelButton) {
    placeSearchbar(false, true);
    searchRecordView_->setHidden(true);
    return;
  }
  searchRecordView_->setAlpha(0);
  searchRecordView_->setHidden(true);
  placeSearchbar(false, false);
}

void AcademicViewController::cellSelectWithTitle(const std::string& word) {
  // Shows the picked word in the field, as if it had been typed.
  searchbar_->setText(word);
  searchbar_->resignFirstResponder();
  searchWithWords(word);
}

// Clears the history of the current channel and user; other channels keep theirs. If the store
// reports failure, both the memory copy and the drop-down stay as they were.
void AcademicViewController::deleteSearchRecord() {
  academicSqlite store;
  if (!store.deleteSearchRecordWithChannelType(static_cast<int32_t>(channelType_), BaseUserConfigInfo::getUserUID())) return;
  readSearchRecords();
  searchRecordView_->setSearchRecordArray(searchRecords(channelType_));
}

void AcademicViewController::deleteCellRecord(const std::string& word) {
  academicSqlite store;
  // The extra argument limits the deletion to this one word. As above, the lists are read again
  // from the store, so the drop-down shows what is really left.
  if (!store.deleteSearchRecordWithChannelType(static_cast<int32_t>(channelType_), BaseUserConfigInfo::getUserUID(), word))
    return;
  readSearchRecords();
  searchRecordView_->setSearchRecordArray(searchRecords(channelType_));
}

void AcademicViewController::keyboardWillShow(double keyboardHeight) {
  // The drop-down is resized only when it is fully opaque. The null check is needed because the
  // observer can't assume that the view exists.
  if (!searchRecordView_ || searchRecordView_->alpha() < 1) return;
  // The table gets the space between the title bar and the keyboard: 568 - 64 - 216 leaves 288.
  searchRecordView_->setSearchRecordTableHeight(
      static_cast<float>(view()->bounds().size.height - ScreenParts::barHeight() - keyboardHeight));
}
