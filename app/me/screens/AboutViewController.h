#pragma once

#include <memory>
#include <string>

#include "app/widgets/QMViewController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIScrollView.h"

class ToolbarWithTitle;
class UIButton;
class UIControl;
class UIImageView;
class UILabel;
class UITextView;

// The screen "关于我们": the app's logo, name and version, the product's description
// and three rows: "功能介绍" opens the guide pages, "给我评个分" the store page (an
// alert when the product has none), "分享二维码给好友" lays the download QR code over
// the whole screen until it is tapped away.
class AboutViewController : public QMViewController, public UIScrollViewDelegate {
 public:
  static constexpr const char* kScreenName = "AboutViewController";
  static constexpr const char* kTitle = "关于我们";
  static constexpr const char* kIntroduceTitle = "功能介绍";
  static constexpr const char* kScoreTitle = "给我评个分";
  static constexpr const char* kShareTitle = "分享二维码给好友";
  static constexpr const char* kNotOnlineText = "此版本尚未上线，敬请期待！";
  static constexpr const char* kQRHeading = "扫码分享";
  static constexpr const char* kQRCaption = "邀请好友扫一扫分享给TA";
  static constexpr double kRowHeight = 40;
  static constexpr double kHighlightDelay = 0.3;

  // Registers the screen under its name.
  static void install();

  AboutViewController();
  ~AboutViewController() override;

  void viewDidLoad() override;

  // --- the rows ---
  void toggleIntroduce(UIControl& row);
  void toggleScore(UIControl& row);
  void toggleQRCodeShare(UIControl& row);
  void tuchDownInside(UIControl& row);
  void tuchUpOutside(UIControl& row);
  void tuchUpOutsideAllButton();
  void scrollViewDidScroll(UIScrollView&) override { tuchUpOutsideAllButton(); }

  // --- the QR overlay ---
  void showQRCodeView();
  void closeQRCodeView();
  void setQRCodeView(bool hidden);

  UIScrollView& scrollView() const { return *scrollView_; }
  UITextView& descriptionView() const { return *description_; }
  UIControl& row(int index) const { return *rows_[index]; }
  UIView& rowsCard() const { return *card_; }
  UIButton& qrBackdrop() const { return *backdrop_; }
  UIView& qrPanel() const { return *panel_; }
  ToolbarWithTitle& toolbar() const { return *toolbar_; }
  // The store page the rating row opens ("" when the product has none).
  static std::string storeAddress();

 private:
  std::shared_ptr<AboutViewController> self();
  void buildContent();
  void buildQRCodeView();
  void clearHighlightLater(UIControl& row);

  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIScrollView> scrollView_;
  std::shared_ptr<UITextView> description_;
  std::shared_ptr<UIView> card_;
  std::shared_ptr<UIControl> rows_[3];
  std::shared_ptr<UIButton> backdrop_;
  std::shared_ptr<UIView> panel_;
  std::shared_ptr<UIAlertView> alert_;
};
