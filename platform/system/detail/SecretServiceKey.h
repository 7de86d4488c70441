#pragma once

// Private to platform/system: the keychain key in the desktop's secret service
// (GNOME Keyring, KWallet and the like) through libsecret.

#include "platform/crypto/Bytes.h"

namespace system_internal {

class SecretServiceKey {
 public:
  enum class Status { Found, Absent, NoService };
  struct Lookup {
    Status status = Status::NoService;
    Bytes key;
  };

  // Found with the key, Absent when the service answers but holds none, NoService
  // when no session bus is configured or nothing on it answers. Never prompts and
  // never starts a bus: without DBUS_SESSION_BUS_ADDRESS or $XDG_RUNTIME_DIR/bus,
  // libsecret is not called at all.
  static Lookup lookup();
  // False when no service answers or it refuses the item.
  static bool store(ByteView key);

  static bool sessionBusConfigured();
};

}  // namespace system_internal
