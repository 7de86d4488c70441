#include "app/pagebook/data/PageSignature.h"

#include "app/foundation/ConfigUtil.h"
#include "platform/crypto/Md5.h"

std::string PageSignature::of(const std::string& fvid, const std::string& pageFile) {
  const std::string signingText = ConfigUtil::StringWithKey(kSigningTextKey, kSettingsParentKey);
  return Md5::hex(fvid + "_" + pageFile + signingText, false);
}
