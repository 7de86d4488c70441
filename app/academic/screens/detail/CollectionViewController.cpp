/*
 * Fetches the libraries holding a book and shows them in a table grouped by province. viewDidLoad
 * builds the title, spinner and bottom bar, then sends the request to a background queue; the
 * reply comes back to loaded on the main queue, which creates the table only when there is data.
 * From then on m_data_ and m_headerViewArray_ run in parallel, one header per province at the same
 * index. Whether a section is open is stored in its header alone, and both the row counts and
 * selectedWith work from that.
 */
#include "app/academic/screens/detail/CollectionViewController.h"

#include "app/academic/data/AcademicBookDetail.h"
#include "app/academic/data/AcademicDetailRequests.h"
#include "app/academic/screens/detail/AcademicDetailBar.h"
#include "app/academic/screens/detail/DetailViewController.h"
#include "app/foundation/GlobalEncoder.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITableViewUpdate.h"

namespace {

// Text that cannot be encoded becomes an empty string, so the request still goes out, with an
// empty value for that parameter.
std::string holdingsComponent(const std::string& text) { return GlobalEncoder::URLEncodedString(text).value_or(""); }

}  // namespace

// A null book is replaced by an empty record, which lets viewDidLoad dereference m_bookInfo_
// unchecked.
CollectionViewController::CollectionViewController(std::shared_ptr<book_info> book)
    : m_bookInfo_(book ? std::move(book) : std::make_shared<book_info>()) {}

CollectionViewController::~CollectionViewController() = default;

// Callbacks capture this weak pointer, so a pending request or a gesture does not keep a closed
// screen alive; each one locks it first and does nothing if the screen is gone.
std::weak_ptr<CollectionViewController> CollectionViewController::weakSelf() {
  return std::static_pointer_cast<CollectionViewController>(sharedController());
}

void CollectionViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height;
  auto title = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, w, ScreenParts::barHeight()));
  title->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  title->setTitle(kTitle);
  root.addSubview(title);
  indicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  // Centres the 20-point spinner: on a view 320 wide, x is (320 - 20) / 2 = 150.
  indicator_->setFrame(CGRectMake((w - 20) / 2, (h - 20) / 2, 20, 20));
  indicator_->startAnimating();
  root.addSubview(indicator_);
  auto bar = AcademicDetailBar::make(root, [weak = weakSelf()] {
    if (auto screen = weak.lock()) screen->goBack();
  });
  root.addSubview(bar);
  auto swipe = std::make_shared<UISwipeGestureRecognizer>([weak = weakSelf()](UIGestureRecognizer& r) {
    // Acts only when the gesture has ended, so one swipe does not pop the stack at several stages.
    if (r.state() != UIGestureRecognizerStateEnded) return;
    if (auto screen = weak.lock()) screen->goBack();
  });
  root.addGestureRecognizer(swipe);
  loading_ = true;
  // The address is put together before the hand-off, so the background work captures one string
  // and never touches the book record or the screen.
  const std::string url = "http://" + OpacUserConfigInfo::getBookDomain() + kHoldingsPath +
                          "?rzNumber=" + holdingsComponent(m_bookInfo_->m_rzid) +
                          "&d=" + AcademicBookDetail::getDownloadKeyDStr(*m_bookInfo_);
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(),
      [url] { return AcademicDetailRequests::holdings(url); },
      [weak = weakSelf()](std::optional<std::vector<Province>> provinces) {
        if (auto screen = weak.lock()) screen->loaded(std::move(provinces));
      });
}

// An empty optional means the reply could not be used: an alert appears and no table is made. An
// empty list is a valid answer and gives a table with no sections.
void CollectionViewController::loaded(std::optional<std::vector<Province>> provinces) {
  loading_ = false;
  indicator_->stopAnimating();
  indicator_->setHidden(true);
  if (!provinces) {
    UIAlertView::create("", kBadReplyText, {}, std::string("确定"))->show();
    return;
  }
  m_data_ = std::move(*provinces);
  UIView& root = *view();
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height, top = ScreenParts::barHeight();
  // The table fills the space between the title bar above and the bottom bar below.
  m_tableView_ = std::make_shared<UITableView>(CGRectMake(0, top, w, h - top - AcademicDetailBar::kHeight));
  m_tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  m_tableView_->setAllowsSelection(false);
  m_tableView_->setBackgroundColor(UIColor::whiteColor());
  // In UIKit a zero-sized footer stops a plain table from drawing separator lines for blank rows
  // under the last section.
  m_tableView_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  // The index given to a header is its section number, and selectedWith uses it to find the
  // province again. The headers must be in place before reloadData, because the section count is
  // the size of this array.
  for (size_t i = 0; i < m_data_.size(); ++i) {
    auto header = std::make_shared<TableHeaderView>(CGRectMake(0, 0, w, 45), i, m_data_[i].province);
    header->setDelegate(std::static_pointer_cast<TableHeaderViewDelegate>(weakSelf().lock()));
    m_headerViewArray_.push_back(header);
  }
  auto self = weakSelf().lock();
  m_tableView_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
  m_tableView_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
  // Position 1 puts the table above the first subview and beneath those that were already at 1 or
  // higher, such as the bottom bar.
  root.insertSubview(m_tableView_, 1);
  m_tableView_->reloadData();
}

int64_t CollectionViewController::numberOfSectionsInTableView(UITableView&) {
  return static_cast<int64_t>(m_headerViewArray_.size());
}

int64_t CollectionViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  // An unknown section has no rows, and neither has a closed one. A province with three libraries
  // reports 0 while closed and 3 while open.
  if (section < 0 || section >= static_cast<int64_t>(m_headerViewArray_.size())) return 0;
  const size_t index = static_cast<size_t>(section);
  return m_headerViewArray_[index]->isOpen() ? static_cast<int64_t>(m_data_[index].include.size()) : 0;
}

std::shared_ptr<UITableViewCell> CollectionViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                 const NSIndexPath& path) {
  auto cell = table.dequeueReusableCellWithIdentifier("holdings");
  if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "holdings");
  // A reused cell may have shown another row, so the look and the text are set again for new and
  // reused cells alike.
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  cell->textLabel()->setFont(UIFont::systemFontOfSize(14));
  cell->textLabel()->setTextColor(UIColor::grayColor());
  cell->setIndentationLevel(2);
  // The indexes are not checked here: they rely on the table asking only for rows that
  // numberOfRowsInSection has counted.
  const auto& include = m_data_[static_cast<size_t>(path.section)].include;
  cell->textLabel()->setText(include[static_cast<size_t>(path.row)]);
  return cell;
}

std::shared_ptr<UIView> CollectionViewController::viewForHeaderInSection(UITableView&, int64_t section) {
  if (section < 0 || section >= static_cast<int64_t>(m_headerViewArray_.size())) return nullptr;
  return m_headerViewArray_[static_cast<size_t>(section)];
}

// Toggles one province. The header is switched before the table is told, because the table
// compares the inserted or deleted rows with the count from numberOfRowsInSection, which reads
// isOpen(). Done the other way round, the counts would not agree.
void CollectionViewController::selectedWith(TableHeaderView& header) {
  const bool open = !header.isOpen();
  header.setOpen(open);
  const auto section = static_cast<int64_t>(header.sectionIndex());
  const auto count = static_cast<int64_t>(m_data_[header.sectionIndex()].include.size());
  // Builds one path per library: section 2 with three libraries gives (2,0), (2,1) and (2,2).
  std::vector<NSIndexPath> rows;
  for (int64_t row = 0; row < count; ++row) rows.push_back(NSIndexPath::indexPathForRow(row, section));
  // A province without libraries still changes its open state, but there are no rows to animate
  // and rows.front() below would have nothing to return.
  if (rows.empty()) return;
  if (open) {
    m_tableView_->insertRowsAtIndexPaths(rows, UITableViewRowAnimationFade);
    // Scrolling has to follow the insertion, since the first row does not exist in the table
    // before it.
    m_tableView_->scrollToRowAtIndexPath(rows.front(), UITableViewScrollPositionMiddle, true);
  } else {
    m_tableView_->deleteRowsAtIndexPaths(rows, UITableViewRowAnimationFade);
  }
}

void CollectionViewController::goBack() {
  if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}
