#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class RssAppInfo;
class UIImageView;
class UILabel;

class WebAppTableViewCellDelegate {
 public:
  virtual ~WebAppTableViewCellDelegate() = default;
  virtual void didTriggerSingleTapEventInCellWithInfo(const std::shared_ptr<RssAppInfo>&) {}
  virtual void didTriggerLongPressEventInCellWithInfo(const std::shared_ptr<RssAppInfo>&) {}
};

// One app of the web-app shelf: its logo (40 by 40 points, 40 by 55 for
// journals) and its name in up to two lines; a tap and a long press report the
// app to the delegate (the tap waits until the long press has failed).
class WebAppTableViewCell : public UITableViewCell {
 public:
  static constexpr CGFloat kLogoWidth = 40;
  static constexpr CGFloat kLogoHeight = 40;
  static constexpr CGFloat kJournalLogoHeight = 55;
  static constexpr const char* kAppLogo = "item_web_app.png";
  static constexpr const char* kJournalLogo = "item_web_qikan.png";

  WebAppTableViewCell(int64_t resourceType, std::weak_ptr<WebAppTableViewCellDelegate> delegate,
                      const std::string& reuseIdentifier);

  static CGSize logoSizeOfType(int64_t type);
  // The logo's address with "{WIDTH}" and "{HEIGHT}" as the pixels of `size` at
  // `scale` (truncated).
  static std::string logoAddress(const std::string& address, CGSize size, CGFloat scale);
  // The kind's default picture (the journal one for type 4), then the logo of
  // `size` points when the address is usable (6 characters or more).
  static void loadLogo(UIImageView& view, const std::string& address, int64_t type, CGSize size);

  void setDataInfo(std::shared_ptr<RssAppInfo> app) { dataInfo_ = std::move(app); }
  const std::shared_ptr<RssAppInfo>& dataInfo() const { return dataInfo_; }
  UILabel& titleLable() const { return *titleLable_; }
  UIImageView& logoImage() const { return *logoImage_; }
  // The default picture, then the app's logo when its address is usable.
  void downloadLogoImageWithURLStr(const std::string& address);

  void layoutSubviews() override;
  void prepareForReuse() override;

 private:
  int64_t type_;
  std::weak_ptr<WebAppTableViewCellDelegate> delegate_;
  std::shared_ptr<RssAppInfo> dataInfo_;
  std::shared_ptr<UILabel> titleLable_;
  std::shared_ptr<UIImageView> logoImage_;
};
