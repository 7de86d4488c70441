#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Json.h"

class NSAttributedString;

// A notebook: name, sharing scope, ids on the device (`fileCid`) and on the
// service, synchronisation state and its place in the order (`sort`, ascending).
class NoteFileInfo {
 public:
  // Sharing scopes (`open`).
  static constexpr int32_t kPrivate = 0;
  static constexpr int32_t kAllFriends = 1;
  static constexpr int32_t kChosenFriends = 2;
  static constexpr int32_t kFriendsAndUnit = 3;
  static constexpr int64_t kNotebookAttachmentType = 10;

  // The forwarding destination's text: {"fileName", "fileCid", "open"} compact.
  std::string infoJsonStr() const;
  const std::string& infoId() const { return fileCid; }
  // The inverse of infoJsonStr.
  static std::shared_ptr<NoteFileInfo> configWithInfoJsonStr(const std::string& text);
  // A notebook of an `att_notebook` payload ("cid", "name", "openedState").
  static std::shared_ptr<NoteFileInfo> noteFileInfoWithAttachment(const Json& payload);
  // The forwarded item of a notebook: attachmentType 10 with its `att_notebook`.
  static Json attachmentWithNoteFileInfo(const NoteFileInfo& notebook);
  std::shared_ptr<NoteFileInfo> copy() const { return std::make_shared<NoteFileInfo>(*this); }

  bool isSelected = false;
  int32_t open = kPrivate;
  int32_t top = 0;
  int64_t state = 0;
  std::string fileName;
  std::string fileId;
  std::string fileCid;
  std::string introduce;
  std::string version;  // empty for a notebook the service has not seen
  int64_t time = 0;
  double sort = 0;
  std::string gid;
  std::shared_ptr<NSAttributedString> atrributedFileName;
};
