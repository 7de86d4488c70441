#include "service/SignedQuery.h"

#include <cmath>
#include <cstdlib>

#include "platform/crypto/Md5.h"

namespace SignedQuery {

Verdict check(const std::string& rawQuery, const std::string& token, const std::string& key, double nowMs,
              double windowSeconds) {
  const std::string digestMark = "&inf_enc=";
  const size_t mark = rawQuery.rfind(digestMark);
  if (rawQuery.rfind("token=", 0) != 0 || mark == std::string::npos) return Verdict::Missing;
  const std::string signedPart = rawQuery.substr(0, mark);
  const std::string digest = rawQuery.substr(mark + digestMark.size());
  const size_t tokenEnd = signedPart.find('&');
  if (tokenEnd == std::string::npos) return Verdict::Missing;
  if (signedPart.substr(6, tokenEnd - 6) != token) return Verdict::WrongToken;
  const std::string timeMark = "_time=";
  if (signedPart.compare(tokenEnd + 1, timeMark.size(), timeMark) != 0) return Verdict::Missing;
  const size_t timeStart = tokenEnd + 1 + timeMark.size();
  const size_t timeEnd = signedPart.find('&', timeStart);
  const std::string timeText = signedPart.substr(timeStart, timeEnd == std::string::npos ? std::string::npos
                                                                                        : timeEnd - timeStart);
  if (timeText.empty() || timeText.size() > 18 || timeText.find_first_not_of("0123456789") != std::string::npos) {
    return Verdict::Missing;
  }
  if (Md5::hex(signedPart + "&DESKey=" + key) != digest) return Verdict::WrongDigest;
  const double timeMs = std::strtod(timeText.c_str(), nullptr);
  if (std::fabs(nowMs - timeMs) > windowSeconds * 1000.0) return Verdict::Stale;
  return Verdict::Valid;
}

Verdict checkOlderForm(const std::string& rawQuery, const std::string& token, const std::string& key, double nowMs,
                       double windowSeconds) {
  const std::string digestMark = "&inf_enc=";
  const size_t mark = rawQuery.rfind(digestMark);
  if (rawQuery.rfind("token=", 0) != 0 || mark == std::string::npos) return Verdict::Missing;
  const std::string signedPart = rawQuery.substr(0, mark);
  const size_t tokenEnd = signedPart.find('&');
  if (signedPart.substr(6, tokenEnd == std::string::npos ? std::string::npos : tokenEnd - 6) != token) {
    return Verdict::WrongToken;
  }
  const std::string timeMark = "&_time=";
  const size_t timeAt = signedPart.find(timeMark);
  if (timeAt == std::string::npos) return Verdict::Missing;
  const size_t timeStart = timeAt + timeMark.size();
  const size_t timeEnd = signedPart.find('&', timeStart);
  const std::string timeText = signedPart.substr(timeStart, timeEnd == std::string::npos ? std::string::npos
                                                                                        : timeEnd - timeStart);
  if (timeText.empty() || timeText.size() > 18 || timeText.find_first_not_of("0123456789") != std::string::npos) {
    return Verdict::Missing;
  }
  if (Md5::hex(signedPart + "&DESKey=" + key) != rawQuery.substr(mark + digestMark.size())) return Verdict::WrongDigest;
  if (std::fabs(nowMs - std::strtod(timeText.c_str(), nullptr)) > windowSeconds * 1000.0) return Verdict::Stale;
  return Verdict::Valid;
}

std::string sign(const std::string& pairs, const std::string& token, const std::string& key, long long timeMs) {
  const std::string query = "token=" + token + "&_time=" + std::to_string(timeMs) + pairs;
  return query + "&inf_enc=" + Md5::hex(query + "&DESKey=" + key);
}

const char* describe(Verdict verdict) {
  switch (verdict) {
    case Verdict::Valid: return "valid";
    case Verdict::Missing: return "the request is not signed";
    case Verdict::WrongToken: return "unknown token";
    case Verdict::WrongDigest: return "wrong digest";
    case Verdict::Stale: return "stale time";
  }
  return "";
}

}  // namespace SignedQuery
