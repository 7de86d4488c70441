#pragma once

#include <string>

// The check of a signed query as the client builds it:
//   token=<token>&_time=<ms>[&<key>=<value>...]&inf_enc=<md5 of everything before
//   "&inf_enc" followed by "&DESKey=<request key>">
// taken over the query exactly as it arrived (values still encoded).
namespace SignedQuery {

enum class Verdict { Valid, Missing, WrongToken, WrongDigest, Stale };

// `nowMs` is the service's time; a `_time` further than `windowSeconds` from it
// either way is stale.
Verdict check(const std::string& rawQuery, const std::string& token, const std::string& key, double nowMs,
              double windowSeconds);

// The older form of the group server's message details: the parameters follow the
// token in the client's order and "_time" is one of them, wherever it stands.
Verdict checkOlderForm(const std::string& rawQuery, const std::string& token, const std::string& key, double nowMs,
                       double windowSeconds);

// The client's side, for tests and tools: the signed query of `pairs` (already
// encoded "&key=value" text, may be empty) at `timeMs`.
std::string sign(const std::string& pairs, const std::string& token, const std::string& key, long long timeMs);

const char* describe(Verdict verdict);

}  // namespace SignedQuery
