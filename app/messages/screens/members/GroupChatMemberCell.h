#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UITableViewCell.h"

class PersonInfo;
class UIGestureRecognizer;
class UIImageView;

// What a member grid row tells its owner; every operation is optional.
class GroupChatMemberCellDelegate {
 public:
  virtual ~GroupChatMemberCellDelegate() = default;
  // A tap on an item. Answer false when the owner takes only the form with the
  // editing mode (the row then calls that one).
  virtual bool didPraiseSelected(int64_t index, int64_t subItemIndex) {
    (void)index, (void)subItemIndex;
    return false;
  }
  virtual void didPraiseSelectedInEditingMode(int64_t index, int64_t subItemIndex, bool isEditingMode) {
    (void)index, (void)subItemIndex, (void)isEditingMode;
  }
  virtual void didPraiseDeleteSelected(int64_t index, int64_t subItemIndex, bool isEditingMode) {
    (void)index, (void)subItemIndex, (void)isEditingMode;
  }
  virtual void didLongPressGestureRecognized(UIGestureRecognizer& recognizer) { (void)recognizer; }
};

// A row of a chat's members as a grid of avatars with names below: four items
// (five on the 5.5-inch phones); the empty name is the add item. In editing mode
// every member but the user carries a delete mark; in a group the creator's avatar
// carries the creator badge. Names and avatars come from the contacts cache; the
// members missing there are fetched in the background and filled in when they come.
class GroupChatMemberCell : public UITableViewCell {
 public:
  static constexpr long kItemTag = 6001;
  static constexpr long kAvatarTag = 7001;
  static constexpr long kNameTag = 8001;
  static constexpr long kDeleteMarkTag = 9001;
  static constexpr long kDeleteButtonTag = 10001;
  static constexpr long kCreatorBadgeTag = 151209;
  static constexpr const char* kPlaceholder = "user_center_user_photo.png";
  static constexpr const char* kAddImage = "discuss_item_add.png";
  static constexpr const char* kCreatorImage = "group_member_img_creator.png";
  static constexpr const char* kDeleteImage = "group_del_member_flag.png";

  explicit GroupChatMemberCell(const std::string& reuseIdentifier);

  int64_t index = 0;
  std::weak_ptr<GroupChatMemberCellDelegate> delegate;
  // Taking effect at the next setContent.
  bool isEditingMode = false;
  bool canLongPressGesture = false;
  bool isGroup = false;

  // The chat user names (the empty one the add item) and the creator's, or none.
  void setContent(const std::vector<std::string>& members, const std::optional<std::string>& creator);
  // The row's natural height: insetY + imageWidth + titleOffsetY + the 12-point line + insetY.
  static CGFloat cellHeight();
  // Items per row: 5 on the 5.5-inch phones, else 4.
  static int64_t itemsPerRow();

  // The members of the current content missing from the cache, by position (1-based).
  const std::map<std::string, int64_t>& missingPersons() const { return missing_; }
  // Whether a fetch of missing members is on its way.
  bool isFetching() const { return fetching_ > 0; }

  // The item controls' work, also for tests.
  void itemTapped(int64_t item);
  void deleteTapped(int64_t item);

  void layoutSubviews() override;

 private:
  struct Item;
  void fetchMissing(std::vector<std::string> names);
  void fill(UIImageView& avatar, const std::string& headUrl);
  void applyFetched(const std::vector<std::shared_ptr<PersonInfo>>& persons);

  std::vector<std::shared_ptr<Item>> items_;
  std::map<std::string, int64_t> missing_;
  int64_t fetching_ = 0;
  CGFloat insetX_, insetY_, imageWidth_, titleOffsetY_;
};
