#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/academic/data/records/AcademicScreenRequests.h"
#include "app/academic/data/records/journal_info.h"
#include "app/news/data/FavoriteController.h"
#include "app/widgets/QMViewController.h"
#include "platform/core/Json.h"
#include "platform/net/HttpCancelToken.h"

class AcademicQuickDelivery;
class MessageCenterView;
class UIButton;
class UIScrollView;
class UIView;

// The page of one journal article: its particulars and abstract, a button that
// reads it (a PDF kept in the article's folder and opened in the page reader, or
// a web page), a button that orders its delivery, and the favourite.
class JournalDetailViewController : public QMViewController, public FavoriteControllerDelegate {
 public:
  static constexpr const char* kScreenName = JournalDetailRequest::kScreen;
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kNetworkErrorText = "亲，您的网络出错了哦";
  static constexpr const char* kTimeoutText = "网络超时，请稍后重试";
  static constexpr const char* kNotReadableText = "该文章暂不提供在线阅读!";
  static constexpr const char* kBadAddressText = "错误的资源地址，您可以尝试文献传递获取该文。";
  static constexpr const char* kReadTitle = "原文阅读";
  static constexpr const char* kDeliverTitle = "文献传递";

  // {"m_remote_url", "journalInfor" (the record's fields by name), "languageType",
  // "needToGetJournalInfor"}.
  static std::shared_ptr<JournalDetailViewController> fromArguments(const Json& arguments);
  static std::shared_ptr<JournalDetailViewController> fromRequest(const JournalDetailRequest& request);
  static void install();

  JournalDetailViewController();
  ~JournalDetailViewController() override;

  // The read link of a detail reply for the language (0 picture, PDF, text; 1 PDF,
  // picture, text); nothing when the reply is no non-empty JSON object.
  static bool fillFromReply(journal_info& journal, const Json& reply, int64_t languageType);
  // Whether the read link opens the page reader on a PDF (markers in any case).
  static bool isPdfReaderLink(const std::string& link);
  // The folder of an article's PDF, named after its id; nothing for an id that
  // cannot name a folder.
  static std::optional<std::string> pdfFolderName(const std::string& articleId);

  void viewDidLoad() override;

  const journal_info& journalInfor() const { return journalInfor_; }
  const std::string& remoteUrl() const { return remoteUrl_; }
  bool loading() const { return loading_; }
  bool downloading() const { return downloading_; }
  UIButton* readButton() const { return readButton_.get(); }
  UIButton* deliverButton() const { return deliverButton_.get(); }
  UIButton& favoriteButton() const { return *favoriteButton_; }
  bool isFavorite() const { return favorite_; }
  MessageCenterView& hintBox() const { return *messageView_; }
  AcademicQuickDelivery* delivery() const { return delivery_.get(); }

  void articleRead();
  void docDeliver();
  void favoriteButtonClicked();
  void QuitJournalDetailView();

  void removeFromFavorite(const rssNewsInfo&, bool) override {}
  void addNewsToFavorite(const rssNewsInfo&) override {}

 private:
  std::weak_ptr<JournalDetailViewController> weakSelf();
  void CreateButtonContent();
  void CreateJournalBtnViews();
  void protocol_read_journal_pdf(const std::string& readLink);
  void openPdfReadViewControllerWithUserInfor(const std::string& articleId, const std::string& folderName,
                                              const std::string& savePath);
  void setFavoriteButtonState();
  void pushViewController(const std::shared_ptr<UIViewController>& screen);
  void showAlertViewWithMessage(const std::string& text);
  void displayMessage(const std::string& text);

  journal_info journalInfor_;
  std::string remoteUrl_;
  int64_t languageType_ = 0;
  bool needToGetJournalInfor_ = true;
  bool userInterrupt_ = false;
  bool loading_ = false;
  bool downloading_ = false;
  bool favorite_ = false;
  CGFloat infoBottom_ = 0;
  std::shared_ptr<UIScrollView> content_;
  std::shared_ptr<UIView> buttonRow_;
  std::shared_ptr<UIButton> readButton_, deliverButton_, favoriteButton_;
  std::shared_ptr<MessageCenterView> messageView_;
  std::shared_ptr<AcademicQuickDelivery> delivery_;
  HttpCancelToken download_;
};
