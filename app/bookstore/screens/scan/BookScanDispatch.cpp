// The scanner's dispatch: every code read in the normal use takes the road its
// fixed texts choose (ScannedCode), runs its lookup on the shared workers (its
// answer comes back on the main queue) and leaves the scanner for the screen that
// shows the result.
#include <tuple>

#include "app/academic/data/records/BookInfoDetailRequest.h"
#include "app/shell/data/records/VCMyWebBrowserRequest.h"
#include "app/bookstore/data/BookScanRequests.h"
#include "app/bookstore/data/DudaBookScanHelper.h"
#include "app/bookstore/data/ScannedCode.h"
#include "app/bookstore/screens/scan/BookScanController.h"
#include "app/bookstore/data/IsbnSearchReply.h"
#include "app/chat/data/records/MessageScreenRequests.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/foundation/QMDESEncrypt.h"
#include "app/foundation/ServiceHosts.h"
#include "app/academic/data/store/academicSqlite.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/GroupQRCodeRequests.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/records/ShelfScreenRequests.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/academic/data/records/AcademicScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"

namespace book_scan_dispatch_detail {

constexpr const char* kScanViewOption = "scanViewOption";

// Type code 0 means nobody is logged in. It is asked again on each call, so a login between two
// scans counts.
bool loggedIn() { return BaseUserConfigInfo::getCurrUserTypeCode() != 0; }

// Whether a lookup was cancelled or let go by its scanner: its answer is dropped then.
bool dropped(const std::weak_ptr<BookScanLookup>& lookup) {
  // Locking first keeps the lookup alive while its flag is read. An expired pointer counts as
  // cancelled: the scanner has gone or has started another lookup.
  const auto held = lookup.lock();
  return !held || held->isCancelled();
}

// What the kiosk lookup ended with: a book to put on the shelf, or a failure's text.
struct KioskOutcome {
  // The book is set only on success. If neither callback runs, the defaults read as a failure with
  // empty text, which ends as the "not found" line.
  std::shared_ptr<book_info> book;
  bool succeeded = false;
  std::string failure;
};

// Collects the kiosk lookup's one answer on the worker that runs it.
class KioskAnswers : public DudaBookScanHelperDelegate {
 public:
  KioskOutcome outcome;
  void getDudaBookSuccess(std::shared_ptr<book_info> book) override {
    outcome.book = std::move(book);
    outcome.succeeded = true;
  }
  void getDudaBookFailedWithMessage(const std::string& message) override { outcome.failure = message; }
};

}  // namespace book_scan_dispatch_detail

// The roads, with access to the scanner's flags.
class BookScanDispatch {
 public:
  // The camera can read the same unsupported code many times in a row, so the flag lets one box
  // through. restartScan is called either way, so a code refused while a box is up also asks for
  // scanning to go on.
  static void refuse(BookScanController& scanner, const std::string& line) {
    if (!scanner.hasAlertShow_) {
      scanner.hasAlertShow_ = true;
      scanner.showAlertView(line, BookScanController::kUnsupportedTag);
    }
    scanner.restartScan();
  }

  // Does nothing while another box is up. The caller's road ends all the same, and the user has to
  // scan again after logging in.
  static void showLogin(BookScanController& scanner) {
    if (scanner.hasAlertShow_) return;
    scanner.hasAlertShow_ = true;
    scanner.showAlertView(BookScanController::kLoginLine, BookScanController::kLoginTag);
  }

  // A person's lookup starts, one at a time, for a user who is logged in (else the
  // login box): false when it does not.
  static bool beginPersonLookup(BookScanController& scanner) {
    // The busy check comes before the login check, so a code read during a running lookup cannot
    // bring up the login box. The flag is raised last: an attempt stopped at the login leaves it
    // clear, and the next code can try again.
    if (scanner.isLoadingPersonInfo_) return false;
    if (!book_scan_dispatch_detail::loggedIn()) {
      showLogin(scanner);
      return false;
    }
    scanner.isLoadingPersonInfo_ = true;
    return true;
  }

  // Does not look at hasAlertShow_ first, since a lookup's result must be told even if the flag is
  // already set.
  static void showMessage(BookScanController& scanner, const std::string& line) {
    scanner.hasAlertShow_ = true;
    scanner.showAlertView(line, BookScanController::kMessageTag);
  }

  // withOverlay is true for scanned codes and false for typed ones, where the input view shows its
  // own spinner.
  static void startIsbnSearch(BookScanController& scanner, const std::string& code, bool withOverlay);
  static void downloadDudaBook(BookScanController& scanner, const std::string& code);
  static void groupCode(BookScanController& scanner, const std::string& text);
  static void personCode(BookScanController& scanner, const std::string& uid);
  static void inviteCode(BookScanController& scanner, const std::string& code);
  static void openPerson(BookScanController& scanner, const std::string& uid);
  static void isbnRecordsArrived(const std::weak_ptr<BookScanController>& weak,
                                 const std::weak_ptr<BookScanLookup>& lookup, std::optional<Json> reply);
  // A new lookup the scanner holds while it runs (the one before is cancelled).
  static std::shared_ptr<BookScanLookup> startLookup(BookScanController& scanner);
};

void BookScanController::processBarCodeString(const std::string& code, bool isQRCode) {
  namespace d = book_scan_dispatch_detail;
  // Read for each code and handed to routeFor, so the setting takes part in the choice of road.
  const bool isbnHidden = ConfigUtil::BoolWithKey("ISBNButtonHidden", d::kScanViewOption);
  const ScannedCodeRoute route = ScannedCode::routeFor(code, isQRCode, isbnHidden);
  // There is no default case, so a compiler that warns about unhandled enum values will point here
  // when a road is added. route.argument holds what the chosen road needs, such as the ISBN, the
  // link or the uid.
  switch (route.road) {
    case ScannedCodeRoad::UnsupportedQRCode:
      return BookScanDispatch::refuse(*this, ScannedCode::kUnsupportedQRCodeLine);
    case ScannedCodeRoad::UnsupportedBarcode:
      return BookScanDispatch::refuse(*this, ScannedCode::kUnsupportedBarcodeLine);
    case ScannedCodeRoad::Isbn:
      scanBookBarCode(route.argument);
      return;
    case ScannedCodeRoad::BorrowingMachine:
      return BookScanDispatch::downloadDudaBook(*this, route.argument);
    case ScannedCodeRoad::WebLink: {
      // The host hears page commands only from trusted hosts.
      WebAppPageRequest request;
      request.link = route.argument;
      request.toolbarType = 1;
      return leaveFor(ScreenMakers::make(request));
    }
    case ScannedCodeRoad::GroupCode:
      return BookScanDispatch::groupCode(*this, route.argument);
    case ScannedCodeRoad::GroupChat:
      // The group id goes straight to the join screen; no lookup runs here first.
      return leaveFor(ScreenMakers::make(GroupChatQRCodeJoinRequest{.groupId = route.argument}));
    case ScannedCodeRoad::Person:
      return BookScanDispatch::personCode(*this, route.argument);
    case ScannedCodeRoad::InviteCode:
      return BookScanDispatch::inviteCode(*this, route.argument);
  }
}

// --- ISBN search ---

bool BookScanController::scanBookBarCode(const std::string& code) {
  namespace d = book_scan_dispatch_detail;
  // A search needs a logged-in user unless the option waives it. With the option on, the login
  // state is not even asked.
  if (!ConfigUtil::BoolWithKey("isbnInQRCodeNotLogin", d::kScanViewOption) && !d::loggedIn()) {
    BookScanDispatch::showLogin(*this);
    return true;
  }
  BookScanDispatch::startIsbnSearch(*this, code, true);
  return true;
}

void BookScanController::InputViewBtnPressed(const std::string& text) {
  // Status 0 is handled as no network: the scanner closes, and the opener reports the error once
  // the closing is done.
  if (AppState::shared().currentReachabilityStatus() == 0) {
    // A copy of the request's weak pointer, so the callback needs neither the scanner nor a living
    // opener.
    const auto delegate = request_.delegate;
    goBackViewControllerAnimated(true, [delegate] {
      if (auto d = delegate.lock()) d->showInternetErrorMsg();
    });
    return;
  }
  VAVirOdezEd().logEventWithAppid("", "scanbarcodemanual", "手动扫描条码");
  // Blocks a second press while the search runs. getBookInfoFailedWithMessage undoes both steps,
  // so a failed search leaves the input view usable again.
  if (inputIsbnView_) {
    if (UIButton* confirm = inputIsbnView_->m_confirmBtn()) confirm->setEnabled(false);
    if (auto* spinner = inputIsbnView_->m_indicator()) spinner->startAnimating();
  }
  BookScanDispatch::startIsbnSearch(*this, text, false);
}

void BookScanDispatch::startIsbnSearch(BookScanController& scanner, const std::string& code, bool withOverlay) {
  const std::string address = BookScanRequests::isbnSearchAddress(code);
  if (withOverlay) scanner.showIndicator();
  const auto weak = scanner.weakSelf();
  // Kept weak on purpose: lookup_ is the owner, and a strong copy in the callbacks would keep a
  // replaced lookup from expiring.
  const std::weak_ptr<BookScanLookup> lookup = startLookup(scanner);
  MainQueueReply::run(
      DispatchQueue::global(),
      [address, lookup] {
        // Blocks until the reply or the timeout, which is why it runs on a worker and not on the
        // main queue.
        auto reply = BookScanRequests::blockingJsonGet(address, BaseApi::kTimeoutSeconds);
        // Marked finished on the worker, before the answer is handed to the main queue. If the
        // scanner has already let go of the lookup, there is nothing to mark.
        if (const auto held = lookup.lock()) held->finish();
        return reply;
      },
      [weak, lookup](std::optional<Json> reply) { isbnRecordsArrived(weak, lookup, std::move(reply)); });
}

std::shared_ptr<BookScanLookup> BookScanDispatch::startLookup(BookScanController& scanner) {
  // The old lookup is cancelled before its pointer is overwritten; afterwards the scanner could no
  // longer reach it.
  scanner.cancelLookup();
  scanner.lookup_ = std::make_shared<BookScanLookup>();
  return scanner.lookup_;
}

// Chooses by what the reply holds: two or more records open a list, one identified record opens
// its detail page, a bare link opens the browser, and anything else reports "not found". Runs on
// the main queue, as it touches the screen.
void BookScanDispatch::isbnRecordsArrived(const std::weak_ptr<BookScanController>& weak,
                                          const std::weak_ptr<BookScanLookup>& lookup, std::optional<Json> reply) {
  namespace d = book_scan_dispatch_detail;
  auto scanner = weak.lock();
  if (!scanner) return;
  // Taken once up front because the branches treat it differently: a list opens regardless, a
  // single book is still written to the history, and the rest is dropped.
  const bool cancelled = d::dropped(lookup);
  if (!reply) {
    if (!cancelled) scanner->getBookInfoFailedWithMessage("");
    return;
  }
  auto records = IsbnSearchReply::records(*reply);
  if (records.size() >= 2) {
    // Taken even when the overlay was tapped meanwhile.
    const std::string isbn = records.front()->m_isbn;
    scanner->hideIndicator();
    AcademicSearchBrowserRequest list;
    // The title uses the first record's ISBN, not the scanned text. With 9780000000002 it reads
    // "检索9780000000002的结果"; with an empty ISBN it is plain "检索结果".
    list.title = isbn.empty() ? std::string("检索结果") : stringWithFormat("检索%@的结果", isbn);
    list.channelType = 1;
    list.browseType = 2;
    // The total is the number of records in this reply, so three records give 3.
    list.totalRecords = static_cast<int64_t>(records.size());
    list.records = records;
    list.type = 2;
    scanner->leaveFor(ScreenMakers::make(list));
    return;
  }
  // At most one record is left at this point. With none, sharedLinksRecord builds one from the
  // whole reply, and its empty fields, not a null pointer, mean that nothing was found.
  auto book = records.empty() ? IsbnSearchReply::sharedLinksRecord(*reply) : records.front();
  // Either identifier is enough to open the detail page. A record with neither is not written to
  // the history.
  if (!book->m_isbn.empty() || !book->m_rzid.empty()) {
    academicSqlite history;
    // The order matters: the table must exist before the other two calls, and deleting before
    // saving makes a repeated scan replace the book's earlier entry instead of adding a second
    // one.
    history.createTableScanHistoryList();
    history.deleteBookInFromHistoryList(*book);
    history.saveBookInforToScanHistoryList(*book);
    // Cancelling stops the change of screen but not the history entry, which is already saved.
    if (cancelled) return;
    scanner->hideIndicator();
    BookInfoDetailRequest request;
    request.bookInfo = book;
    request.type = 2;
    scanner->leaveFor(ScreenMakers::make(request));
    return;
  }
  if (cancelled) return;
  // Without an identifier there is no detail page to show, but a link can still be opened as a web
  // page.
  if (!book->m_gcUrl.empty()) {
    scanner->hideIndicator();
    scanner->leaveFor(ScreenMakers::make(VCMyWebBrowserRequest::forLink(book->m_gcUrl)));
    return;
  }
  scanner->getBookInfoFailedWithMessage("");
}

void BookScanController::getBookInfoFailedWithMessage(const std::string& message) {
  // Present when the number was typed in. The spinner and button are put back so that the user can
  // correct the number and try again.
  if (inputIsbnView_) {
    if (auto* spinner = inputIsbnView_->m_indicator()) spinner->stopAnimating();
    if (UIButton* confirm = inputIsbnView_->m_confirmBtn()) confirm->setEnabled(true);
  }
  // Called for typed searches too, although they did not raise the overlay themselves.
  hideIndicator();
  BookScanDispatch::showMessage(*this, message.empty() ? std::string(kNotFoundLine) : message);
}

// --- borrowing-machine books ---

void BookScanDispatch::downloadDudaBook(BookScanController& scanner, const std::string& code) {
  namespace d = book_scan_dispatch_detail;
  scanner.showIndicator();
  const auto weak = scanner.weakSelf();
  const std::weak_ptr<BookScanLookup> lookup = startLookup(scanner);
  MainQueueReply::run(
      DispatchQueue::global(),
      [code, lookup] {
        // Lives on this worker's stack, so the helper has to report before getDudaBookInfo
        // returns. The outcome is then returned by value and outlives it.
        d::KioskAnswers answers;
        DudaBookScanHelper helper;
        helper.delegate = &answers;
        helper.getDudaBookInfo(code);
        // Detached before answers goes out of scope, so the helper is not left with a dangling
        // pointer.
        helper.delegate = nullptr;
        if (const auto held = lookup.lock()) held->finish();
        return answers.outcome;
      },
      [weak, lookup](d::KioskOutcome outcome) {
        const auto scanner = weak.lock();
        // Both checks are needed: the scanner may be gone, or still open with this lookup
        // cancelled or replaced. In either case the book is not put on the shelf.
        if (!scanner || d::dropped(lookup)) return;
        if (outcome.succeeded)
          scanner->putBookToGlobalShelf(outcome.book);
        else
          scanner->getBookInfoFailedWithMessage(outcome.failure);
      });
}

void BookScanController::putBookToGlobalShelf(const std::shared_ptr<book_info>& book) {
  hideIndicator();
  // The table name is a constant and is joined into the text, because SQL cannot bind table names;
  // the book's id is bound through the question mark.
  const std::string query = std::string("SELECT fvid FROM ") + fvBookSQLite::kLocalBookTable + " WHERE fvid = ?";
  // A book already on the shelf stops here, before the notification, so it is not requested a
  // second time.
  if (fvBookSQLite().exist_in_sql(query, {book->m_fvid})) {
    BookScanDispatch::showMessage(*this, stringWithFormat(kOnShelfFormat, book->m_book_name));
    return;
  }
  // Only asks for the download; the observers of this name do the work. The box below follows at
  // once and does not wait for the book to arrive.
  NSNotificationCenter::defaultCenter().postNotificationName(kDownloadBook, book.get());
  showAlertView(kPutOnShelfLine, kOnShelfTag);
}

void BookScanController::gotoShelf() {
  // Finds the stack the shelf belongs on. A scanner presented over the tab bar uses the selected
  // tab's stack, and one presented over a navigation controller uses that controller. Otherwise,
  // as when it was pushed, it uses its own.
  UINavigationController* navigation = nullptr;
  UIViewController* presenter = presentingViewController();
  // A dynamic_cast of a null presenter gives null, so a scanner that was not presented falls
  // through to the last branch.
  if (auto* tabs = dynamic_cast<UITabBarController*>(presenter))
    navigation = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
  else if (auto* stack = dynamic_cast<UINavigationController*>(presenter))
    navigation = stack;
  else
    navigation = navigationController();
  // Without a stack there is nowhere to show the shelf, and the scanner stays as it is.
  if (!navigation) return;
  // The shelf is one screen for the process: the one the makers give.
  const std::shared_ptr<UIViewController> shelf = ScreenMakers::make(BookShelfRequest{});
  std::shared_ptr<UIViewController> onStack;
  // Compares pointers, which works because the maker gives the same shelf object each time. A
  // shelf found on the stack is popped back to, since UIKit does not allow one controller on a
  // stack twice.
  for (const auto& screen : navigation->viewControllers())
    if (screen == shelf) onStack = screen;
  const std::shared_ptr<UIViewController> target = navigation->sharedController();
  // The completions below run after the scanner has closed. A weak pointer lets them skip the step
  // if the stack has gone by then. The cast is sound because target is navigation itself.
  const std::weak_ptr<UINavigationController> weakNavigation = std::static_pointer_cast<UINavigationController>(target);
  if (onStack) {
    // Weak is enough here, as the stack already owns this shelf. In the push below the shelf is
    // captured strongly, to keep it until the stack takes it over.
    const std::weak_ptr<UIViewController> found = onStack;
    goBackViewControllerAnimated(true, [weakNavigation, found] {
      auto stack = weakNavigation.lock();
      auto screen = found.lock();
      if (stack && screen) stack->popToViewController(screen.get(), true);
    });
    return;
  }
  // The shelf is a tab's own screen, so the bottom bar has to stay visible when it is pushed.
  shelf->setHidesBottomBarWhenPushed(false);
  if (isPresented()) {
    // Pushes only once the dismissal is done, onto the stack beneath the scanner.
    dismissViewControllerAnimated(true, [weakNavigation, shelf] {
      if (auto stack = weakNavigation.lock()) stack->pushViewController(shelf, true);
    });
  } else {
    jumpBackPushViewController(shelf, true);
  }
}

// --- group codes ---

void BookScanDispatch::groupCode(BookScanController& scanner, const std::string& text) {
  namespace d = book_scan_dispatch_detail;
  // Raised before the code is unpacked, so further readings of a group code are ignored until the
  // answer is in.
  if (scanner.isRequest_) return;
  scanner.isRequest_ = true;
  std::string circleId, nowTime;
  // Unpacks parameter "d" in steps: decrypt, parse, read. For example, {"c":"12","t":"34"} gives
  // circleId "12" and nowTime "34". If a step fails, both stay empty and the request is still
  // sent, leaving the server's answer to decide.
  if (auto sealed = ScannedCode::parseUrl(text, "d")) {
    const auto clear = QMDESEncrypt::DecryptUseDesWithEncStr(*sealed, BaseApi::requestKey());
    const auto params = clear ? parseJsonLenient(*clear) : std::nullopt;
    if (params && params->is_object()) {
      circleId = DictionaryValues::text(*params, "c");
      nowTime = DictionaryValues::text(*params, "t");
    }
  }
  if (!d::loggedIn()) {
    // Lowered before leaving, as no answer will come to do it; otherwise later group codes would
    // be ignored.
    scanner.isRequest_ = false;
    showLogin(scanner);
    return;
  }
  const auto weak = scanner.weakSelf();
  // Read before the worker starts, so the request carries the user who scanned the code.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::runWithSteps(DispatchQueue::global(), [weak, uid, circleId, nowTime](auto post) {
    // post sends a step to the main queue from the worker: first the overlay, then, after the
    // blocking call, the answer. Each step locks the scanner anew because it may close in between.
    post([weak] {
      if (auto s = weak.lock()) s->showIndicator();
    });
    auto answer = GroupAPI::getGroupInfoFromQRCodeParamWithUUID(uid, circleId, nowTime);
    post([weak, answer = std::move(answer)] {
      auto s = weak.lock();
      if (!s) return;
      // Reset ahead of the branches, so whichever way the lookup ended, another group code can be
      // read.
      s->isRequest_ = false;
      s->hideIndicator();
      if (!answer) {
        showMessage(*s, BookScanController::kGroupLookupFailedLine);
      } else if (answer->result() && answer->groupInfo) {
        GroupQRCodeJoinRequest request;
        request.groupInfo = answer->groupInfo;
        s->leaveFor(ScreenMakers::make(request));
      } else {
        // Reached when the server refuses, and also when it agrees but sends no group; the text
        // shown is the server's own.
        showMessage(*s, DictionaryValues::text(answer->values, "errorMsg"));
      }
    });
  });
}

// --- person and invitation codes ---

void BookScanDispatch::openPerson(BookScanController& scanner, const std::string& uid) {
  namespace d = book_scan_dispatch_detail;
  // Scanning one's own code opens the page as the user's own.
  const bool own = uid == BaseUserConfigInfo::getUserUID();
  UserInforRequest person = UserInforRequest::person(uid, "");
  person.isSelfInfo = own;
  scanner.leaveFor(ScreenMakers::make(person));
  // Lowered only after leaveFor has been called, so a code read while the scanner is leaving does
  // not open a second page. The caller must keep the scanner alive across both lines.
  scanner.isLoadingPersonInfo_ = false;
}

void BookScanDispatch::personCode(BookScanController& scanner, const std::string& uid) {
  // The code itself carries the uid, so no server call comes first; the flag is raised and lowered
  // within this one line.
  if (beginPersonLookup(scanner)) openPerson(scanner, uid);
}

void BookScanDispatch::inviteCode(BookScanController& scanner, const std::string& code) {
  // Unlike a person code, an invitation must be turned into a uid by the server, so the flag stays
  // raised while the worker asks.
  if (!beginPersonLookup(scanner)) return;
  const auto weak = scanner.weakSelf();
  MainQueueReply::run(
      DispatchQueue::global(), [code] { return BookScanRequests::verifyInviteCode(code); },
      [weak](const BookScanRequests::InviteAnswer& answer) {
        using Kind = BookScanRequests::InviteAnswer::Kind;
        // Holds the scanner for the whole callback, which openPerson relies on when it touches the
        // flag after leaving.
        auto s = weak.lock();
        if (!s) return;
        if (answer.kind == Kind::NoServer) return showMessage(*s, BookScanController::kNoServerLine);
        if (answer.kind == Kind::Unreadable) return showMessage(*s, BookScanController::kUnreadableReplyLine);
        // A refusal shows the server's reason, or kVerifyFailedLine when the reason is empty.
        if (answer.kind == Kind::Refused)
          return showMessage(*s, answer.message.empty() ? std::string(BookScanController::kVerifyFailedLine) : answer.message);
        // The uid is used for this kind alone; the other kinds end in a message.
        if (answer.kind == Kind::Person) return openPerson(*s, answer.uid);
        // Any other answer is a dead end: say so and scan again.
        showMessage(*s, BookScanController::kVerifyFailedLine);
      });
}
