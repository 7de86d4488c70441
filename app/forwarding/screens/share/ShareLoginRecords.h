#pragma once

#include "app/forwarding/screens/share/weiboCommom.h"

class RenRenWeibo;
class SinaWeibo;
class TencentWeibo;

// The records a successful share-account login leaves in the keychain store,
// written alike by the binding screen and the share sheet, and the usage events
// of a binding and an unbinding. Expiry texts use the store's own pattern.
class ShareLoginRecords {
 public:
  static weiboCommom::Record sinaRecord(const SinaWeibo& client);
  static weiboCommom::Record tencentRecord(const TencentWeibo& client);
  static weiboCommom::Record renrenRecord(const RenRenWeibo& client);

  // Stores the client's record under its platform; false when the store refused.
  static bool store(const SinaWeibo& client);
  static bool store(const TencentWeibo& client);
  static bool store(const RenRenWeibo& client);

  // The usage event of a bind (or an unbind) on the platform, `weiboCommom::kSina` etc.
  static void logBinding(int weiboType, bool bound);
};
