#pragma once

#include <memory>
#include <string>
#include <vector>

// A group chat's record: a persistent, members-only room of the chat server.
// `groupSubject` is the room's name and `groupDescription` its description
// (both from its configuration); `occupants` are the chat ids of its owner and
// members, owner first. The local copy of a group never fetched has only its
// id: `owner` is empty until a fetch.
class EMGroup {
 public:
  explicit EMGroup(std::string groupId) : groupId_(std::move(groupId)) {}

  // The local record of the shared kit (EaseMob::sharedInstance).
  static std::shared_ptr<EMGroup> groupWithId(const std::string& groupId);

  const std::string& groupId() const { return groupId_; }
  const std::string& groupSubject() const { return subject_; }
  const std::string& groupDescription() const { return description_; }
  const std::string& owner() const { return owner_; }
  const std::vector<std::string>& occupants() const { return occupants_; }
  int groupOccupantsCount() const { return static_cast<int>(occupants_.size()); }
  bool isPushNotificationEnabled() const { return pushEnabled_; }

  void setGroupSubject(std::string subject) { subject_ = std::move(subject); }
  void setGroupDescription(std::string description) { description_ = std::move(description); }
  void setOwner(std::string owner) { owner_ = std::move(owner); }
  void setOccupants(std::vector<std::string> occupants) { occupants_ = std::move(occupants); }
  void setIsPushNotificationEnabled(bool on) { pushEnabled_ = on; }

 private:
  std::string groupId_;
  std::string subject_;
  std::string description_;
  std::string owner_;
  std::vector<std::string> occupants_;
  bool pushEnabled_ = true;
};
