#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/friendcircle/screens/ActivitySentences.h"
#include "platform/ui/UITableViewCell.h"

class GroupActivityInfo;
class UIButton;
class UIControl;
class UIImageView;
class UILabel;

// What the friends' group activity row tells its owner: a tap on one of its links,
// with the row's record.
class GroupActivityTableViewCellDelegate {
 public:
  using Info = std::shared_ptr<GroupActivityInfo>;
  virtual ~GroupActivityTableViewCellDelegate() = default;
  virtual void openActionCreaterInfoInGroupActivityTableViewCell(const Info& info) = 0;
  virtual void openGroupInGroupActivityTableViewCell(const Info& info) = 0;
  virtual void openTopicCreaterInfoInGroupActivityTableViewCell(const Info& info) = 0;
  virtual void openTopicInGroupActivityTableViewCell(const Info& info) = 0;
  virtual void openReplyCreaterInfoInGroupActivityTableViewCell(const Info& info) = 0;
  virtual void openReplyInGroupActivityTableViewCell(const Info& info) = 0;
};

// The row of an activity list: the actor's round avatar, the name with the time,
// one to three sentence lines whose coloured pieces are tappable, and a grey box
// with what the actor wrote (four lines at most). The height comes from the class
// (`getGroupActivityTableViewCellHeight`), from the record alone. The personal
// activity row is this row with its own lines and box text.
class GroupActivityTableViewCell : public UITableViewCell {
 public:
  static constexpr const char* kPlaceholderImage = "user_center_user_photo.png";
  using Info = std::shared_ptr<GroupActivityInfo>;

  static std::shared_ptr<GroupActivityTableViewCell> create(const std::string& reuseIdentifier);
  explicit GroupActivityTableViewCell(const std::string& reuseIdentifier);
  ~GroupActivityTableViewCell() override;

  static double getGroupActivityTableViewCellHeight(const GroupActivityInfo& info, double cellWidth);
  static std::vector<ActivitySentences::Line> getGroupActivityTableViewCellRelatedActionStrArray(
      const GroupActivityInfo& info);
  static std::string getNewTopicTitle(const GroupActivityInfo& info) { return ActivitySentences::topicTitle(info); }
  // Row metrics shared with the personal row: the top of the sentence area, and
  // the height for n lines and a box text.
  static double sentenceTop();
  static double heightFor(size_t lines, const std::string& boxText, double cellWidth);

  void setGroupActivityInfo(Info info);
  const Info& groupActivityInfo() const { return info_; }
  void setDelegate(std::weak_ptr<GroupActivityTableViewCellDelegate> delegate) { delegate_ = std::move(delegate); }
  void prepareForReuse() override;
  void layoutSubviews() override;

  UIImageView& avatarView() const { return *avatar_; }
  UILabel& nameLabel() const { return *name_; }
  UIView& sentenceArea() const { return *sentences_; }
  UIControl& contentBox() const { return *box_; }
  UILabel* contentLabel() const { return boxLabel_.get(); }
  // The line labels and their hit buttons, in line order.
  std::vector<UILabel*> lineLabels() const;

 protected:
  // The lines and the box text of a record, and what a tap sends.
  virtual std::vector<ActivitySentences::Line> linesFor(const GroupActivityInfo& info) const;
  virtual std::string boxTextFor(const GroupActivityInfo& info) const;
  virtual void send(ActivitySentences::Tap tap);
  void fill(Info info);
  void build();

 private:
  void placeDynamic();

  Info info_;
  std::weak_ptr<GroupActivityTableViewCellDelegate> delegate_;
  std::vector<ActivitySentences::Line> lines_;
  std::string boxText_;
  std::shared_ptr<UIImageView> avatar_;
  std::shared_ptr<UIButton> avatarButton_, nameButton_;
  std::shared_ptr<UILabel> name_, boxLabel_;
  std::shared_ptr<UIView> sentences_;
  std::shared_ptr<UIControl> box_;
};
