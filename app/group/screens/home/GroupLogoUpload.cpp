#include "app/group/screens/home/GroupLogoUpload.h"

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/screens/home/GroupInfoScreen.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/screens/widgets/GroupHeadPicView.h"
#include "platform/core/DictionaryValues.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIViewController.h"

void GroupLogoUpload::show() {
  const auto group = host_.group();
  auto screen = host_.screen.lock();
  if (!group || !screen) return;
  logoView_ = QMUploadLogoView::create(screen->view());
  logoView_->setParentController(screen);
  logoView_->setDelegate(weak_from_this());
  logoView_->setCanUploadLogo(host_.mayUpload());
  if (host_.successClose) logoView_->setSuccessCloseDelay(*host_.successClose);
  if (host_.messageSeconds) logoView_->setMessageSeconds(*host_.messageSeconds);
  logoView_->setUploadURL(GroupAPI::uploadGroupLogoUrlWithUUID(BaseUserConfigInfo::getUserUID(), group->groupId));
  logoView_->setCurrentLogoUrl(group->groupPicUrl);
  logoView_->setPlaceholderImage(UIImage::imageNamed(GroupHeadPicView::kGroupDefaultHeadPic));
  logoView_->setOriginLogoUrl(BaseAppConfigInfo::constructQMHeadPicOriginUrl(group->originLogoUrl).value_or(""));
  const CGPoint origin = host_.logoOrigin();
  logoView_->setCurLogoOffsetX(origin.x);
  logoView_->setCurLogoOffsetY(origin.y);
  logoView_->show();
}

void GroupLogoUpload::setProgress(double progress) {
  if (logoView_) logoView_->panels().setProgress(progress);
}

void GroupLogoUpload::didQMUploadLogoViewUploadSucced(bool success, const Json& response) {
  const auto group = host_.group();
  if (!success || !group) return;
  const Json* data = DictionaryValues::member(response, "data");
  const std::string logo = data ? GroupInfoScreen::replyText(data, "logo") : "";
  if (logo.empty()) return;
  group->groupPicUrl = logo;
  group->originLogoUrl = logo;
  if (host_.changed) host_.changed();
}
