#pragma once

#include <memory>
#include <string>

#include "app/widgets/QMViewController.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UIAlertView.h"

class MessageCenterView;
class UIButton;
class UIImageView;
class UILabel;
class UIScrollView;
class UITextView;
class CommonReaderControllerDelegate;
class UIGestureRecognizer;
class book_info;
struct BookDetailRequest;

class BookDetailConDelegate {
 public:
  virtual ~BookDetailConDelegate() = default;
  // The row of the book whose shelf state the detail changed.
  virtual void updateBookDownloadStatusAtIndex(const NSIndexPath& path) = 0;
};

// The detail of one store book: title, cover, the publication rows and the summary,
// a button by the book's shelf state (download, downloading, read or downloaded),
// and the discussion of the store's own books.
class BookDetailCon : public QMViewController, public UIAlertViewDelegate {
 public:
  static constexpr long kDownloadTag = 424110;
  static constexpr long kOpenTag = 424109;
  static constexpr long kOnShelfAlertTag = 2619;
  static constexpr const char* kDownloadTitle = "下载";
  static constexpr const char* kDownloadingTitle = "正在下载";
  static constexpr const char* kReadTitle = "阅读";
  static constexpr const char* kDownloadedTitle = "已下载";
  static constexpr const char* kDiscussTitle = "讨论";
  static constexpr const char* kNoAddressMessage = "获取下载地址出错";
  static constexpr const char* kDownloadImageName = "Folivant.bundle/book_detail_download.png";

  static std::shared_ptr<BookDetailCon> create(const BookDetailRequest& request);
  BookDetailCon();
  ~BookDetailCon() override;

  void setBookInfo(std::shared_ptr<book_info> book) { bookInfo_ = std::move(book); }
  const std::shared_ptr<book_info>& bookInfo() const { return bookInfo_; }
  void setBookRzid(std::string rzid) { bookRzid_ = std::move(rzid); }
  void setBookInterfdetailurl(std::string address) { bookInterfdetailurl_ = std::move(address); }
  void setIndexPath(const NSIndexPath& path) { indexPath_ = path; }
  void setDelegate(std::weak_ptr<BookDetailConDelegate> delegate) { delegate_ = std::move(delegate); }
  void setCanPopToBookShelf(bool can) { canPopToBookShelf_ = can; }
  bool canPopToBookShelf() const { return canPopToBookShelf_; }
  bool needReloadDelegateTable() const { return needReloadDelegateTable_; }

  void viewDidLoad() override;
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

  void updateDownLoadBtnStatus();
  void downloadButtonPressed();
  void downloadBookWithRealUrl(const std::string& address, int32_t bookType);
  void openResGroup();
  void goBack();

  // The download button, or nullptr for a record without a remote address.
  UIButton* downloadButton() const { return downloadButton_.get(); }
  UIButton* discussButton() const { return discussButton_.get(); }
  UIScrollView* contentView() const { return scroll_.get(); }
  MessageCenterView& hintBox() const { return *hintBox_; }
  // The cover and its border: the box below until the picture arrives, then the
  // picture's shape fitted into it, centred.
  UIImageView* coverView() const { return cover_.get(); }
  UIView* coverFrameView() const { return coverFrame_.get(); }
  static constexpr CGRect kCoverBox{{10, 10}, {85, 115}};
  static CGRect coverRectFor(CGSize picture);

 private:
  std::weak_ptr<BookDetailCon> weakSelf();
  void getBookInfo();
  void createContentViews();
  void openBook();
  bool isOnDisplay();
  void fitCover(CGSize picture);

  std::shared_ptr<book_info> bookInfo_;
  std::string bookRzid_;
  std::string bookInterfdetailurl_;
  NSIndexPath indexPath_;
  std::weak_ptr<BookDetailConDelegate> delegate_;
  bool canPopToBookShelf_ = true;
  bool needReloadDelegateTable_ = false;
  std::shared_ptr<UIScrollView> scroll_;
  std::shared_ptr<UIImageView> cover_;
  std::shared_ptr<UIView> coverFrame_;
  std::shared_ptr<UIButton> downloadButton_;
  std::shared_ptr<UIButton> discussButton_;
  std::shared_ptr<MessageCenterView> hintBox_;
  std::shared_ptr<UIAlertView> alert_;
  std::shared_ptr<UIGestureRecognizer> swipe_;
  std::shared_ptr<CommonReaderControllerDelegate> readerOpening_;
  NSNotificationCenter::ObserverToken downloadedObserver_{};
};
