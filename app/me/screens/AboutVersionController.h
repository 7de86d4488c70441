#pragma once

#include <memory>
#include <string>

#include "app/widgets/QMViewController.h"

class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
class UIControl;
class UIEvent;
class UIImageView;
class UILabel;
class UIScrollView;
class UIView;

// The screen "软件版本": the installed version and the newest version the apps
// service announces. Every load of the view runs one version check, whose outcome
// becomes the app-wide check result and new-version flag (the me page marks its
// version row from them after "UserCheckUpdateFinished"). In builds of the
// development flavour a card shows the download address and its QR picture. The
// title bar's "在线客服" opens the service's support group.
class AboutVersionController : public QMViewController {
 public:
  static constexpr const char* kTitle = "软件版本";
  static constexpr const char* kServiceButtonTitle = "在线客服";
  static constexpr const char* kServiceGroupName = "在线客服";
  // The support group's id: a setting under "appAbout", this value when unset.
  static constexpr const char* kServiceGroupIdKey = "serviceGroupId";
  static constexpr const char* kDefaultServiceGroupId = "199315";
  static constexpr const char* kGroupScreenName = "EnterSectionViewController";
  static constexpr double kTimeoutSeconds = 10;

  AboutVersionController();
  ~AboutVersionController() override;

  void viewDidLoad() override;

  // Starts one version check; nothing while one runs.
  void loadData();
  bool isChecking() const { return isChecking_; }
  // Pushes the support group's page.
  void showServicesCenter();
  // Pushes a hosted page whose title and start link are the address.
  void toggleWebBrowserWithLinkUrl(const std::string& address);
  void toggleButtonNamePressed(UIControl& sender, UIEvent* event);
  void goBack();

  UILabel* installedVersionLabel() const { return installedLabel_.get(); }
  UILabel* latestVersionLabel() const { return latestLabel_.get(); }
  UIActivityIndicatorView* spinner() const { return spinner_.get(); }
  UIView* downloadCard() const { return downloadCard_.get(); }
  UILabel* downloadAddressLabel() const { return addressLabel_.get(); }
  UIButton* serviceButton() const { return serviceButton_.get(); }
  UIButton* backButton() const { return backButton_.get(); }
  UIScrollView* scrollView() const { return scrollView_.get(); }

 private:
  std::shared_ptr<AboutVersionController> self();
  void createTitleBar();
  CGFloat addVersionRow(const std::string& title, std::shared_ptr<UILabel> value, CGFloat top);
  void createDownloadCard(CGFloat top);
  void checkDidEnd(int64_t statusCode, const std::string& body);

  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UIButton> serviceButton_;
  std::shared_ptr<UIScrollView> scrollView_;
  std::shared_ptr<UILabel> installedLabel_;
  std::shared_ptr<UILabel> latestLabel_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<UIView> downloadCard_;
  std::shared_ptr<UILabel> addressLabel_;
  bool isChecking_ = false;
};
