#include "platform/kits/share/OutsidePlatform.h"

#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/kits/VendorKitSettings.h"
#include "platform/ui/UIApplication.h"

OutsidePlatform OutsidePlatform::wechat() { return {"wechat", "wx", "com.tencent.xin", "oauth"}; }
OutsidePlatform OutsidePlatform::qq() { return {"qq", "tencent", "com.tencent.mqq", "oauth"}; }
OutsidePlatform OutsidePlatform::weibo() { return {"weibo", "wb", "com.sina.weibo", "response"}; }

bool OutsidePlatform::isInstalled() const { return VendorKitSettings::flag(name_, "installed"); }

std::string OutsidePlatform::setting(const std::string& key) const { return VendorKitSettings::text(name_, key); }

std::string OutsidePlatform::redirectURIFor(const std::string& appId) const {
  const std::string pattern = setting("redirectURI");
  if (pattern.empty()) return schemeFor(appId) + "://" + redirectHost_;
  return Strings::replaceAll(pattern, "{appid}", appId);
}

void OutsidePlatform::handBack(const std::string& url) const {
  const std::string source = sourceApplication_;
  RunLoop::main().post([url, source] { UIApplication::sharedApplication().handleOpenURL(url, source); });
}
