/*
 * Checks that a device identifier is made once for an app home, kept in the keychain and found
 * again on later starts. A start is played by replacing the shared keychain store, with one
 * in-memory key handed to each new store so that it can read what the earlier one kept.
 */
#include "platform/system/DeviceIdentifier.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/core/Strings.h"
#include "platform/system/InMemoryKeychainKey.h"
#include "platform/system/KeychainStore.h"
#include "tests/support/ScratchAppHome.h"

namespace {

// A start of the client on the current app home, with the given key.
std::string identifierAfterAStart(const std::shared_ptr<KeychainKeySource>& key) {
  KeychainStore::resetShared(key);
  return DeviceIdentifier::persistentIdentifier();
}

}  // namespace

TEST(DeviceIdentifierTest, MadeOnceAsAVersion4UuidAndTheSameOnEveryStartOfTheHome) {
  auto key = std::make_shared<InMemoryKeychainKey>();
  std::string first;
  {
    // Lives only in this scope, so the home made after it is a new one.
    ScratchAppHome home("qm-device");
    ASSERT_TRUE(home.ok());
    first = identifierAfterAStart(key);
    // The fixed 4 is the UUID version and [89AB] the variant digit.
    const std::regex uuid4("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    EXPECT_TRUE(std::regex_match(first, uuid4)) << first;
    EXPECT_EQ(DeviceIdentifier::persistentIdentifier(), first);
    EXPECT_EQ(identifierAfterAStart(key), first);
    EXPECT_EQ(KeychainStore::shared().passwordFor(DeviceIdentifier::kService, DeviceIdentifier::kAccount), first);
  }
  ScratchAppHome otherHome("qm-device");
  ASSERT_TRUE(otherHome.ok());
  const std::string other = identifierAfterAStart(key);
  // The key is the same and only the home is new, so the identifier belongs to the home.
  EXPECT_NE(other, first);
  EXPECT_EQ(identifierAfterAStart(key), other);
}

TEST(DeviceIdentifierTest, SignInHashIsTheUnsignedDecimalStableHashAndStaysTheSame) {
  ScratchAppHome home("qm-device");
  ASSERT_TRUE(home.ok());
  auto key = std::make_shared<InMemoryKeychainKey>();
  KeychainStore::resetShared(key);
  const std::string hash = DeviceIdentifier::signInHash();
  // The largest unsigned 64-bit number has 20 digits; a signed print could show a minus sign.
  EXPECT_TRUE(std::regex_match(hash, std::regex("[0-9]{1,20}"))) << hash;
  EXPECT_EQ(hash, std::to_string(Strings::stableHash(DeviceIdentifier::persistentIdentifier())));
  KeychainStore::resetShared(key);
  EXPECT_EQ(DeviceIdentifier::signInHash(), hash);
}

TEST(DeviceIdentifierTest, AnIdentifierTheKeychainRefusesStillHoldsForTheRun) {
  class NoKey : public KeychainKeySource {
   public:
    std::optional<Bytes> storeKey() override { return std::nullopt; }
  };
  ScratchAppHome home("qm-device");
  ASSERT_TRUE(home.ok());
  // Without a key the store cannot keep the identifier, so the second call must get it from
  // elsewhere.
  KeychainStore keyless(home.path() + "/Library/keyless", std::make_shared<NoKey>());
  const std::string made = DeviceIdentifier::persistentIdentifier(keyless);
  // 32 hex digits and four dashes.
  EXPECT_EQ(made.size(), 36u);
  EXPECT_EQ(DeviceIdentifier::persistentIdentifier(keyless), made);
}
