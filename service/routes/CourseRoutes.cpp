#include <memory>
#include <mutex>
#include <string>

#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"

namespace {

// The course service's login cookie, on every host of the service's domain.
constexpr const char* kCourseCookieName = "qm_course";
constexpr double kCourseCookieSeconds = 86400.0;

// The course service locks its member check behind a captcha until someone sends
// the code its picture shows: the way a client learns captcha demands here.
constexpr const char* kCourseLockedPath = "/gas/clazzperson";
constexpr const char* kCourseUnlockPath = "/verify/unlock";
constexpr const char* kCourseCaptchaPicturePath = "/verify/image";
constexpr const char* kCourseCaptchaField = "ucode";
constexpr const char* kCourseCaptchaCode = "k7p2";

// Whether the member check is locked; one per service, locked at its start.
struct CourseCaptchaLock {
  std::mutex mutex;
  bool locked = true;
};

// "/api/cookies" of the passport: a logged-in user gets the course cookie and
// "status" 0; anyone else "status" 1.
ServiceAnswer courseLoginCookie(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return ServiceAnswer::json({{"status", 1}, {"msg", "未登录"}});
  const std::string token = context.database.createSession(uid, context.now() + kCourseCookieSeconds);
  ServiceAnswer answer = ServiceAnswer::json({{"status", 0}});
  std::string field = std::string(kCourseCookieName) + "=" + token + "; Path=/; HttpOnly";
  if (!context.settings.cookieDomain.empty()) field += "; Domain=" + context.settings.cookieDomain;
  answer.headers.emplace_back("Set-Cookie", field);
  return answer;
}

ServiceAnswer courseCaptchaDemand(const ServiceRequest& request) {
  const std::string base = "http://" + request.host;
  return ServiceAnswer::json({{"error", "locked"},
                              {"error_description", "访问过于频繁，请输入验证码"},
                              {"locked_ip", "127.0.0.1"},
                              {"unlock_form_path", base + kCourseUnlockPath},
                              {"unlock_form_ucodename", kCourseCaptchaField},
                              {"verify_png_path", base + kCourseCaptchaPicturePath}});
}

}  // namespace

// The course service: the passport's cookie refresh, and the course host's member
// check with its captcha lock.
void addCourseRoutes(ServiceRoutes& routes) {
  auto lock = std::make_shared<CourseCaptchaLock>();
  routes.add("coursecookie", "/api/cookies", ServiceRoutes::Signing::None, courseLoginCookie);
  routes.add("mooc", kCourseLockedPath, ServiceRoutes::Signing::None,
             [lock](const ServiceRequest& request, ServiceContext&) {
               std::lock_guard<std::mutex> guard(lock->mutex);
               if (lock->locked) return courseCaptchaDemand(request);
               return ServiceAnswer::json({{"data", Json::array()}});
             });
  routes.add("mooc", kCourseUnlockPath, ServiceRoutes::Signing::None,
             [lock](const ServiceRequest& request, ServiceContext&) {
               if (!request.hasQuery(kCourseCaptchaField)) return ServiceAnswer::refusal(400, "ucode is missing");
               std::lock_guard<std::mutex> guard(lock->mutex);
               const bool right = request.queryValue(kCourseCaptchaField) == kCourseCaptchaCode;
               if (right) lock->locked = false;
               return ServiceAnswer::json({{"success", right}});
             });
}
