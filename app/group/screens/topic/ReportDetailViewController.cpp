/*
 * Shows a fixed list of reasons as radio rows and sends the chosen one, with the id and kind of
 * the reported item, to the server. The constructor fills the reasons, viewDidLoad builds the
 * views, and row taps move the single selection held in lastRowIndex_ and the isSelected flags.
 * The submit button locks the controls and starts the request on a background queue; replied then
 * unlocks them and shows the server's message. sending_ is true from the start of the request
 * until its reply and blocks both a second submit and a change of reason.
 */
#include "app/group/screens/topic/ReportDetailViewController.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/data/records/ReportInfo.h"
#include "app/group/screens/topic/ReportDetailTableCell.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

namespace {

struct ReportScreenMetrics {
  bool large;
  double pick(double big, double small) const { return large ? big : small; }
  static ReportScreenMetrics current() { return {Device::isIphone6OrLater()}; }
};

std::shared_ptr<UIView> reportScreenLine(CGRect frame) {
  auto line = std::make_shared<UIView>(frame);
  line->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
  return line;
}

}  // namespace

// The number beside each title is what the server receives, and it is not the row: the first row
// sends 1, while the last, at row 4, sends 0. Reordering the list is therefore harmless as long as
// the pairs stay together.
ReportDetailViewController::ReportDetailViewController() {
  setHidesBottomBarWhenPushed(true);
  const std::pair<const char*, int64_t> reasons[] = {{"色情", 1}, {"骚扰", 2}, {"广告", 3}, {"反动", 4}, {"其它", 0}};
  for (const auto& [title, index] : reasons) {
    auto reason = std::make_shared<ReportInfo>();
    reason->title = title;
    reason->index = index;
    reasons_.push_back(std::move(reason));
  }
  // Has to agree with lastRowIndex_, which starts at 0; otherwise the first tap would clear the
  // wrong row and two marks would stay on.
  reasons_.front()->isSelected = true;
}

std::string ReportDetailViewController::typeText(uint64_t type) {
  if (type == 0) return "topic";
  if (type == 1) return "reply";
  return "";
}

// Callbacks take this weak pointer, because the buttons are owned by the screen and a strong one
// in their closures would keep it alive for good.
std::weak_ptr<ReportDetailViewController> ReportDetailViewController::weakScreen() {
  return std::static_pointer_cast<ReportDetailViewController>(sharedController());
}

void ReportDetailViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  const ReportScreenMetrics m = ReportScreenMetrics::current();
  UIView& root = *view();
  const CGRect area = root.bounds();
  const CGFloat W = area.size.width, T = ScreenParts::barHeight();
  // One device pixel in points, 0.5 at scale 2, for the thinnest line the display can draw.
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  root.setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  const auto weak = weakScreen();

  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, W, T));
  bar_->setTitle(kTitle);
  back_ = GroupScreenChrome::backButton([weak] {
    if (auto screen = weak.lock()) GroupScreenChrome::close(*screen);
  });
  bar_->addSubview(back_);
  submit_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Placed from the right and bottom edges of the bar: at width 320 and bar height 64 it spans 265
  // to 310 across and 29 to 54 down, leaving 10 points on both sides of that corner.
  submit_->setFrame(CGRectMake(W - 45 - 10, T - 35, 45, 25));
  submit_->setTitle(kSubmitTitle, UIControlStateNormal);
  submit_->setTitleColor(UIColor::colorWithRGB255(0, 153, 255), UIControlStateNormal);
  submit_->titleLabel()->setFont(getDefaultFontWithSize(m.pick(16, 14)));
  submit_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->reportButtonPressed();
  }, UIControlEventTouchUpInside);
  bar_->addSubview(submit_);

  table_ = UIMyTableView::create(CGRectMake(0, T, W, area.size.height - T));
  table_->setBackgroundColor(UIColor::whiteColor());
  table_->tableView().setBackgroundColor(UIColor::whiteColor());
  table_->setRefreshViewType(UIMyTableView::kNone);
  // The content has a fixed height, header plus five rows: 66 + 5 * 60 = 366 points on large
  // phones, 56 + 5 * 50 = 306 on the others. More reasons may call for scrolling.
  table_->tableView().setScrollEnabled(false);
  table_->tableView().setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  table_->tableView().setSeparatorInset(UIEdgeInsetsZero);
  // cellForRowAtIndexPath casts whatever is dequeued under this identifier to
  // ReportDetailTableCell without a check, so the factory must go on making that type.
  table_->tableView().registerCellFactory(ReportDetailTableCell::kIdentifier, [](const std::string& identifier) {
    return std::static_pointer_cast<UITableViewCell>(ReportDetailTableCell::create(identifier));
  });
  const double headerHeight = m.pick(66, 56);
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, W, headerHeight));
  header->setBackgroundColor(UIColor::colorWithRGB255(240, 240, 240));
  auto ask = std::make_shared<UILabel>(CGRectMake(m.pick(15, 10), 0, W - 2 * m.pick(15, 10), headerHeight));
  ask->setText(kHeaderText);
  ask->setTextAlignment(NSTextAlignmentLeft);
  ask->setTextColor(UIColor::colorWithWhite(0.2));
  ask->setFont(getDefaultFontWithSize(m.pick(19, 16)));
  header->addSubview(ask);
  header->addSubview(reportScreenLine(CGRectMake(0, headerHeight - pixel, W, pixel)));
  table_->tableView().setTableHeaderView(header);
  // The footer is nothing but a one-pixel line that closes the list under the last reason, as the
  // header's own line does above the first.
  auto footer = std::make_shared<UIView>(CGRectMake(0, 0, W, pixel));
  footer->addSubview(reportScreenLine(CGRectMake(0, 0, W, pixel)));
  table_->tableView().setTableFooterView(footer);
  auto self = std::static_pointer_cast<ReportDetailViewController>(sharedController());
  table_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self));
  table_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self));
  root.addSubview(table_);
  // Added after the table so that the bar lies over it; the hint box and spinner follow and lie
  // over both.
  root.addSubview(bar_);

  hint_ = ScreenParts::addHintBox(root);
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setFrame(CGRectMake((W - 20) / 2, (area.size.height - 20) / 2, 20, 20));
  spinner_->setHidesWhenStopped(true);
  root.addSubview(spinner_);
}

std::shared_ptr<UITableViewCell> ReportDetailViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                   const NSIndexPath& path) {
  auto cell = std::static_pointer_cast<ReportDetailTableCell>(
      table.dequeueReusableCellWithIdentifier(ReportDetailTableCell::kIdentifier, path));
  // Compared as signed numbers before the cast to size_t, which would turn a negative row into a
  // huge index.
  if (path.row >= 0 && path.row < static_cast<int64_t>(reasons_.size()))
    cell->setReportInfo(reasons_[static_cast<size_t>(path.row)]);
  return cell;
}

CGFloat ReportDetailViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return ReportDetailTableCell::rowHeight();
}

// Keeps exactly one reason selected. Going from row 0 to row 2 clears reasons_[0] and reloads row
// 0, then stores 2, sets reasons_[2] and reloads row 2. A tap on the selected row leaves it
// selected.
void ReportDetailViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  if (sending_ || path.row < 0 || path.row >= static_cast<int64_t>(reasons_.size())) return;
  if (path.row != lastRowIndex_) {
    // The flag changes before the reload, since the cell reads it while laying itself out.
    // lastRowIndex_ must still hold the old row here.
    reasons_[static_cast<size_t>(lastRowIndex_)]->isSelected = false;
    table.reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(lastRowIndex_, 0)}, UITableViewRowAnimationNone);
  }
  lastRowIndex_ = path.row;
  reasons_[static_cast<size_t>(lastRowIndex_)]->isSelected = true;
  table.reloadRowsAtIndexPaths({path}, UITableViewRowAnimationNone);
}

// Covers every way these controls offer to leave or alter the screen, the navigation controller's
// back swipe included, so a report cannot be abandoned halfway. Each call with false needs a later
// one with true, which succSubmit and failedSubmit make.
void ReportDetailViewController::setControlsEnabled(bool on) {
  submit_->setEnabled(on);
  back_->setEnabled(on);
  table_->setUserInteractionEnabled(on);
  if (UINavigationController* nav = navigationController())
    if (auto* swipe = nav->interactivePopGestureRecognizer()) swipe->setEnabled(on);
}

void ReportDetailViewController::reportButtonPressed() {
  if (sending_) return;
  setControlsEnabled(false);
  goReportTopicOrReply();
}

void ReportDetailViewController::goReportTopicOrReply() {
  sending_ = true;
  // The hint box was added before the spinner but is brought forward by each message, so the
  // spinner has to be raised again.
  view()->bringSubviewToFront(spinner_.get());
  spinner_->startAnimating();
  // Always a valid index: it starts at 0 in a filled list and changes only after the range check
  // in didSelectRowAtIndexPath.
  const auto& reason = *reasons_[static_cast<size_t>(lastRowIndex_)];
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // Everything the request needs is copied here, so the background closure never touches the
  // screen or its records.
  const std::string type = typeText(sourceType), id = sourceId, title = reason.title;
  const int64_t index = reason.index;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakScreen(),
      [uid, type, index, id, title] { return GroupAPI::goReportWithUUID(uid, type, index, id, title); },
      [weak = weakScreen()](GroupAPI::Reply answer) {
        // If the screen is gone by the time the reply comes, the reply is dropped.
        if (auto screen = weak.lock()) screen->replied(answer);
      });
}

// Ends the request for all three outcomes: an unreadable answer, a success and a refusal. Clearing
// sending_ first means no branch can leave the screen refusing further submits.
void ReportDetailViewController::replied(const std::optional<Json>& answer) {
  sending_ = false;
  if (!answer || !answer->is_object()) {
    failedSubmit();
    showHint(kUnreadableText);
    return;
  }
  // Only a result of 1 counts as success, with its text under msg; any other value is a refusal
  // whose text is under errorMsg.
  if (DictionaryValues::integer(*answer, "result") == 1) {
    showHint(DictionaryValues::text(*answer, "msg"));
    succSubmit();
  } else {
    showHint(DictionaryValues::text(*answer, "errorMsg"));
    failedSubmit();
  }
}

void ReportDetailViewController::succSubmit() {
  spinner_->stopAnimating();
  setControlsEnabled(true);
  // Waits so that the success message can be seen before the screen closes. The weak pointer lets
  // the screen be destroyed meanwhile, in which case nothing is closed.
  RunLoop::main().performAfter(kPopDelay, [weak = weakScreen()] {
    if (auto screen = weak.lock()) GroupScreenChrome::close(*screen);
  });
}

void ReportDetailViewController::failedSubmit() {
  setControlsEnabled(true);
  spinner_->stopAnimating();
}

void ReportDetailViewController::showHint(const std::string& text) {
  // Raised above the spinner, which goReportTopicOrReply put in front, and made opaque whatever
  // alpha it was left with.
  view()->bringSubviewToFront(hint_.get());
  hint_->setAlpha(1);
  hint_->showWithMessage(text, kHintSeconds);
}
