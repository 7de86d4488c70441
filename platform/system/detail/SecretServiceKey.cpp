/*
 * Keeps the keychain key in the desktop's secret service through libsecret, as a single item found
 * by its "purpose" attribute. lookup and store both block until the service answers, and both
 * first check that a session bus seems to be there. A lookup that gets no answer returns a default
 * Lookup, apart from Absent, which means the service answered but has no usable key.
 */
#include "platform/system/detail/SecretServiceKey.h"

#include <libsecret/secret.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Base64.h"

namespace system_internal {

namespace secret_service_key {

// One item: the store's key as Base64 text.
const SecretSchema& schema() {
  // The entry with a null name ends the attribute list.
  static const SecretSchema kSchema = {
      "org.learning-client.KeychainKey",
      SECRET_SCHEMA_NONE,
      {{"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return kSchema;
}

constexpr const char* kPurpose = "keychain-store";
constexpr const char* kLabel = "learning-client keychain key";

// Takes over the error and frees it, so callers must not touch it afterwards; null is accepted.
void noteNoService(GError* error) {
  Log::debug(std::string("keychain: no secret service answers (") + (error ? error->message : "?") +
             "); the key file serves");
  if (error) g_error_free(error);
}

}  // namespace secret_service_key

bool SecretServiceKey::sessionBusConfigured() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  struct stat st {};
  // Without an address in the environment, the bus counts only if its usual path is a socket; a
  // plain file there does not.
  return ::stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

SecretServiceKey::Lookup SecretServiceKey::lookup() {
  using namespace secret_service_key;
  if (!sessionBusConfigured()) return {};
  GError* error = nullptr;
  gchar* text = secret_password_lookup_sync(&schema(), nullptr, &error, "purpose", kPurpose, nullptr);
  if (error) {
    noteNoService(error);
    return {};
  }
  // Null without an error means the service works but holds no such item.
  if (!text) return {Status::Absent, {}};
  std::optional<Bytes> key = Base64::decode(text, Base64Padding::Required);
  // Freed only after decoding has made its own copy; this call also wipes the text from memory.
  secret_password_free(text);
  if (!key) {
    Log::warning("keychain: the secret service holds an unreadable key; a new one replaces it");
    return {Status::Absent, {}};
  }
  return {Status::Found, std::move(*key)};
}

bool SecretServiceKey::store(ByteView key) {
  using namespace secret_service_key;
  if (!sessionBusConfigured()) return false;
  GError* error = nullptr;
  const std::string text = Base64::encode(key);
  // An item with the same attribute is updated, so storing again replaces the key instead of
  // adding a second one.
  const gboolean stored = secret_password_store_sync(&schema(), SECRET_COLLECTION_DEFAULT, kLabel, text.c_str(),
                                                     nullptr, &error, "purpose", kPurpose, nullptr);
  if (error) {
    noteNoService(error);
    return false;
  }
  return stored == TRUE;
}

}  // namespace system_internal
