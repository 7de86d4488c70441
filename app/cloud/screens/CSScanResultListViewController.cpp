/*
 * Runs the picker for uploads: a background scan gathers the books worth offering, the user ticks
 * rows, and confirming hands the ticked ones to the shared upload list. viewDidLoad builds the
 * views and starts the scan through getAllLocalBookRes, whose result comes back in booksArrived.
 * Row taps, the select-all button and the confirm button then work on books_ and marks_, two
 * parallel arrays in which one index means one row, so code that changes the length of one must
 * change the other in the same step.
 */
#include "app/cloud/screens/CSScanResultListViewController.h"

#include <set>

#include "app/cloud/screens/CSUploadListViewController.h"
#include "app/cloud/screens/CloudBar.h"
#include "app/cloud/screens/CloudRows.h"
#include "app/cloud/data/CloudStorgeApi.h"
#include "app/cloud/data/CloudStorgeSQLite.h"
#include "app/cloud/data/records/CSResourceInfor.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace cs_scan_detail {

// Fingerprints are compared without regard to letter case, so both sides of the test in
// offeredBooks pass through here: "ab12" and "AB12" both become "AB12". Bytes outside a to z stay
// as they are.
std::string asciiUpper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::shared_ptr<UIButton> barButton(const char* title, CGRect frame) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  button->setTitle(std::string(title), UIControlStateNormal);
  button->setTitleColor(UIColor::colorWithWhite(0.298, 1), UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(15));
  return button;
}

}  // namespace cs_scan_detail

// Starts from the shelf and subtracts the fingerprints collected in known. With shelf books A1, B2
// and C3, a pre-check answer of "a1" and a paused task for B2, just C3 is offered.
CloudReply::Files CSScanResultListViewController::offeredBooks(const std::string& owner) {
  CloudReply::Files books;
  // A book without a fingerprint cannot be matched against either source, so it is left out here.
  for (auto& book : BookFileManager().allLocalResInforDownloaded())
    if (!book->resCRC.empty()) books.push_back(std::move(book));
  if (books.empty()) return books;  // nothing to ask about
  std::set<std::string> known;
  // A pre-check that yields no value counts as an empty answer: it removes no book, and the
  // upload-list filter below still applies.
  for (const auto& crc : CloudStorgeApi::knownFingerprints(books).value_or(std::vector<std::string>()))
    known.insert(cs_scan_detail::asciiUpper(crc));
  CloudStorgeSQLite store;
  store.createSqliteAndTable();
  for (const auto& task : store.getAllUploadList(owner).value_or(CloudStorgeSQLite::Resources())) {
    // Tasks already uploaded do not hide a book here. For them the pre-check answer decides, so a
    // book the service does not report can be offered again.
    if (task->resStatus != CSResourceInfor::kUploaded) known.insert(cs_scan_detail::asciiUpper(task->resCRC));
  }
  std::erase_if(books, [&](const auto& book) { return known.count(cs_scan_detail::asciiUpper(book->resCRC)) > 0; });
  return books;
}

void CSScanResultListViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = setUpRoot(UIColor::whiteColor());
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height;
  const auto weak = weakSelf();

  titleBar_ = CloudBar::make(w, kTitle, [weak] {
    if (auto screen = weak.lock()) screen->GoBack();
  });
  // The 25-point button ends 10 points above the bar's lower edge: a 64-point bar gives a top of
  // 29 and a bottom of 54.
  const CGFloat barHeight = titleBar_->frame().size.height, top = barHeight - 35;
  selectAll_ = cs_scan_detail::barButton(kSelectAll, CGRectMake(w - 65, top, 55, 25));
  // The title is tied to the selected state, so setSelected alone switches the wording.
  selectAll_->setTitle(std::string(kSelectNone), UIControlStateSelected);
  selectAll_->setTitleColor(UIColor::colorWithRGB255(14, 111, 231), UIControlStateNormal);
  selectAll_->layer().setBorderColor(UIColor::colorWithRGB255(14, 111, 231));
  selectAll_->layer().setBorderWidth(0.5);
  selectAll_->layer().setCornerRadius(4);
  selectAll_->titleLabel()->setFont(getDefaultFontWithSize(13));
  selectAll_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->selectedAddButton();
      },
      UIControlEventTouchUpInside);
  titleBar_->addSubview(selectAll_);
  root.addSubview(titleBar_);

  table_ = std::make_shared<UITableView>(CGRectMake(0, barHeight, w, h - barHeight));
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setTableHeaderView(std::make_shared<UIView>(CGRectZero));
  // As tall as the button bar that covers the bottom of the table, so the last row can be scrolled
  // clear of it.
  table_->setTableFooterView(std::make_shared<UIView>(CGRectMake(0, 0, w, 49)));
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(weak.lock()));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(weak.lock()));
  root.insertSubviewBelow(table_, titleBar_.get());

  auto bar = std::make_shared<UIImageView>(CGRectMake(0, h - 49, w, 49));
  bar->setImage(UIImage::imageNamed("cs_tabbar_background.png"));
  // Image views ignore touches by default, and the two buttons inside would then get none.
  bar->setUserInteractionEnabled(true);
  bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  auto cancel = cs_scan_detail::barButton("取消", CGRectMake(0, 0, w / 2, 49));
  cancel->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->cancelBtnBePressed();
      },
      UIControlEventTouchUpInside);
  confirm_ = cs_scan_detail::barButton("确认", CGRectMake(w / 2, 0, w / 2, 49));
  confirm_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->confirmBtnBePressed();
      },
      UIControlEventTouchUpInside);
  auto divider = std::make_shared<UIView>(CGRectMake(w / 2, 10, 0.5, 29));
  divider->setBackgroundColor(UIColor::colorWithWhite(0.7, 1));
  bar->addSubview(cancel);
  bar->addSubview(confirm_);
  bar->addSubview(divider);
  root.addSubview(bar);

  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setCenter(CGPointMake(w / 2, h / 2));
  spinner_->setHidesWhenStopped(true);
  root.addSubview(spinner_);
  getAllLocalBookRes();
}

void CSScanResultListViewController::getAllLocalBookRes() {
  loading_ = true;
  spinner_->startAnimating();
  // The user id is read in the capture, before the work goes to the background queue, so the scan
  // keeps to the user who was signed in when it began. The weak pointer lets the result be dropped
  // if the screen has gone.
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(), [owner = BaseUserConfigInfo::getUserUID()] { return offeredBooks(owner); },
      [weak = weakSelf()](CloudReply::Files books) {
        if (auto screen = weak.lock()) screen->booksArrived(std::move(books));
      });
}

void CSScanResultListViewController::booksArrived(CloudReply::Files books) {
  loading_ = false;
  spinner_->stopAnimating();
  books_ = std::move(books);
  // One unticked mark per book restores the equal lengths that cellForRowAtIndexPath relies on
  // when it indexes both arrays.
  marks_.assign(books_.size(), 0);
  if (!books_.empty()) table_->reloadData();
}

void CSScanResultListViewController::selectedAddButton() {
  selectAll_->setSelected(!selectAll_->isSelected());
  marks_.assign(books_.size(), selectAll_->isSelected() ? 1 : 0);
  table_->reloadData();
}

// Keeps the select-all button in step with single taps. Marks of 1, 0, 1 count 2 of 3 and leave it
// unselected; ticking the middle row makes 3 of 3 and selects it.
void CSScanResultListViewController::checkIfNeedChangeButtonStatus() {
  const auto ticked = std::count(marks_.begin(), marks_.end(), 1);
  selectAll_->setSelected(ticked == static_cast<long>(marks_.size()));
}

void CSScanResultListViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  if (path.row < 0 || path.row >= static_cast<int64_t>(marks_.size())) return;
  int& mark = marks_[static_cast<size_t>(path.row)];
  mark = mark ? 0 : 1;
  table.reloadRowsAtIndexPaths({path}, UITableViewRowAnimationNone);
  checkIfNeedChangeButtonStatus();
}

// Splits the books in one pass into those to upload and those that stay, which keep their order
// and start unticked again.
void CSScanResultListViewController::confirmBtnBePressed() {
  CloudReply::Files chosen, kept;
  std::vector<int> keptMarks;
  for (size_t i = 0; i < books_.size(); ++i) {
    if (marks_[i]) {
      // The upload list receives these same objects, so the waiting status set here is the one it
      // stores and queues.
      books_[i]->resStatus = CSResourceInfor::kWaiting;
      chosen.push_back(books_[i]);
    } else {
      kept.push_back(books_[i]);
      keptMarks.push_back(0);
    }
  }
  if (chosen.empty()) {
    UIAlertView::create("", kNothingTicked, {}, std::string("确定"))->show();
    return;
  }
  auto uploads = CSUploadListViewController::sharedViewController();
  // Without a navigation controller the list is not shown, but the tasks are still queued below.
  if (UINavigationController* navigation = navigationController()) navigation->pushViewController(uploads, true);
  uploads->addTaskWithDataInfors(chosen);
  books_ = std::move(kept);
  marks_ = std::move(keptMarks);
  table_->reloadData();
}

int64_t CSScanResultListViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(books_.size());
}

std::shared_ptr<UITableViewCell> CSScanResultListViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                       const NSIndexPath& path) {
  auto cell = CloudRows::reusedCell(table, CloudStorgeTableViewCell::kFileCell, "cellIdentifier",
                                    [](CloudStorgeTableViewCell& made) {
                                      // With the checkbox deaf to touches, a tap on it counts as a
                                      // tap on the row, and didSelectRowAtIndexPath does the
                                      // toggling.
                                      made.accessoryBtn()->setUserInteractionEnabled(false);
                                    });
  const auto row = static_cast<size_t>(path.row);
  cell->bindDataInfor(books_[row]);
  cell->setIndexPath(path);
  cell->accessoryBtn()->setImage(
      UIImage::imageNamed(marks_[row] ? "round_checkbox_selected.png" : "round_checkbox_deselected.png"),
      UIControlStateNormal);
  return cell;
}

void CSScanResultListViewController::GoBack() { CloudBar::leave(*this); }
