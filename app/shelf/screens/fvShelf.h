#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shelf/data/reading/ShelfReading.h"
#include "app/shelf/data/records/ShelfNotifications.h"
#include "app/shelf/screens/mycollectionview/MyCollectionViewController.h"
#include "platform/ui/UIViewController.h"

class DocumentsWatch;
class ProgressHUD;
class ShelfStructure;
class ToolbarWithTitle;
class UIAlertView;
class UIButton;
class book_info;

// The bookshelf screen and the owner of the shelf's lists; one for the process (the
// application's global shelf, made at start-up with `create()`, reached through
// `getGlobalDefaultBookShelf`, which the foundation's `AppState` holds). It shows the grouped list under a
// title bar, takes posted books onto the shelf, opens books in their reader, keeps
// the recently read list and passes the login check on. Its structural changes
// (groups, order, deletion) are `ShelfStructure`'s; the Documents folder watch is
// `DocumentsWatch`'s. The implementation lives with the shelf's screens
// (app/shelf/screens/fvShelf.cpp).
class fvShelf : public UIViewController, public MyCollectionViewControllerDelegate {
 public:
  using BookList = std::vector<std::shared_ptr<book_info>>;
  // Answers the mobile-site domain of the user's area when a user is logged in;
  // otherwise it tells the user (an alert) and answers nothing.
  using CheckLoginBlock = std::function<std::optional<std::string>()>;
  // The callback a `needCheckLoginNotification` carries as its object.
  using LoginCallback = ShelfNotifications::LoginCallback;

  static constexpr const char* kDownloadBook = ShelfNotifications::kDownloadBook;
  static constexpr const char* kNeedCheckLoginNotification = ShelfNotifications::kNeedCheckLogin;
  static constexpr const char* kAutoLoginThreadOver = "AutoLoginThreadOver";
  static constexpr const char* kReadLocalBookNotification = "readLocalBookNotification";
  static constexpr const char* kBookDidDownloadNotification = "bookDidDownloadNotification";
  static constexpr const char* kBookDidDownLoadedNotification = ShelfNotifications::kBookDidDownLoaded;
  static constexpr const char* kTitle = "书架";
  static constexpr const char* kAlreadyOnShelfText = "《%@》已在本地书架中";
  static constexpr const char* kLoadingBookText = "正在载入图书，请稍候...";
  static constexpr const char* kNeedLoginText = "请登录Opac账号后继续下载:《%@》";
  static constexpr const char* kStatisticsAppId = "rodaz";
  static constexpr int kMaxRecentBooks = ShelfReading::kMaxRecentBooks;
  static constexpr double kMinimumOverlayTime = 0.3;
  static constexpr double kRetryDelay = 0.2;
  static constexpr double kReleaseDelay = 0.3;
  static constexpr CGFloat kBarHeight = 64;
  static constexpr CGFloat kRowHeight = 75;

  // The shelf as start-up makes it: listening for its notifications from now on.
  static std::shared_ptr<fvShelf> create();
  // The global bookshelf of `AppState` (a placeholder that listens to nothing when
  // start-up has set none yet), set to the current user and login state and to hide
  // the bottom bar when pushed. Main thread.
  static std::shared_ptr<fvShelf> getGlobalDefaultBookShelf();
  // A shelf that listens to nothing (the state's placeholder before start-up).
  fvShelf();
  ~fvShelf() override;

  void setUserUUID(const std::string& uuid);
  const std::string& userUUID() const { return userUUID_; }
  void setUserLoginStatus(bool loggedIn) { userLoginStatus_ = loggedIn; }
  bool userLoginStatus() const { return userLoginStatus_; }

  void setCheckLoginBlock(CheckLoginBlock block) { checkLoginBlock_ = std::move(block); }
  bool hasCheckLoginBlock() const { return static_cast<bool>(checkLoginBlock_); }
  // Runs the login check; nothing without one.
  std::optional<std::string> checkLogin() const {
    return checkLoginBlock_ ? checkLoginBlock_() : std::nullopt;
  }
  // `needCheckLoginNotification`: the check, and the callback with its domain.
  void checkUserLoginStatus(const LoginCallback* callback);

  // The lists: the top level (groups with their books) and the recently read list,
  // newest first.
  const BookList& controller_all() const;
  const BookList& controller_recent() const;
  // Reads both lists from the database again (later while an order update runs).
  void initSqlite();
  // initSqlite, then the lists to the list and the list reloaded.
  void reload_collectionView();
  bool needReloadWhenAppear() const { return needReloadWhenAppear_; }
  MyCollectionViewController& collection() const { return *collection_; }

  // `downloadBook`: a new book goes on the shelf as a running download, first in
  // the list; one already there only gets the alert. True when it was added.
  bool receiveDownload(const std::shared_ptr<book_info>& book);

  // Opening a book: the store steps (`ShelfReading`) on a worker under the loading
  // overlay, the reader made and pushed on the main thread. A second open while one
  // runs is ignored. `openBook` (recent strip, the id notification) puts the overlay
  // on the shelf's view, the list's open on the application's first window.
  void openBook(const std::shared_ptr<book_info>& book);
  bool isOpeningBook() const { return reading_.isOpening(); }
  // The recently read entry of an opened book (at most ten, newest first).
  void insertToRecentSql(const book_info& book);
  void insertToRecentSql(const book_info& book, const std::string& pathUrl);
  // The EPUB reader's leaving call.
  void viewCanRelease(UIViewController& reader);
  // Pushes a screen on the shelf's stack with the bottom bar hidden, animated.
  void pushViewController(const std::shared_ptr<UIViewController>& screen);

  // The title bar's buttons.
  void toggleGoBack();
  void browserEbookOnLine();

  // The grid slot: the paged grid is built and fed but never put on screen. The view
  // puts the grid shelf here as it loads (`ShelfGrid`, answering from the shelf's
  // lists); empty before.
  const std::shared_ptr<UIView>& gridsView() const { return gridsView_; }
  void setGridsView(std::shared_ptr<UIView> grid) { gridsView_ = std::move(grid); }
  // The Documents folder watch (made with the view); the Wi-Fi transfer screen tells
  // it when its uploads start and end.
  DocumentsWatch* documentsWatch() const { return watch_.get(); }

  // The screen.
  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  unsigned supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskPortrait; }
  bool hidesBottomBarWhenPushed() const override { return hidesBottomBarWhenPushed_; }
  void setHidesBottomBarWhenPushed(bool hides) override { hidesBottomBarWhenPushed_ = hides; }

  // The list's delegate.
  std::optional<bool> canMoveItemAtIndexPath(UICollectionView& view, const NSIndexPath& path, int groupItem) override;
  std::optional<bool> canMoveItemFromIndexPath(UICollectionView& view, const NSIndexPath& from, const NSIndexPath& to,
                                               int groupItem) override;
  void didMovewItemFormIndexPath(UICollectionView& view, const NSIndexPath& from, const NSIndexPath& to,
                                 int groupItem) override;
  std::shared_ptr<book_info> GetDatasourceAtmyCollectionView(UICollectionView& view, const NSIndexPath& path,
                                                             int groupItem) override;
  void deleteItemFormIndexPath(UICollectionView& view, const NSIndexPath& path, int groupItem, int deleteType) override;
  void longPressCancell() override;
  bool moveOutItemFormIndexPath(UICollectionView& view, const NSIndexPath& path, int groupItem) override;
  void setGroupTitle(UICollectionView& view, const std::string& title, int groupItem) override;
  void openBook(UICollectionView& view, const std::shared_ptr<book_info>& book) override;
  void GetEbookOnLine(UICollectionView& view) override;
  void didStartDownloadBook(const book_info& book) override;
  void didDownloaded(const book_info& book) override;
  void showNeedLoginMessageWithBookTitle(const std::string& title) override;
  void showNoSpaceAlert(const std::string& message) override;

 private:
  void observeNotifications();
  void buildToolbar();
  // The lists handed to the list after the structure changed them.
  void handListsToCollection();
  void openBookWithOverlay(const std::shared_ptr<book_info>& book, UIView* host);
  // Main thread: the book's reader, pushed.
  void presentReader(const std::shared_ptr<book_info>& book);
  std::shared_ptr<fvShelf> self();

  std::string userUUID_;
  bool userLoginStatus_ = false;
  bool hidesBottomBarWhenPushed_ = false;
  CheckLoginBlock checkLoginBlock_;

  std::shared_ptr<ShelfStructure> structure_;
  std::shared_ptr<MyCollectionViewController> collection_;
  std::shared_ptr<DocumentsWatch> watch_;
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIButton> bbtn_goback_;
  std::shared_ptr<UIButton> bbtn_addBook_;
  std::shared_ptr<UIView> gridsView_;
  std::shared_ptr<ProgressHUD> m_ProgressHUD_;
  // The EPUB reader while it is read (until it leaves or the shelf shows again).
  std::shared_ptr<UIViewController> epubReader_;
  std::shared_ptr<UIAlertView> alert_;
  std::atomic<bool> needReloadWhenAppear_{true};
  ShelfReading reading_;
};
