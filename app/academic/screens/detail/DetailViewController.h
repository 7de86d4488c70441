#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/academic/data/records/BookInfoDetailRequest.h"
#include "app/academic/data/AcademicBookDetail.h"
#include "app/academic/screens/detail/AcademicDetailBar.h"
#include "app/news/data/FavoriteController.h"
#include "app/pagebook/screens/entry/CommonReaderController.h"
#include "app/widgets/QMViewController.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"

class MessageCenterView;
class UIButton;
class UILabel;
class UIScrollView;
class UIView;
class book_info;

// The page of one book of the unit's search service: cover, title, author, date,
// ISBN and pages, the abstract, and the buttons that read the book online, put
// it on the shelf, open the delivery form, show holdings and recommend a
// purchase; "讨论" opens the book's group, the bottom bar has the way back, the
// comments and the favourite. What it asks the service is AcademicBookDetail's.
class DetailViewController : public QMViewController,
                             public FavoriteControllerDelegate,
                             public CommonReaderControllerDelegate,
                             public UIAlertViewDelegate {
 public:
  static constexpr const char* kScreenName = BookInfoDetailRequest::kScreen;
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kBadReplyText = "解析数据出错，请检查您的网络";
  static constexpr const char* kNotOnlineText = "该文献暂不提供在线阅读\n使用文献传递获取该文吧";
  static constexpr const char* kBadBookAddressText = "图书地址出错";
  static constexpr const char* kOnShelfText = "图书已放到书架了，快去看看吧";
  static constexpr const char* kToShelfTitle = "去书架";
  static constexpr const char* kGotItTitle = "知道了";
  static constexpr const char* kAddedText = AcademicDetailBar::kAddedText;
  static constexpr const char* kRemovedText = AcademicDetailBar::kRemovedText;
  static constexpr const char* kFailedText = AcademicDetailBar::kFailedText;
  static constexpr const char* kFavoriteImage = AcademicDetailBar::kFavoriteImage;
  static constexpr const char* kNoFavoriteImage = AcademicDetailBar::kNoFavoriteImage;
  // Button tags.
  static constexpr int kDownloadTag = AcademicBookDetail::kDownloadTag;
  static constexpr int kReadTag = AcademicBookDetail::kReadTag;
  static constexpr int kDeliverTag = AcademicBookDetail::kDeliverTag;
  static constexpr int kLocalHoldingsTag = AcademicBookDetail::kLocalHoldingsTag;
  static constexpr int kOtherHoldingsTag = AcademicBookDetail::kOtherHoldingsTag;
  static constexpr int kPurchaseTag = AcademicBookDetail::kPurchaseTag;

  // {"m_title", "m_bookInfo" (BookInfoDetailRequest::bookRecord), "m_nType",
  // "languageType", "m_remote_url"}.
  static std::shared_ptr<DetailViewController> fromArguments(const Json& arguments);
  static std::shared_ptr<DetailViewController> fromRequest(const BookInfoDetailRequest& request);
  static void install();

  DetailViewController();
  ~DetailViewController() override;

  // The value of the first pair after the first "?" named exactly `name`, up to a
  // further "="; nothing without "?" or such a pair.
  static std::optional<std::string> parse_url(const std::string& url, const std::string& name);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  std::shared_ptr<book_info> bookInfo() const { return m_bookInfo_; }
  int64_t languageType() const { return languageType_; }
  bool loading() const { return loading_; }
  UIButton* buttonWithTag(int tag) const;
  std::vector<std::string> buttonTitles() const;
  UIButton& favoriteButton() const { return *favoriteButton_; }
  UIButton& commentButton() const { return *commentButton_; }
  UIButton& discussButton() const { return *discussButton_; }
  UILabel& pageCountLabel() const { return *pageCount_; }
  MessageCenterView& hintBox() const { return *hintBox_; }
  bool isFavorite() const { return favorite_; }

  // Actions.
  void buttonTapped(int tag);
  void favoriteButtonClicked();
  void openComments();
  void openResourceGroup();
  void goBack();
  void refreshDownloadButton();

  // FavoriteControllerDelegate
  void removeFromFavorite(const rssNewsInfo& item, bool animated) override;
  void addNewsToFavorite(const rssNewsInfo& item) override;
  // CommonReaderControllerDelegate
  void commonReaderControllerDidPrepparedReaderViewController(const std::shared_ptr<UIViewController>& reader) override;
  void commonReaderControllerDidFailedToPrepparReaderViewControllerWithErrorMsg(const std::string& message) override;
  // UIAlertViewDelegate: "去书架" of the shelf box.
  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;

 private:
  std::weak_ptr<DetailViewController> weakSelf();
  void buildHeader();
  void buildBottomBar();
  void startDetailLoad();
  void detailLoaded(bool ok);
  void buildButtons();
  void buildAbstract();
  void setFavoriteButtonState();
  void readOnline();
  void putOnShelf();
  void recommendPurchase();
  void push(const std::shared_ptr<UIViewController>& screen);
  void showHint(const std::string& text);
  void dismissHint();
  void toast(const std::string& text);
  void showAlert(const std::string& text);

  std::shared_ptr<book_info> m_bookInfo_;
  std::string m_title_;
  std::string m_remote_url_;
  int64_t m_nType_ = 1;
  int64_t languageType_ = 0;
  bool loading_ = false;
  bool working_ = false;
  bool userLeft_ = false;
  bool favorite_ = false;
  bool buttonsBuilt_ = false;
  std::shared_ptr<UIScrollView> content_;
  std::shared_ptr<UIView> buttonGroup_;
  std::vector<std::shared_ptr<UIButton>> buttons_;
  std::shared_ptr<UILabel> pageCount_;
  std::shared_ptr<UIButton> favoriteButton_, commentButton_, discussButton_;
  std::shared_ptr<MessageCenterView> hintBox_;
  CGFloat headerBottom_ = 0;
  NSNotificationCenter::ObserverToken downloadedObserver_{};
  bool observing_ = false;

};
