#include "app/course/data/service/CourseApi.h"

#include <cmath>
#include <cstring>

#include "app/course/data/config/CourseConfigUtil.h"
#include "app/course/data/config/CourseUserAndFacilityConfig.h"
#include "app/course/data/records/VerificationModel.h"
#include "app/course/data/service/CourseReplies.h"
#include "app/course/data/service/CourseServiceSettings.h"
#include "app/course/data/service/CourseStrings.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/state/VeldoUserConfigInfo.h"
#include "platform/core/Clock.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/QueryBuilder.h"
#include "app/foundation/GlobalEncoder.h"

namespace {

constexpr const char* kCourseTimePattern = "yyyy-MM-dd HH:mm";

std::string courseText(const Json& dictionary, const char* key) {
  return DictionaryValues::optionalText(dictionary, key).value_or("");
}

// Whole seconds since 1970 of a time stamp in milliseconds.
int64_t courseWholeSeconds(const Json& timeStamp) {
  return JsonValues::saturatingInteger(BaseApi::timeStampSeconds(timeStamp));
}

}  // namespace

// Hosts.

std::string CourseApi::getDomainWithDomainKeyAtDomainSystem(const std::string& key) {
  const bool mirrorCourse = NSUserDefaults::standardUserDefaults().boolForKey(kMirrorSettingKey);
  const std::string mirrorHost = courseText(CourseUserAndFacilityConfig::getMirrorConfigInfo(), key.c_str());
  if (mirrorCourse && !mirrorHost.empty()) return mirrorHost;
  if (CourseUserAndFacilityConfig::getSchoolSystemType() != 1) return "";
  const auto hosts = CourseConfigUtil::DictionaryWithKey(kDomainSystemKey, kDomainInfoKey);
  return hosts ? courseText(*hosts, key.c_str()) : "";
}

std::string CourseApi::getMoocDomain() { return getDomainWithDomainKeyAtDomainSystem(kMoocDomainKey); }

std::string CourseApi::getCourseDomain() { return getDomainWithDomainKeyAtDomainSystem(kCourseDomainKey); }

std::string CourseApi::getStudyStatisticalDomain() {
  return getDomainWithDomainKeyAtDomainSystem(kStudyStatisticalDomainKey);
}

std::string CourseApi::getStatisticalWebDomain() {
  return getDomainWithDomainKeyAtDomainSystem(kStatisticalWebDomainKey);
}

std::string CourseApi::getVeldoAppDomain() { return getDomainWithDomainKeyAtDomainSystem(kVeldoAppDomainKey); }

std::string CourseApi::getPassport2Domain() {
  const auto hosts = CourseConfigUtil::DictionaryWithKey(kDomainSystemKey, kDomainInfoKey);
  return hosts ? courseText(*hosts, kPassport2DomainKey) : "";
}

// Requests.

Json CourseApi::httpGetWithUrl(const std::string& url) {
  HttpRequest request(GlobalEncoder::URLEscapedAddress(url));
  request.setTimeout(kGetTimeoutSeconds);
  const HttpResponse response = HttpClient::shared().send(request);

  Json reply = Json::object();
  reply[kStatusCodeKey] = response.statusCode;
  if (response.failed()) {
    // An address without a host (an unset service) fails here too, unsent.
    reply[kErrorMsgKey] = stringWithFormat("%ld：%@", static_cast<long>(response.errorCode),
                                           NetError::description(response.errorCode));
  } else if (response.statusCode != 200) {
    reply[kErrorMsgKey] = stringWithFormat("%d：%@", response.statusCode, response.statusMessage);
  } else if (!response.body.empty()) {
    std::string body = response.bodyText();
    if (auto parsed = parseJsonLenient(body)) reply[kDataJsonKey] = std::move(*parsed);
    reply[kResponseStrKey] = std::move(body);
  }
  return reply;
}

std::optional<std::vector<uint8_t>> CourseApi::httpPostWithUrl(const std::string& url, const Json& form) {
  QueryBuilder fields;
  if (form.is_object()) {
    for (const auto& [key, value] : form.items()) {
      if (const auto text = JsonValues::text(value)) fields.add(key, *text);
    }
  }
  HttpRequest request(GlobalEncoder::URLEscapedAddress(url), "POST");
  request.setTimeout(kPostTimeoutSeconds);
  request.setFormBody(fields);
  HttpResponse response = HttpClient::shared().send(request);
  if (response.failed()) return std::nullopt;
  return std::move(response.body);
}

std::shared_ptr<VerificationModel> CourseApi::parseVerificationCode(const Json& reply) {
  if (!reply.is_object() || courseText(reply, "unlock_form_path").empty()) return nullptr;
  auto demand = std::make_shared<VerificationModel>();
  demand->error = courseText(reply, "error");
  demand->error_desc = courseText(reply, "error_description");
  demand->locked_ip = courseText(reply, "locked_ip");
  demand->unlock_form_path = courseText(reply, "unlock_form_path");
  demand->unlock_form_ucodename = courseText(reply, "unlock_form_ucodename");
  demand->verify_png_path = courseText(reply, "verify_png_path");
  return demand;
}

bool CourseApi::parseVerCode(const std::string& url) {
  const Json reply = httpGetWithUrl(url);
  const Json* data = DictionaryValues::member(reply, kDataJsonKey);
  const Json* success = data && data->is_object() ? DictionaryValues::member(*data, "success") : nullptr;
  return success && JsonValues::flag(*success);
}

// The course login cookie.

Json CourseApi::getUserLoginCookie(const std::string& /*userId*/) {
  const Json reply = httpGetWithUrl(CourseServiceSettings::cookiePassportHost() + kCookiePath);
  const Json* data = DictionaryValues::member(reply, kDataJsonKey);
  Json cookie = Json::object();
  cookie[kCookieStatusKey] = data ? courseText(*data, "status") : "";
  if (reply.value(kStatusCodeKey, 0) != 200) {
    cookie[kErrorMsgKey] = stringWithFormat("%d-%@", kCookieRefreshOrigin, courseText(reply, kErrorMsgKey));
  }
  return cookie;
}

std::optional<Json> CourseApi::refreshLoginCookieIfNeeded() {
  if (!VeldoUserConfigInfo::isMirrorConfig()) return std::nullopt;
  const std::string startedAt = getSystemTimeStamp();
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  const std::string lastFetch = defaults.stringForKey(kCookieTimeStampKey).value_or("");
  const bool stale = !lastFetch.empty() && hoursInTime(lastFetch) > kCookieRefreshMinutes;
  if (defaults.boolForKey(kHaveCourseCookieKey) && !stale) return std::nullopt;

  Json cookie = getUserLoginCookie(CourseUserAndFacilityConfig::getUserId().value_or(""));
  if (courseText(cookie, kCookieStatusKey) != "0") return cookie;
  defaults.setBool(true, kHaveCourseCookieKey);
  defaults.setString(startedAt, kCookieTimeStampKey);
  return std::nullopt;
}

// Digests.

std::string CourseApi::md5(const std::string& text) {
  // The digest covers the text up to its first NUL byte.
  return md5Hash(text.substr(0, std::strlen(text.c_str())));
}

std::string CourseApi::currentTimeMd5() {
  return md5(CourseServiceSettings::accessWord() + CourseReplies::today());
}

// Texts and times.

std::optional<std::string> CourseApi::replaceUnicode(const std::string& text) {
  std::string escaped = Strings::replaceAll(text, "/u", "\\U");
  escaped = Strings::replaceAll(escaped, "\"", "\\\"");
  const auto read = PropertyList::parseOldStyleString("\"" + escaped + "\"");
  if (!read) return std::nullopt;
  return Strings::replaceAll(*read, "\\r\\n", "\n");
}

std::string CourseApi::filterHTML(const std::string& text) {
  std::string filtered = text;
  size_t from = 0;
  while (true) {
    const size_t open = text.find('<', from);
    if (open == std::string::npos) break;
    const size_t close = text.find('>', open);
    if (close == std::string::npos) break;  // an unclosed "<" stays
    const std::string tag = text.substr(open, close - open + 1);
    for (size_t at = filtered.find(tag); at != std::string::npos; at = filtered.find(tag, at)) {
      filtered.erase(at, tag.size());
    }
    from = close + 1;
  }
  return filtered;
}

std::string CourseApi::dateInterval(const Json& timeStamp) {
  if (courseWholeSeconds(timeStamp) == 0) return "";
  // A time that is not yet a second past (now, or any later time) is unknown.
  if (Clock::nowSeconds() - BaseApi::timeStampSeconds(timeStamp) < 1) return "未知";
  return BaseApi::dateInterval(timeStamp);
}

std::string CourseApi::getTimeByTimeForm(const Json& timeStamp) {
  if (courseWholeSeconds(timeStamp) == 0) return "";
  return BaseApi::getDateTimeWithTimeStr(timeStamp, kCourseTimePattern);
}

int64_t CourseApi::hoursInTime(const std::string& timeStamp) {
  const double seconds = std::trunc(Clock::nowSeconds() - Strings::doubleValue(timeStamp) / 1000.0);
  return JsonValues::saturatingInteger(seconds) / 60;
}

std::string CourseApi::getSystemTimeStamp() { return BaseApi::getSystemTimeStamp(); }

double CourseApi::getStringHeight(const std::string& text, double fontSize, bool fontBold, double viewWidth) {
  return BaseApi::getStringHeight(text, fontSize, fontBold, viewWidth);
}

double CourseApi::getStringWidth(const std::string& text, double fontSize, bool fontBold, double viewHeight) {
  return BaseApi::getStringWidth(text, fontSize, fontBold, viewHeight);
}

int32_t CourseApi::getSchoolSystemType(const std::string& /*schoolID*/) { return 1; }

// Statistics pings (their replies are dropped) and the complaint.

void CourseApi::courseStatistical(const std::string& userId, const std::string& schoolId, const std::string& courseId) {
  httpGetWithUrl(getCourseDomain() +
                 CourseReplies::fill("/schoolCourseInfo/courseAccessM?courseId=%@&userId=%@&schoolid=%@",
                                     {courseId, userId, schoolId}));
}

void CourseApi::onlineStatistical(const std::string& userId, const std::string& schoolId, const std::string& courseId) {
  httpGetWithUrl(getCourseDomain() +
                 CourseReplies::fill("/schoolCourseInfo/updateonlinetime?courseId=%@&userId=%@&schoolid=%@",
                                     {courseId, userId, schoolId}));
}

void CourseApi::studyStatistical(const std::string& userId, const std::string& courseId, const std::string& clazzId) {
  const std::string word = CourseServiceSettings::statisticsWord();
  const std::string encode = md5(word + CourseReplies::today() + word);
  httpGetWithUrl(
      getStudyStatisticalDomain() +
      CourseReplies::fill("/log/setlog?uid=%@&courseId=%@&classId=%@&encode=%@", {userId, courseId, clazzId, encode}));
}

CourseAnswer<bool> CourseApi::submitComplainPhoneNumber(const std::string& phone, const std::string& videoUrl) {
  const auto reply = CourseReplies::postJson(
      getMoocDomain() + "/ulko/savephone",
      Json{{"phone", phone}, {"address", videoUrl}, {"userid", CourseUserAndFacilityConfig::getUserId().value_or("")}});
  if (!reply) return false;
  if (auto demand = parseVerificationCode(*reply)) return demand;
  return CourseReplies::flag(*reply, "status");
}
