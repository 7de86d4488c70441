/*
 * Checks that the listed failure codes have descriptions that are non-empty, at most 60 bytes
 * long, distinct from one another and different from the text for an unknown error.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/net/NetError.h"

namespace net_error_test {

TEST(NetErrorTest, EveryFailureCodeHasItsOwnShortText) {
  const int codes[] = {NetError::kCancelled,
                       NetError::kBadURL,
                       NetError::kTimedOut,
                       NetError::kUnsupportedURL,
                       NetError::kCannotFindHost,
                       NetError::kCannotConnectToHost,
                       NetError::kNetworkConnectionLost,
                       NetError::kHTTPTooManyRedirects,
                       NetError::kNotConnectedToInternet,
                       NetError::kBadServerResponse,
                       NetError::kSecureConnectionRequired,
                       NetError::kDataLengthExceedsMaximum,
                       NetError::kSecureConnectionFailed,
                       NetError::kServerCertificateUntrusted,
                       NetError::kCannotCreateFile,
                       NetError::kCannotWriteToFile,
                       NetError::kCannotMoveFile};
  // The fallback text, kept to tell a code with a description of its own from one that has none.
  const std::string unknown = NetError::description(NetError::kUnknown);
  std::set<std::string> texts;
  for (int code : codes) {
    const std::string text = NetError::description(code);
    EXPECT_FALSE(text.empty()) << code;
    EXPECT_LE(text.size(), 60u) << code;
    EXPECT_NE(text, unknown) << code;
    texts.insert(text);
  }
  // A set drops duplicates, so two codes sharing a text would leave fewer than the 17 entries of
  // the list.
  EXPECT_EQ(texts.size(), std::size(codes));
  EXPECT_EQ(NetError::description(-123456), unknown);
}

}  // namespace net_error_test
