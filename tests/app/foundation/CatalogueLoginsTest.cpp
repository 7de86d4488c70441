#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/foundation/CatalogueLogins.h"
#include "platform/system/InMemoryKeychainKey.h"
#include "platform/system/KeychainStore.h"
#include "tests/app/foundation/StoreTestHome.h"

namespace {

TEST(CatalogueLoginsTest, KeptByServerSealedInTheKeychain) {
  StoreTestHome home;
  KeychainStore::resetShared(std::make_shared<InMemoryKeychainKey>());
  const CatalogueLogins::Login login{"reader", "pw 1", true};
  ASSERT_TRUE(CatalogueLogins::save("http://127.0.0.1:8080/opds", login));

  // Every address of the server finds it; another port, scheme or host does not.
  EXPECT_EQ(CatalogueLogins::loginFor("http://127.0.0.1:8080/get/epub/1/lib"), login);
  EXPECT_EQ(CatalogueLogins::loginFor("HTTP://127.0.0.1:8080/x"), login);
  for (const char* other : {"http://127.0.0.1:8081/opds", "https://127.0.0.1:8080/opds", "http://localhost:8080/opds",
                            "ftp://127.0.0.1:8080/opds", "", "not an address"}) {
    SCOPED_TRACE(other);
    EXPECT_EQ(CatalogueLogins::loginFor(other), std::nullopt);
  }
  EXPECT_EQ(CatalogueLogins::serverOf("http://h.test/opds"), "http://h.test:80") << "the scheme's port";

  // The keychain file shows neither name nor password.
  std::ifstream in(KeychainStore::shared().filePath(), std::ios::binary);
  const std::string sealed(std::istreambuf_iterator<char>(in), {});
  EXPECT_FALSE(sealed.empty());
  EXPECT_EQ(sealed.find("reader"), std::string::npos);
  EXPECT_EQ(sealed.find("pw 1"), std::string::npos);

  // A login without a password is not kept; removing ends the login of the server.
  EXPECT_FALSE(CatalogueLogins::save("http://127.0.0.1:9/opds", {"reader", "", false}));
  EXPECT_EQ(CatalogueLogins::loginFor("http://127.0.0.1:9/opds"), std::nullopt);
  EXPECT_TRUE(CatalogueLogins::remove("http://127.0.0.1:8080/other"));
  EXPECT_EQ(CatalogueLogins::loginFor("http://127.0.0.1:8080/opds"), std::nullopt);
  EXPECT_FALSE(CatalogueLogins::remove("http://127.0.0.1:8080/opds"));
}

}  // namespace
