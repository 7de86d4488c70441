/*
 * Gives the person rows their shared texts and avatar, as static functions that keep no state. The
 * kind in `addPersonType` decides whether an address joins the name and which picture stands in. A
 * head picture's URL takes precedence over the kind, so the kind's pictures appear only for
 * persons without one.
 */
#include "app/contacts/screens/PersonRowParts.h"

#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "platform/core/Strings.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "app/foundation/GlobalEncoder.h"

std::string PersonRowParts::displayName(const PersonInfo& person) {
  return person.name.empty() ? person.nick : person.name;
}

std::string PersonRowParts::addressLine(const PersonInfo& person, const std::string& name) {
  const std::string* address = nullptr;
  if (person.addPersonType == PersonInfo::kTypedEmail) address = &person.email;
  if (person.addPersonType == PersonInfo::kTypedPhone) address = &person.mphone;
  if (!address) return name;
  return name.empty() ? *address : name + " " + *address;
}

void PersonRowParts::loadAvatar(UIImageView& avatar, const PersonInfo& person, bool departmentAsPhone) {
  auto placeholder = UIImage::imageNamed(kPlaceholderAvatar);
  const CGFloat scale = UIScreen::mainScreen().scale();
  // Each path through this function sets both the content mode and the border, so an image view
  // used again for another person keeps neither from the last one. A width of 1 / scale is one
  // device pixel: 0.5 points at scale 2.
  const auto bordered = [&avatar, scale] {
    avatar.setContentMode(UIViewContentModeScaleToFill);
    avatar.layer().setBorderWidth(1 / scale);
    avatar.layer().setBorderColor(UIColor::colorWithWhite(0.8));
  };
  if (!person.headUrl.empty()) {
    bordered();
    const CGSize size = avatar.bounds().size;
    // The size is asked for in pixels, so 40 points at scale 2 ask for 80. Without a sized address
    // the plain `headUrl` is loaded.
    const auto sized = BaseAppConfigInfo::constructQMHeadPicUrl(person.headUrl, static_cast<int>(size.width * scale),
                                                                static_cast<int>(size.height * scale));
    setImageWithURL(avatar, GlobalEncoder::URLEscapedAddress(sized.value_or(person.headUrl)), placeholder);
    return;
  }
  const char* typed = nullptr;
  if (person.addPersonType == PersonInfo::kTypedEmail) typed = kEmailAvatar;
  if (person.addPersonType == PersonInfo::kTypedPhone ||
      (departmentAsPhone && person.addPersonType == PersonInfo::kDepartment))
    typed = kPhoneAvatar;
  if (typed) {
    avatar.setContentMode(UIViewContentModeCenter);
    avatar.layer().setBorderWidth(0);
    avatar.setImage(UIImage::imageNamed(typed));
    return;
  }
  bordered();
  avatar.setImage(placeholder);
}
