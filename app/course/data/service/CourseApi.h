#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Json.h"

class card;
class Chapter;
class City;
class Clazz;
class ClazzProgress;
class Course;
class Discuss;
class Notice;
class School;
class User;
class VerificationModel;

// A captcha demand, answered by an operation in place of its data.
using CaptchaDemand = std::shared_ptr<VerificationModel>;
// What an operation answers: nothing (std::monostate), one of its own forms, or
// the captcha demand of the service.
template <typename... Forms>
using CourseAnswer = std::variant<std::monostate, Forms..., CaptchaDemand>;

// The result dictionary of the operations that report failures: the payload, or
// "requestErrorCodeMsg" (the operation's origin number, "-" and the GET's error
// text, "2-500：Internal Server Error"); neither when the reply had no data.
template <typename Payload>
struct CourseResult {
  std::optional<Payload> payload;
  std::string requestErrorCodeMsg;
};

// The cookie dictionary of a failed cookie refresh, which ends the operation.
struct CourseCookieFailure {
  Json cookie;
};

using ClazzList = std::vector<std::shared_ptr<Clazz>>;
using CourseList = std::vector<std::shared_ptr<Course>>;
using NoticeList = std::vector<std::shared_ptr<Notice>>;
using DiscussList = std::vector<std::shared_ptr<Discuss>>;
using CityList = std::vector<std::shared_ptr<City>>;
using SchoolList = std::vector<std::shared_ptr<School>>;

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

  // A name a course page sent with "/u" escapes, decoded: "/u" with four hex
  // digits becomes that UTF-16 unit, "\\r\\n" a line feed; nothing when it does not
  // read as a quoted text.
  static std::optional<std::string> replaceUnicode(const std::string& text);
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
  // Gives a unit of unknown course-system type its type, so the host choice finds
  // the configured hosts (the class lists do it; so does a screen opened without one).
  static void ensureSchoolSystemType();

  // The origin numbers of "requestErrorCodeMsg".
  static constexpr int kCourseProfileOrigin = 2;
  static constexpr int kClassProgressOrigin = 3;
  static constexpr int kClazzListOrigin = 4;
  static constexpr int kChapterProgressOrigin = 5;

  // Courses and classes (course service host). Ids are sent as query components.

  // The user's classes with course and teacher; a class without a course is left out.
  static CourseAnswer<ClazzList> studentClazz(const std::string& userId);
  // The courses the user teaches, each with its classes.
  static CourseAnswer<CourseList> teacherCourse(const std::string& userId);
  // The classes of a taught course (after the cookie step).
  static CourseAnswer<CourseResult<ClazzList>, CourseCookieFailure> teacherCourseGetClazzList(
      const std::string& courseId);
  // A class's course with its sorted chapter tree (and the class's fields).
  static CourseAnswer<CourseResult<std::shared_ptr<Course>>> courseProfileWithID(const std::string& clazzId);
  // A course with its sorted chapter tree; no course without knowledge points.
  static CourseAnswer<CourseResult<std::shared_ptr<Course>>> courseProfileWithCourseID(const std::string& courseId);
  // The reply's "data" (a non-empty list: a member) after the cookie step.
  static CourseAnswer<Json, CourseCookieFailure> studentISMemberOfClazz(const std::string& clazzId,
                                                                        const std::string& courseId,
                                                                        const std::string& userId);
  // One page of a class's member dictionaries ("userid", "username", "avatarurl").
  static std::optional<Json> getClazzPersonList(const std::string& clazzId, const std::string& offset,
                                                const std::string& limit);

  // Chapter study and progress.

  // A card with its title and HTML body (an empty card when the service has none).
  static CourseAnswer<std::shared_ptr<card>> chapterProfileWithID(const std::string& cardId);
  // The card's script text; `control` "true" for a student, "false" for a teacher.
  static CourseAnswer<std::string> workScript(const std::string& cardId, const std::string& clazzId,
                                              const std::string& courseId, const std::string& chapterId,
                                              const std::string& userId, const std::string& control);
  // The student's task-point state of the course's "open" and "task" points: the
  // progress, or a result with it (no such point: no request), a failure result,
  // or a text the service answered for a point.
  static CourseAnswer<std::shared_ptr<ClazzProgress>, CourseResult<std::shared_ptr<ClazzProgress>>, std::string>
  myClassProgressWithUserId(const std::string& userId, const std::string& clazzId, const std::string& courseId,
                            const std::vector<std::shared_ptr<Chapter>>& nodes);
  // Reports an opened point: true once the service answered an object.
  static CourseAnswer<bool> commitClassProgressWithUserId(const std::string& userId, const std::string& clazzId,
                                                          const std::string& courseId, const std::string& nodeId);
  // The video progress report on `baseUrl` (nothing is sent without one). For
  // event code 1 (a seek) `playingTime` is "start-end" and the end counts.
  struct VideoProgress {
    std::string clazzId;
    std::string playingTime;
    std::string duration;
    std::string originalDuration;
    std::string clipTime;
    std::string objectId;
    std::string otherInfo;
    std::string jobId;
    std::string userId;
    int isDrag = 0;
    std::string type;
    std::string baseUrl;
  };
  static CourseAnswer<Json> commitVideoProgressWithClazzID(const VideoProgress& report);
  // The study page's login version of the course user.
  static CourseAnswer<Json> getRefreshVersion();
  // False when the study page was opened elsewhere; true without an answer.
  static CourseAnswer<bool> getStudyRefreshState(const std::string& version);
  // Unlocks a point with the image code the student typed.
  static std::optional<Json> refreshChapterStatus(const std::string& clazzId, const std::string& chapterId,
                                                  const std::string& code, const std::string& userId);
  // The address of a video's subtitle file.
  static CourseAnswer<std::string> getMovieSubTitleInfo(const std::string& mediaId);
  // The in-video quiz questions of a quiz data address (a list of dictionaries).
  static CourseAnswer<Json> getTestPageInfo(const std::string& url);
  // A class's completion ratio of every point ("%f" texts by point id).
  static CourseAnswer<CourseResult<Json>> getClazzChapterProgress(const std::string& clazzId);

  // Class notices (notices host). The discussions are CourseDiscussions', the
  // lesson plans LessonPlanApi's.

  // `ut` "s" for a student, "t" for a teacher.
  static CourseAnswer<NoticeList> getClazzNotice(const std::string& schoolId, const std::string& courseId,
                                                 const std::string& clazzId, const std::string& userId,
                                                 const std::string& ut);
  static CourseAnswer<bool> publishNotice(const std::string& schoolId, const std::string& userId,
                                          const std::string& courseId, const std::vector<std::string>& clazzIds,
                                          const std::string& content, const std::string& title);

  // Work, exams, sign-in and job statistics.

  // Signs the course user in with a scanned code (the device id of "codeSignPhoneID").
  static std::optional<Json> getStudentSignData(const std::string& signId, const std::string& signTime);
  // The class's work and exam state, only when its "status" is true.
  static CourseAnswer<Json> studentCourseListGetWorkAndExamInfo(const std::string& clazzId);
  // A page of work or exam messages (`type` "work" or "exam"), or one by `loadId`.
  static CourseAnswer<Json, CourseCookieFailure> getStudentHomeWork(const std::string& userId, int64_t limited,
                                                                    int64_t offset, int64_t loadId,
                                                                    const std::string& type);
  static std::optional<Json> getStudentHomeWorkUnfinishedCount(const std::string& userId, const std::string& type);
  static CourseAnswer<Json> studentCanStartTestWork(int64_t examId, const std::string& courseId,
                                                    const std::string& clazzId);
  static CourseAnswer<Json> studentCancelUnfinishedCount(const std::string& userId, const std::string& taskId);
  static std::optional<Json> studentDeleteWorkAndExam(const std::string& userId, const std::string& taskId);
  // `listName` "jobfinishedList" or "jobunfinishedList".
  static std::optional<Json> getTeacherStaticsProcessJobInfo(const std::string& listName, const std::string& courseId,
                                                             const std::string& clazzId,
                                                             const std::string& knowledgeId,
                                                             const std::string& jobId, int64_t page,
                                                             int64_t pageSize);

  // Statistics pings (their replies are dropped) and the complaint; the unit
  // directory and the course account are CourseAccountApi's.

  static void courseStatistical(const std::string& userId, const std::string& schoolId, const std::string& courseId);
  static void onlineStatistical(const std::string& userId, const std::string& schoolId, const std::string& courseId);
  static void studyStatistical(const std::string& userId, const std::string& courseId, const std::string& clazzId);
  static CourseAnswer<bool> submitComplainPhoneNumber(const std::string& phone, const std::string& videoUrl);
};
