/*
 * Turns the text of cloud disk replies into file and disk records, and builds the book list for
 * the pre-check. The body readers check the reply's shape first and answer with nothing or false
 * when it does not fit, while the item readers take JSON that is already parsed. A file list
 * usually passes through `listMessage`, then `filesOf`, then `markShelfState`. No state is kept
 * between calls.
 */
#include "app/cloud/data/records/CloudReply.h"

#include "app/cloud/data/records/CSResourceInfor.h"
#include "app/cloud/data/records/CloudStorgeInfor.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Strings.h"

std::optional<CloudReply::ListMessage> CloudReply::listMessage(std::string_view body) {
  if (body.empty()) return std::nullopt;
  const auto reply = parseJsonLenient(body);
  if (!reply || !reply->is_object() || reply->empty()) return std::nullopt;
  const Json msg = DictionaryValues::nonEmptyObject(*reply, "msg");
  if (!msg.is_object()) return std::nullopt;
  ListMessage message;
  // A missing "list", or one that is no array, still gives a message: its items stay an empty
  // array, which `filesOf` and `disksOf` turn into no records.
  const auto list = msg.find("list");
  if (list != msg.end() && list->is_array()) message.items = *list;
  message.pageCount = DictionaryValues::integer(msg, "pageCount");
  return message;
}

bool CloudReply::succeeded(std::string_view body) {
  if (body.empty()) return false;
  const auto reply = parseJsonLenient(body);
  if (!reply || !reply->is_object()) return false;
  const auto result = reply->find("result");
  // The type is tested before the value, so the text "1" or a true does not count as success.
  return result != reply->end() && result->is_number_integer() && result->get<int64_t>() == 1;
}

bool CloudReply::applyDiskState(std::string_view body, CloudStorgeInfor& disk) {
  if (!succeeded(body)) return false;
  // Parsed again and used without a check, since `succeeded` has just shown that this text is a
  // JSON object.
  const auto reply = parseJsonLenient(body);
  const auto msg = reply->find("msg");
  if (msg == reply->end() || !msg->is_object()) return false;
  // The first write comes after the last check, which is what leaves the disk untouched on
  // failure.
  disk.csName = DictionaryValues::text(*msg, "name");
  disk.csOpenStatus = DictionaryValues::flag(*msg, "open");
  return true;
}

// An array whose objects all lack a fingerprint gives an empty list, not nothing.
std::optional<std::vector<std::string>> CloudReply::knownFingerprints(std::string_view body) {
  if (!succeeded(body)) return std::nullopt;
  const auto reply = parseJsonLenient(body);
  const auto msg = reply->find("msg");
  if (msg == reply->end() || !msg->is_array() || msg->empty()) return std::nullopt;
  std::vector<std::string> crcs;
  for (const Json& item : *msg) {
    if (!item.is_object()) continue;
    const std::string crc = DictionaryValues::text(item, "crc");
    if (!crc.empty()) crcs.push_back(crc);
  }
  return crcs;
}

// Null books and those without a fingerprint are left out, so positions can shift: if the second
// of three books has none, the third becomes the second entry.
std::string CloudReply::precheckList(const Files& books) {
  Json list = Json::array();
  for (const auto& book : books) {
    if (!book || book->resCRC.empty()) continue;
    list.push_back(Json{{"name", book->resName}, {"crc", book->resCRC}, {"filesize", std::to_string(book->resTotalSize)}});
  }
  return jsonCompact(list);
}

std::shared_ptr<CSResourceInfor> CloudReply::fileOf(const Json& item, bool withSource) {
  auto file = std::make_shared<CSResourceInfor>();
  if (!item.is_object()) return file;
  // A folder only when the item says both: a directory, and not a file.
  const bool bothGiven = item.contains("directory") && item.contains("file");
  const bool directory = DictionaryValues::flag(item, "directory");
  const bool isFile = DictionaryValues::flag(item, "file");
  // "directory" true with "file" false gives 1; "directory" true with no "file" at all gives 0.
  file->resType = bothGiven && directory && !isFile ? 1 : 0;
  file->openFlag = DictionaryValues::flag(item, "open");
  file->rootFlag = DictionaryValues::flag(item, "root");
  file->resID = DictionaryValues::integer(item, "id");
  file->resCRC = DictionaryValues::text(item, "crc");
  if (withSource) file->resSource = DictionaryValues::text(item, "from");
  file->resRemoteURL = DictionaryValues::text(item, "path");
  file->resName = DictionaryValues::text(item, "name");
  file->resFileSuffix = DictionaryValues::text(item, "suffix");
  file->resFileSize = DictionaryValues::text(item, "size");
  return file;
}

// An item that is no object gives a blank record, never null. `csOpenStatus` keeps its default
// here; `applyDiskState` is what sets it.
std::shared_ptr<CloudStorgeInfor> CloudReply::diskOf(const Json& item) {
  auto disk = std::make_shared<CloudStorgeInfor>();
  if (!item.is_object()) return disk;
  disk->csId = DictionaryValues::integer(item, "id");
  disk->csName = DictionaryValues::text(item, "name");
  disk->csBrief = DictionaryValues::text(item, "description");
  disk->csCoverURL = DictionaryValues::text(item, "cover");
  return disk;
}

// Items that are no objects are skipped, so the result may be shorter than the input but holds no
// null pointers, which `markShelfState` relies on.
CloudReply::Files CloudReply::filesOf(const Json& items, bool withSource) {
  Files files;
  if (!items.is_array()) return files;
  for (const Json& item : items) {
    if (item.is_object()) files.push_back(fileOf(item, withSource));
  }
  return files;
}

CloudReply::Disks CloudReply::disksOf(const Json& items) {
  Disks disks;
  if (!items.is_array()) return disks;
  for (const Json& item : items) {
    if (item.is_object()) disks.push_back(diskOf(item));
  }
  return disks;
}

// Both parts must match in the same shelf book: an equal fingerprint under another name gives 3.
// With an empty shelf each file gets 3.
void CloudReply::markShelfState(Files& files, const std::vector<ShelfKey>& shelf) {
  for (const auto& file : files) {
    bool found = false;
    for (const ShelfKey& book : shelf) {
      if (Strings::equals(book.crc, file->resCRC, Strings::kCaseInsensitive) &&
          Strings::equals(book.name, file->resName, Strings::kCaseInsensitive)) {
        found = true;
        break;
      }
    }
    file->resExistFlag = found ? CSResourceInfor::kOnShelf : CSResourceInfor::kNotOnShelf;
  }
}
