/*
 * Opens the upload sheet for the head photo and passes its events to the host. addButtonDown
 * builds a new sheet on each tap, with the uid and photo address the host reports at that moment.
 * The sheet calls back through the delegate, so this object must be owned by a shared_ptr.
 */
#include "app/userinfo/screens/PersonalHeadPhoto.h"

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/userinfo/screens/PersonalPageLook.h"
#include "app/userinfo/data/PersonalProfileSave.h"
#include "platform/core/DictionaryValues.h"
#include "platform/kits/UIButtonWebImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIViewController.h"

std::string PersonalHeadPhoto::getUploadURL() const {
  return PersonalProfileSave::signedAddress(kUploadHeadPath, Json{{"uid", host_.uid()}});
}

void PersonalHeadPhoto::addButtonDown() {
  const std::shared_ptr<UIViewController> page = host_.page();
  // Without a page nothing opens, and the host's opening callback is not run.
  if (!page) return;
  host_.opening();
  uploadView_ = QMUploadLogoView::create(page->view());
  uploadView_->setParentController(page);
  uploadView_->setDelegate(std::static_pointer_cast<QMUploadLogoViewDelegate>(shared_from_this()));
  uploadView_->setCanUploadLogo(host_.ownPage);
  uploadView_->setUploadURL(getUploadURL());
  const std::string current = host_.photoAddress();
  uploadView_->setCurrentLogoUrl(current);
  // Where no original address can be built, the sheet gets the current one for both.
  uploadView_->setOriginLogoUrl(BaseAppConfigInfo::constructQMHeadPicOriginUrl(current).value_or(current));
  uploadView_->setSaveOriginalImageEnabled(true);
  uploadView_->setCurLogoView(host_.photo);
  uploadView_->show();
}

void PersonalHeadPhoto::dissmissQMUploadLogoView() { host_.closed(); }

void PersonalHeadPhoto::didQMUploadLogoViewUploadSucced(bool success, const Json& response) {
  if (!success) return;
  const std::string address = DictionaryValues::text(response, "msg");
  // An empty "msg" leaves the shown photo alone, yet the host is still told, with an empty
  // address.
  if (!address.empty()) {
    setImageWithURL(*host_.photo, address, UIControlStateNormal,
                    UIImage::imageNamed(PersonalPageLook::kPhotoPlaceholder));
  }
  host_.uploaded(address);
}
