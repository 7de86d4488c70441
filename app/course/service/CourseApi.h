#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class User;
class VerificationModel;

// The client of the course platform's service: class-level operations that each
// run one request synchronously on the caller's thread (callers use background
// queues). This part holds what every course operation shares: the service hosts
// (the unit's mirror hosts when the open course is a mirror course), the GET and
// form POST with their reply dictionary, the captcha demand, the course login
// cookie, the daily token and the course texts and times.
class CourseApi {
 public:
  // User defaults.
  static constexpr const char* kMirrorSettingKey = "CURR_MIRROR_SETTING";
  static constexpr const char* kHaveCourseCookieKey = "currentUserHaveCourseCookie";
  static constexpr const char* kCookieTimeStampKey = "currentUserCourseGetCookieSucceedTimeStamp";
  static constexpr const char* kCodeSignPhoneIDKey = "codeSignPhoneID";

  // The reply dictionary of httpGetWithUrl.
  static constexpr const char* kStatusCodeKey = "requestStatusCode";
  static constexpr const char* kDataJsonKey = "dataJson";
  static constexpr const char* kResponseStrKey = "responseStr";
  static constexpr const char* kErrorMsgKey = "requestErrorCodeMsg";
  static constexpr const char* kCookieStatusKey = "cookieStatus";
  // The origin number of the cookie refresh in "requestErrorCodeMsg".
  static constexpr int kCookieRefreshOrigin = 1;

  // The service keys of "DomainSystemA" under "DomainInfo" of CourseConfig.plist,
  // and of the unit's mirror dictionary.
  static constexpr const char* kDomainInfoKey = "DomainInfo";
  static constexpr const char* kDomainSystemKey = "DomainSystemA";
  static constexpr const char* kMoocDomainKey = "MoocDomain";
  static constexpr const char* kCourseDomainKey = "CourseDomain";
  static constexpr const char* kStudyStatisticalDomainKey = "StudyStatisticalDomain";
  static constexpr const char* kStatisticalWebDomainKey = "StatisticalWebDomain";
  static constexpr const char* kVeldoAppDomainKey = "VeldoAppDomain";
  static constexpr const char* kPassport2DomainKey = "Passport2Domain";

  static constexpr const char* kCookiePath = "/api/cookies";
  static constexpr double kGetTimeoutSeconds = 20.0;
  static constexpr double kPostTimeoutSeconds = 10.0;
  // The cookie is fetched again once this many whole minutes have passed.
  static constexpr int64_t kCookieRefreshMinutes = 29;

  // The base address of a service: the mirror's when the open course is a mirror
  // course and the mirror names one, else the settings' for a unit of course-system
  // type 1, else "" (a request to it is not made).
  static std::string getDomainWithDomainKeyAtDomainSystem(const std::string& key);
  static std::string getMoocDomain();
  static std::string getCourseDomain();
  static std::string getStudyStatisticalDomain();
  static std::string getStatisticalWebDomain();
  static std::string getVeldoAppDomain();
  // Always the settings' passport host, never the mirror's.
  static std::string getPassport2Domain();

  // GET of the URL (escaped as a whole, 20 s, the shared cookies): always a
  // dictionary with "requestStatusCode" (0 without an answer); on 200 with a
  // body "responseStr" and, when it parses, "dataJson"; on any other status
  // "requestErrorCodeMsg" ("404：Not Found", or the transport's "-1001：…").
  static Json httpGetWithUrl(const std::string& url);
  // Form POST (url-encoded fields, the client's 10 s): the body whatever the
  // status, or nothing when the transport failed.
  static std::optional<std::vector<uint8_t>> httpPostWithUrl(const std::string& url, const Json& form);

  // The captcha demand a reply object stands for (a non-empty "unlock_form_path"),
  // or nullptr: then the reply is the operation's own.
  static std::shared_ptr<VerificationModel> parseVerificationCode(const Json& reply);
  // Whether the service accepted a captcha answer sent to the URL.
  static bool parseVerCode(const std::string& url);

  // Fetches the course login cookie into the shared cookie store:
  // {"cookieStatus": the reply's "status" ("0": done)}, with "requestErrorCodeMsg"
  // ("1-…") after a failed GET. `userId` is not sent.
  static Json getUserLoginCookie(const std::string& userId);
  // The cookie step before the operations that need the course cookie: nothing
  // when the operation goes on (no mirror unit, a fresh cookie, or a refresh that
  // worked); the cookie dictionary of a failed refresh, which the operation answers.
  static std::optional<Json> refreshLoginCookieIfNeeded();

  // 32 lower-case hexadecimal digits of the text's MD5.
  static std::string md5(const std::string& text);
  // md5 of the access word followed by today's "yyyy-MM-dd" (device time zone).
  static std::string currentTimeMd5();

  // The text with its markup tags removed (entities are left as they are).
  static std::string filterHTML(const std::string& text);
  // "刚刚", "%ld分钟前", "%ld小时前", "%ld天前", "%ld月前" (30 days), "%ld年前" (365
  // days) for a past time in milliseconds; "未知" for now or a later time; "" for 0.
  static std::string dateInterval(const Json& timeStamp);
  // "yyyy-MM-dd HH:mm"; "" for 0.
  static std::string getTimeByTimeForm(const Json& timeStamp);
  // The whole minutes since the time in milliseconds (despite the name).
  static int64_t hoursInTime(const std::string& timeStamp);
  static std::string getSystemTimeStamp();
  static double getStringHeight(const std::string& text, double fontSize, bool fontBold, double viewWidth);
  static double getStringWidth(const std::string& text, double fontSize, bool fontBold, double viewHeight);
  // Every unit counts as course-system type 1.
  static int32_t getSchoolSystemType(const std::string& schoolID);

  // The course user of a login reply (nullptr for none): its id, and with an id
  // its e-mail, names, role, unit and avatar address.
  static std::shared_ptr<User> parseUser(const Json* user);
};
