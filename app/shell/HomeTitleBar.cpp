#include "app/shell/HomeTitleBar.h"

#include <algorithm>
#include <cstdlib>

#include "app/foundation/ConfigUtil.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/petal/screens/PetalStarView.h"
#include "app/petal/data/records/PetalStarValues.h"
#include "app/resource/data/store/UserInfoMationTool.h"
#include "app/subscriptions/screens/HomepageTopButton.h"
#include "app/webapp/screens/FunctionAccessGate.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DeviceProfile.h"
#include "platform/kits/UIButtonWebImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

namespace home_title_bar_detail {

bool systemAtLeast7() { return std::atof(DeviceProfile::current().systemVersion.c_str()) >= 7.0; }
bool iPhone6OrLater() { return DeviceProfile::current().screenWidth >= 375; }

UIControl::Action tap(std::function<void()> action) {
  return [action = std::move(action)](UIControl&, UIEvent*) {
    if (action) action();
  };
}

}  // namespace home_title_bar_detail

HomeTitleBar::HomeTitleBar(UIView& parent, Host host) : host_(std::move(host)) {
  namespace d = home_title_bar_detail;
  const CGFloat width = parent.bounds().size.width;
  const CGFloat bar = ScreenParts::barHeight();
  topToolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, width, bar));
  topToolbar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  topToolbar_->setHaveBackground(false);
  topToolbar_->setFontColor(UIColor::whiteColor());

  titleImageView_ = std::make_shared<UIImageView>(CGRectMake(0, 0, width, bar));
  titleImageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  titleImageView_->setBackgroundColor(UIColor::colorWithPatternImage(UIImage::imageNamed(kTitleBackgroundImage)));
  topToolbar_->insertSubview(titleImageView_, 0);

  const CGFloat titleWidth = d::iPhone6OrLater() ? 220 : 160;
  titleButton_ = std::make_shared<HomepageTopButton>(CGRectMake((width - titleWidth) / 2, 29, titleWidth, 25));
  titleButton_->addTarget(d::tap(host_.titleTapped), UIControlEventTouchUpInside);
  topToolbar_->addSubview(titleButton_);

  userCenterBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  userCenterBtn_->setFrame(CGRectMake(10, d::systemAtLeast7() ? 27 : 7, 30, 30));
  userCenterBtn_->setBackgroundColor(UIColor::clearColor());
  userCenterBtn_->layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  userCenterBtn_->layer().setBorderColor(UIColor::colorWithRGB255(204, 204, 204));
  userCenterBtn_->layer().setCornerRadius(15);
  userCenterBtn_->setClipsToBounds(true);
  userCenterBtn_->setImage(UIImage::imageNamed(kUserPhotoImage), UIControlStateNormal);
  userCenterBtn_->addTarget(d::tap(host_.headTapped), UIControlEventTouchUpInside);
  topToolbar_->addSubview(userCenterBtn_);

  psView_ = std::make_shared<PetalStarView>(CGRectMake(40, 0, PetalStarValues::kBaseWidth, kPetalBadgeHeight));
  psView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  // 9 points above the bar's middle, but never under the status bar.
  const CGFloat statusBar = d::systemAtLeast7() ? UINavigationController::kStatusBarHeight : 0;
  psView_->setCenter(CGPointMake(psView_->center().x, std::max(titleImageView_->center().y - 9,
                                                               statusBar + kPetalBadgeHeight / 2)));
  psView_->setHidden(true);
  psView_->setPetalStarViewBack(host_.badgeBack);
  topToolbar_->addSubview(psView_);

  const CGFloat inset = d::iPhone6OrLater() ? 4 : 2;
  addButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  addButton_->setFrame(CGRectMake(width - 45, d::systemAtLeast7() ? 29 : 9, 45, 25));
  addButton_->setBackgroundColor(UIColor::clearColor());
  addButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  addButton_->setImage(UIImage::imageNamed(kAddImage), UIControlStateNormal);
  addButton_->setImage(UIImage::imageNamed(kAddImage), UIControlStateSelected);
  addButton_->setImageEdgeInsets(UIEdgeInsets{0, -inset, 0, inset});
  addButton_->addTarget(d::tap(host_.addTapped), UIControlEventTouchUpInside);
  topToolbar_->addSubview(addButton_);

  parent.addSubview(topToolbar_);
}

std::string HomeTitleBar::currentHomepageTitle() {
  if (BaseUserConfigInfo::getCurrUserTypeCode() != 0) {
    const std::string display = BaseUserConfigInfo::getHomepageDisplayname().value_or("");
    if (!display.empty()) return display;
    const std::string unit = AppState::shared().facilityInfor()->facilityName;
    if (!unit.empty()) return unit;
  }
  return ConfigUtil::appName();
}

void HomeTitleBar::setCurrTopTitle() {
  const std::string title = currentHomepageTitle();
  if (BaseUserConfigInfo::getCurrUserTypeCode() == 1) {
    titleButton_->setHidden(false);
    titleButton_->setTitle(title);
    topToolbar_->setTitle("");
  } else {
    titleButton_->setHidden(true);
    topToolbar_->setTitle(title);
  }
}

void HomeTitleBar::userHeadModified() {
  auto placeholder = UIImage::imageNamed(kUserPhotoImage);
  userCenterBtn_->setImage(placeholder, UIControlStateNormal);
  if (!FunctionAccessGate::isLoggedIn()) return;
  const int side = static_cast<int>(30 * UIScreen::mainScreen().scale());
  const auto url = BaseAppConfigInfo::constructQMHeadPicUrl(BaseUserConfigInfo::getUserHeadPicUrl(), side, side);
  if (url && !url->empty()) setImageWithURL(*userCenterBtn_, *url, UIControlStateNormal, placeholder);
}

void HomeTitleBar::updateUI() {
  const auto stats = UserInfoMationTool::shareInfoMationTool().personMation();
  if (!stats || !FunctionAccessGate::isLoggedIn()) {
    psView_->setHidden(true);
    return;
  }
  PetalStarValues values;
  UserInfoMationTool::shareInfoMationTool().setDataToPetalStarView(values);
  psView_->setValues(values);
  psView_->setHidden(false);
}

void HomeTitleBar::updateFlowerConfig() {
  if (auto config = BaseAppConfigInfo::getFlowerConfigPersonal())
    psView_->setPetalSizeRangeArray(config->petalSizeRangePersonal());
}

void HomeTitleBar::backgroundLoginOver() {
  userHeadModified();
  if (FunctionAccessGate::isLoggedIn()) {
    if (BaseAppConfigInfo::hasFlowerConfig()) psView_->setHidden(false);
    updateUI();
  } else {
    psView_->setHidden(true);
  }
}
