/*
 * Lists one feed of a user's catalogue, fetched page after page on a background queue and gathered
 * in listData_. linkUrl_ is the position in the feed: it names the page to ask for next and moves
 * on only after a page with entries has arrived. A 401 leads from pageArrived() to the login
 * dialog, whose answer starts the same request again with the typed login. Searches and feed links
 * open further screens of this class that share the catalogue and copy the login, while book
 * entries are turned into shelf records for the detail screen or the download.
 */
#include "app/bookstore/screens/UserVevAvovBooksCon.h"

#include "app/bookstore/data/BookStoreDataHelper.h"
#include "app/bookstore/screens/StoreScreenParts.h"
#include "app/bookstore/screens/StoreShelving.h"
#include "app/bookstore/data/VevAvovXmlPaser.h"
#include "app/bookstore/data/records/BookStoreScreenRequests.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/CatalogueLogins.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/download/Download.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/crypto/Md5.h"
#include "platform/net/HttpUrl.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITableViewUpdate.h"
#include "platform/ui/UIWindow.h"

namespace user_catalogue_detail {

// Replaces the first "%@" only: "%@登录" with the name "Verne" gives "Verne登录". A pattern without it
// comes back unchanged.
std::string withName(std::string pattern, const std::string& name) {
  const size_t at = pattern.find("%@");
  if (at != std::string::npos) pattern.replace(at, 2, name);
  return pattern;
}

UIView* firstWindow() {
  const auto& windows = UIApplication::sharedApplication().windows();
  return windows.empty() ? nullptr : windows.front().get();
}

}  // namespace user_catalogue_detail

std::shared_ptr<UserVevAvovBooksCon> UserVevAvovBooksCon::create(std::shared_ptr<Opds_VevAvov> catalogue) {
  auto screen = std::make_shared<UserVevAvovBooksCon>();
  screen->setShowSearchBtn(true);
  if (catalogue) {
    screen->setLinkUrl(catalogue->linkUrl);
    screen->setScreenTitle(catalogue->title);
    // The login kept with the catalogue when it was added or last logged in to.
    if (const auto login = CatalogueLogins::loginFor(catalogue->linkUrl)) {
      screen->setVevAvovUser(login->user);
      screen->setVevAvovPswd(login->password);
      screen->setBasicLogin(login->basic);
    }
  }
  screen->setVevAvov(std::move(catalogue));
  return screen;
}

UserVevAvovBooksCon::UserVevAvovBooksCon() = default;
UserVevAvovBooksCon::~UserVevAvovBooksCon() = default;

std::weak_ptr<UserVevAvovBooksCon> UserVevAvovBooksCon::weakSelf() {
  return std::static_pointer_cast<UserVevAvovBooksCon>(sharedController());
}

void UserVevAvovBooksCon::viewDidLoad() {
  QMViewController::viewDidLoad();
  addTitleBar(screenTitle_);
  if (showSearchBtn_) addSearchButton([weak = weakSelf()] {
    if (auto screen = weak.lock()) screen->showSearchController();
  });
  addList(0, UIColor::whiteColor(), SwipeBack::BelowBar);
  if (!listData_) getCatalogListData();
}

// Fetching.

UserVevAvovBooksCon::Page UserVevAvovBooksCon::fetch(const std::string& link, const std::string& catalogueLink,
                                                     const CatalogueLogins::Login& login) {
  Page page;
  BookStoreDataHelper::Feed feed = BookStoreDataHelper::feedWithLogin(link, login, catalogueLink);
  // Copied before the check for bytes, so that pageArrived() can tell a 401 from other failures
  // even when no body came.
  page.statusCode = feed.statusCode;
  page.challengedBasic = feed.challengedBasic;
  if (!feed.bytes) return page;
  page.gotBytes = true;
  VevAvovXmlPaser reader;
  reader.setXmlContent(std::move(*feed.bytes));
  reader.setCurrentLink(link);
  page.parsed = reader.parserXml();
  page.entries = reader.infoArrayOf<Opds_Catalog>();
  page.nextLink = reader.nextPageLink().value_or("");
  return page;
}

void UserVevAvovBooksCon::getCatalogListData() {
  if (linkUrl_.empty()) {
    StoreScreenParts::flashHint(*hintBox_, kInvalidAddressText);
    return;
  }
  isLoading_ = true;
  // Only an empty list gets the loading hint; with entries on show a further page loads without
  // it.
  if (!listData_ || listData_->empty()) StoreScreenParts::showHint(*hintBox_, StoreScreenParts::kLoadingText);
  // The credentials belong to the catalogue's root feed: only its origin gets them.
  const std::string catalogueLink = this->catalogueLink();
  // Link and login are copied at this moment, so a later change of linkUrl_ or the credentials
  // cannot reach a request under way.
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(),
      [link = linkUrl_, catalogueLink, login = CatalogueLogins::Login{vevAvovUser_, vevAvovPswd_, basicLogin_}] {
        return fetch(link, catalogueLink, login);
      },
      [weak = weakSelf()](Page page) {
        if (auto screen = weak.lock()) screen->pageArrived(std::move(page));
      });
}

void UserVevAvovBooksCon::pageArrived(Page page) {
  // Lowered even when the screen is off display; otherwise a later pull would be ignored.
  isLoading_ = false;
  if (!isOnDisplay()) return;  // left meanwhile: nothing is shown, no login asked
  if (!page.gotBytes) {
    // linkUrl_ is untouched here, so the retry after the dialog asks for the same page.
    // basicLogin_ takes the kind of challenge and goes with that retry.
    if (page.statusCode == 401) {
      basicLogin_ = page.challengedBasic;
      hintBox_->dismiss();
      goLogin();
      return;
    }
    failed();
    return;
  }
  // A page that parses but has no entries counts as a failure too; for a search list that brings
  // up the nothing-found text.
  if (!page.parsed || page.entries.empty()) {
    Log::info(BookStoreDataHelper::kFailedLine);
    failed();
    return;
  }
  hintBox_->dismiss();
  // Reached only once a page with entries came back, so a mistyped login that is answered with 401
  // is not saved.
  if (loginEntered_) keepLogin();
  if (!listData_) listData_.emplace();
  listData_->insert(listData_->end(), page.entries.begin(), page.entries.end());
  table_->reloadData();
  // If page A names B as the next, linkUrl_ becomes B and the next pull fetches B; should B fail,
  // linkUrl_ still holds B and another pull tries it again.
  if (!page.nextLink.empty()) {
    linkUrl_ = page.nextLink;
    showFooter();
  } else {
    haveLoadedAll_ = true;
    footerLoadedAll();
  }
}

void UserVevAvovBooksCon::failed() {
  StoreScreenParts::flashHint(*hintBox_, isSearchList_ ? kNothingFoundText : StoreScreenParts::kLoadFailedText);
  if (listData_ && !listData_->empty()) {
    showFooter();
  } else {
    hideFooter();
  }
}

// isLoading_ keeps pulls to one request at a time, as two would append the same page twice. The
// end of the feed is reported separately, by mayPullMore().
void UserVevAvovBooksCon::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  if (!isLoading_) getCatalogListData();
}

// The login.

void UserVevAvovBooksCon::goLogin() {
  if (!isOnDisplay()) return;
  // Blocks the screen's own view until loginAlertButtonTouchUpInside() enables it again. The
  // dialog is given the window instead, since a subview of a disabled view would get no touches.
  view()->setUserInteractionEnabled(false);
  namespace detail = user_catalogue_detail;
  const std::string name = vevAvov_ ? vevAvov_->title : screenTitle_;
  loginDialog_ = loginAlert::create(detail::firstWindow());
  loginDialog_->setButtonTitles({kCancelTitle, kSubmitTitle});
  loginDialog_->setMainTitle(detail::withName(kLoginTitle, name));
  loginDialog_->setPlaceholderUp(detail::withName(kUserPlaceholder, name));
  loginDialog_->setPlaceholderDown(detail::withName(kPasswordPlaceholder, name));
  loginDialog_->setSecureTextEntry(true);
  loginDialog_->setLoginDelegate(std::static_pointer_cast<loginAlertDelegate>(weakSelf().lock()));
  loginDialog_->show();
}

void UserVevAvovBooksCon::loginAlertButtonTouchUpInside(loginAlert& alert, long buttonIndex) {
  if (isViewLoaded()) view()->setUserInteractionEnabled(true);
  if (buttonIndex == 1) {
    vevAvovUser_ = alert.trimmedTextUp();
    vevAvovPswd_ = alert.trimmedTextDown();
    loginEntered_ = true;
  }
  // Holds the dialog until this method returns: the call is about that dialog, and dropping
  // loginDialog_ could otherwise destroy it while alert is still in use.
  const auto keep = loginDialog_;
  alert.close();
  loginDialog_.reset();
  if (buttonIndex == 1) {
    DispatchQueue::main().asyncAfter(kLoginRetryDelay, [weak = weakSelf()] {
      if (auto screen = weak.lock()) screen->delayGetDataOrGoLogin();
    });
  } else {
    showFooter();  // pulling up asks again
  }
}

// Saves under the catalogue's own linkUrl, the key create() looks up, not under the feed page this
// screen is on. The flag is cleared first, so one typed login is saved at most once.
void UserVevAvovBooksCon::keepLogin() {
  loginEntered_ = false;
  if (!vevAvov_ || vevAvov_->type != Opds_VevAvov::kTypeUser || vevAvovUser_.empty() || vevAvovPswd_.empty()) return;
  CatalogueLogins::save(vevAvov_->linkUrl, {vevAvovUser_, vevAvovPswd_, basicLogin_});
}

// Both fields must be filled: a user name with a blank password brings the dialog back instead of
// sending a request.
void UserVevAvovBooksCon::delayGetDataOrGoLogin() {
  if (!vevAvovUser_.empty() && !vevAvovPswd_.empty()) {
    getCatalogListData();
  } else {
    goLogin();
  }
}

// Rows.

int64_t UserVevAvovBooksCon::listedRows() { return listData_ ? static_cast<int64_t>(listData_->size()) : 0; }

// An entry of another type gets height 0 but still counts as a row, so row numbers and listData_
// indexes stay the same.
std::optional<CGFloat> UserVevAvovBooksCon::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  if (!listData_ || path.row >= static_cast<int64_t>(listData_->size())) return 0.0;
  switch ((*listData_)[static_cast<size_t>(path.row)]->catalogType) {
    case Opds_Catalog::kCatalogBook: return kBookRowHeight;
    case Opds_Catalog::kCatalogNavigation: return kNavigationRowHeight;
    default: return 0.0;
  }
}

std::shared_ptr<UITableViewCell> UserVevAvovBooksCon::cellForRowAtIndexPath(UITableView& table,
                                                                           const NSIndexPath& path) {
  const Opds_Catalog& entry = *(*listData_)[static_cast<size_t>(path.row)];
  if (entry.catalogType == Opds_Catalog::kCatalogBook) {
    auto cell = bookCell(table, kBookCellIdentifier, kBookRowHeight, false);
    cell->setMainTitle(entry.title);
    cell->setSubTitle(entry.author);
    cell->setCoverWithAddress(entry.coverUrl, pictureLogin(entry.coverUrl));
    cell->resetBookDownloadStatus(getDownloadStatus(entry));
    return cell;
  }
  auto cell = navigationCell(table, kNavigationCellIdentifier, UIColor::colorWithWhite(0.2, 1));
  cell->textLabel()->setText(entry.title);
  return cell;
}

std::optional<int32_t> UserVevAvovBooksCon::bookTypeOf(const Opds_Catalog& entry) {
  switch (entry.mediaType) {
    case Opds_Catalog::kMediaEpub: return 4;
    case Opds_Catalog::kMediaPdzx: return 6;
    case Opds_Catalog::kMediaPdf: return 10;
    default: return std::nullopt;
  }
}

int UserVevAvovBooksCon::getDownloadStatus(const Opds_Catalog& entry) {
  if (entry.catalogType != Opds_Catalog::kCatalogBook) return 0;
  // The key has to be the same MD5 of the download address that shelfRecordOf() puts in m_fvid;
  // otherwise a book on the shelf would not be found there.
  return BookFileManager().getBookDownloadStatusByBookFVID(Md5::hex(entry.downloadUrl));
}

// Builds a fresh record for each call. The detail screen gets publisher and summary as well; a
// direct download gets state -1 instead.
std::shared_ptr<book_info> UserVevAvovBooksCon::shelfRecordOf(const Opds_Catalog& entry, int32_t type,
                                                             bool forDetail) const {
  auto book = std::make_shared<book_info>();
  book->m_n_bookType = type;
  book->m_remote_book_url = entry.downloadUrl;
  book->m_fvid = Md5::hex(entry.downloadUrl);
  book->m_remote_cover_url = entry.coverUrl;
  book->m_author = entry.author;
  book->m_publish_date = entry.issueDate;
  book->m_book_name = entry.title;
  book->m_purchaseUrl = entry.userBuyUrl;
  // From a catalogue, also through the detail screen: the shelf's download then
  // carries the catalogue's login.
  book->m_n_bookSource = Download::kCatalogueSource;
  if (forDetail) {
    book->m_publisher = entry.publisher;
    book->m_introduce = entry.summary;
  } else {
    book->m_n_status = -1;
  }
  return book;
}

// Without a catalogue, or with one whose address is empty, the current page's own address stands
// in, and it then changes as linkUrl_ moves on.
std::string UserVevAvovBooksCon::catalogueLink() const {
  return vevAvov_ && !vevAvov_->linkUrl.empty() ? vevAvov_->linkUrl : linkUrl_;
}

// Needs both parts of the login and two addresses that parse. A cover on another host than the
// catalogue gets nullopt, so the password does not go there.
std::optional<WebImageLogin> UserVevAvovBooksCon::pictureLogin(const std::string& address) const {
  if (vevAvovUser_.empty() || vevAvovPswd_.empty()) return std::nullopt;
  const auto picture = HttpUrl::parse(address);
  const auto catalogue = HttpUrl::parse(catalogueLink());
  if (!picture || !catalogue || !picture->sameOrigin(*catalogue)) return std::nullopt;
  return WebImageLogin{vevAvovUser_, vevAvovPswd_, basicLogin_};
}

// showSearchBtn_ and loginEntered_ keep their default false: the new screen has no search button
// and does not save the copied login again. listData_ is unset, so its viewDidLoad() starts
// loading.
std::shared_ptr<UserVevAvovBooksCon> UserVevAvovBooksCon::followingScreen(const std::string& title,
                                                                         const std::string& link) const {
  auto screen = std::make_shared<UserVevAvovBooksCon>();
  screen->setScreenTitle(title);
  screen->setLinkUrl(link);
  screen->setVevAvov(vevAvov_);
  screen->setVevAvovUser(vevAvovUser_);
  screen->setVevAvovPswd(vevAvovPswd_);
  screen->setBasicLogin(basicLogin_);
  return screen;
}

void UserVevAvovBooksCon::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  if (!listData_ || path.row >= static_cast<int64_t>(listData_->size())) return;
  const Opds_Catalog& entry = *(*listData_)[static_cast<size_t>(path.row)];
  if (entry.catalogType == Opds_Catalog::kCatalogBook) {
    const auto type = bookTypeOf(entry);
    if (!type) return;
    openDetail(shelfRecordOf(entry, *type, true), path);
    return;
  }
  if (entry.catalogType != Opds_Catalog::kCatalogNavigation) return;
  // Tested before the link type: an address containing "logout" in any case, such as "LogOut",
  // leaves the screen and is not fetched, even if it is a feed.
  if (Strings::contains(entry.linkUrl, "logout", Strings::kCaseInsensitive)) {
    goBack();
  } else if (entry.linkType == Opds_Catalog::kLinkFeed) {
    push(followingScreen(entry.title, entry.linkUrl));
  } else {
    UIApplication::sharedApplication().openURL(entry.linkUrl);
  }
}

void UserVevAvovBooksCon::downloadButtonSelected(VevAvovListCell& cell) {
  const auto path = table_->indexPathForCell(cell);
  if (path) downloadBookAtIndex(static_cast<size_t>(path->row));
}

void UserVevAvovBooksCon::downloadBookAtIndex(size_t index) {
  if (!listData_ || index >= listData_->size()) return;
  const Opds_Catalog& entry = *(*listData_)[index];
  const auto type = entry.catalogType == Opds_Catalog::kCatalogBook ? bookTypeOf(entry) : std::nullopt;
  if (!type) return;
  StoreShelving::postDownload(*shelfRecordOf(entry, *type, false));
  showOnShelfBox();
  // Draws the row again so that getDownloadStatus() is asked anew for this entry.
  table_->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int64_t>(index), 0)},
                                 UITableViewRowAnimationNone);
}

// Search.

void UserVevAvovBooksCon::showSearchController() {
  presentSearch([this](const std::string& word) { searchWord(word); });
}

void UserVevAvovBooksCon::searchWord(const std::string& word) {
  // A catalogue without a search address gets a list that cannot load: the not-found text.
  const std::string searchUrl = vevAvov_ ? vevAvov_->searchUrl : std::string();
  auto results = followingScreen(user_catalogue_detail::withName(kSearchTitle, word),
                                 VevAvovXmlPaser::searchAddress(searchUrl, word));
  // Set before the push, so that a failed first load already shows the nothing-found text.
  results->setIsSearchList(true);
  push(results);
}
