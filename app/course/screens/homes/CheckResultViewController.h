#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/course/data/CheckResultModel.h"
#include "app/widgets/QMViewController.h"
#include "platform/core/Json.h"

class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIColor;
class UILabel;

// The sign-in page of a scanned class code, presented by the scanners: it signs
// in once and shows "恭喜你签到成功!" or "签到失败了!", or only its title bar when
// the answer says neither.
class CheckResultViewController : public QMViewController {
 public:
  static constexpr const char* kTitle = "签到";
  static constexpr const char* kSuccessText = "恭喜你签到成功!";
  static constexpr const char* kFailureText = "签到失败了!";
  static constexpr const char* kSuccessImage = "Course.bundle/student_codeSign_success.png";
  static constexpr const char* kFailureImage = "Course.bundle/student_codeSign_failure.png";
  static constexpr const char* kNoTime = "00-00-00";

  // Registers the page by name: {"signID", "signTime"}.
  static void install();

  void setSignID(const std::optional<std::string>& signID) { signID_ = signID; }
  void setSignTime(const std::optional<std::string>& signTime) { signTime_ = signTime; }

  void viewDidLoad() override;
  void codeSign(const std::string& signID, const std::string& signTime);
  void parseCodeData(const Json& data);
  void parseSucCodeData(const Json& data, const std::string& studentName);
  void createCheckSuccessView();
  void createFailureView(const std::string& text);
  static std::string getTimeByTimeForm(const std::string& milliseconds);
  void GoBackController();

  const CheckResultModel* signDataModel() const { return signDataModel_.get(); }
  UIView* successView() const { return successView_.get(); }
  UIView* failureView() const { return failureView_.get(); }
  // The text the shown page says ("" while neither shows).
  std::string resultText() const;
  int signsSent() const { return signsSent_; }
  int signsAnswered() const { return signsAnswered_; }
  UIActivityIndicatorView* activityIndicator() const { return activityIndicator_.get(); }

 private:
  std::shared_ptr<UIView> makeResultView(const std::string& image, const std::string& text, const UIColor& colour);

  std::optional<std::string> signID_;
  std::optional<std::string> signTime_;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIActivityIndicatorView> activityIndicator_;
  Json codeSignData_;
  std::shared_ptr<CheckResultModel> signDataModel_ = std::make_shared<CheckResultModel>();
  std::shared_ptr<UIView> successView_;
  std::shared_ptr<UIView> failureView_;
  std::shared_ptr<UILabel> resultLabel_;
  int signsSent_ = 0;
  int signsAnswered_ = 0;
};
