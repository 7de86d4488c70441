#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "platform/ui/UITableViewCell.h"

class PersonInfo;
class Student;
class UIAlertViewDelegate;
class UIButton;
class UIImageView;
class UILabel;

// The record a person row shows: a contact person or a member of a course class.
using PersonRowRecord = std::variant<std::shared_ptr<PersonInfo>, std::shared_ptr<Student>>;

// What a person row hands to its list; every operation is optional.
class PersonTableViewCellDelegate {
 public:
  virtual ~PersonTableViewCellDelegate() = default;
  // The user confirmed the invitation of a person without an account.
  virtual void didSendInvite(const PersonRowRecord&) {}
  // The add-friend button was tapped (the list adds or removes by `attentioned`).
  virtual void didAddOrCancelFriend(const PersonRowRecord&) {}
  virtual void didClickPital(const PersonRowRecord&) {}
};

// The row of one person in every contact, member and picker list: avatar, name (the
// search key marked), an optional statistics line with the rank, a badge ("自建",
// "创建者", "未激活"), the petal badge, and at the right the add-friend button, the
// call and SMS buttons of a phone-book contact, or in selection mode a tick mark.
// The lists set the flags before each fill.
class PersonTableViewCell : public UITableViewCell {
 public:
  enum BadgeKind : long { kOwnMadeBadge = 0, kCreatorBadge = 1, kInactiveBadge = 2 };
  static constexpr const char* kOwnMadeTitle = "自建";
  static constexpr const char* kCreatorTitle = "创建者";
  static constexpr const char* kInactiveTitle = "未激活";
  static constexpr const char* kAddFriendTitle = "+好友";
  static constexpr const char* kIsFriendTitle = "已是好友";
  static constexpr const char* kInactiveStatus = "2";
  static constexpr const char* kInviteFormat = "%@还没有使用%@\n快邀请你的小伙伴吧";
  static constexpr double kLongPressSeconds = 0.8;
  static constexpr int64_t kListCreatorCustom = 100;

  PersonTableViewCell(int64_t cellType, const std::string& reuseIdentifier);
  ~PersonTableViewCell() override;

  // Flags the lists set before filling.
  bool viewOwnerTag = true;
  bool viewAttentionBtn = true;
  bool viewPetal = true;
  bool viewSubTitle = false;
  int64_t stType = 0;
  int64_t sortIndex = 0;
  std::string searchKey;
  std::weak_ptr<PersonTableViewCellDelegate> delegate;

  void setDataInfo(PersonRowRecord record, bool selectedMode = false, bool hideAddFriend = false);
  void setAvatar();
  // The statistics line of the record (empty with viewSubTitle off).
  void setSubTitle(const PersonRowRecord& record);
  // The statistics line's text for a person's statistics (nothing counted: zeros).
  static std::string subTitleText(int64_t stType, int64_t sortIndex, const PersonInfo& person);
  // "0", "%d分钟" or "%d小时%d分钟"; "" for a negative time.
  static std::string readingTimeText(int64_t minutes);

  const PersonRowRecord& dataInfo() const { return dataInfo_; }
  int64_t cellType() const { return cellType_; }
  bool isSelMode() const { return isSelMode_; }

  // Actions, as the buttons and the long press run them.
  void callMe();
  void messageToMe();
  void dealMyFriends();
  void btnLong();

  // Views, for lists and tests.
  UIImageView& headPic() const { return *headPic_; }
  UIImageView& selectPic() const { return *selectPic_; }
  UILabel& nameLabel() const { return *nameLabel_; }
  UILabel& subTitle() const { return *subTitle_; }
  UIButton& customButton() const { return *customButton_; }
  UIButton& attentionBtn() const { return *attentionBtn_; }
  // The petal badge (`PersonBadges`).
  UIView& psView() const { return *psView_; }
  UIButton& btnTelPhone() const { return *btnTelPhone_; }
  UIButton& btnSendMsg() const { return *btnSendMsg_; }

  void layoutSubviews() override;
  void prepareForReuse() override;

 private:
  void fillPerson(const PersonInfo& person);
  void showBadge(BadgeKind kind);
  void resetViews();
  // A petal badge as a new row has it (`PersonBadges::make`), hidden without the entries.
  std::shared_ptr<UIView> makePetalBadge();

  int64_t cellType_;
  bool isSelMode_ = false;
  PersonRowRecord dataInfo_;
  std::string displayName_;
  std::shared_ptr<UIImageView> headPic_;
  std::shared_ptr<UIImageView> selectPic_;
  std::shared_ptr<UILabel> nameLabel_;
  std::shared_ptr<UILabel> subTitle_;
  std::shared_ptr<UIButton> customButton_;
  std::shared_ptr<UIButton> attentionBtn_;
  std::shared_ptr<UIView> psView_;
  bool badgeShowsCounts_ = false;  // the petal badge shows someone's counts
  std::shared_ptr<UIButton> btnTelPhone_;
  std::shared_ptr<UIButton> btnSendMsg_;
  std::shared_ptr<UIAlertViewDelegate> inviteAnswer_;
};
