/*
 * Passes the chosen destinations, their UUIDs and the composer's JSON to TransmitAPI, and
 * separately writes the destinations to the local store. Sending does not save: transmitData just
 * returns the API's answer, and saveDestinationInfos is a call of its own. The static
 * saveDestinations takes its own list, so it works without a sender.
 */
#include "app/forwarding/screens/TransmitForwardSender.h"

#include "app/forwarding/screens/TransmitAPI.h"
#include "app/forwarding/data/common/TransmitSqlite.h"
#include "app/forwarding/data/records/TransmitChatInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/notes/data/records/NoteFileInfo.h"

TransmitForwardSender::TransmitForwardSender(std::vector<TransmitDestination> destinations,
                                             std::vector<std::string> uuids, int64_t destinationType)
    : destinations_(std::move(destinations)), uuids_(std::move(uuids)), destinationType_(destinationType) {}

std::optional<Json> TransmitForwardSender::transmitData(const Json& sourceData, const Json& appendData) {
  return TransmitAPI::transmitData(destinations_, uuids_, sourceData, appendData);
}

void TransmitForwardSender::saveDestinationInfos() { saveDestinations(destinations_, destinationType_); }

void TransmitForwardSender::saveDestinations(const std::vector<TransmitDestination>& destinations,
                                             int64_t destinationType) {
  TransmitSqlite store;
  store.createTransmitTables();
  for (const auto& destination : destinations) {
    std::string json, id;
    // The inner pointer is tested too, because a variant can hold the right type with a null
    // pointer.
    if (const auto* book = std::get_if<std::shared_ptr<NoteFileInfo>>(&destination); book && *book) {
      json = (*book)->infoJsonStr(), id = (*book)->infoId();
    } else if (const auto* group = std::get_if<std::shared_ptr<GroupInfo>>(&destination); group && *group) {
      json = (*group)->infoJsonStr, id = (*group)->infoId;
    } else if (const auto* chat = std::get_if<std::shared_ptr<TransmitChatInfo>>(&destination); chat && *chat) {
      json = (*chat)->infoJsonStr(), id = (*chat)->infoId();
    }
    // A null pointer, or a type with no branch above, leaves json empty and is skipped; the loop
    // goes on with the next one.
    if (!json.empty()) store.saveLastDestinationInfo(json, destinationType, id);
  }
}
