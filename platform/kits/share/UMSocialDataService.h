#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/kits/share/UMSocial.h"
#include "platform/ui/UIImage.h"

class UIViewController;

class UMSocialDataService {
 public:
  using Completion = std::function<void(const UMSocialResponseEntity&)>;

  static UMSocialDataService& defaultDataService();

  // Posts to each platform of the list in turn ("wxsession", "wxtimeline"): a
  // message to WeChat with the content as description and the title and link of
  // the ext configuration's data for the scene (a web-page object with a link, a
  // picture object with a picture, else a text), the picture's thumbnail cut to
  // WeChat's 32 KiB. The completion runs once on the main thread, when every
  // platform has answered or the first has failed: 200 when all took it.
  void postSNSWithTypes(const std::vector<std::string>& types, const std::string& content, const UIImagePtr& image,
                        const std::string& location, const std::string& urlResource,
                        UIViewController* presentedController, Completion completion);
};
