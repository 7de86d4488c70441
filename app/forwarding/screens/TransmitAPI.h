#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/forwarding/data/records/TransmitDestination.h"
#include "platform/core/Json.h"

class QMResInfo;

// The share request that forwards one item (a topic, note, notice, chat message
// or resource card) into groups or notebooks, and the builders of resource
// cards. Stateless; the request blocks, so callers run it off the main thread
// and judge the reply themselves.
class TransmitAPI {
 public:
  static constexpr const char* kAddSharePath = "/apis/share/addShare";

  // Destination kinds of the request.
  static constexpr int64_t kToNothing = 0;
  static constexpr int64_t kToGroups = 1;
  static constexpr int64_t kToNotebooks = 2;

  // Source kinds (`source_type`).
  static constexpr int64_t kTopicSource = 1;
  static constexpr int64_t kNoteSource = 2;
  static constexpr int64_t kSubjectSource = 3;
  static constexpr int64_t kNewspaperSource = 4;
  static constexpr int64_t kOnlineReadingSource = 5;
  static constexpr int64_t kJournalSource = 6;
  static constexpr int64_t kNoticeSource = 8;
  static constexpr int64_t kChatSource = 9;
  static constexpr int64_t kRegionSource = 16;

  // Sends the item to the destinations (groups and notebooks; others skipped),
  // `uuids[i]` belonging to destination i, with the typed title and comment when
  // `appendData` is given. A forward into notebooks then starts the notes
  // synchronisation, whatever came back. The service's reply as it came, or
  // nothing (no dictionary as source, transport failure, no JSON object).
  static std::optional<Json> transmitData(const std::vector<TransmitDestination>& destinations,
                                          const std::vector<std::string>& uuids, const Json& sourceData,
                                          const std::optional<Json>& appendData);

  // The form fields the request sends, without sending: {"sourceInfo",
  // "destinationInfo"[, "title", "content"]}; nothing for a source that is no
  // dictionary.
  static std::optional<Json> transmitForm(const std::vector<TransmitDestination>& destinations,
                                          const std::vector<std::string>& uuids, const Json& sourceData,
                                          const std::optional<Json>& appendData);
  // The source kind of a source record (the first of its keys present).
  static int64_t sourceType(const Json& sourceData);
  // 1 groups, 2 notebooks, 0 neither; in a mixed list the last one wins.
  static int64_t destinationType(const std::vector<TransmitDestination>& destinations);

  // {"attachment": [card]} for a card description, the resource's JSON and a kind.
  static Json getTransmitAttachmentWith(const Json& description, const Json& resourceJson, int64_t attachmentType);
  static Json transmitSubAttachmentWith(const Json& description, const Json& resourceJson, int64_t attachmentType);
  // A resource card's source record: special topics and journals, else {}.
  static Json getTransmitDictInfoWithResInfo(const QMResInfo& resource);
  // A group's or notebook's display name; "" for anything else.
  static std::string transmitTitleInDestinationData(const TransmitDestination& destination);
  // The title of a source record's first card ("" when it has none).
  static std::string getAttachmentTitle(const Json& sourceData);
};
