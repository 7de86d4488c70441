#include "platform/kits/share/UMSocialSnsPlatform.h"

#include "platform/kits/share/internal/UMSocialSession.h"

UMSocialControllerService& UMSocialControllerService::defaultControllerService() {
  static UMSocialControllerService* service = new UMSocialControllerService();
  return *service;
}

void UMSocialSnsPlatform::loginClickHandler(UIViewController* presentingController, UMSocialControllerService& service,
                                            bool isPresentInController, Completion completion) const {
  (void)presentingController;
  (void)service;
  (void)isPresentInController;
  UMSocialSession::shared()->login(platformName, std::move(completion));
}

std::shared_ptr<UMSocialSnsPlatform> UMSocialSnsPlatformManager::getSocialPlatformWithName(
    const std::string& platformName) {
  return std::make_shared<UMSocialSnsPlatform>(platformName);
}
