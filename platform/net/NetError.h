#pragma once

#include <string>

// Error codes of the URL-loading layer. Callers compare against these numbers
// (a time-out is -1001 wherever it is read), so they keep the platform's values.
namespace NetError {

inline constexpr int kNone = 0;
inline constexpr int kUnknown = -1;
inline constexpr int kCancelled = -999;
inline constexpr int kBadURL = -1000;
inline constexpr int kTimedOut = -1001;
inline constexpr int kUnsupportedURL = -1002;
inline constexpr int kCannotFindHost = -1003;
inline constexpr int kCannotConnectToHost = -1004;
inline constexpr int kNetworkConnectionLost = -1005;
inline constexpr int kHTTPTooManyRedirects = -1007;
inline constexpr int kNotConnectedToInternet = -1009;
inline constexpr int kBadServerResponse = -1011;
// A redirect from https to plain http: refused, never followed.
inline constexpr int kSecureConnectionRequired = -1022;
inline constexpr int kDataLengthExceedsMaximum = -1103;
inline constexpr int kSecureConnectionFailed = -1200;
inline constexpr int kServerCertificateUntrusted = -1202;
inline constexpr int kCannotCreateFile = -3000;
inline constexpr int kCannotWriteToFile = -3003;
inline constexpr int kCannotMoveFile = -3005;

// A short English description of a code, for logs and diagnostic texts.
std::string description(int code);

// What a failure means to the person waiting for it: the only thing the screens
// tell apart (their texts are the client's, never the transport's).
enum class Kind {
  None,       // no failure
  Cancelled,  // the caller gave up: nothing to tell
  NoNetwork,  // no way to the host: offline, unknown host, refused, connection lost
  TimedOut,
  Server,     // the host answered badly, or any other failure of the exchange
};
Kind kindOf(int code);

}  // namespace NetError
