/*
 * Keeps one statistics record as JSON text in a private file and fills the badge from it. Saving
 * replaces the file and then notifies; reading parses the text and rebuilds the record. Nothing is
 * held in memory, so each read sees the file as it is now.
 */
#include "app/resource/data/store/UserInfoMationTool.h"

#include <cstdio>

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/PrivateFile.h"

UserInfoMationTool& UserInfoMationTool::shareInfoMationTool() {
  static UserInfoMationTool store;
  return store;
}

std::string UserInfoMationTool::archivePath() const {
  return BaseAppConfigInfo::applicationPrivateDocumentsDirectory() + "/fvRes/" + kFileName;
}

bool UserInfoMationTool::saveUserinfoMation(const PetalInfo& info) {
  if (!PrivateFile::writeAtomically(archivePath(), jsonCompact(info.archive()))) return false;
  // Posted after the write, so an observer that reads the record in response gets the new values.
  NSNotificationCenter::defaultCenter().postNotificationName(kReloadUserDataNotification, this);
  return true;
}

std::shared_ptr<PetalInfo> UserInfoMationTool::personMation() const {
  auto text = PrivateFile::read(archivePath());
  if (!text) return nullptr;
  auto archive = parseJsonLenient(*text);
  return archive ? PetalInfo::unarchive(*archive) : nullptr;
}

void UserInfoMationTool::removeAllUserData() { std::remove(archivePath().c_str()); }

void UserInfoMationTool::setDataToPetalStarView(PetalStarValues& view) const {
  auto info = personMation();
  // A default record takes the place of a missing one, so the view is still set and does not keep
  // earlier figures.
  if (!info) info = std::make_shared<PetalInfo>();
  view.setStarViewOfCount(info->starCount);
  view.setPetalShowArray(std::vector<int64_t>{info->visitCount, info->note_topic_count, info->friendCount,
                                             info->subCount, info->readDuration});
}
