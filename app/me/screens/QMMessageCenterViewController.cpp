/*
 * Shows the message channels as side-by-side lists under a strip of buttons and opens the tapped
 * message. Channels come from the service, or from the store when offline; buildChannels then
 * creates the views, and selecting a channel loads its first page, while pull-ups load the later
 * ones. The channel, button, table, spinner and page lists share one index, which also travels as
 * the views' tag. Answers arrive later through weak references and are checked against
 * hasExitView_ and the current lists before they touch the screen.
 */
#include "app/me/screens/QMMessageCenterViewController.h"

#include <algorithm>

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/me/data/MessageCentreFeed.h"
#include "app/me/screens/MeScreenExit.h"
#include "app/me/screens/QMMessageCellView.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"

namespace message_centre_detail {

// One opener serves the whole process. It is created on first use and not destroyed, so it stays
// usable while other statics are torn down at exit.
QMMessageCenterViewController::Opener& messageCentreOpener() {
  static auto* opener = new QMMessageCenterViewController::Opener();
  return *opener;
}

constexpr const char* kUserDidChanged = "UserDidChanged";
constexpr const char* kToPresentUserLoginComponent = "ToPresentUserLoginComponent";

}  // namespace message_centre_detail

void QMMessageCenterViewController::setMessageOpener(Opener opener) {
  message_centre_detail::messageCentreOpener() = std::move(opener);
}

QMMessageCenterViewController::QMMessageCenterViewController() = default;

QMMessageCenterViewController::~QMMessageCenterViewController() {
  NSNotificationCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<QMMessageCenterViewController> QMMessageCenterViewController::self() {
  return std::static_pointer_cast<QMMessageCenterViewController>(sharedController());
}

void QMMessageCenterViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, false);
  // The title bar belongs to the screen and holds this handler, so a strong reference would be a
  // cycle.
  std::weak_ptr<QMMessageCenterViewController> weak = self();
  NSNotificationCenter::defaultCenter().addObserver(
      self(), message_centre_detail::kUserDidChanged, nullptr,
      [](QMMessageCenterViewController& centre, const NSNotification&) { centre.userLoginSucced(); });
  toolbar_ = AccountTitleBar::make(root.bounds().size.width, kTitle, [weak] {
    if (auto centre = weak.lock()) centre->goBackToContentView();
  });
  root.addSubview(toolbar_);
  // Must exist before getChannelInfor, which may show the loading hint on it at once.
  hintLayer_ = MessageView::create(root.bounds());
  getChannelInfor();
}

// --- Channels ---------------------------------------------------------------------

void QMMessageCenterViewController::getChannelInfor() {
  // 0 means no network. Online the channels are fetched, and the stored ones serve offline; if
  // none are stored either, no channel views are built.
  if (BaseAppConfigInfo::getCurrentReachabilityStatus() != 0) {
    showLoadingHint();
    loadingChannels_ = true;
    std::weak_ptr<QMMessageCenterViewController> weak = self();
    MessageCentreFeed::fetchChannels([weak](MessageCentreFeed::Channels channels) {
      auto centre = weak.lock();
      if (!centre) return;
      centre->loadingChannels_ = false;
      centre->didFinishGetChannelInfor(channels);
    });
    return;
  }
  arrChannelInfor_ = MessageCentreFeed::storedChannels();
  if (!arrChannelInfor_.empty()) buildChannels();
}

// Drops an answer that comes after the user has left. An empty answer takes the hint away but
// neither overwrites the stored channels nor builds views, because buildChannels needs at least
// one channel.
void QMMessageCenterViewController::didFinishGetChannelInfor(
    const std::vector<std::shared_ptr<QMMessageChannel>>& channels) {
  if (hasExitView_) return;
  hideHint();
  if (channels.empty()) return;
  arrChannelInfor_ = channels;
  MessageCentreFeed::storeChannels(arrChannelInfor_);
  buildChannels();
}

// Puts the lists back to their unloaded state. The index -1 matters: setCurrentSegmentWithIndex
// ignores the current index, so without the reset it would refuse to select the same channel
// again.
void QMMessageCenterViewController::InitDataVars() {
  hasExitView_ = false;
  currSelectedIndex_ = -1;
  const size_t count = arrChannelInfor_.size();
  channelLists_.assign(count, ChannelList());
}

// The order counts: InitViewVars works out the sizes that the strip and the scroller use, and
// InitScrollView fills the scroller with the tables, the first of which gives the login
// placeholder its frame. Callers make sure there is at least one channel, or front() would have
// nothing to return.
void QMMessageCenterViewController::buildChannels() {
  InitDataVars();
  InitViewVars();
  CreateSegmentControl();
  CreateScorllView();
  InitScrollView();
  const CGRect first = arrChannelTable_.front()->frame();
  defaultView_ = sideCellDefaultView::create(first, std::string("user_center_default_message.png"), std::string("未登录"),
                                             std::string("登录后查看消息"), std::string("登录"),
                                             sideCellDefaultView::defaultButtonColor());
  defaultView_->setBackgroundColor(sideCellDefaultView::defaultBackgroundColor());
  defaultView_->setDelegate(std::static_pointer_cast<sideCellDefaultViewDelegate>(self()));
  // Added again after the new views, so that hints lie above them.
  view()->addSubview(hintLayer_);
  // Clamps the remembered channel to the present list: index 4 with three channels selects 2.
  setCurrentSegmentWithIndex(std::min<int64_t>(defaultSelectedIndex_, static_cast<int64_t>(arrChannelInfor_.size()) - 1));
}

// A single channel needs no choice, so the strip gets no height and the list takes its space. Two
// or three channels share the width, 160 each for two in a view 320 wide; from four on the buttons
// have a fixed width and the strip can scroll.
void QMMessageCenterViewController::InitViewVars() {
  const double width = view()->bounds().size.width;
  const size_t count = arrChannelInfor_.size();
  if (count == 1) {
    segmentWidth_ = segmentHeight_ = sectionWidth_ = sectionHeight_ = 0;
    return;
  }
  sectionWidth_ = width;
  sectionHeight_ = kBarHeight;
  segmentWidth_ = count > 3 ? kWideButtonWidth : width / static_cast<double>(count);
  segmentHeight_ = kBarHeight - kMarkerHeight;
}

void QMMessageCenterViewController::CreateSegmentControl() {
  // Channels can be built again, so the former strip and its buttons go first.
  if (segmentBar_) segmentBar_->removeFromSuperview();
  arrButton_.clear();
  const double top = AccountTitleBar::height();
  segmentBar_ = std::make_shared<UIScrollView>(CGRectMake(0, top, sectionWidth_, sectionHeight_));
  segmentBar_->setBackgroundColor(UIColor::colorWithRGB255(14, 111, 231));
  segmentBar_->setShowsHorizontalScrollIndicator(false);
  segmentBar_->setPagingEnabled(true);
  segmentBar_->setHidden(sectionHeight_ == 0);
  std::weak_ptr<QMMessageCenterViewController> weak = self();
  for (size_t i = 0; i < arrChannelInfor_.size(); ++i) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(static_cast<double>(i) * segmentWidth_, 0, segmentWidth_, segmentHeight_));
    button->setTitle(arrChannelInfor_[i]->channelTitle, UIControlStateNormal);
    button->titleLabel()->setFont(getDefaultFontWithSize(14));
    button->setTitleColor(UIColor::colorWithRGB255(166, 192, 243), UIControlStateNormal);
    button->setTitleColor(UIColor::whiteColor(), UIControlStateSelected);
    // The tag carries the channel's index to the tap handler.
    button->setTag(static_cast<long>(i));
    button->addTarget(
        [weak](UIControl& control, UIEvent*) {
          if (auto centre = weak.lock()) centre->setCurrentSegmentWithIndex(control.tag());
        },
        UIControlEventTouchUpInside);
    segmentBar_->addSubview(button);
    arrButton_.push_back(button);
  }
  segmentBar_->setContentSize(CGSizeMake(segmentWidth_ * static_cast<double>(arrChannelInfor_.size()), sectionHeight_));
  // The marker takes the lowest kMarkerHeight points of the strip, which InitViewVars left free
  // under the buttons.
  marker_ = std::make_shared<UIImageView>(CGRectMake(0, sectionHeight_ - kMarkerHeight, segmentWidth_, kMarkerHeight));
  marker_->setContentMode(UIViewContentModeCenter);
  marker_->setImage(UIImage::imageNamed("global_segment_triangle.png"));
  segmentBar_->addSubview(marker_);
  view()->addSubview(segmentBar_);
}

void QMMessageCenterViewController::CreateScorllView() {
  if (pageScroller_) pageScroller_->removeFromSuperview();
  const CGRect bounds = view()->bounds();
  const double top = AccountTitleBar::height() + sectionHeight_;
  pageScroller_ = std::make_shared<UIScrollView>(CGRectMake(0, top, bounds.size.width, bounds.size.height - top));
  pageScroller_->setPagingEnabled(true);
  // Swiping between channels is off: the page changes through setCurrentSegmentWithIndex, which
  // keeps the buttons, the marker and the loading in step with it.
  pageScroller_->setScrollEnabled(false);
  pageScroller_->setShowsHorizontalScrollIndicator(false);
  pageScroller_->setContentSize(
      CGSizeMake(bounds.size.width * static_cast<double>(arrChannelInfor_.size()), bounds.size.height - top));
  view()->addSubview(pageScroller_);
}

void QMMessageCenterViewController::InitScrollView() {
  // Both lists are filled in channel order, so index i means the same channel here as in
  // arrChannelInfor_ and channelLists_.
  arrChannelTable_.clear();
  arrNetIndicator_.clear();
  const CGSize area = pageScroller_->bounds().size;
  for (size_t i = 0; i < arrChannelInfor_.size(); ++i) {
    auto list = UIMyTableView::create(CGRectMake(static_cast<double>(i) * area.width, 0, area.width, area.height));
    list->setRefreshViewType(UIMyTableView::kPullUpOnly);
    list->setBackgroundColor(UIColor::clearColor());
    list->tableView().setBackgroundColor(UIColor::clearColor());
    list->tableView().setSeparatorInset(UIEdgeInsets{0, 10, 0, 10});
    // The row and pull-up callbacks read a table's tag to find its channel.
    list->setTag(static_cast<long>(i));
    list->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self()));
    list->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self()));
    auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
    // Centred across and somewhat above the middle: in an area of 320 × 400 the spinner stands at
    // 150, 145.
    spinner->setFrame(CGRectMake((area.width - 20) / 2, area.height / 2 - 45 - 10, 20, 20));
    spinner->setHidesWhenStopped(true);
    list->addSubview(spinner);
    pageScroller_->addSubview(list);
    arrChannelTable_.push_back(list);
    arrNetIndicator_.push_back(spinner);
  }
}

// Asks for the login state at the time of the call, so a channel selected again after a login gets
// its list and not the placeholder.
bool QMMessageCenterViewController::channelNeedsLogin(const QMMessageChannel& channel) {
  return channel.needLogin && !MessageCentreFeed::loggedIn();
}

bool QMMessageCenterViewController::needsLoginPlaceholder(size_t channel) const {
  return channel < arrChannelInfor_.size() && channelNeedsLogin(*arrChannelInfor_[channel]);
}

// Moves the screen to one channel: marks its button, shows the placeholder or loads what is
// missing, then slides the page and the marker over. An index out of range, or the one already
// selected, changes nothing.
void QMMessageCenterViewController::setCurrentSegmentWithIndex(int64_t index) {
  if (index < 0 || index >= static_cast<int64_t>(arrChannelInfor_.size()) || index == currSelectedIndex_) return;
  currSelectedIndex_ = index;
  const auto i = static_cast<size_t>(index);
  for (size_t b = 0; b < arrButton_.size(); ++b) arrButton_[b]->setSelected(b == i);
  if (needsLoginPlaceholder(i)) {
    // One placeholder serves the channels in turn, so it is moved over the list of the selected
    // one. Nothing is loaded for a channel that still needs a login.
    defaultView_->setFrame(arrChannelTable_[i]->frame());
    pageScroller_->addSubview(defaultView_);
  } else {
    defaultView_->removeFromSuperview();
    auto& pages = channelLists_[i].pages;
    // Loads on the first visit: no page is in yet, there are no rows, and a running spinner would
    // mean that the first page has already been asked for. Coming back to a filled channel keeps
    // its rows.
    if (pages.nextPage() == 1 && pages.empty() && !arrNetIndicator_[i]->isAnimating()) {
      if (BaseAppConfigInfo::getCurrentReachabilityStatus() != 0) {
        // Started before the request, because GetDatalistWithChannelNumber stops the spinner
        // itself when there is nothing to ask for.
        arrNetIndicator_[i]->startAnimating();
        GetDatalistWithChannelNumber(i);
      } else {
        auto cached = MessageCentreFeed::storedFirstPage(arrChannelInfor_[i]->channelId);
        if (!cached.empty()) {
          // The kept rows stand for the first page; a pull-up asks for the second.
          pages.beginReload();
          pages.finish(1, ChannelPages::Page{std::move(cached), 2});
          arrChannelTable_[i]->reloadData();
        }
      }
    }
  }
  const double width = pageScroller_->bounds().size.width;
  // Channel 2 in an area 320 wide lies at 640.
  pageScroller_->setContentOffset(CGPointMake(static_cast<double>(i) * width, 0), true);
  if (marker_) {
    // The animation block holds its own handle, so the marker it started with stays valid even if
    // the strip is rebuilt meanwhile.
    auto marker = marker_;
    const double x = static_cast<double>(i) * segmentWidth_;
    UIView::animateWithDuration(0.3, [marker, x] {
      CGRect frame = marker->frame();
      frame.origin.x = x;
      marker->setFrame(frame);
    });
  }
}

// --- Pages ------------------------------------------------------------------------

void QMMessageCenterViewController::GetDatalistWithChannelNumber(size_t channel) {
  // No value means that no page may be asked for now. The spinner and the list's loading state are
  // then ended here, since no answer will come to do it.
  const std::optional<int64_t> asked = channelLists_[channel].pages.beginLoadMore();
  if (!asked) {
    arrNetIndicator_[channel]->stopAnimating();
    arrChannelTable_[channel]->loadDataFaild();
    return;
  }
  const int64_t page = *asked;
  std::weak_ptr<QMMessageCenterViewController> weak = self();
  MessageCentreFeed::fetchPage(*arrChannelInfor_[channel], page, [weak, channel, page](MessageCentreFeed::Page fetched) {
    auto centre = weak.lock();
    // The channels may have been rebuilt while the request ran, so the index is checked again
    // before it is used.
    if (!centre || channel >= centre->arrChannelInfor_.size()) return;
    // A reply without messages takes the failure path too, so it neither replaces the stored first
    // page nor changes the total.
    if (!fetched.fetched || fetched.messages.empty()) return centre->GetDatalistFaild(channel, page);
    centre->GetDatalistSucced(channel, page, fetched.total, std::move(fetched.messages));
  });
}

// Adds a fetched page to its channel if it is still the one the list waits for: after a reset to
// page 1, an answer for page 3 no longer fits and is dropped.
void QMMessageCenterViewController::GetDatalistSucced(size_t channel, int64_t page, int64_t total,
                                                      std::vector<std::shared_ptr<QMMessageInfor>> messages) {
  if (hasExitView_) return;
  ChannelList& list = channelLists_[channel];
  if (page != list.pages.nextPage()) return;  // a reset came in between
  // The total of the first page holds for the later ones, whose own totals are ignored.
  if (page == 1) list.totalRecords = total;
  // The total counts messages, not pages: the list is whole once it holds that many.
  const int64_t pages = list.pages.pagesByItemCount(page, messages.size(), list.totalRecords);
  // With a total of 40 and pages of 20, the second page completes the list. The size is read
  // above, before the messages are moved away below.
  const bool whole = pages == page;
  list.pages.finish(page, ChannelPages::Page{std::move(messages), pages});
  if (page == 1) {
    // Kept for setCurrentSegmentWithIndex, which shows it when there is no network. It is read
    // from the list because the messages have been moved into it.
    MessageCentreFeed::storeFirstPage(arrChannelInfor_[channel]->channelId, list.pages.items());
    arrNetIndicator_[channel]->stopAnimating();
  }
  UIMyTableView& table = *arrChannelTable_[channel];
  table.loadDataSucceed();
  if (whole) table.hasLoadAll();
}

void QMMessageCenterViewController::GetDatalistFaild(size_t channel, int64_t page) {
  if (hasExitView_) return;
  // Ends the request in the page list without adding a page.
  channelLists_[channel].pages.finish(page, std::nullopt);
  if (page == 1) arrNetIndicator_[channel]->stopAnimating();
  arrChannelTable_[channel]->loadDataFaild();
}

void QMMessageCenterViewController::DidPullUpTriggerRefreshInTableView(UITableView& table) {
  const auto channel = static_cast<size_t>(table.tag());
  if (channel >= arrChannelInfor_.size()) return;
  // The first page is loaded by selecting the channel, so a pull-up on an empty list is just
  // ended.
  if (channelLists_[channel].pages.empty()) {
    arrChannelTable_[channel]->loadDataFaild();
    return;
  }
  GetDatalistWithChannelNumber(channel);
}

// --- Rows -------------------------------------------------------------------------

std::shared_ptr<QMMessageInfor> QMMessageCenterViewController::messageAt(const UITableView& table, int64_t row) const {
  // A negative tag turns into a huge index in the cast and fails the range check like one that is
  // too large. Callers must expect null, as rows may have gone since the table last counted them.
  const auto channel = static_cast<size_t>(table.tag());
  if (channel >= channelLists_.size() || row < 0) return nullptr;
  const auto& messages = channelLists_[channel].pages.items();
  return row < static_cast<int64_t>(messages.size()) ? messages[static_cast<size_t>(row)] : nullptr;
}

// Counts the same items that messageAt reads, so the row numbers of the two agree.
int64_t QMMessageCenterViewController::numberOfRowsInSection(UITableView& table, int64_t) {
  const auto channel = static_cast<size_t>(table.tag());
  return channel < channelLists_.size() ? static_cast<int64_t>(channelLists_[channel].pages.items().size()) : 0;
}

std::shared_ptr<UITableViewCell> QMMessageCenterViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                     const NSIndexPath& path) {
  auto cell = std::dynamic_pointer_cast<QMMessageCellView>(
      table.dequeueReusableCellWithIdentifier(QMMessageCellView::kReuseIdentifier));
  if (!cell) cell = QMMessageCellView::create();
  if (const auto message = messageAt(table, path.row)) {
    // The frame gets the message's height first, because the cell places its picture and centres
    // its text by that height.
    cell->setFrame(CGRectMake(0, 0, table.bounds().size.width, QMMessageCellView::getCellHeightWithMessageInfor(message.get())));
    cell->setSubviewsToDefaultWithMessageInfo(message);
  }
  return cell;
}

CGFloat QMMessageCenterViewController::heightForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  const auto message = messageAt(table, path.row);
  return message ? QMMessageCellView::getCellHeightWithMessageInfor(message.get()) : QMMessageCellView::kRowHeight;
}

// A message whose body is already there opens directly; one without is fetched first, and
// didFinishGetMessageDetail marks it read before opening it.
void QMMessageCenterViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  const auto channel = static_cast<size_t>(table.tag());
  const auto message = messageAt(table, path.row);
  if (!message) return;
  if (message->msgBody.empty()) return getMessageDetailWithInfor(message, channel, path.row);
  showLoadingHint();
  openMessage(message);
}

// --- One message ------------------------------------------------------------------

void QMMessageCenterViewController::getMessageDetailWithInfor(const std::shared_ptr<QMMessageInfor>& message,
                                                              size_t channel, int64_t row) {
  showLoadingHint();
  std::weak_ptr<QMMessageCenterViewController> weak = self();
  // The handler shares ownership of the message, which therefore outlives a reset of the channel
  // lists during the fetch.
  MessageCentreFeed::fetchBody(*message, [weak, message, channel, row](std::optional<std::string> body) {
    auto centre = weak.lock();
    if (!centre) return;
    // The toast tells of the failure on the same layer as the loading hint. After leaving there is
    // no screen to show it on.
    if (!body) {
      if (!centre->hasExitView_) centre->toast(kReadFailedText);
      return;
    }
    centre->didFinishGetMessageDetail(message, channel, row, *body);
  });
}

// Marks the message read before looking at hasExitView_, so the fetched body and the read state
// are kept even if the user has left meanwhile.
void QMMessageCenterViewController::didFinishGetMessageDetail(const std::shared_ptr<QMMessageInfor>& message,
                                                              size_t channel, int64_t row, const std::string& body) {
  MessageCentreFeed::markRead(*message, body);
  needRefreshIndicator_ = true;
  if (hasExitView_) return;
  // Channel and row date from the tap. Both are checked again because the lists may have shrunk
  // during the fetch; the reload redraws the title in the colour for its new state.
  if (channel < arrChannelTable_.size()) {
    UITableView& table = arrChannelTable_[channel]->tableView();
    if (row < table.numberOfRowsInSection(0))
      table.reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)}, UITableViewRowAnimationNone);
  }
  showLoadingHint();
  openMessage(message);
}

// Hands the message to the installed opener, which may answer during the call or later. A returned
// token stands for work still running and is kept in opening_ until one of the two answers comes.
// Without an opener the message counts as unreadable.
void QMMessageCenterViewController::openMessage(const std::shared_ptr<QMMessageInfor>& message) {
  const Opener& opener = message_centre_detail::messageCentreOpener();
  if (!opener) return MessageAdapterDidFailed();
  std::weak_ptr<QMMessageCenterViewController> weak = self();
  // Shared with both callbacks, which may run after this function has returned, so it can't be a
  // plain local.
  auto answered = std::make_shared<bool>(false);
  auto token = opener(
      message->msgBody, *message,
      [weak, answered](const std::shared_ptr<UIViewController>& screen) {
        *answered = true;
        if (auto centre = weak.lock()) centre->MessageAdapterDidFinished(screen);
      },
      [weak, answered] {
        *answered = true;
        if (auto centre = weak.lock()) centre->MessageAdapterDidFailed();
      });
  // An opener that neither answered nor kept anything running has nothing to open:
  // the loading hint must not stay.
  if (!*answered && !token) return MessageAdapterDidFailed();
  // An opener that has already answered has had opening_ cleared by its callback; storing the
  // token then would keep a finished opening.
  if (!*answered) opening_ = std::move(token);
}

// The pending opening is released first, even after leaving. A null screen is treated as a
// failure, and the loading hint goes before the push so that it isn't there when the user comes
// back.
void QMMessageCenterViewController::MessageAdapterDidFinished(const std::shared_ptr<UIViewController>& screen) {
  opening_.reset();
  if (hasExitView_) return;
  if (!screen) return MessageAdapterDidFailed();
  hintLayer_->dismissMessageViewWithoutAnimation();
  if (auto* nav = navigationController()) nav->pushViewController(screen, true);
}

void QMMessageCenterViewController::MessageAdapterDidFailed() {
  opening_.reset();
  if (hasExitView_) return;
  toast(kReadFailedText);
}

// --- Leaving and logging in -------------------------------------------------------

void QMMessageCenterViewController::goBackToContentView() {
  // Set first, so that answers still under way for pages, bodies and openings leave the screen
  // alone from here on.
  hasExitView_ = true;
  // One notification on leaving covers the messages read during the visit. The flag is cleared so
  // that a second call doesn't post it again.
  if (needRefreshIndicator_) NSNotificationCenter::defaultCenter().postNotificationName(kUserMessageReaded, nullptr);
  needRefreshIndicator_ = false;
  MeScreenExit::leave(*this);
}

// Remembers the channel whose placeholder was pressed, so that userLoginSucced can return to it;
// -1, nothing selected, becomes the first channel. The login screen is asked for by notification.
void QMMessageCenterViewController::PressdBtnInDefaultView() {
  defaultSelectedIndex_ = std::max<int64_t>(currSelectedIndex_, 0);
  NSNotificationCenter::defaultCenter().postNotificationName(message_centre_detail::kToPresentUserLoginComponent,
                                                             nullptr);
}

// Starts the channels afresh after a user change, as their rows belong to the former login state.
// If the views aren't built yet there is nothing to refresh; equal sizes also make the shared
// index valid in the loop.
void QMMessageCenterViewController::userLoginSucced() {
  InitDataVars();
  if (arrChannelInfor_.empty() || arrChannelTable_.size() != arrChannelInfor_.size()) return;
  for (size_t i = 0; i < arrChannelTable_.size(); ++i) {
    // A spinner left running would make setCurrentSegmentWithIndex believe that the first page is
    // on its way, and the selected channel would stay empty.
    arrNetIndicator_[i]->stopAnimating();
    arrChannelTable_[i]->loadDataSucceed();
  }
  setCurrentSegmentWithIndex(std::min<int64_t>(defaultSelectedIndex_, static_cast<int64_t>(arrChannelInfor_.size()) - 1));
}

// --- Hints ------------------------------------------------------------------------

void QMMessageCenterViewController::showLoadingHint() {
  // The layer joins the view tree on first need, since hints can come before buildChannels adds
  // it, and is brought to the front so that lists added later don't cover it.
  if (!hintLayer_->superview()) view()->addSubview(hintLayer_);
  view()->bringSubviewToFront(hintLayer_.get());
  hintLayer_->showMessageAtBottom(kLoadingText);
}

void QMMessageCenterViewController::hideHint() { hintLayer_->dismissMessageViewWithoutAnimation(); }

void QMMessageCenterViewController::toast(const std::string& text) {
  if (!hintLayer_->superview()) view()->addSubview(hintLayer_);
  view()->bringSubviewToFront(hintLayer_.get());
  hintLayer_->displayMessageAtBottom(text);
}
