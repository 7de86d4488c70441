#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/academic/data/DocTransmit.h"
#include "app/widgets/QMViewController.h"
#include "platform/net/HttpCancelToken.h"
#include "platform/ui/UITextField.h"

class MessageCenterView;
class UIButton;
class UIGestureRecognizerDelegate;
class UISwitch;
class book_info;

// The form through which pages of a book are delivered to an e-mail address: the
// address, the code of a verification image, a page range of at most 50 pages and
// the auxiliary pages; it registers the address, fetches the book's delivery link,
// checks the range and sends the delivery through DocTransmit.
class Doc_DeliverViewController : public QMViewController, public DocTransmitDelegate, public UITextFieldDelegate {
 public:
  static constexpr const char* kTitle = "文献传递";
  static constexpr const char* kBadMailText = "亲，您的邮箱格式不对呀!";
  static constexpr const char* kNoCodeText = "亲，需要您输入验证码哦";
  static constexpr const char* kBadRangeText = "页码范围输入有误!";
  static constexpr const char* kWorkingText = "正在处理";
  static constexpr int64_t kMostPages = 50;

  Doc_DeliverViewController(std::shared_ptr<book_info> book, int64_t languageType, int64_t type);
  ~Doc_DeliverViewController() override;

  // The rules of the form, without the screen.
  static bool isMailAddress(const std::string& text);
  static bool pageRangeAccepted(int64_t start, int64_t end, int64_t totalPages);
  // The delivery address on the delivery host; "" when the book has no usable
  // delivery link (DocTransmit then refuses it).
  static std::string deliveryAddress(const std::string& deliveryHost, int64_t start, int64_t end, bool extraPages,
                                     const std::string& verifyCode, const std::string& deliverUrl,
                                     int64_t languageType);

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

  void submit();
  void goBack();
  void loadVerifyImage();

  void docTransmitStarted(DocTransmit&) override;
  void docTransmitSucced(DocTransmit& transmit) override;
  void docTransmitFailed(DocTransmit& transmit) override;
  // The return key of every field closes its keyboard.
  bool textFieldShouldReturn(UITextField& field) override;

  UITextField& mailField() const { return *mail_address_; }
  UITextField& codeField() const { return *verify_code_; }
  UITextField& startField() const { return *start_page_; }
  UITextField& endField() const { return *end_of_page_; }
  UISwitch& extraPageSwitch() const { return *extraSwitch_; }
  UIButton& submitButton() const { return *submitButton_; }
  UIButton& imageButton() const { return *imageButton_; }
  bool needExtraPage() const { return bNeedExtraPage_; }
  bool delivering() const { return transmit_ && transmit_->running(); }
  bool busy() const { return busy_; }
  int64_t openingType() const { return m_nType_; }

 private:
  std::weak_ptr<Doc_DeliverViewController> weakSelf();
  void registerMail(const std::string& mail, const std::string& code);
  void fetchDeliverUrl(const std::string& code);
  void startDelivery(const std::string& code);
  void handleMessage(const std::string& message);
  void showHint(const std::string& text);
  void setPageInputEnabled(bool on);

  std::shared_ptr<book_info> bookInfor_;
  int64_t languageType_ = 0;
  int64_t m_nType_ = 0;  // the detail page's opening kind, kept for the opener
  bool bUserCanceled_ = false;
  bool bNeedExtraPage_ = false;
  std::shared_ptr<UIGestureRecognizerDelegate> tapFilter_;
  bool busy_ = false;
  int64_t m_stPage_ = 0;
  int64_t m_endPage_ = 0;
  int64_t m_TotalPages_ = 0;
  std::shared_ptr<UITextField> mail_address_, verify_code_, start_page_, end_of_page_;
  std::shared_ptr<UISwitch> extraSwitch_;
  std::shared_ptr<UIButton> submitButton_, imageButton_;
  std::shared_ptr<MessageCenterView> hintBox_;
  std::shared_ptr<DocTransmit> transmit_;
  HttpCancelToken request_;
  HttpCancelToken imageRequest_;
};
