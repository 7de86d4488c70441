#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/course/data/records/CourseScreenRequests.h"
#include "app/course/data/VerificationCodePage.h"
#include "app/course/data/records/VerificationModel.h"
#include "app/widgets/QMViewController.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/net/HttpCancelToken.h"
#include "platform/ui/UITextField.h"

class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
class UIImageView;
class UILabel;
class UINavigationController;
class UIScrollView;

// The course service's captcha page, presented modally: the demand's picture
// ("换一个" loads it again), a code field and "确定", which sends the code to the
// demand's unlock address. Accepted: the opener is told and the page closes;
// refused: "验证码有误，请重新输入". The shared flag `verificationInfo::hidden` is
// cleared once the page's dismissal has finished, whichever way it closes. While the
// keyboard is up the captcha area ends at its top, scrolled so that the code field
// and "确定" stand above it; a tap beside the field puts the keyboard away.
class VerificationCodeViewController : public QMViewController, public UITextFieldDelegate, public VerificationCodePage {
 public:
  static constexpr const char* kScreenName = VerificationCodeRequest::kScreen;
  static constexpr const char* kTitle = "请输入验证码";
  static constexpr const char* kPictureFailedText = "图片加载失败";
  static constexpr const char* kChangeTitle = "换一个";
  static constexpr const char* kPlaceholder = "   验证码";
  static constexpr const char* kConfirmTitle = "确定";
  static constexpr const char* kRefusedMessage = "验证码有误，请重新输入";

  VerificationCodeViewController();
  ~VerificationCodeViewController() override;
  // The maker registered by name: {"verify_png_path", "unlock_form_path", "unlock_form_ucodename"}.
  static void install();
  // The shared-flag rule of the course screens: presents a page over `opener` for
  // the demand unless one is up or the opener presents something already; sets the
  // flag once the presentation has finished. The page, or null when none opened.
  static std::shared_ptr<VerificationCodeViewController> presentFrom(
      UIViewController& opener, const VerificationModel& demand,
      std::weak_ptr<VerificationCodeGoBackDelegate> delegate = {});
  // The same, only while the opener is what the user sees: the top of its stack,
  // and that stack the selected tab of the window's tab bar when there is one.
  static std::shared_ptr<VerificationCodeViewController> presentOnTop(
      UIViewController& opener, const VerificationModel& demand,
      std::weak_ptr<VerificationCodeGoBackDelegate> delegate = {});

  void setDataModel(const VerificationModel& model) { dataModel_ = model; }
  const VerificationModel& dataModel() const { return dataModel_; }
  void setDelegate(std::weak_ptr<VerificationCodeGoBackDelegate> delegate) { delegate_ = std::move(delegate); }
  void setGoBackDelegate(std::weak_ptr<VerificationCodeGoBackDelegate> delegate) override {
    setDelegate(std::move(delegate));
  }
  std::shared_ptr<VerificationCodeGoBackDelegate> delegate() const { return delegate_.lock(); }
  bool success() const { return success_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  UIStatusBarStyle preferredStatusBarStyle() const override { return UIStatusBarStyleDefault; }
  bool textFieldShouldReturn(UITextField& field) override;

  void loadPicture();
  void changePicture();
  void confirm();
  void goBack();
  // The check's address: unlock path, "?<field>=" and the trimmed code, escaped.
  static std::string checkAddress(const VerificationModel& model, const std::string& typed);

  UIImageView& pictureView() const { return *picture_; }
  UILabel& failureLabel() const { return *failureLabel_; }
  UIActivityIndicatorView& pictureSpinner() const { return *pictureSpinner_; }
  UIActivityIndicatorView& confirmSpinner() const { return *confirmSpinner_; }
  UIButton& changeButton() const { return *changeButton_; }
  UIButton& confirmButton() const { return *confirmButton_; }
  UIButton& backButton() const { return *backButton_; }
  UITextField& codeField() const { return *codeField_; }
  UIScrollView& captchaArea() const { return *scroll_; }
  // Checks answered so far (tests).
  int checksAnswered() const { return checksAnswered_; }
  int picturesAnswered() const { return picturesAnswered_; }

 private:
  void close(bool accepted);
  void keyboardWillShow(const NSNotification& notification);
  void keyboardWillHide();

  VerificationModel dataModel_;
  std::weak_ptr<VerificationCodeGoBackDelegate> delegate_;
  bool success_ = false;
  int checksAnswered_ = 0;
  int picturesAnswered_ = 0;
  HttpCancelToken pictureRequest_;
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UIScrollView> scroll_;
  std::shared_ptr<UIImageView> picture_;
  std::shared_ptr<UILabel> failureLabel_;
  std::shared_ptr<UIActivityIndicatorView> pictureSpinner_;
  std::shared_ptr<UIButton> changeButton_;
  std::shared_ptr<UITextField> codeField_;
  std::shared_ptr<UIButton> confirmButton_;
  std::shared_ptr<UIActivityIndicatorView> confirmSpinner_;
  std::vector<NSNotificationCenter::ObserverToken> keyboardObservers_;
};
