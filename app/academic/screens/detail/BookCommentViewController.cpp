/*
 * Shows a book's comments as a paged list under a header where a new comment can be written and
 * posted. Network work runs on a background queue, and its replies return to the screen through
 * weak pointers, so leaving the screen ends their effect. comments_ hands out the page number to
 * load, loadPage fetches it and pageLoaded must then finish that same number. A stored post starts
 * the list over through the same path. total_ and firstPageAgain_ carry over between loads and
 * decide how an empty or failed page is treated.
 */
#include "app/academic/screens/detail/BookCommentViewController.h"

#include "app/academic/data/AcademicDetailRequests.h"
#include "app/foundation/GlobalEncoder.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableViewCell.h"

namespace {

// Holds the text box (10 to 120), the post button (130 to 161) and the dividing line at 169.
constexpr CGFloat kCommentHeaderHeight = 170;

std::string commentComponent(const std::string& text) { return GlobalEncoder::URLEncodedString(text).value_or(""); }

// The screen's tap takes no touch that lands on a control or the text view.
class CommentTapFilter : public UIGestureRecognizerDelegate {
 public:
  bool shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) override {
    // Climbs from the touched view to the root, so a touch on a label inside a button is also left
    // to the button.
    for (UIView* view = touch.view(); view; view = view->superview())
      if (dynamic_cast<UIControl*>(view) || dynamic_cast<UITextView*>(view)) return false;
    return true;
  }
  // The list's own gestures go on beside it.
  bool shouldRecognizeSimultaneouslyWithGestureRecognizer(UIGestureRecognizer&, UIGestureRecognizer&) override {
    return true;
  }
};

}  // namespace

// A null book is replaced by an empty record, so postComment can read the book's name without a
// check.
BookCommentViewController::BookCommentViewController(std::string commentUrl, std::string rzid,
                                                     std::shared_ptr<book_info> book)
    : m_commenturl_(std::move(commentUrl)),
      m_rzid_(std::move(rzid)),
      m_bookInfo_(book ? std::move(book) : std::make_shared<book_info>()) {}

BookCommentViewController::~BookCommentViewController() = default;

// Works only once a shared_ptr owns the controller, which is why the callbacks are wired in
// viewDidLoad and not in the constructor.
std::weak_ptr<BookCommentViewController> BookCommentViewController::weakSelf() {
  return std::static_pointer_cast<BookCommentViewController>(sharedController());
}

void BookCommentViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height, top = ScreenParts::barHeight();
  ScreenParts::addTitleBar(root, kTitle, "goback_button_background.png", [weak = weakSelf()] {
    if (auto screen = weak.lock()) screen->goBack();
  });
  list_ = UIMyTableView::create(CGRectMake(0, top, w, h - top));
  list_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  list_->setRefreshViewType(UIMyTableView::kPullUpOnly);
  list_->tableView().setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  auto self = weakSelf().lock();
  list_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self));
  list_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self));
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, w, kCommentHeaderHeight));
  textView_ = std::make_shared<UITextView>(CGRectMake(10, 10, w - 20, 110));
  textView_->setFont(UIFont::systemFontOfSize(14));
  textView_->layer().setBorderWidth(1);
  textView_->layer().setBorderColor(UIColor::lightGrayColor());
  textView_->layer().setCornerRadius(10);
  textView_->setDelegate(std::static_pointer_cast<UITextViewDelegate>(self));
  header->addSubview(textView_);
  placeholder_ = std::make_shared<UILabel>(CGRectMake(18, 16, w - 40, 20));
  placeholder_->setText("我来说两句");
  placeholder_->setTextColor(UIColor::lightGrayColor());
  placeholder_->setFont(UIFont::systemFontOfSize(14));
  // The placeholder lies over the text box; without this it could take the touches meant to start
  // editing.
  placeholder_->setUserInteractionEnabled(false);
  header->addSubview(placeholder_);
  postButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  postButton_->setFrame(CGRectMake(w - 100, 130, 80, 31));
  postButton_->setBackgroundColor(UIColor::colorWithRGB255(0, 160, 222));
  postButton_->setTitle("提交评论", UIControlStateNormal);
  postButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  postButton_->titleLabel()->setFont(UIFont::systemFontOfSize(16));
  postButton_->addTarget(
      [weak = weakSelf()](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->postComment();
      },
      UIControlEventTouchUpInside);
  header->addSubview(postButton_);
  headerLine_ = std::make_shared<UIView>(CGRectMake(0, kCommentHeaderHeight - 1, w, 1));
  headerLine_->setBackgroundColor(UIColor::colorWithWhite(0.67, 0.5));
  // The line stays hidden until there are comments to divide from the header.
  headerLine_->setHidden(true);
  header->addSubview(headerLine_);
  list_->setTableHeardView(header, kCommentHeaderHeight);
  noComment_ = std::make_shared<UILabel>(CGRectMake(0, kCommentHeaderHeight + 30, w, 30));
  noComment_->setText(kNoCommentText);
  noComment_->setFont(UIFont::systemFontOfSize(18));
  noComment_->setTextAlignment(NSTextAlignmentCenter);
  noComment_->setHidden(true);
  // As a child of the table the label scrolls with the list; its y of 170 + 30 = 200 puts it just
  // below the header.
  list_->tableView().addSubview(noComment_);
  root.addSubview(list_);
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setFrame(CGRectMake((w - 37) / 2, h / 2 + 70 - 18, 37, 37));
  root.addSubview(spinner_);
  auto swipe = std::make_shared<UISwipeGestureRecognizer>([weak = weakSelf()](UIGestureRecognizer& r) {
    if (r.state() != UIGestureRecognizerStateEnded) return;
    if (auto screen = weak.lock()) screen->goBack();
  });
  root.addGestureRecognizer(swipe);
  // A tap outside the controls closes the keyboard and shows the list from its top.
  auto tap = std::make_shared<UITapGestureRecognizer>([weak = weakSelf()](UIGestureRecognizer& r) {
    if (r.state() != UIGestureRecognizerStateEnded) return;
    auto screen = weak.lock();
    if (!screen) return;
    screen->view()->endEditing(true);
    screen->list_->tableView().setContentOffset(CGPointMake(0, 0), false);
  });
  // The tap is only observed: the touch still reaches the view below it.
  tap->setCancelsTouchesInView(false);
  // The member keeps the filter alive for as long as the screen exists.
  tapFilter_ = std::make_shared<CommentTapFilter>();
  tap->setDelegate(tapFilter_);
  root.addGestureRecognizer(tap);
  // Nothing here stops the spinner; pageLoaded does that for every outcome of the load.
  spinner_->startAnimating();
  if (const std::optional<int64_t> page = comments_.beginReload()) loadPage(*page);
}

// The address is copied for the background work, which therefore never touches the screen. The
// number travels with the reply, so that pageLoaded finishes the page that was asked for.
void BookCommentViewController::loadPage(int64_t number) {
  const std::string base = m_commenturl_;
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(),
      [base, number] { return AcademicDetailRequests::commentPage(base, kPageSize, number); },
      [weak = weakSelf(), number](std::optional<Page> page) {
        if (auto screen = weak.lock()) screen->pageLoaded(std::move(page), number);
      });
}

// Has three outcomes: a page with comments is added, a page without any after a count is known is
// a failed load, and one with no count known shows the "no comments" state. A failed request and
// an empty page are treated alike.
void BookCommentViewController::pageLoaded(std::optional<Page> page, int64_t pageNumber) {
  spinner_->stopAnimating();
  if (page && !page->comments.empty()) {
    // Only a positive count replaces the old one, so a later reply that reports 0 does not erase a
    // known total.
    if (page->hitcount > 0) total_ = page->hitcount;
    // The page count has to be worked out before the next line, which moves the comments out of
    // the page.
    const int64_t pages = comments_.pagesByItemCount(pageNumber, page->comments.size(), total_, kPageSize);
    comments_.finish(pageNumber, PagedList<bookComment_info>::Page{std::move(page->comments), pages});
    firstPageAgain_ = false;
    list_->loadDataSucceed();
    noComment_->setHidden(true);
    headerLine_->setHidden(false);
    list_->tableView().setSeparatorStyle(UITableViewCellSeparatorStyleSingleLine);
    list_->reloadData();
    // Both branches are needed: after a restart the list may still be marked as fully loaded from
    // before.
    if (!comments_.hasMore()) list_->hasLoadAll();
    else list_->setHasLoadAllData(false);
    return;
  }
  // The load is finished without a page too, so that comments_ does not go on treating it as
  // running.
  comments_.finish(pageNumber, std::nullopt);
  // Without a first page there is nothing to continue from, so the next pull-up has to ask for
  // page 1 again.
  if (pageNumber == 1) firstPageAgain_ = true;
  // A nonzero total means comments exist, so the list reports a failure and the "no comments"
  // label is left alone.
  if (total_ != 0) {
    list_->loadDataFaild();
    list_->reloadData();
    return;
  }
  comments_.reset();
  noComment_->setHidden(false);
  headerLine_->setHidden(true);
  list_->tableView().setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  list_->reloadData();
  list_->hasLoadAll();
}

void BookCommentViewController::postComment() {
  const std::string detail = textView_->text();
  if (detail.empty()) {
    UIAlertView::create("", kEmptyText, {}, std::string("确定"))->show();
    return;
  }
  // The button stays disabled until the reply, which keeps a second tap from posting the same
  // comment twice.
  posting_ = true;
  placeholder_->setHidden(true);
  postButton_->setEnabled(false);
  textView_->resignFirstResponder();
  spinner_->startAnimating();
  // The address is put together here, before the background work, because it reads the screen's
  // fields. Each value is encoded on its own, so that an "&" within a comment does not begin a new
  // parameter.
  const std::string url = "http://" + OpacUserConfigInfo::getWebDomain() + kPostPath + "?rzid=" +
                          commentComponent(m_rzid_) + "&bookname=" + commentComponent(m_bookInfo_->m_book_name) +
                          "&detail=" + commentComponent(detail);
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(),
      [url] { return AcademicDetailRequests::postComment(url); },
      [weak = weakSelf()](const AcademicDetailRequests::CommentPostOutcome& outcome) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->posting_ = false;
        screen->postButton_->setEnabled(true);
        if (outcome.stored) {
          UIAlertView::create("", kPostedText, {}, std::string("确定"))->show();
          // The spinner is left running here because pageLoaded stops it after the reload; the
          // failure branch starts no load and has to stop it itself. The posted text stays in the
          // box in both cases.
          screen->loadPage(screen->comments_.beginRestart());
        } else {
          // The service's message is preferred, with the fixed text for when it sends none.
          UIAlertView::create("", outcome.msg.empty() ? kPostFailedText : outcome.msg, {}, std::string("确定"))->show();
          screen->spinner_->stopAnimating();
        }
      });
}

void BookCommentViewController::goBack() {
  if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

int64_t BookCommentViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(comments_.items().size());
}

std::shared_ptr<UITableViewCell> BookCommentViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                  const NSIndexPath& path) {
  // Cells are reused between rows, so both texts are set anew for each row.
  auto cell = table.dequeueReusableCellWithIdentifier("comment");
  if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyleSubtitle, "comment");
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  // The row indexes the items directly and must be below the count given by numberOfRowsInSection;
  // the list is reloaded after each change of the items to keep the two in step.
  const bookComment_info& comment = comments_.items()[static_cast<size_t>(path.row)];
  cell->textLabel()->setFont(UIFont::systemFontOfSize(14));
  cell->textLabel()->setTextColor(UIColor::lightGrayColor());
  cell->textLabel()->setText(comment.m_userName);
  cell->detailTextLabel()->setFont(UIFont::systemFontOfSize(16));
  cell->detailTextLabel()->setTextColor(UIColor::blackColor());
  // Zero lifts the line limit, so the whole comment can fill the height measured for its row.
  cell->detailTextLabel()->setNumberOfLines(0);
  cell->detailTextLabel()->setText(comment.m_detail);
  return cell;
}

CGFloat BookCommentViewController::heightForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  const std::string& detail = comments_.items()[static_cast<size_t>(path.row)].m_detail;
  const CGFloat width = table.bounds().size.width - 20;
  // The font size of 16 must match the cell's detail label, or long comments would be cut off or
  // leave gaps. In a 320-point table the text is measured at a width of 300, and a text 40 points
  // high gives a row of 70; the extra 30 leaves room for the user name.
  return sizeWithFont(detail, UIFont::systemFontOfSize(16), CGSizeMake(width, 100000)).height + 30;
}

void BookCommentViewController::DidPullUpTriggerRefreshInTableView(UITableView&) {
  // Either call may give no page, and then the pull starts no load.
  const std::optional<int64_t> page = firstPageAgain_ ? comments_.beginReload() : comments_.beginLoadMore();
  if (page) loadPage(*page);
}

// Hides the placeholder as soon as editing starts, even while the box is empty.
void BookCommentViewController::textViewDidBeginEditing(UITextView&) { placeholder_->setHidden(true); }

// From the first change on, the placeholder follows the text: it goes with the first character and
// returns when the last is deleted.
void BookCommentViewController::textViewDidChange(UITextView& view) { placeholder_->setHidden(!view.text().empty()); }

void BookCommentViewController::textViewDidEndEditing(UITextView& view) {
  // Brings the placeholder back when the box is left empty, since starting to edit had hidden it.
  placeholder_->setHidden(!view.text().empty());
}
