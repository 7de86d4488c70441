#pragma once

#include <memory>
#include <string>

#include "app/petal/data/records/PetalStarValues.h"
#include "app/resource/data/records/PetalInfo.h"

// Keeps the signed-in user's activity statistics in a file, so that the user
// centre and the home tab draw the petal badge at once, before the next fetch.
// One shared store for the process; saves and removals run on the main thread.
class UserInfoMationTool {
 public:
  static UserInfoMationTool& shareInfoMationTool();

  UserInfoMationTool(const UserInfoMationTool&) = delete;
  UserInfoMationTool& operator=(const UserInfoMationTool&) = delete;

  // Archives the record; on success posts "reloadUserData" with the store as its
  // object. False (and nothing posted) when the file cannot be written.
  bool saveUserinfoMation(const PetalInfo& info);
  // The stored record, or nothing when there is none or it cannot be read.
  std::shared_ptr<PetalInfo> personMation() const;
  // Deletes the file; errors are ignored.
  void removeAllUserData();
  // The stars and the five person counters of the stored record (all 0 without
  // one): visits, notes and topics, friends, subscriptions, reading time.
  void setDataToPetalStarView(PetalStarValues& view) const;

  // The archive file, in fvRes under the private documents folder.
  std::string archivePath() const;

  static constexpr const char* kFileName = "userInfoMation.data";
  static constexpr const char* kReloadUserDataNotification = "reloadUserData";

 private:
  UserInfoMationTool() = default;
};
