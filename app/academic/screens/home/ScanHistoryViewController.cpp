/*
 * Lists the books scanned earlier, lets the user delete them and opens a chosen one. A tapped
 * entry goes through openEntry, which either asks the book service for fresh data, opens the
 * stored detail page directly, or falls back to the entry's web link. A reply comes back through
 * applyLookup, which updates the entry in place and then picks the page to open. During a lookup
 * the table is locked, and endLookup unlocks it. Leaving by the back button sets hasGoback_ and
 * cancels the lookup, so that a late reply doesn't open anything.
 */
#include "app/academic/screens/home/ScanHistoryViewController.h"

#include "app/shell/data/records/VCMyWebBrowserRequest.h"
#include "app/academic/data/records/BookInfoDetailRequest.h"
#include "app/academic/data/AcademicDetailRequests.h"
#include "app/academic/data/AcademicHitLinks.h"
#include "app/academic/screens/search/academicTableViewCell.h"
#include "app/bookstore/data/IsbnSearchReply.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/academic/data/store/academicSqlite.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/net/HttpCancelToken.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace {

constexpr CGFloat kScanCountHeight = 22;

UIColor scanHistoryBlue() { return UIColor::colorWithRGB255(14, 111, 231); }
UIColor scanHistoryGrey() { return UIColor::colorWithRGB255(102, 102, 102); }

}  // namespace

ScanHistoryViewController::ScanHistoryViewController() = default;

// Stops a lookup that is still running. Its reply would find the screen gone anyway, but the
// request itself would otherwise carry on.
ScanHistoryViewController::~ScanHistoryViewController() { cancelLookup(); }

// For callbacks that may run after the screen has closed; they lock it and do nothing when it is
// null.
std::weak_ptr<ScanHistoryViewController> ScanHistoryViewController::weakSelf() {
  return std::static_pointer_cast<ScanHistoryViewController>(sharedController());
}

void ScanHistoryViewController::install() {
  ScreenMakers::registerRequest<ScanHistoryRequest>([](const ScanHistoryRequest&) { return std::make_shared<ScanHistoryViewController>(); });
}

// Builds in an order the later calls rely on: both buttons before setEditLook, the table and count
// label before getHistoryData, which may also put up the empty view. The toolbar is handed to the
// table as its header view, not added to the root.
void ScanHistoryViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  hasGoback_ = false;
  bIsEditing_ = false;
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height, top = ScreenParts::barHeight();
  topToolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, w, top));
  topToolbar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  topToolbar_->setTitle(kTitle);
  doneButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  doneButton_->setFrame(CGRectMake(0, top - 42, 60, 40));
  doneButton_->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  doneButton_->addTarget(
      [weak = weakSelf()](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->doneButtonBeClicked();
      },
      UIControlEventTouchUpInside);
  topToolbar_->addSubview(doneButton_);
  editButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  editButton_->setFrame(CGRectMake(w - 55, top - 35, 45, 26));
  editButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  editButton_->titleLabel()->setFont(getDefaultFontWithSize(12));
  editButton_->layer().setBorderWidth(1);
  editButton_->layer().setCornerRadius(1.5);
  editButton_->addTarget(
      [weak = weakSelf()](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->switchEditStatus();
      },
      UIControlEventTouchUpInside);
  topToolbar_->addSubview(editButton_);
  // Sets the title, colours and border that were left out above, so both states of the button are
  // described in one place.
  setEditLook(false);
  mytableView_ = UIMyTableView::create(CGRectMake(0, 0, w, h));
  mytableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  mytableView_->setRefreshViewType(UIMyTableView::kNone);
  auto self = weakSelf().lock();
  mytableView_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self));
  mytableView_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self));
  root.addSubview(mytableView_);
  mytableView_->setTableHeardView(topToolbar_, top);
  labelResultInfor_ = std::make_shared<UILabel>(CGRectMake(0, 0, w, kScanCountHeight));
  labelResultInfor_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  labelResultInfor_->setFont(getDefaultFontWithSize(12));
  labelResultInfor_->setTextColor(UIColor::whiteColor());
  labelResultInfor_->setBackgroundColor(UIColor::colorWithRGB255(160, 172, 182, 0.8));
  mytableView_->setTableInforView(labelResultInfor_, kScanCountHeight);
  getHistoryData();
  // Created after getHistoryData, which may already have added the empty view, so that the message
  // lies above it.
  messageView_ = ScreenParts::addHintBox(root);
}

// While rows are being edited the button reads "完成" in grey and the back button is hidden, so the
// user ends editing before leaving. Otherwise it reads "编辑" in blue and the back button is there.
void ScanHistoryViewController::setEditLook(bool editing) {
  const UIColor colour = editing ? scanHistoryGrey() : scanHistoryBlue();
  editButton_->setTitle(editing ? "完成" : "编辑", UIControlStateNormal);
  editButton_->setTitleColor(colour, UIControlStateNormal);
  editButton_->layer().setBorderColor(colour);
  doneButton_->setHidden(editing);
}

// Reads the whole history anew. Tables are created first because a fresh database has none. If
// reading fails the list stays empty, and the screen then looks the same as one with no scans.
void ScanHistoryViewController::getHistoryData() {
  academicSqlite store;
  store.createAcademicSqlite();
  store.createTableScanHistoryList();
  listdata_.clear();
  if (store.enumInforOfScanHistoryList()) listdata_ = store.arrayData;
  if (listdata_.empty()) ScanShowDefaultView();
  updateCount();
}

void ScanHistoryViewController::updateCount() {
  // Has to be called after every change of listdata_, as the label doesn't follow the list by
  // itself. Three entries give "共3条扫描记录", with leading spaces as an indent from the edge.
  labelResultInfor_->setText("   共" + std::to_string(listdata_.size()) + "条扫描记录");
}

void ScanHistoryViewController::ScanShowDefaultView() {
  UIView& root = *view();
  const CGFloat top = ScreenParts::barHeight();
  // Built at the first need and kept; later calls only show it again.
  if (!defaultView_) {
    defaultView_ = sideCellDefaultView::create(
        CGRectMake(0, top, root.bounds().size.width, root.bounds().size.height - top), std::string("user_center_default_scan.png"),
        std::string(kEmptyText), std::string(kEmptyDetail), std::nullopt, sideCellDefaultView::defaultButtonColor());
    defaultView_->setBackgroundColor(sideCellDefaultView::defaultBackgroundColor());
    defaultView_->setDelegate(std::static_pointer_cast<sideCellDefaultViewDelegate>(weakSelf().lock()));
    root.addSubview(defaultView_);
  }
  defaultView_->setHidden(false);
  // With no rows there is nothing to edit, so the button goes. The back button is shown explicitly
  // because deleting the last row happens in edit mode, where setEditLook has hidden it.
  editButton_->setHidden(true);
  doneButton_->setHidden(false);
}

void ScanHistoryViewController::switchEditStatus() {
  bIsEditing_ = !bIsEditing_;
  setEditLook(bIsEditing_);
  // The flag is flipped first and then drives both the buttons and the table, so the two stay in
  // step.
  mytableView_->setEditing(bIsEditing_, true);
}

void ScanHistoryViewController::commitEditingStyle(UITableView&, UITableViewCellEditingStyle style, const NSIndexPath& path) {
  const size_t row = static_cast<size_t>(path.row);
  // Other editing styles and rows past the end are ignored, so the indexing below stays in range.
  if (style != UITableViewCellEditingStyleDelete || row >= listdata_.size()) return;
  academicSqlite store;
  store.createAcademicSqlite();
  store.createTableScanHistoryList();
  // Must come before the erase: the store needs the entry to know what to delete, and after the
  // erase this row number belongs to the next book.
  store.deleteBookInFromHistoryList(*listdata_[row]);
  listdata_.erase(listdata_.begin() + static_cast<std::ptrdiff_t>(row));
  updateCount();
  // Reloaded after the erase, so the table asks for a row count that matches the list: deleting
  // one of three makes numberOfRowsInSection answer 2.
  mytableView_->reloadData();
  if (listdata_.empty()) ScanShowDefaultView();
}

int64_t ScanHistoryViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(listdata_.size());
}

std::shared_ptr<UITableViewCell> ScanHistoryViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                  const NSIndexPath& path) {
  auto cell = std::dynamic_pointer_cast<academicTableViewCell>(table.dequeueReusableCellWithIdentifier("cellIdentifier"));
  if (!cell)
    cell = std::make_shared<academicTableViewCell>(1, academicTableViewCell::kOrdinary, UITableViewCellStyleDefault,
                                                   "cellIdentifier");
  const size_t row = static_cast<size_t>(path.row);
  // The cell is returned as it is for a row past the end, since the table needs a cell in any
  // case.
  if (row >= listdata_.size()) return cell;
  const book_info& book = *listdata_[row];
  cell->setCoverUrl(book.m_remote_cover_url);
  cell->downloaCoverImage();
  if (cell->lableName()) cell->lableName()->setText(book.m_book_name);
  if (cell->lableAuthor()) cell->lableAuthor()->setText(book.m_book_auth);
  if (cell->lableInforId()) cell->lableInforId()->setText(book.m_publish_date);
  cell->setSelectionStyle(UITableViewCellSelectionStyleGray);
  return cell;
}

void ScanHistoryViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  openEntry(static_cast<size_t>(path.row));
}

// Finds the word to look the book up by. The "isbnstr" value of m_gcUrl comes first, and "sw" from
// m_othergcurl is tried when that is missing or empty. With no isbnstr in the first link and
// sw=123 in the second, the result is "123"; with neither it is empty, and openEntry skips the
// lookup.
std::string ScanHistoryViewController::lookupWord(const book_info& entry) {
  std::string word;
  if (!entry.m_gcUrl.empty()) word = AcademicHitLinks::parse_url(entry.m_gcUrl, "isbnstr").value_or("");
  if (word.empty() && !entry.m_othergcurl.empty()) word = AcademicHitLinks::parse_url(entry.m_othergcurl, "sw").value_or("");
  return word;
}

void ScanHistoryViewController::openEntry(size_t row) {
  if (row >= listdata_.size()) return;
  // Shares the record with the list and doesn't copy it, so what applyLookup writes later also
  // changes the listed entry.
  bookInfor_ = listdata_[row];
  // An entry with an ISBN or rzid is treated as a book and gets a detail page. One with just a
  // link goes to the web browser, and one with none of them opens nothing.
  if (!bookInfor_->m_isbn.empty() || !bookInfor_->m_rzid.empty()) {
    messageView_->updateMessage(kLoadingText);
    messageView_->setAlpha(1);
    // Blocks further taps while the lookup runs, since a second one would replace bookInfor_ under
    // the first. Every way that ends the lookup on this screen has to call endLookup, or the table
    // stays locked.
    mytableView_->setUserInteractionEnabled(false);
    const std::string word = lookupWord(*bookInfor_);
    // Without a word there is nothing to ask for, so the detail page opens with the stored data
    // and removes the message again.
    if (word.empty()) {
      pushBookDetailViewController();
      return;
    }
    // The word is the link's own query value: it goes back as it was read.
    goResultPage("http://" + OpacUserConfigInfo::getBookDomain() + "/search?Field=4&channel=search&sw=" +
                 AcademicHitLinks::queryValueAsRead(word) + "&json=mjson&Sort=3&gcdomain=&terminal=ipad");
  } else if (!bookInfor_->m_gcUrl.empty()) {
    pushWebBrowserViewController();
  }
}

// Can be called at any time, also twice: once cancel_ is reset, further calls return at once. The
// flag is set before the token is cancelled, so a request that ends because of the token already
// finds itself marked as cancelled.
void ScanHistoryViewController::cancelLookup() {
  if (!cancel_) return;
  cancel_->cancelled.store(true);
  cancel_->token.cancel();
  cancel_.reset();
}

void ScanHistoryViewController::goResultPage(const std::string& url) {
  // An earlier lookup is given up first, so at most one reply is still wanted.
  cancelLookup();
  // The work and the reply hold their own share of this object. They can still read their flag
  // after cancel_ has been reset or points to a newer lookup.
  auto cancel = std::make_shared<LookupCancel>();
  cancel_ = cancel;
  lookingUp_ = true;
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(),
      [url, cancel] { return AcademicDetailRequests::lookUpBook(url, cancel->token, cancel->cancelled); },
      [weak = weakSelf(), cancel](AcademicDetailRequests::BookLookup lookup) {
        auto screen = weak.lock();
        if (!screen) return;
        // Counted before the cancel check, so cancelled replies are included.
        ++screen->lookupReplies_;
        // A cancelled reply leaves lookingUp_ alone, since by now the flag may belong to a newer
        // lookup. Whoever cancels for good, as doneButtonBeClicked does, clears it.
        if (cancel->cancelled.load()) return;
        screen->lookingUp_ = false;
        if (!lookup.ok) {
          screen->failedLoadNewData();
          return;
        }
        screen->applyLookup(lookup.reply);
      });
}

// Takes the first record of the reply and ignores the others; no record at all counts as not
// found.
void ScanHistoryViewController::applyLookup(const Json& reply) {
  const auto found = IsbnSearchReply::records(reply);
  if (found.empty()) {
    failedLoadNewData();
    return;
  }
  const book_info& first = *found.front();
  book_info& entry = *bookInfor_;
  // The listed fields are overwritten even where the reply's value is empty, so the entry
  // afterwards reflects the reply and not a mixture of the two. Fields not named here keep their
  // stored values. The change is made in memory; nothing is written to the history store here.
  entry.m_introduce = first.m_introduce;
  entry.m_book_name = first.m_book_name;
  entry.m_book_auth = first.m_book_auth;
  entry.m_remote_cover_url = first.m_remote_cover_url;
  entry.m_fvid = first.m_fvid;
  entry.m_publish_date = first.m_publish_date;
  entry.m_publisher = first.m_publisher;
  entry.m_datail_url = first.m_datail_url;
  entry.m_n_pages = first.m_n_pages;
  entry.m_hasDeliverurl = first.m_hasDeliverurl;
  entry.m_isbn = first.m_isbn;
  entry.m_rzid = first.m_rzid;
  entry.m_commenturl = first.m_commenturl;
  entry.m_wenzhaiurl = first.m_wenzhaiurl;
  entry.m_downurl = first.m_downurl;
  entry.m_epuburl = first.m_epuburl;
  entry.m_othergcurl = first.m_othergcurl;
  entry.m_readurl = first.m_readurl;
  entry.m_purchaseUrl = first.m_purchaseUrl;
  entry.m_deliverurl = first.m_deliverurl;
  entry.m_gcUrl = first.m_gcUrl;
  // The same choice as in openEntry, now made with the new values. If the reply has no ISBN and no
  // rzid but has a gcUrl, the web page opens; with none of the three the user is told that nothing
  // was found.
  if (!entry.m_isbn.empty() || !entry.m_rzid.empty()) pushBookDetailViewController();
  else if (!entry.m_gcUrl.empty()) pushWebBrowserViewController();
  else failedLoadNewData();
}

// Undoes what openEntry did before the lookup: it hides the message and makes the table respond to
// taps again.
void ScanHistoryViewController::endLookup() {
  messageView_->setAlpha(0);
  mytableView_->setUserInteractionEnabled(true);
}

void ScanHistoryViewController::pushBookDetailViewController() {
  // Once the back button was tapped, nothing more is pushed on a stack that this screen is
  // leaving.
  if (hasGoback_) return;
  endLookup();
  BookInfoDetailRequest request;
  request.bookInfo = bookInfor_;
  request.type = 2;
  if (auto* stack = navigationController()) stack->pushViewController(ScreenMakers::make(request), true);
}

void ScanHistoryViewController::pushWebBrowserViewController() {
  // Unlocks the table too. When openEntry comes here directly, without a lookup, the call changes
  // nothing.
  endLookup();
  if (auto* stack = navigationController())
    stack->pushViewController(ScreenMakers::make(VCMyWebBrowserRequest::forLink(bookInfor_->m_gcUrl)),
                              true);
}

// The common end for a failed request, an empty reply and a record that leads nowhere. After the
// back button it stays silent, so no alert appears over another screen.
void ScanHistoryViewController::failedLoadNewData() {
  if (hasGoback_) return;
  endLookup();
  UIAlertView::create("", kNotFoundText, {}, std::string("确定"))->show();
}

void ScanHistoryViewController::doneButtonBeClicked() {
  // Set before anything else, so a call that still arrives at pushBookDetailViewController or
  // failedLoadNewData returns at once.
  hasGoback_ = true;
  cancelLookup();
  // Cleared here because the cancelled reply returns before it would do so.
  lookingUp_ = false;
  auto* stack = navigationController();
  // The screen is popped when something lies below it on the stack. As the first screen of a stack
  // it can't be popped, so it is dismissed if it was presented.
  if (stack && stack->viewControllers().size() > 1) stack->popViewControllerAnimated(true);
  else if (presentingViewController()) dismissViewControllerAnimated(true);
}
