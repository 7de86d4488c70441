#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UITableViewCell.h"

class PersonInfo;
class PetalStarView;
class UIButton;
class UIImageView;
class UILabel;
class UITableView;

// What a friend row hands to its list; every operation is optional.
class FriendsTableViewCellDelegate {
 public:
  virtual ~FriendsTableViewCellDelegate() = default;
  virtual void selHeadPicAction(const std::shared_ptr<PersonInfo>&) {}
  virtual void didClickPital(const std::shared_ptr<PersonInfo>&) {}
  virtual void didSendInvite(const std::shared_ptr<PersonInfo>&) {}
  virtual void didAddOrCancelFriendFollow(const std::shared_ptr<PersonInfo>&) {}
  virtual void didAddOrCancelFriendFollow(UIButton& starButton, const NSIndexPath& indexPath) {
    (void)starButton, (void)indexPath;
  }
};

// The row of the friend lists: avatar, name (the search key marked), unit, the petal
// badge and, by the list's flags, the star button ("特别关注" / "取消关注"), a count or
// the source label ("全网", "通讯录"); in selection mode a tick mark at the left.
class FriendsTableViewCell : public UITableViewCell {
 public:
  static constexpr const char* kStarTitle = "特别关注";
  static constexpr const char* kUnstarTitle = "取消关注";
  static constexpr const char* kNetworkSource = "全网";
  static constexpr const char* kContactsSource = "通讯录";

  FriendsTableViewCell(int64_t cellType, const std::string& reuseIdentifier);
  ~FriendsTableViewCell() override;

  bool isFriendFollow = false;
  bool viewAttentionBtn = true;
  bool viewPetal = true;
  bool viewFromLab = false;
  bool countLabHidden = true;
  std::string searchKey;
  NSIndexPath indexPath;
  std::weak_ptr<FriendsTableViewCellDelegate> delegate;

  // The row `table` keeps for reuse under `identifier`, or a new one that tells `owner`
  // and shows no selection.
  static std::shared_ptr<FriendsTableViewCell> dequeue(UITableView& table, const std::string& identifier,
                                                       const std::weak_ptr<FriendsTableViewCellDelegate>& owner);
  // The row of `path` without the star button, with the person and its avatar when there is one.
  void showPlainPerson(const NSIndexPath& path, const std::shared_ptr<PersonInfo>& person);

  void setDataInfo(std::shared_ptr<PersonInfo> person, bool selectedMode = false);
  void setAvatar();
  // The count the row shows: notes when there are any, else subscriptions, else "".
  static std::string countText(const PersonInfo& person);
  // The source label's text: "全网", "通讯录" or "".
  static std::string sourceText(const PersonInfo& person);

  const std::shared_ptr<PersonInfo>& dataInfo() const { return dataInfo_; }
  bool isSelMode() const { return isSelMode_; }
  int64_t cellType() const { return cellType_; }

  void headPicClicked();
  void dealMyFriends();

  UIImageView& headPic() const { return *headPic_; }
  UIImageView& selectPic() const { return *selectPic_; }
  UILabel& nameLabel() const { return *nameLabel_; }
  UILabel& unitLabel() const { return *unitLabel_; }
  UILabel& countLab() const { return *countLab_; }
  UILabel& fromLabel() const { return *fromLabel_; }
  UIButton& attentionBtn() const { return *attentionBtn_; }
  PetalStarView& psView() const { return *psView_; }

  void layoutSubviews() override;
  void prepareForReuse() override;

 private:
  int64_t cellType_;
  bool isSelMode_ = false;
  std::shared_ptr<PersonInfo> dataInfo_;
  std::string displayName_;
  std::shared_ptr<UIImageView> selectPic_;
  std::shared_ptr<UIImageView> headPic_;
  std::shared_ptr<UILabel> nameLabel_;
  std::shared_ptr<PetalStarView> psView_;
  std::shared_ptr<UILabel> unitLabel_;
  std::shared_ptr<UIButton> attentionBtn_;
  std::shared_ptr<UILabel> countLab_;
  std::shared_ptr<UILabel> fromLabel_;
};
