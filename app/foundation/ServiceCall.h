#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Json.h"

// How a service wants the query of its signed requests written. Every service
// checks the same digest ("inf_enc", the lower-case hex MD5 of the query followed
// by "&DESKey=" and the request key); they differ in what the query holds.
struct SigningPolicy {
  enum class Values {
    Encoded,      // each value one percent-encoded query component
    EncodedUtf8,  // the same, and a value that is no valid UTF-8 goes as an empty text
    AsTheyAre,    // written unchanged: the caller encodes the free texts it sends
  };
  bool timeAfterToken = false;  // "_time" (the clock, in milliseconds) follows the token
  bool keepsEmpty = true;       // an entry with an empty text goes as "name="
  Values values = Values::Encoded;

  // The shared convention: "token", "_time", then the entries whose text is not
  // empty, each valid UTF-8 value encoded (the service clients built on BaseApi).
  static const SigningPolicy convention;
  // "token", then every entry encoded, "_time" among them where the caller put it
  // (the notices and contacts clients).
  static const SigningPolicy everyEntry;
  // "token", then every entry as it is, "_time" among them (the notes client).
  static const SigningPolicy everyEntryAsIs;
  // The group service's older form (the push message detail): "token", then every
  // entry in the caller's order, each valid UTF-8 value encoded.
  static const SigningPolicy olderForm;
};

// The one home of the signed query: the service clients build their requests'
// queries here, each with its service's policy, and never sign on their own.
class ServiceCall {
 public:
  using Entries = std::vector<std::pair<std::string, std::string>>;

  // The signed query, without a leading "?":
  //   token=<token>[&_time=<ms>]{&<name>=<value>}&inf_enc=<digest>
  static std::string signedQuery(const SigningPolicy& policy, const Entries& entries, const std::string& token,
                                 const std::string& key);
  static std::string signedQuery(const SigningPolicy& policy, const Json& params, const std::string& token,
                                 const std::string& key);
  // With the request token and key of the settings.
  static std::string signedQuery(const SigningPolicy& policy, const Json& params);

  // "&<name>=<value>" for each entry the policy keeps, each value written as the
  // policy says: the query's part after the token (and the time).
  static std::string pairs(const SigningPolicy& policy, const Entries& entries);
  // The members of a parameter dictionary with their texts in its own order
  // (texts, numbers and flags; a value of any other kind has the empty text).
  static Entries entries(const Json& params);

  // The request token and request key shared with the service's servers.
  static std::string requestToken();
  static std::string requestKey();
  // Milliseconds since 1970 on the client's clock, truncated, as decimal text.
  static std::string timeStamp();
};
