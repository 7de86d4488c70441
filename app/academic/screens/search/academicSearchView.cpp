/*
 * Runs the search panel: it lays out the field, the two buttons and the channel bar, and turns
 * taps and the return key into calls on the delegate. Two channel values drive it: channelType_ is
 * set from outside, while channelType_var_ follows the bar and is the one a new search uses. Set
 * the channel and the hide flag first, then call relayoutSearchViews, which applies both.
 */
#include "app/academic/screens/search/academicSearchView.h"

#include "app/academic/data/AcademicChannels.h"
#include "app/academic/screens/search/academicSearchbar.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/academic/data/store/academicSqlite.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

namespace {

UIColor academicAccentBlue() { return UIColor::colorWithRGB255(0, 160, 222); }

std::shared_ptr<UIButton> academicPanelButton(const char* title) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setTitle(title, UIControlStateNormal);
  button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  button->setTitleColor(UIColor::grayColor(), UIControlStateHighlighted);
  button->titleLabel()->setFont(getDefaultFontWithSize(12));
  button->setBackgroundColor(academicAccentBlue());
  return button;
}

}  // namespace

// The panel is wired here and not in the constructor, because no shared pointer to it exists until
// make_shared returns. A panel built directly gets no field or bar callbacks.
std::shared_ptr<academicSearchView> academicSearchView::create(CGRect frame) {
  auto panel = std::make_shared<academicSearchView>(frame);
  panel->searchbar_->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(panel));
  panel->channelBar_->setChannelsListViewDelegate(std::static_pointer_cast<channelsListViewDelegate>(panel));
  return panel;
}

academicSearchView::academicSearchView(CGRect frame) : UIView(frame) {
  const bool old = DeviceProfile::current().systemMajorVersion() < 7;
  const CGFloat w = frame.size.width;
  auto strip = std::make_shared<UIView>(CGRectMake(0, 0, w, 120));
  strip->setBackgroundColor(UIColor::whiteColor());
  addSubview(strip);
  // From iOS 7 on, content reaches under the status bar, so everything sits 20 points lower. The
  // bar follows the row by 10 points: 30 + 31 + 10 = 71, or 51 on older systems.
  const CGFloat rowY = old ? 10 : 30;
  searchWithinButton_ = academicPanelButton(kSearchWithinTitle);
  searchWithinButton_->setFrame(CGRectMake(w - 10 - 60, rowY, 60, 31));
  searchWithinButton_->addTarget([this](UIControl&, UIEvent*) { goFilter(); }, UIControlEventTouchUpInside);
  addSubview(searchWithinButton_);
  searchButton_ = academicPanelButton(kSearchTitle);
  searchButton_->setFrame(CGRectMake(w - 10 - 60 - 5 - 45, rowY, 45, 31));
  searchButton_->addTarget([this](UIControl&, UIEvent*) { goSearch(); }, UIControlEventTouchUpInside);
  addSubview(searchButton_);
  searchbar_ = std::make_shared<academicSearchbar>(CGRectMake(10, rowY, w - 125, 31));
  addSubview(searchbar_);
  channelBar_ = std::make_shared<channelsListView>(CGRectMake(0, old ? 51 : 71, w, 60));
  channelBar_->setBackgroundColor(UIColor::whiteColor());
  std::vector<channelsListViewItems> items;
  // Items keep the order of kAcademicChannels, so a bar index is also an index into that table;
  // didSelectItemAtIndex relies on this.
  for (const auto& entry : kAcademicChannels) items.emplace_back(entry.title, entry.icon);
  channelBar_->setItems(std::move(items));
  addSubview(channelBar_);
}

academicSearchView::~academicSearchView() = default;

// Drops a channel picked in the bar but not searched, going back to channelType_.
void academicSearchView::relayoutSearchViews() {
  channelType_var_ = channelType_;
  searchbar_->setPlaceholder(kAcademicChannels[academicBarPosition(channelType_)].placeholder);
  if (channelType_ < 1 || channelType_ > 3 || shouldHideSearchBtn_) hideSearchButton();
  channelBar_->selectItemAtIndex(academicBarPosition(channelType_));
}

// An index outside the bar empties the placeholder and keeps the last picked channel.
void academicSearchView::didSelectItemAtIndex(int64_t index) {
  const bool inBar = index >= 0 && index < kAcademicChannelCount;
  if (inBar) channelType_var_ = kAcademicChannels[index].channel;
  searchbar_->setPlaceholder(inBar ? kAcademicChannels[index].placeholder : "");
  // With channelType_ 2, picking channel 2 shows both buttons and picking 3 hides them; the return
  // key then still searches channel 3. For a channelType_ outside 1 to 3 the buttons stay as they
  // are.
  if (channelType_ >= 1 && channelType_ <= 3) {
    if (channelType_var_ == channelType_ && !shouldHideSearchBtn_) ShowSearchButton();
    else hideSearchButton();
  }
}

void academicSearchView::setButtonsVisible(bool visible) {
  // Set before the animation, so a call made while it runs compares with the target state and does
  // not start the same change twice.
  buttonsShown_ = visible;
  const CGFloat w = bounds().size.width;
  CGRect field = searchbar_->frame();
  UIView::animateWithDuration(kButtonsDuration, [this, visible, field, w]() mutable {
    searchButton_->setAlpha(visible ? 1 : 0);
    searchWithinButton_->setAlpha(visible ? 1 : 0);
    // At a panel width of 320 the field is 195 wide beside the buttons and 300 without them,
    // leaving 10 points on each side.
    field.size.width = visible ? w - 125 : w - 20;
    searchbar_->setFrame(field);
  });
}

void academicSearchView::ShowSearchButton() {
  if (!buttonsShown_) setButtonsVisible(true);
}

void academicSearchView::hideSearchButton() {
  if (buttonsShown_) setButtonsVisible(false);
}

bool academicSearchView::saveSearchRecord(const std::string& word, const std::string& userID, int64_t channel) {
  return academicSqlite().saveSearchRecord(word, userID, static_cast<int32_t>(channel));
}

// Shared by the button and the return key. True means the word was accepted, even if storing it
// failed or the delegate is gone.
bool academicSearchView::startNewSearch() {
  const std::string word = Strings::trimSpacesAndTabs(searchbar_->text());
  if (word.empty()) {
    UIAlertView::create("", kInvalidWord, {}, std::string("确定"))->show();
    return false;
  }
  saveSearchRecord(word, OpacUserConfigInfo::getUserUID(), channelType_var_);
  if (auto d = delegate_.lock()) d->triggerSearchEventWithWords(word, channelType_var_);
  return true;
}

bool academicSearchView::textFieldShouldReturn(UITextField&) { return startNewSearch(); }

void academicSearchView::goSearch() { startNewSearch(); }

// Passes no channel, so a different pick in the bar has no effect on a search within the hits.
void academicSearchView::goFilter() {
  const std::string word = Strings::trimSpacesAndTabs(searchbar_->text());
  if (word.empty()) {
    UIAlertView::create("", kInvalidWord, {}, std::string("确定"))->show();
    return;
  }
  if (auto d = delegate_.lock()) d->triggerSearchEventInResultsWithWords(word);
}
