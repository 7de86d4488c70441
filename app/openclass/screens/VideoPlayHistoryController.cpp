/*
 * Shows the stored play records in a table and lets the user play or delete them. Each appearance
 * asks for a read on a background queue; historyRead() takes the answer, drops unusable records
 * and replaces the list. A tap on a row plays it or, in edit mode, toggles it in selection_, and
 * the delete buttons ask through an alert whose confirmation ends in confirmDeletion(). The
 * selection holds row numbers, not records, so whatever replaces or shrinks the list must leave no
 * old selection behind. setEditMode() switches buttons, title and table together and needs all of
 * them built.
 */
#include "app/openclass/screens/VideoPlayHistoryController.h"

#include <utility>

#include "app/academic/data/records/recentPlayInfo.h"
#include "app/academic/data/records/videoInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/academic/data/store/fvVideoSqlite.h"
#include "app/openclass/screens/OpenClassRequests.h"
#include "app/openclass/screens/VideoHistoryCell.h"
#include "app/player/data/records/VideoLessonModel.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Format.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

namespace {

const UIColor kHistoryBlue = UIColor::colorWithRGB255(14, 111, 231);
const UIColor kHistoryGrey = UIColor::colorWithRGB255(102, 102, 102);
const UIColor kHistoryRed = UIColor::colorWithRGB255(200, 0, 0);
const UIColor kHistoryBackground = UIColor::colorWithRGB255(230, 233, 237);
const UIColor kHistoryChosen = UIColor::colorWithRGB255(228, 238, 249);

std::shared_ptr<UIButton> historyBarButton(const std::string& title, CGRect frame, const UIColor& colour) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  button->setTitle(title, UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(14));
  button->setTitleColor(colour, UIControlStateNormal);
  button->setTitleColor(kHistoryGrey, UIControlStateDisabled);
  button->layer().setBorderWidth(1);
  button->layer().setBorderColor(colour);
  button->layer().setCornerRadius(1.5);
  return button;
}

// A layer border does not follow the button's state as the title colour does, so enabling and
// border colour are changed together here; setting enabled alone would leave a coloured frame
// around a grey title.
void historyEnable(UIButton& button, bool enabled, const UIColor& colour) {
  button.setEnabled(enabled);
  button.layer().setBorderColor(enabled ? colour : kHistoryGrey);
}

// The lesson id of a record's key: the part before "_openclass"; none for a key
// without it.
std::optional<std::string> historyLessonId(const std::string& key) {
  // The search takes the first match and ignores what follows: "12_openclass" and "12_openclass_x"
  // both give "12". A key that starts with the suffix gives an empty id, which still counts as
  // found.
  const size_t at = key.find(VideoPlayHistoryController::kLessonKeySuffix);
  if (at == std::string::npos) return std::nullopt;
  return key.substr(0, at);
}

}  // namespace

VideoPlayHistoryController::VideoPlayHistoryController() = default;

void VideoPlayHistoryController::viewDidLoad() {
  UIView& root = *view();
  root.setBackgroundColor(kHistoryBackground);
  const CGRect bounds = root.bounds();
  const CGFloat top = ScreenParts::barHeight();
  table_ = std::make_shared<UITableView>(CGRectMake(0, top, bounds.size.width, bounds.size.height - top),
                                         UITableViewStylePlain);
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setBackgroundColor(UIColor::clearColor());
  table_->setSeparatorInset(UIEdgeInsetsZero);
  table_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  // UIKit ignores row taps in edit mode by default; without this the user could not choose records
  // to delete.
  table_->setAllowsSelectionDuringEditing(true);
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self()));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self()));
  root.addSubview(table_);
  // The bar is added after the table, so it lies above it; both must exist before setEditMode()
  // below, which touches the buttons, the bar and the table.
  buildTitleBar();
  hintBox_ = ScreenParts::addHintBox(root);
  setEditMode(false, false);
}

void VideoPlayHistoryController::buildTitleBar() {
  UIView& root = *view();
  const CGFloat width = root.bounds().size.width;
  const CGFloat height = ScreenParts::barHeight();
  // In a bar of 64 points the 25-point buttons run from 29 to 54, in one of 44 from 9 to 34, so
  // either way they sit in the lowest 44 points.
  const CGFloat y = height > 44 ? 29 : 9;
  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, width, height));
  bar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  bar_->setTitle(kTitle);
  root.addSubview(bar_);
  backButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  backButton_->setFrame(CGRectMake(0, height - 42, 45, 40));
  backButton_->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  backButton_->setImageEdgeInsets(UIEdgeInsetsMake(0, Device::isIphone6OrLater() ? -4 : -2, 0, 0));
  backButton_->addTarget([this](UIControl&, UIEvent*) { goBack(); }, UIControlEventTouchUpInside);
  bar_->addSubview(backButton_);
  editButton_ = historyBarButton("编辑", CGRectMake(width - 55, y, 45, 25), kHistoryBlue);
  editButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  editButton_->addTarget([this](UIControl&, UIEvent*) { toggleEdit(); }, UIControlEventTouchUpInside);
  bar_->addSubview(editButton_);
  // Shares the left end of the bar with the back button; setEditMode() hides one whenever it shows
  // the other.
  doneButton_ = historyBarButton("完成", CGRectMake(10, y, 45, 25), kHistoryGrey);
  doneButton_->addTarget([this](UIControl&, UIEvent*) { doneEdit(); }, UIControlEventTouchUpInside);
  bar_->addSubview(doneButton_);
  deleteAllButton_ = historyBarButton("全部清空", CGRectMake(width - 75, y, 65, 25), kHistoryRed);
  deleteAllButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  deleteAllButton_->addTarget([this](UIControl&, UIEvent*) { deleteAll(); }, UIControlEventTouchUpInside);
  bar_->addSubview(deleteAllButton_);
  deleteSomeButton_ = historyBarButton("删除(0)", CGRectMake(width - 145, y, 65, 25), kHistoryRed);
  deleteSomeButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  deleteSomeButton_->addTarget([this](UIControl&, UIEvent*) { deleteSome(); }, UIControlEventTouchUpInside);
  bar_->addSubview(deleteSomeButton_);
}

// --- reading ---

void VideoPlayHistoryController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  readHistory();
}

void VideoPlayHistoryController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  // Leaving ends edit mode, so the screen comes back browsing and with no selection; the test
  // spares a table reload when there is nothing to end.
  if (editing_) setEditMode(false, false);
}

void VideoPlayHistoryController::readHistory() {
  // A read asked for while one is out runs after it, so the newest store is shown.
  if (querying_) {
    readAgain_ = true;
    return;
  }
  querying_ = true;
  // Only until a read has brought records: later reads keep the list on show rather than covering
  // it with the hint.
  if (!everFilled_) {
    hintBox_->setShowIndicator(false);
    ScreenParts::showHint(*hintBox_, kReadingText);
  }
  // The background work touches no member and opens its own store object; the screen is held
  // weakly, so a screen gone before the answer is simply not called.
  std::weak_ptr<VideoPlayHistoryController> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(), weak, [] { return fvVideoSqlite().getOpenClassPlayHistory(); },
      [weak](auto records) {
        if (auto screen = weak.lock()) screen->historyRead(std::move(records));
      });
}

void VideoPlayHistoryController::historyRead(std::vector<std::shared_ptr<recentPlayInfo>> records) {
  // Cleared before the repeat below: with the flag still up, readHistory() would only note another
  // wish and no read would start.
  querying_ = false;
  // The flag is tested and reset in one step. These records are dropped as outdated; any number of
  // requests made meanwhile lead to one further read.
  if (std::exchange(readAgain_, false)) {
    readHistory();
    return;
  }
  // A key that names no lesson cannot be played: it is not listed.
  std::erase_if(records, [](const auto& record) { return !record || !historyLessonId(record->m_series_id); });
  if (!records.empty()) {
    hintBox_->dismiss();
    everFilled_ = true;
  } else {
    ScreenParts::flashHint(*hintBox_, kNoRecordText);
  }
  // Records can leave the store while the tab is away: a read without any empties
  // the list.
  list_ = std::move(records);
  // Row numbers chosen in the old list could point at other records in the new one.
  selection_.clear();
  table_->setSeparatorStyle(list_.empty() ? UITableViewCellSeparatorStyleNone
                                          : UITableViewCellSeparatorStyleSingleLine);
  table_->reloadData();
  if (list_.empty() && editing_) setEditMode(false, false);
  updateDeleteSomeButton();
  updateEditButton();
}

// --- edit mode ---

void VideoPlayHistoryController::toggleEdit() {
  if (list_.empty()) return;
  setEditMode(true, true);
}

void VideoPlayHistoryController::doneEdit() {
  // A table showing a swipe-delete also counts as editing while editing_ is false, so both are
  // tested.
  if (table_->isEditing() || editing_) setEditMode(false, true);
}

void VideoPlayHistoryController::setEditMode(bool on, bool animated) {
  editing_ = on;
  // Cleared both ways, so each edit session starts with nothing chosen, and before the reload, so
  // that no row is drawn with an old checkmark.
  selection_.clear();
  backButton_->setHidden(on);
  editButton_->setHidden(on);
  doneButton_->setHidden(!on);
  deleteSomeButton_->setHidden(!on);
  deleteAllButton_->setHidden(!on);
  bar_->setTitle(on ? "" : kTitle);
  table_->setEditing(false, false);  // ends a swipe-delete that shows
  if (on) table_->setEditing(true, animated);
  table_->reloadData();
  updateDeleteSomeButton();
  updateEditButton();
}

void VideoPlayHistoryController::updateEditButton() { historyEnable(*editButton_, !list_.empty(), kHistoryBlue); }

void VideoPlayHistoryController::updateDeleteSomeButton() {
  deleteSomeButton_->setTitle(stringWithFormat("删除(%d)", static_cast<int64_t>(selection_.size())),
                              UIControlStateNormal);
  historyEnable(*deleteSomeButton_, !selection_.empty(), kHistoryRed);
}

// --- the list ---

int64_t VideoPlayHistoryController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(list_.size());
}

std::shared_ptr<UITableViewCell> VideoPlayHistoryController::cellForRowAtIndexPath(UITableView& table,
                                                                                  const NSIndexPath& path) {
  auto cell = std::dynamic_pointer_cast<VideoHistoryCell>(
      table.dequeueReusableCellWithIdentifier(VideoHistoryCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<VideoHistoryCell>();
  if (path.row >= 0 && path.row < static_cast<int64_t>(list_.size()))
    cell->setContent(std::any(list_[static_cast<size_t>(path.row)]));
  const bool chosen = editing_ && selection_.count(path.row) > 0;
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  cell->setBackgroundColor(chosen ? kHistoryChosen : kHistoryBackground);
  cell->contentView().setBackgroundColor(chosen ? kHistoryChosen : kHistoryBackground);
  cell->setAccessoryType(chosen ? UITableViewCellAccessoryCheckmark : UITableViewCellAccessoryNone);
  return cell;
}

UITableViewCellEditingStyle VideoPlayHistoryController::editingStyleForRowAtIndexPath(UITableView&,
                                                                                     const NSIndexPath&) {
  // Delete gives the swipe outside edit mode; None keeps the round delete controls away in it,
  // where rows are marked by a checkmark instead.
  return editing_ ? UITableViewCellEditingStyleNone : UITableViewCellEditingStyleDelete;
}

void VideoPlayHistoryController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  if (path.row < 0 || path.row >= static_cast<int64_t>(list_.size())) return;
  if (!editing_) {
    table.deselectRowAtIndexPath(path, true);
    play(*list_[static_cast<size_t>(path.row)]);
    return;
  }
  // erase() returns 0 for a row not chosen, which is then inserted: tapping row 2 twice adds it
  // and takes it out again.
  if (!selection_.erase(path.row)) selection_.insert(path.row);
  table.deselectRowAtIndexPath(path, false);
  table.reloadRowsAtIndexPaths({path}, UITableViewRowAnimationNone);
  updateDeleteSomeButton();
}

void VideoPlayHistoryController::commitEditingStyle(UITableView& table, UITableViewCellEditingStyle style,
                                                    const NSIndexPath& path) {
  // In edit mode records go only through the question; this also means no selection exists whose
  // row numbers the erase below could shift.
  if (style != UITableViewCellEditingStyleDelete || editing_) return;
  if (path.row < 0 || path.row >= static_cast<int64_t>(list_.size())) return;
  fvVideoSqlite().DeleteTheRecordWithSeriesID(list_[static_cast<size_t>(path.row)]->m_series_id);
  // The list must shrink before the table is told: UIKit compares the new row count with the rows
  // removed and raises an exception if they disagree.
  list_.erase(list_.begin() + path.row);
  updateEditButton();
  table.deleteRowsAtIndexPaths({path}, UITableViewRowAnimationAutomatic);
  if (list_.empty()) table.setSeparatorStyle(UITableViewCellSeparatorStyleNone);
}

// --- deleting ---

void VideoPlayHistoryController::deleteSome() {
  if (selection_.empty()) return;
  alertDeletesAll_ = false;
  alert_ = UIAlertView::create("", stringWithFormat(kDeleteSomeQuestion, static_cast<int64_t>(selection_.size())),
                               std::static_pointer_cast<UIAlertViewDelegate>(self()), "取消", {"确定"});
  alert_->show();
}

void VideoPlayHistoryController::deleteAll() {
  alertDeletesAll_ = true;
  alert_ = UIAlertView::create("", kDeleteAllQuestion, std::static_pointer_cast<UIAlertViewDelegate>(self()), "取消",
                               {"确定"});
  alert_->show();
}

void VideoPlayHistoryController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  // Only the alert asked last counts; an answer from one that was replaced is ignored.
  if (&alert != alert_.get()) return;
  // Released before acting on the answer; the alert parameter is not used after this.
  alert_.reset();
  if (buttonIndex == 1) confirmDeletion(alertDeletesAll_);
}

void VideoPlayHistoryController::confirmDeletion(bool all) {
  std::vector<std::shared_ptr<recentPlayInfo>> gone, kept;
  // With records A, B, C and rows 0 and 2 chosen, A and C go to gone and B to kept. Deleting all
  // covers the listed records, not others the store may hold.
  for (size_t i = 0; i < list_.size(); ++i)
    (all || selection_.count(static_cast<int64_t>(i)) ? gone : kept).push_back(list_[i]);
  if (gone.empty()) return;
  fvVideoSqlite store;
  for (const auto& record : gone) store.DeleteTheRecordWithSeriesID(record->m_series_id);
  list_ = std::move(kept);
  selection_.clear();
  table_->reloadSections({0}, UITableViewRowAnimationAutomatic);
  updateDeleteSomeButton();
  if (list_.empty()) {
    table_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
    // Edit mode stays on while records remain; after the last one it ends, which also disables the
    // edit button and reloads the table.
    setEditMode(false, true);
  }
}

// --- playing and leaving ---

void VideoPlayHistoryController::play(const recentPlayInfo& record) {
  const auto lessonId = historyLessonId(record.m_series_id);
  if (!lessonId) return;
  // A new object is filled, so the listed record keeps its full key, which deletion needs; the
  // episode carries the bare lesson id.
  auto episode = std::make_shared<videoInfo>();
  episode->m_video_id = record.m_video_id;
  episode->m_video_name = record.m_video_name;
  episode->m_series_name = record.m_series_name;
  episode->m_current_playtime = record.m_current_playtime;
  episode->m_remote_cover_url = record.m_remote_cover_url;
  episode->m_series_id = *lessonId;
  auto lesson = std::make_shared<VideoLessonModel>();
  lesson->lessonID = *lessonId;
  OpenClassRequests::play(*this, std::move(lesson), "", std::move(episode));
}

void VideoPlayHistoryController::goBack() {
  if (auto delegate = delegate_.lock()) delegate->popFromRootViewController();
}
