#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/forwarding/data/records/TransmitDestination.h"
#include "app/group/data/TopicForwarding.h"

// The share request of a composer in forward mode: the destinations the user
// chose (with their UUIDs), sent with the composer's title and comment; after a
// success they become the newest recent destinations.
class TransmitForwardSender : public TopicForwardSender {
 public:
  TransmitForwardSender(std::vector<TransmitDestination> destinations, std::vector<std::string> uuids,
                        int64_t destinationType);

  std::optional<Json> transmitData(const Json& sourceData, const Json& appendData) override;
  void saveDestinationInfos() override;
  // The composer goes back on its own stack.
  void backToSourceController() override {}

  const std::vector<TransmitDestination>& destinations() const { return destinations_; }

  // Every destination with a JSON form goes into the recent-destination store.
  static void saveDestinations(const std::vector<TransmitDestination>& destinations, int64_t destinationType);

 private:
  std::vector<TransmitDestination> destinations_;
  std::vector<std::string> uuids_;
  int64_t destinationType_;
};
