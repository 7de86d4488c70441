/*
 * Fills a fresh Facts from three separate device lookups; nothing is cached here, so a caller asks
 * again after a network change.
 */
#include "app/shelf/data/WiFiTransfer/TransferNetwork.h"

#include "platform/net/NetworkInterfaces.h"
#include "platform/net/Reachability.h"
#include "platform/net/WifiInfo.h"

TransferNetwork::Facts TransferNetwork::deviceFacts() {
  Facts facts;
  facts.status = Reachability::shared().currentReachabilityStatus();
  facts.wifiName = WifiInfo::currentSSID();
  facts.ipAddress = NetworkInterfaces::primaryIPv4Address();
  return facts;
}
