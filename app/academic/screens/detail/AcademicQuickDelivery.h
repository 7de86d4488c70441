#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/academic/data/DocTransmit.h"
#include "app/account/data/CompleteInforPanel.h"
#include "platform/net/HttpCancelToken.h"

class MessageCenterView;
class UIView;
class UIViewController;

// The delivery of one article or thesis straight from what a screen shows: the
// delivery dialog (mail address and image code), the mail confirmation, the
// record's delivery link from its detail address, and the delivery request.
// Each screen keeps one and reuses its dialog.
class AcademicQuickDelivery : public CompleteInforDelegate,
                              public DocTransmitDelegate,
                              public std::enable_shared_from_this<AcademicQuickDelivery> {
 public:
  static constexpr const char* kWorkingText = "正在处理";
  static constexpr const char* kMarker = "action=document_transmit&";
  static constexpr double kFadeSeconds = 0.25;

  // How the submit address is built from the delivery link.
  enum class Submit {
    Article,         // the delivery host's "/magsubmit.do?" with the code and the link after the marker
    ForeignArticle,  // the link itself with "&mf.verifycode=" and the code
    None,            // no address: DocTransmit refuses it
  };
  // `storeLink` is told the delivery link the detail reply gave.
  AcademicQuickDelivery(UIView& root, MessageCenterView& hint, std::function<void(const std::string&)> storeLink);
  ~AcademicQuickDelivery() override;

  static std::string submitAddress(Submit kind, const std::string& deliveryHost, const std::string& link,
                                   const std::string& code);

  // Opens the dialog for a record with this detail address.
  void showUserCompleteInforView(const std::string& detailUrl, Submit kind);
  // The dialog's view (nullptr before the first opening).
  UIView* dialog() const;
  bool busy() const { return busy_; }
  // The screen has been left: nothing more is shown.
  void drop();

  void didTriggerUserInforSubmitEventWihtPhoneNumber(const std::optional<std::string>& phone,
                                                     const std::optional<std::string>& mail,
                                                     const std::optional<std::string>& code) override;
  void didTriggerUserInforCancelEvent() override;
  void docTransmitStarted(DocTransmit&) override;
  void docTransmitSucced(DocTransmit& transmit) override;
  void docTransmitFailed(DocTransmit& transmit) override;

 private:
  void closeDialog();
  void ModifyUserInforWihtMail(const std::string& mail, const std::string& code);
  void getDeliverURLWithVerifyCode(const std::string& code);
  void DocTransmit_Submit_WithUrl(const std::string& link, const std::string& code);
  void showAlertViewWithMessage(const std::string& text);
  void showHint(const std::string& text);

  std::weak_ptr<UIView> root_;
  std::weak_ptr<MessageCenterView> hint_;
  std::function<void(const std::string&)> storeLink_;
  std::shared_ptr<UIViewController> dialog_;  // the account's dialog, by its request
  CompleteInforPanel* panel_ = nullptr;
  std::shared_ptr<DocTransmit> transmit_;
  std::string detailUrl_;
  Submit kind_ = Submit::Article;
  HttpCancelToken request_;
  bool busy_ = false;
  bool dropped_ = false;
};
