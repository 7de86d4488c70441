#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/widgets/QMUploadLogoView.h"
#include "platform/core/Json.h"

class UIButton;
class UIViewController;

// The personal page's head photo: a tap on it opens the photo sheet over the page
// (the photo at full size; on the own page also a new one from the camera or the
// album, uploaded to the user service), and an uploaded photo becomes the user's.
class PersonalHeadPhoto : public QMUploadLogoViewDelegate, public std::enable_shared_from_this<PersonalHeadPhoto> {
 public:
  static constexpr const char* kUploadHeadPath = "/apis/user/uploadhead";

  struct Host {
    // The page the sheet opens over.
    std::function<std::shared_ptr<UIViewController>()> page;
    bool ownPage = false;
    // The person's uid and photo address as known now.
    std::function<std::string()> uid;
    std::function<std::string()> photoAddress;
    std::shared_ptr<UIButton> photo;
    // Before the sheet opens, and once it is gone.
    std::function<void()> opening;
    std::function<void()> closed;
    // The new photo's address, uploaded.
    std::function<void(const std::string&)> uploaded;
  };

  explicit PersonalHeadPhoto(Host host) : host_(std::move(host)) {}

  std::string getUploadURL() const;
  void addButtonDown();
  void dissmissQMUploadLogoView() override;
  void didQMUploadLogoViewUploadSucced(bool success, const Json& response) override;
  QMUploadLogoView* uploadView() const { return uploadView_.get(); }

 private:
  Host host_;
  std::shared_ptr<QMUploadLogoView> uploadView_;
};
