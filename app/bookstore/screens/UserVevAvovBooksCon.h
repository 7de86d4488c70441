#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bookstore/screens/StoreListScreen.h"
#include "app/bookstore/screens/loginAlert.h"
#include "app/bookstore/data/records/Opds_Catalog.h"
#include "app/bookstore/data/records/Opds_VevAvov.h"
#include "app/foundation/CatalogueLogins.h"
#include "platform/kits/WebImageTypes.h"

class book_info;

// One feed of a catalogue the user added: its entries page after page as the list
// is pulled up; a book opens its detail or goes to the shelf from its row, a
// navigation entry opens a further copy of this screen (or the system browser for
// a web page), the search button a search in the catalogue. A catalogue that
// answers 401 gets a user name and password through the login dialog; they go to
// the screens opened from it, and only to the catalogue's own origin, and once
// the catalogue accepted them they are kept with it (CatalogueLogins) for its
// next opening and for the books the shelf downloads from it.
class UserVevAvovBooksCon : public StoreListScreen,
                            public loginAlertDelegate {
 public:
  using Entries = std::vector<std::shared_ptr<Opds_Catalog>>;
  static constexpr CGFloat kBookRowHeight = 90;
  static constexpr CGFloat kNavigationRowHeight = 55;
  static constexpr const char* kBookCellIdentifier = "book";
  static constexpr const char* kNavigationCellIdentifier = "category";
  static constexpr const char* kInvalidAddressText = "无效地址";
  static constexpr const char* kNothingFoundText = "没有找到检索内容\n换个关键词试试吧";
  static constexpr const char* kSearchTitle = "“%@”的检索结果";
  static constexpr const char* kLoginTitle = "%@登录";
  static constexpr const char* kUserPlaceholder = "%@用户名";
  static constexpr const char* kPasswordPlaceholder = "%@密码";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kSubmitTitle = "提交";
  static constexpr double kLoginRetryDelay = 0.3;

  // The catalogue's root feed, as the store home opens it: its title, the search
  // button, no credentials.
  static std::shared_ptr<UserVevAvovBooksCon> create(std::shared_ptr<Opds_VevAvov> catalogue);
  UserVevAvovBooksCon();
  ~UserVevAvovBooksCon() override;

  void viewDidLoad() override;

  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  void loginAlertButtonTouchUpInside(loginAlert& alert, long buttonIndex) override;
  void downloadButtonSelected(VevAvovListCell& cell) override;

  void getCatalogListData();
  void downloadBookAtIndex(size_t index);
  void delayGetDataOrGoLogin();
  void goLogin();
  void showSearchController();
  // A search of the catalogue: its search address followed by the escaped word.
  void searchWord(const std::string& word);

  // -1 not on the shelf, 1 downloaded, 2 on the shelf otherwise; 0 for a
  // navigation entry.
  static int getDownloadStatus(const Opds_Catalog& entry);
  // The shelf's type of an entry's file: 4 EPUB, 6 PDZX, 10 PDF; nothing otherwise.
  static std::optional<int32_t> bookTypeOf(const Opds_Catalog& entry);

  const std::shared_ptr<Opds_VevAvov>& vevAvov() const { return vevAvov_; }
  void setVevAvov(std::shared_ptr<Opds_VevAvov> catalogue) { vevAvov_ = std::move(catalogue); }
  const std::string& linkUrl() const { return linkUrl_; }
  void setLinkUrl(std::string link) { linkUrl_ = std::move(link); }
  const std::string& vevAvovUser() const { return vevAvovUser_; }
  void setVevAvovUser(std::string user) { vevAvovUser_ = std::move(user); }
  const std::string& vevAvovPswd() const { return vevAvovPswd_; }
  void setVevAvovPswd(std::string password) { vevAvovPswd_ = std::move(password); }
  // The catalogue asked for Basic authentication: the login goes with the first request.
  bool basicLogin() const { return basicLogin_; }
  void setBasicLogin(bool on) { basicLogin_ = on; }
  bool showSearchBtn() const { return showSearchBtn_; }
  void setShowSearchBtn(bool on) { showSearchBtn_ = on; }
  bool isSearchList() const { return isSearchList_; }
  void setIsSearchList(bool on) { isSearchList_ = on; }
  const std::string& screenTitle() const { return screenTitle_; }
  void setScreenTitle(std::string title) { screenTitle_ = std::move(title); }

  const std::optional<Entries>& listData() const { return listData_; }
  bool isLoading() const { return isLoading_; }
  bool haveLoadedAll() const { return haveLoadedAll_; }
  // The login dialog while it is up.
  loginAlert* loginDialog() const { return loginDialog_.get(); }

 private:
  struct Page {
    bool gotBytes = false;
    int32_t statusCode = 0;
    bool challengedBasic = false;
    bool parsed = false;
    Entries entries;
    std::string nextLink;
  };
  std::weak_ptr<UserVevAvovBooksCon> weakSelf();
  static Page fetch(const std::string& link, const std::string& catalogueLink, const CatalogueLogins::Login& login);
  // Keeps the login typed on this screen with the catalogue, once it opened a page.
  void keepLogin();
  void pageArrived(Page page);
  void failed();
  int64_t listedRows() override;
  // No row's book is put on the shelf as it stands: a catalogue entry gets a shelf record first.
  book_info* listedBook(int64_t) override { return nullptr; }
  bool mayPullMore() override { return !haveLoadedAll_; }
  // A screen for a further feed of this catalogue, with this screen's credentials.
  std::shared_ptr<UserVevAvovBooksCon> followingScreen(const std::string& title, const std::string& link) const;
  std::shared_ptr<book_info> shelfRecordOf(const Opds_Catalog& entry, int32_t type, bool forDetail) const;
  // The root feed's address: its server is the one the login belongs to.
  std::string catalogueLink() const;
  // The screen's login for a picture on the catalogue's own server; none for others.
  std::optional<WebImageLogin> pictureLogin(const std::string& address) const;

  std::shared_ptr<Opds_VevAvov> vevAvov_;
  std::string linkUrl_;
  std::string vevAvovUser_;
  std::string vevAvovPswd_;
  bool basicLogin_ = false;
  bool loginEntered_ = false;
  std::string screenTitle_;
  bool showSearchBtn_ = false;
  bool isSearchList_ = false;
  std::optional<Entries> listData_;
  bool isLoading_ = false;
  bool haveLoadedAll_ = false;
  std::shared_ptr<loginAlert> loginDialog_;
};
