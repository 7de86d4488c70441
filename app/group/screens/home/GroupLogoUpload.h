#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/widgets/QMUploadLogoView.h"
#include "platform/core/CGGeometry.h"

class GroupInfo;
class UIViewController;

// The group logo's view over a group's information screen: the current logo grown
// from its place in the row, and for those who may change it the choice of a new
// picture and its upload to the group service; an uploaded logo becomes the
// group's. Both information screens own one.
class GroupLogoUpload : public QMUploadLogoViewDelegate, public std::enable_shared_from_this<GroupLogoUpload> {
 public:
  struct Host {
    std::weak_ptr<UIViewController> screen;
    std::function<std::shared_ptr<GroupInfo>()> group;
    std::function<bool()> mayUpload;
    // Where the row shows the current logo, on the screen.
    std::function<CGPoint()> logoOrigin;
    // The close after a success and the messages' time; none: the view's own.
    std::optional<double> successClose;
    std::optional<double> messageSeconds;
    // The group has its new logo: the rows again.
    std::function<void()> changed;
  };

  explicit GroupLogoUpload(Host host) : host_(std::move(host)) {}

  void show();
  void setProgress(double progress);
  void didQMUploadLogoViewUploadSucced(bool success, const Json& response) override;
  QMUploadLogoView* logoView() const { return logoView_.get(); }

 private:
  Host host_;
  std::shared_ptr<QMUploadLogoView> logoView_;
};
