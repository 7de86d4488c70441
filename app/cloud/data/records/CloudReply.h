#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Json.h"

class CSResourceInfor;
class CloudStorgeInfor;

// How the cloud disk's replies become records. A reply is a JSON object with
// "result" and "msg"; a list reply's "msg" holds "list" and "pageCount".
class CloudReply {
 public:
  using Files = std::vector<std::shared_ptr<CSResourceInfor>>;
  using Disks = std::vector<std::shared_ptr<CloudStorgeInfor>>;

  // The "msg" of a list reply: its items and the page count. Nothing when the
  // text is no non-empty JSON object or its "msg" is no non-empty object.
  struct ListMessage {
    Json items = Json::array();
    int64_t pageCount = 0;
  };
  static std::optional<ListMessage> listMessage(std::string_view body);
  // The reply is a JSON object whose "result" is the integer 1.
  static bool succeeded(std::string_view body);

  // A my-disk state, publish or withdraw reply ("result" 1 with "msg"."name" and
  // "msg"."open") applied to my disk; false, and the disk untouched, otherwise.
  static bool applyDiskState(std::string_view body, CloudStorgeInfor& disk);
  // The fingerprints of a counting pre-check reply ("result" 1, "msg" a
  // non-empty array of objects with "crc"); nothing otherwise.
  static std::optional<std::vector<std::string>> knownFingerprints(std::string_view body);
  // The pre-check's `res`: one object per book with a fingerprint, in order, with
  // "name", "crc" and "filesize" as texts.
  static std::string precheckList(const Files& books);

  // A file item (my disk, a disk's files, file search); "from" only when asked.
  static std::shared_ptr<CSResourceInfor> fileOf(const Json& item, bool withSource);
  // A disk item (popular disks, disk search).
  static std::shared_ptr<CloudStorgeInfor> diskOf(const Json& item);
  static Files filesOf(const Json& items, bool withSource);
  static Disks disksOf(const Json& items);

  // The shelf's (fingerprint, name) pairs that mark a file as on the shelf.
  struct ShelfKey {
    std::string crc;
    std::string name;
  };
  // 1 when some shelf book has the file's fingerprint and name, both in any
  // letter case; else 3.
  static void markShelfState(Files& files, const std::vector<ShelfKey>& shelf);
};
