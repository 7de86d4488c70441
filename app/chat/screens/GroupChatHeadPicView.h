#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIView.h"

class UIImage;
class UIImageView;

// The square avatar of a chat: one picture, or for a group chat up to four
// member pictures in a collage. It only shows what the caller hands it; every
// setter removes the tiles of the chat shown before.
class GroupChatHeadPicView : public UIView {
 public:
  static constexpr const char* kUserPlaceholder = "user_center_user_photo.png";
  static constexpr const char* kGroupPlaceholder = "group_default_head_pic.png";

  explicit GroupChatHeadPicView(CGRect frame);

  // Member picture addresses ("" for a member without one); the count counts
  // tiles only when the list is empty.
  void setGroupHeadPicViewWithPicArray(const std::vector<std::string>& urls, int64_t memberCount);
  void setGroupHeadPicViewWithPicUrl(const std::string& url);
  void setGroupHeadPicViewWithPicImage(const std::shared_ptr<UIImage>& image);

  const std::vector<std::string>& groupMemberHeadPicAray() const { return groupMemberHeadPicAray_; }
  int64_t groupMemberCount() const { return groupMemberCount_; }
  const std::string& defaultImage() const { return defaultImage_; }
  const std::vector<std::shared_ptr<UIImageView>>& tiles() const { return tiles_; }

  // The tiles' frames in a view of that size, for a number of tiles (1 to 4).
  static std::vector<CGRect> tileFrames(CGSize size, size_t count);

 private:
  void removeTiles();
  std::shared_ptr<UIImageView> addTile(CGRect frame);
  void loadTile(UIImageView& tile, const std::string& url);

  std::vector<std::string> groupMemberHeadPicAray_;
  int64_t groupMemberCount_ = 0;
  std::string defaultImage_;
  std::vector<std::shared_ptr<UIImageView>> tiles_;
};
