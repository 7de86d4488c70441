/*
 * Draws a random key of SealedBox's size when the object is made.
 */
#include "platform/system/InMemoryKeychainKey.h"

#include "platform/crypto/SecureRandom.h"
#include "platform/system/detail/SealedBox.h"

InMemoryKeychainKey::InMemoryKeychainKey() : key_(SecureRandom::bytes(system_internal::SealedBox::kKeySize)) {}
