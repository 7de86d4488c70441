#include "platform/net/NetError.h"

namespace NetError {

std::string description(int code) {
  switch (code) {
    case kNone:
      return "no error";
    case kCancelled:
      return "cancelled";
    case kBadURL:
      return "bad URL";
    case kTimedOut:
      return "the request timed out";
    case kUnsupportedURL:
      return "unsupported URL";
    case kCannotFindHost:
      return "cannot find host";
    case kCannotConnectToHost:
      return "cannot connect to host";
    case kNetworkConnectionLost:
      return "the network connection was lost";
    case kHTTPTooManyRedirects:
      return "too many redirects";
    case kNotConnectedToInternet:
      return "not connected to the internet";
    case kBadServerResponse:
      return "bad server response";
    case kSecureConnectionRequired:
      return "redirect to an insecure address refused";
    case kDataLengthExceedsMaximum:
      return "the answer is larger than allowed";
    case kSecureConnectionFailed:
      return "secure connection failed";
    case kServerCertificateUntrusted:
      return "the server certificate is not trusted";
    case kCannotCreateFile:
      return "cannot create file";
    case kCannotWriteToFile:
      return "cannot write to file";
    case kCannotMoveFile:
      return "cannot move file";
    default:
      return "unknown error";
  }
}

Kind kindOf(int code) {
  switch (code) {
    case kNone:
      return Kind::None;
    case kCancelled:
      return Kind::Cancelled;
    case kTimedOut:
      return Kind::TimedOut;
    case kNotConnectedToInternet:
    case kCannotFindHost:
    case kCannotConnectToHost:
    case kNetworkConnectionLost:
      return Kind::NoNetwork;
    default:
      return Kind::Server;
  }
}

}  // namespace NetError
