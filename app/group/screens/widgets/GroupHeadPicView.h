#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIView.h"

class UIImage;

// The small rounded picture of a group or a person in lists and cards: the group's
// logo, a collage of up to four member photos, or placeholder tiles by member count.
// Each setter rebuilds the tiles; every tile with an address is loaded by the image
// downloader at the tile's pixel size.
class GroupHeadPicView : public UIView {
 public:
  static constexpr const char* kGroupDefaultHeadPic = "group_default_head_pic.png";
  static constexpr const char* kUserDefaultHeadPic = "user_center_user_photo.png";

  explicit GroupHeadPicView(CGRect frame);

  const std::vector<std::string>& groupMemberHeadPicAray() const { return groupMemberHeadPicAray_; }
  int64_t groupMemberCount() const { return groupMemberCount_; }
  const std::string& defaultImage() const { return defaultImage_; }
  void setDefaultImage(std::string name) { defaultImage_ = std::move(name); }
  bool hasMargin() const { return hasMargin_; }
  void setHasMargin(bool on) { hasMargin_ = on; }

  // A group's logo: one tile over the whole view.
  void setGroupHeadPicViewWithPicUrl(const std::string& url);
  // A picture at hand: one tile over the whole view.
  void setGroupHeadPicViewWithPicImage(std::shared_ptr<UIImage> image);
  // Member photos; without any, `count` placeholder tiles (1 to 4).
  void setGroupHeadPicViewWithPicArray(std::vector<std::string> urls, int64_t count);
  void setImageWithUrlArray(std::vector<std::string> urls, const std::string& placeholderName);

 private:
  void removeAllTiles();
  void addSubviews();
  // The frames of n tiles (1 to 4) in this view.
  std::vector<CGRect> tileFrames(size_t n) const;
  void addSubImageViewWithFrame(CGRect frame, const std::string& url);
  void addSubImageViewWithFrame(CGRect frame, std::shared_ptr<UIImage> image);

  std::vector<std::string> groupMemberHeadPicAray_;
  int64_t groupMemberCount_ = 0;
  std::string defaultImage_;
  bool hasMargin_ = true;
};
