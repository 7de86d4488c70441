/*
 * Shows another user's bookshelf as a plain list of covers and titles. A request supplies the name
 * and uid, viewDidLoad builds the views and starts the load, and a worker fetches the books while
 * a hint covers the screen. The answer returns on the main thread, where it either fills books_
 * and reloads the table or leaves a message. The loading_ flag keeps two loads from overlapping,
 * and hasGoback_ makes a late answer harmless once the user has left.
 */
#include "app/subscriptions/screens/mine/UserBookShelfViewController.h"

#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/ServiceHosts.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/subscriptions/data/records/UserScreenRequests.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

namespace user_shelf_detail {
constexpr CGFloat kBarHeight = 64;
constexpr const char* kReuseIdentifier = "cellIdentifierSubscribe1";
// One device pixel in points: 0.5 at scale 2, a third at scale 3.
CGFloat hairline() { return 1 / UIScreen::mainScreen().scale(); }
}  // namespace user_shelf_detail

// --- the row ---

UserBookShelfViewCell::UserBookShelfViewCell(int64_t, const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  layer().setBorderWidth(user_shelf_detail::hairline());
  layer().setBorderColor(UIColor::colorWithRGB255(229, 229, 229));
  cover_ = std::make_shared<UIImageView>(CGRectZero);
  cover_->setBackgroundColor(UIColor::clearColor());
  setBorderForLogoImage(true);
  contentView().addSubview(cover_);
  title_ = std::make_shared<UILabel>(CGRectZero);
  title_->setBackgroundColor(UIColor::clearColor());
  title_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  title_->setFont(getDefaultFontWithSize(16));
  title_->setNumberOfLines(2);
  title_->setTextAlignment(NSTextAlignmentLeft);
  contentView().addSubview(title_);
}

// Without a book the title and cover are left alone; the row is then blank because it is new or
// prepareForReuse has emptied it.
void UserBookShelfViewCell::bindDataToCellWithInfo(const std::shared_ptr<book_info>& book) {
  if (book) {
    title_->setText(book->m_book_name);
    if (book->m_remote_cover_url.empty()) {
      // Cancel first: a load still running for an earlier book could otherwise put its cover on
      // this one.
      cancelImageLoad(*cover_);
      cover_->setImage(nullptr);
    } else {
      // The service sizes the cover for the screen's pixels.
      const std::string pixels =
          std::to_string(static_cast<int64_t>(UIScreen::mainScreen().scale()) * static_cast<int64_t>(kCoverSize));
      // Both placeholders get the same number because the cover is square: at scale 3 it is three
      // times kCoverSize. An address without placeholders is used unchanged.
      setImageWithURL(*cover_,
                      Strings::replaceAll(Strings::replaceAll(book->m_remote_cover_url, "{WIDTH}", pixels), "{HEIGHT}",
                                          pixels));
    }
  }
  setNeedsLayout();
}

void UserBookShelfViewCell::setBorderForLogoImage(bool border) {
  if (border) {
    cover_->layer().setCornerRadius(8);
    cover_->setClipsToBounds(true);
    cover_->layer().setBorderWidth(user_shelf_detail::hairline());
    cover_->layer().setBorderColor(UIColor::colorWithRGB255(217, 217, 217));
  } else {
    // The border keeps its width and only turns clear, so setting the border again needs no other
    // state restored.
    cover_->layer().setCornerRadius(0);
    cover_->layer().setBorderColor(UIColor::clearColor());
  }
}

// A recycled row must not flash the old book, nor receive its cover from a load that finishes
// late.
void UserBookShelfViewCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  cancelImageLoad(*cover_);
  cover_->setImage(nullptr);
  title_->setText("");
}

void UserBookShelfViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGSize size = bounds().size;
  cover_->setFrame(CGRectMake(10, (size.height - kCoverSize) / 2, kCoverSize, kCoverSize));
  // The title starts at 75, right of the cover, and ends 10 before the edge: in a row 320 wide it
  // is 235 wide. The 40 points of height hold its two lines.
  title_->setFrame(CGRectMake(75, (size.height - 40) / 2, size.width - 85, 40));
}

// --- the screen ---

UserBookShelfViewController::UserBookShelfViewController() = default;

std::shared_ptr<UserBookShelfViewController> UserBookShelfViewController::create() {
  return std::make_shared<UserBookShelfViewController>();
}

void UserBookShelfViewController::install() {
  ScreenMakers::registerRequest<UserBookShelfRequest>(
      [](const UserBookShelfRequest& request) -> std::shared_ptr<UIViewController> {
        // Name and uid are set before the view loads, because viewDidLoad puts the name in the
        // title and starts the load with the uid.
        auto screen = create();
        screen->setShowUserName(request.showUserName);
        // A request read with faults names nobody: the shelf stays empty.
        screen->setShowUserUID(request.faults.empty() ? request.showUserUID : std::string());
        return screen;
      });
}

std::shared_ptr<UserBookShelfViewController> UserBookShelfViewController::self() {
  // Relies on the screen being owned by a shared_ptr, as create() makes it; an instance on the
  // stack would not do.
  return std::static_pointer_cast<UserBookShelfViewController>(sharedController());
}

void UserBookShelfViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  namespace detail = user_shelf_detail;
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(true);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(238, 238, 244));
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height;
  auto me = self();
  // The screen owns the back button, and the button owns its handler; a strong pointer in the
  // handler would close that circle and the screen would never be freed.
  std::weak_ptr<UserBookShelfViewController> weak = me;

  toolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, w, detail::kBarHeight));
  toolbar_->setAutoresizingMask(UIViewAutoresizingFlexibleBottomMargin);
  toolbar_->setTitle("\"" + showUserName_ + "\"的书架");
  backBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  backBtn_->setFrame(CGRectMake(0, 29, 65, 25));
  backBtn_->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  backBtn_->setImageEdgeInsets(UIEdgeInsetsMake(0, 0, 0, 37));
  backBtn_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->triggerGoBack();
      },
      UIControlEventTouchUpInside, this);
  toolbar_->addSubview(backBtn_);
  root.addSubview(toolbar_);

  table_ = std::make_shared<UITableView>(CGRectMake(0, detail::kBarHeight, w, h - detail::kBarHeight),
                                         UITableViewStylePlain);
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  auto background = std::make_shared<UIView>(CGRectZero);
  background->setBackgroundColor(UIColor::clearColor());
  table_->setBackgroundView(background);
  auto header = std::make_shared<UIView>(CGRectZero);
  header->setBackgroundColor(UIColor::clearColor());
  table_->setTableHeaderView(header);
  auto footer = std::make_shared<UIView>(CGRectZero);
  footer->setBackgroundColor(UIColor::clearColor());
  table_->setTableFooterView(footer);  // no separators after the last book
  table_->setSeparatorInset(UIEdgeInsetsZero);
  table_->setSeparatorColor(UIColor::colorWithRGB255(204, 204, 204));
  table_->setSectionHeaderHeight(0);
  table_->setSectionFooterHeight(0);
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(me));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(me));
  root.addSubview(table_);

  // Added last, so hints appear above the table and the bar. It starts transparent and is made
  // visible through its own message calls.
  messageView_ = MessageView::create(CGRectMake(0, 0, w, h));
  messageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  messageView_->setAlpha(0);
  root.addSubview(messageView_);

  // Comes last because loadBooks uses messageView_ at once and the answer reloads table_.
  loadBooks();
}

void UserBookShelfViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleDefault);
}

void UserBookShelfViewController::loadBooks() {
  // books_ is appended to, so two loads at the same time would list each book twice.
  if (loading_) return;
  loading_ = true;
  // The spinner hint takes the touches while the shelf loads.
  messageView_->setUserInteractionEnabled(true);
  messageView_->showMessage(kLoadingText);
  // A copy for the worker, which thus never touches the screen's fields from its own thread.
  const std::string uid = showUserUID_;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), std::weak_ptr<UserBookShelfViewController>(self()),
      [uid] { return SubscribedResRequests::getUserBooks(uid); },
      [weak = std::weak_ptr<UserBookShelfViewController>(self())](Answer answer) {
        // The screen may be gone by the time the service answers; the answer is then dropped.
        if (auto screen = weak.lock()) screen->booksArrived(std::move(answer));
      });
}

void UserBookShelfViewController::booksArrived(Answer answer) {
  // Cleared before the early return, so that no path leaves the screen marked as loading.
  loading_ = false;
  if (hasGoback_) return;
  messageView_->dismissMessageViewWithoutAnimation();
  // The hint layer lies over the table, so it has to give up the touches before the list can be
  // scrolled, also when a message stays at the bottom.
  messageView_->setUserInteractionEnabled(false);
  if (answer.books.empty()) {
    // No books with result 1 is a shelf that is really empty; with any other result the load
    // counts as failed. Books that did arrive are shown whatever the result says.
    messageView_->displayMessageAtBottom(answer.result == 1 ? kEmptyText : kFailedText);
    return;
  }
  books_.insert(books_.end(), answer.books.begin(), answer.books.end());
  table_->reloadData();
}

void UserBookShelfViewController::triggerGoBack() {
  // Set before the screen starts to leave, so an answer arriving during the animation changes
  // nothing. A screen that is neither on top of another nor presented stays where it is.
  hasGoback_ = true;
  auto* nav = navigationController();
  if (nav && nav->viewControllers().size() > 1) {
    nav->popViewControllerAnimated(true);
  } else if (presentingViewController()) {
    dismissViewControllerAnimated(true);
  }
}

int64_t UserBookShelfViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(books_.size());
}

std::shared_ptr<UITableViewCell> UserBookShelfViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                    const NSIndexPath& path) {
  auto cell = std::dynamic_pointer_cast<UserBookShelfViewCell>(
      table.dequeueReusableCellWithIdentifier(user_shelf_detail::kReuseIdentifier));
  if (!cell) cell = std::make_shared<UserBookShelfViewCell>(0, user_shelf_detail::kReuseIdentifier);
  cell->setSeparatorInset(UIEdgeInsetsZero);
  // A negative row turns into a huge number here, so the one comparison below covers both ends.
  // With 5 books, rows 5 and -1 both bind no book and stay blank.
  const auto row = static_cast<size_t>(path.row);
  cell->bindDataToCellWithInfo(row < books_.size() ? books_[row] : nullptr);
  return cell;
}

void UserBookShelfViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
}
