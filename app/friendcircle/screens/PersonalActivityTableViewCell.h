#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/friendcircle/screens/GroupActivityTableViewCell.h"

class PersonalActivityInfo;

// What the personal activity row tells its owner.
class PersonalActivityTableViewCellDelegate {
 public:
  using Info = std::shared_ptr<PersonalActivityInfo>;
  virtual ~PersonalActivityTableViewCellDelegate() = default;
  virtual void openActionCreaterInfoInPersonalActivityTableViewCell(const Info& info) = 0;
  virtual void openPersonalInPersonalActivityTableViewCell(const Info& info) = 0;
  virtual void openTopicCreaterInfoInPersonalActivityTableViewCell(const Info& info) = 0;
  virtual void openTopicInPersonalActivityTableViewCell(const Info& info) = 0;
  virtual void openReplyCreaterInfoInPersonalActivityTableViewCell(const Info& info) = 0;
  virtual void openReplyInPersonalActivityTableViewCell(const Info& info) = 0;
};

// The row of one person's activity: the group row with the note lines (types 10
// and 11) and, for a note activity, the reply texts in the box.
class PersonalActivityTableViewCell : public GroupActivityTableViewCell {
 public:
  static std::shared_ptr<PersonalActivityTableViewCell> create(const std::string& reuseIdentifier);
  explicit PersonalActivityTableViewCell(const std::string& reuseIdentifier) : GroupActivityTableViewCell(reuseIdentifier) {}

  static double getPersonalActivityTableViewCellHeight(const PersonalActivityInfo& info, double cellWidth);
  static std::vector<ActivitySentences::Line> getPersonalActivityTableViewCellRelatedActionStrArray(
      const PersonalActivityInfo& info);
  static std::string getNewPersonalName(const PersonalActivityInfo& info) { return ActivitySentences::personalName(info); }
  // The box text: the action's content, or for a note the reply written or answered.
  static std::string boxText(const PersonalActivityInfo& info);

  void setPersonalActivityInfo(std::shared_ptr<PersonalActivityInfo> info);
  std::shared_ptr<PersonalActivityInfo> personalActivityInfo() const;
  void setPersonalDelegate(std::weak_ptr<PersonalActivityTableViewCellDelegate> delegate) {
    personalDelegate_ = std::move(delegate);
  }

 protected:
  std::vector<ActivitySentences::Line> linesFor(const GroupActivityInfo& info) const override;
  std::string boxTextFor(const GroupActivityInfo& info) const override;
  void send(ActivitySentences::Tap tap) override;

 private:
  std::weak_ptr<PersonalActivityTableViewCellDelegate> personalDelegate_;
};
