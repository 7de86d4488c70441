/*
 * Builds the offline settings screen and writes each choice to the local store at the moment it is
 * made. viewDidLoad reads the subscribed sources and the Wi-Fi rule, then lays out the switch row,
 * the table and its header. Taps on a row or on its round mark both end in buttonPressed, while
 * the header button runs selectAllSwitchChanged. Both change the store first, then the rows in
 * memory, then tell the delegate, and finally bring the count in the header up to date. Rows in
 * sources_ and the flag allSelected_ therefore have to follow the store, because the cells and the
 * header are drawn from them.
 */
#include "app/news/screens/DownloadSettingsViewController.h"

#include <cstdio>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/resource/data/store/RssReadingSettings.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UITableViewCell.h"

namespace {

UIColor downloadSettingsDark() { return UIColor::colorWithWhite(0.2); }
UIColor downloadSettingsBlue() { return UIColor::colorWithRGB255(14, 111, 231); }

std::shared_ptr<UILabel> downloadSettingsLabel(CGRect frame, const std::string& text, CGFloat size, const UIColor& color) {
  return ScreenParts::label(frame, text, size, color);
}

}  // namespace

DownloadSettingsViewController::DownloadSettingsViewController() = default;
DownloadSettingsViewController::~DownloadSettingsViewController() = default;

// The static cast does no check at run time; it holds because the object behind the controller is
// of this class.
std::shared_ptr<DownloadSettingsViewController> DownloadSettingsViewController::self() {
  return std::static_pointer_cast<DownloadSettingsViewController>(sharedController());
}

// Subviews are created before the helpers that draw into them: drawWifiSwitch needs the bar and
// the knob, and resetSelectAllSwitchState needs the header button and the count label. Calling
// either helper earlier would dereference a null pointer.
void DownloadSettingsViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237));
  const CGRect bounds = root.bounds();
  const CGFloat top = AccountTitleBar::height();
  // Both create calls come before the reads further down, so the sources and the Wi-Fi rule are
  // not asked for ahead of their tables.
  rssSqlite store;
  store.createRssSiteSubscription();
  RssReadingSettings settings;
  settings.createReadOfflineConfigTable();
  sources_ = store.getAllRssInfoWithoutShelf();
  // The button and swipe handlers below hold the screen weakly. The screen owns these views, so a
  // strong pointer in a handler would form a cycle and keep the screen alive after it is left.
  std::weak_ptr<DownloadSettingsViewController> weak = self();

  // The Wi-Fi row.
  auto wifiRow = std::make_shared<UIView>(CGRectMake(0, top + 10, bounds.size.width, 45));
  wifiRow->setBackgroundColor(UIColor::whiteColor());
  wifiRow->addSubview(downloadSettingsLabel(CGRectMake(15, 0, 200, 45), "仅在WIFI缓存", 14, downloadSettingsDark()));
  wifiBar_ = std::make_shared<UIView>(CGRectMake(bounds.size.width - 10 - 70, 10, 70, 25));
  wifiBar_->layer().setCornerRadius(12.5);
  // The knob is 34 wide inside a bar of 70, which leaves a margin of 1 on either side: it sits at
  // x 1 when off and at x 35 when on, where it ends at 69.
  wifiKnob_ = std::make_shared<UIView>(CGRectMake(1, 1, 34, 23));
  wifiKnob_->setBackgroundColor(UIColor::whiteColor());
  wifiKnob_->layer().setCornerRadius(11.5);
  wifiBar_->addSubview(wifiKnob_);
  auto wifiButton = UIButton::buttonWithType(UIButtonTypeCustom);
  wifiButton->setFrame(wifiBar_->bounds());
  wifiButton->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto settings = weak.lock()) settings->wifiSwitchChanged();
      },
      UIControlEventTouchUpInside);
  wifiBar_->addSubview(wifiButton);
  wifiRow->addSubview(wifiBar_);
  root.addSubview(wifiRow);
  // The stored rule has to be read before the first drawing, and that drawing is not animated, so
  // the switch appears in its final position.
  wifiOpen_ = settings.isReadOfflineWifiOnly();
  drawWifiSwitch(false);

  root.addSubview(downloadSettingsLabel(CGRectMake(15, top + 60, bounds.size.width - 30, 25), "开启您要离线的频道", 12,
                                        UIColor::colorWithRGB255(128, 128, 128)));

  // The Wi-Fi row ends at top + 55 and the hint line runs from top + 60 to top + 85, so the table
  // starts 5 points below the hint.
  const CGFloat tableTop = top + 90;
  table_ = std::make_shared<UITableView>(
      CGRectMake(10, tableTop, bounds.size.width - 20, bounds.size.height - tableTop - 15), UITableViewStylePlain);
  table_->setBackgroundColor(UIColor::whiteColor());
  const CGFloat width = bounds.size.width - 20;
  // The height of 50 has to match heightForHeaderInSection, and the blue line at y 49 fills the
  // last point of it.
  header_ = std::make_shared<UIView>(CGRectMake(0, 0, width, 50));
  header_->setBackgroundColor(UIColor::whiteColor());
  header_->addSubview(downloadSettingsLabel(CGRectMake(15, 0, 120, 50), "全部频道", 14, downloadSettingsDark()));
  selectAllButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  selectAllButton_->setFrame(CGRectMake(width - 10 - 25, 12.5, 25, 25));
  selectAllButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto settings = weak.lock()) settings->selectAllSwitchChanged();
      },
      UIControlEventTouchUpInside);
  header_->addSubview(selectAllButton_);
  // The count ends at width - 45 and the button starts at width - 35, so the right-aligned text
  // keeps 10 points of distance.
  selectedLabel_ = downloadSettingsLabel(CGRectMake(width - 45 - 120, 0, 120, 50), "", 12, UIColor::grayColor());
  selectedLabel_->setTextAlignment(NSTextAlignmentRight);
  header_->addSubview(selectedLabel_);
  auto line = std::make_shared<UIView>(CGRectMake(0, 49, width, 1));
  line->setBackgroundColor(downloadSettingsBlue());
  header_->addSubview(line);
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self()));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self()));
  root.addSubview(table_);
  resetSelectAllSwitchState();

  toolbar_ = AccountTitleBar::make(bounds.size.width, kTitle, [weak] {
    if (auto settings = weak.lock()) settings->goBack();
  });
  root.addSubview(toolbar_);
  // A swipe to the right anywhere on the screen leaves it, as the back button does.
  auto swipe = std::make_shared<UISwipeGestureRecognizer>([weak](UIGestureRecognizer& recognizer) {
    // A recognizer can report several states; acting on the ended state alone keeps one swipe from
    // going back twice.
    if (recognizer.state() != UIGestureRecognizerStateEnded) return;
    if (auto settings = weak.lock()) settings->goBack();
  });
  swipe->setDirection(UISwipeGestureRecognizerDirectionRight);
  root.addGestureRecognizer(swipe);
}

void DownloadSettingsViewController::goBack() {
  if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

// Draws what wifiOpen_ holds and changes no state, so callers set the flag first.
void DownloadSettingsViewController::drawWifiSwitch(bool animated) {
  wifiBar_->setBackgroundColor(wifiOpen_ ? downloadSettingsBlue() : UIColor::colorWithRGB255(140, 140, 140));
  auto knob = wifiKnob_;
  const CGFloat x = wifiOpen_ ? 35 : 1;
  // The block captures the knob's shared pointer and the target x by value, so it depends neither
  // on this screen nor on a later change of wifiOpen_.
  const auto move = [knob, x] { knob->setFrame(CGRectMake(x, 1, 34, 23)); };
  if (animated) {
    UIView::animateWithDuration(0.2, move);
  } else {
    move();
  }
}

void DownloadSettingsViewController::wifiSwitchChanged() {
  wifiOpen_ = !wifiOpen_;
  drawWifiSwitch(true);
  RssReadingSettings().setReadOfflineWifiOnly(wifiOpen_ ? 1 : 0);
  if (auto delegate = delegate_.lock()) delegate->wifiOnlyStateChanged(wifiOpen_);
}

// Builds a new cell for each request instead of reusing one, so no mark or handler of another row
// can be left over in it.
std::shared_ptr<UITableViewCell> DownloadSettingsViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                      const NSIndexPath& path) {
  auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "");
  const CGFloat width = table.bounds().size.width;
  cell->setFrame(CGRectMake(0, 0, width, kRowHeight));
  // A row past the end gives a blank cell rather than an access outside the vector.
  if (path.row >= static_cast<int64_t>(sources_.size())) return cell;
  const auto& source = sources_[static_cast<size_t>(path.row)];
  cell->contentView().addSubview(
      downloadSettingsLabel(CGRectMake(15, 0, width - 60, kRowHeight), source->siteName, 14, downloadSettingsDark()));
  auto mark = UIButton::buttonWithType(UIButtonTypeCustom);
  mark->setFrame(CGRectMake(width - 10 - 25, (kRowHeight - 25) / 2, 25, 25));
  if (source->readOffline == 1) mark->setImage(UIImage::imageNamed("offLine_item_selected.png"), UIControlStateNormal);
  mark->layer().setBorderWidth(1);
  mark->layer().setBorderColor(UIColor::colorWithWhite(0.8));
  mark->layer().setCornerRadius(12.5);
  std::weak_ptr<DownloadSettingsViewController> weak = self();
  // The handler keeps the row number, not the source, because selectAllSwitchChanged replaces the
  // whole vector. buttonPressed checks the number again against the list of that moment.
  const int64_t row = path.row;
  mark->addTarget(
      [weak, row](UIControl&, UIEvent*) {
        if (auto settings = weak.lock()) settings->buttonPressed(row);
      },
      UIControlEventTouchUpInside);
  cell->contentView().addSubview(mark);
  return cell;
}

void DownloadSettingsViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  buttonPressed(path.row);
}

// Toggles one source. The record in memory, the table and the delegate follow only when the store
// accepted the change, so a failed write leaves the row showing its old mark.
void DownloadSettingsViewController::buttonPressed(int64_t row) {
  if (row < 0 || row >= static_cast<int64_t>(sources_.size())) return;
  const auto& source = sources_[static_cast<size_t>(row)];
  // Just the value 1 counts as marked; any other value is treated as unmarked and becomes 1.
  const int64_t mark = source->readOffline == 1 ? 0 : 1;
  if (rssSqlite().setReadOfflineStatus(mark, source->siteUUID)) {
    source->readOffline = mark;
    table_->reloadData();
    if (auto delegate = delegate_.lock()) delegate->readOfflneStateChanged(*source);
  }
  resetSelectAllSwitchState();
}

void DownloadSettingsViewController::selectAllSwitchChanged() {
  allSelected_ = !allSelected_;
  selectAllButton_->setImage(
      UIImage::imageNamed(allSelected_ ? "round_checkbox_selected.png" : "round_checkbox_deselected.png"),
      UIControlStateNormal);
  // Every row of the user, videos and audio books too.
  if (rssSqlite().setReadOfflineStatusAll(allSelected_ ? 1 : 0)) {
    // The write reached the store directly, so the records in memory still carry their old marks.
    // Reading the list again replaces them before the table draws.
    sources_ = rssSqlite().getAllRssInfoWithoutShelf();
    table_->reloadData();
    if (auto delegate = delegate_.lock()) delegate->allReadOfflneStateChanged(allSelected_);
  }
  reSetSelectedLabText();
}

// Derives the header button from the rows: a single unmarked source clears it, so 7 marked out of
// 8 shows the deselected image. An empty list leaves allSelected_ true.
void DownloadSettingsViewController::resetSelectAllSwitchState() {
  reSetSelectedLabText();
  allSelected_ = true;
  for (const auto& source : sources_) {
    if (source->readOffline != 1) {
      allSelected_ = false;
      break;
    }
  }
  selectAllButton_->setImage(
      UIImage::imageNamed(allSelected_ ? "round_checkbox_selected.png" : "round_checkbox_deselected.png"),
      UIControlStateNormal);
}

// Counts the marks afresh on each call instead of keeping a running number, so it has to run after
// sources_ has changed. With 3 of 8 sources marked the label reads 已选3/8.
void DownloadSettingsViewController::reSetSelectedLabText() {
  int marked = 0;
  for (const auto& source : sources_) marked += source->readOffline == 1 ? 1 : 0;
  char text[64];
  std::snprintf(text, sizeof text, "已选%d/%d", marked, static_cast<int>(sources_.size()));
  selectedLabel_->setText(text);
}
