#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Json.h"

class NoticeInfo;
class NoticeReaderInfo;
class NotePraiseListCellInfo;
class ReplyInfo;

// The client of the notices service (on the group host) and of the course
// service's homework publication: class-level operations, each one blocking
// request of 20 s at most (call them off the main thread), keeping no state.
//
// Signing: the query is "token=" and the request token, then "&key=value" for
// every parameter in the dictionary's order (`_time` among them, wherever it
// stands; empty values kept, so an empty tag goes as "tag="), every value
// encoded as a query component, then "&inf_enc=" and the MD5 of that query
// followed by "&DESKey=" and the request key. A POST signs its query dictionary
// alone and repeats its values as form fields; pictures go as "files" parts
// "upfile0.jpg", "upfile1.jpg", ... of content type "file". Token and key are
// settings (BaseApi::requestToken, requestKey); nothing here logs an address.
//
// An answer counts only with status 200, a body, and a JSON object with members.
class NotificationAPI {
 public:
  static constexpr const char* kMyNotices = "/apis/notice/myNotices";
  static constexpr const char* kGetNotice = "/apis/notice/getNotice";
  static constexpr const char* kReadNotice = "/apis/notice/readNotice";
  static constexpr const char* kDeleteNotice = "/apis/notice/deleteNotice";
  static constexpr const char* kGetReaders = "/apis/notice/getReaders";
  static constexpr const char* kGetReplys = "/apis/notice/getReplys";
  static constexpr const char* kReplyAdd = "/apis/notice/replyAdd";
  static constexpr const char* kReplyUpdate = "/apis/notice/replyUpdate";
  static constexpr const char* kReplyDelete = "/apis/notice/replyDelete";
  static constexpr const char* kReplySetTop = "/apis/notice/replySetTop";
  static constexpr const char* kReplyCancelTop = "/apis/notice/replyCancelTop";
  static constexpr const char* kAddOrCancelPraise = "/apis/notice/addOrCancelPraise";
  static constexpr const char* kGetPraises = "/apis/notice/getPraises";
  static constexpr const char* kSendNotice = "/apis/notice/sendNotice";
  static constexpr const char* kPublishWork = "/work/phone/publishWorkAndCheck";
  // The settings key (serviceHosts) of the course service's fixed base address.
  static constexpr const char* kCourseWorkHostKey = "courseWorkHost";

  static constexpr double kTimeoutSeconds = 20.0;
  static constexpr int64_t kReaderPageSize = 40;
  static constexpr int64_t kReplyPageSize = 10;
  static constexpr int64_t kPraisePageSize = 32;
  // `result` of a send that needs the permission password, or had a wrong one.
  static constexpr int64_t kPasswordNeeded = -1;
  static constexpr int64_t kPasswordWrong = -2;

  using Images = std::vector<std::vector<uint8_t>>;

  // --- Transport ---
  static std::string signedQuery(const Json& params, const std::string& token, const std::string& key);
  static std::optional<Json> httpGetWithUrl(const std::string& url, const Json& params);
  // `form`'s texts are fields only; `query` is signed and repeated as fields first.
  static std::optional<Json> httpPostWithUrl(const std::string& url, const Json& form, const Images& images,
                                             const Json& query);
  static std::string getSystemTimeStamp();

  // --- Notices ---
  struct NoticeList {
    int64_t totalResult = 0;
    int64_t totalPages = 0;
    std::vector<std::shared_ptr<NoticeInfo>> myNoticeList;
  };
  // `type` is sent when not 0, `maxW` when above 0; `tag` only when given (then
  // also when empty).
  static std::optional<NoticeList> getMySendNoticeListInfo(const std::string& uid, int64_t page, int64_t pageSize,
                                                           double maxW, int64_t type,
                                                           const std::optional<std::string>& tag = std::nullopt);
  // The notice of the answer's `msg`; nullptr without one.
  static std::shared_ptr<NoticeInfo> getNoticeInfo(const std::string& noticeId, const std::string& uid, double maxW);
  static bool readNotice(const std::string& uid, const std::string& noticeId);
  static std::optional<Json> deleteNotice(const std::string& uid, const std::string& noticeId);

  struct ReaderList {
    int64_t totalPage = 0;
    int64_t allCount = 0;
    std::vector<std::shared_ptr<NoticeReaderInfo>> members;
  };
  // `status` 1 the receivers who read it, 0 the others; `kw` sent only when not empty.
  static std::optional<ReaderList> getNoticeReaderList(const std::string& uid, const std::string& noticeId,
                                                       int64_t status, int64_t page, const std::string& kw);

  // --- Replies and praise ---
  struct ReplyList {
    int64_t totalPage = 0;
    int64_t totalResult = 0;
    std::vector<std::shared_ptr<ReplyInfo>> replyList;
  };
  static std::optional<ReplyList> getReplyListInfo(const std::string& uid, const std::string& noticeId, int64_t page,
                                                   bool orderDesc, double imageWidth, double subImageWidth);
  static std::optional<Json> submitReply(const std::string& content, const std::string& noticeId,
                                         const std::string& uid, const std::string& replyId, const Images& images,
                                         double imageWidth);
  // `keptUrls`: nothing sends no `files_url`; a list sends each address followed by ";".
  static std::optional<Json> submitUpdateReply(const std::string& content, const std::string& uid,
                                               const std::string& replyId, const Images& images,
                                               const std::optional<std::vector<std::string>>& keptUrls,
                                               double imageWidth);
  static bool cancelReply(const std::string& uid, const std::string& noticeId, const std::string& replyId);
  static std::optional<Json> setReplyTop(const std::string& uid, const std::string& replyId);
  static std::optional<Json> cancelReplyTop(const std::string& uid, const std::string& replyId);
  // `type` 0 the notice, 1 a reply; `praise` 1 to praise, -1 to withdraw.
  static std::optional<Json> praiseNotice(const std::string& uid, const std::string& relationId, int64_t type,
                                          int64_t praise);
  struct PraiseList {
    int64_t totalPage = 0;
    int64_t totalResult = 0;
    bool hasAll = false;
    std::vector<std::shared_ptr<NotePraiseListCellInfo>> members;
  };
  static std::optional<PraiseList> getPraiseListInfo(const std::string& uid, const std::string& relationId,
                                                     int64_t type, int64_t page);
  // Whether a praise page is the last: it is the page count, or it brought fewer than 32.
  static bool praiseHasAll(int64_t page, int64_t pageCount, size_t itemCount);

  // --- Sending ---
  struct SendRequest {
    std::string uid;
    std::string toUids, toCircles, toDeptIds, toClasses, toSubjects, toClazzIds;
    std::string title, content;
    Images images;
    std::optional<std::string> pcode;       // the permission password; never logged or kept
    std::optional<std::string> attachment;  // the forwarded items' JSON text
    std::string tag;
    int64_t msgShow = 1;
    int64_t push = 1;
  };
  static std::optional<Json> sendNotification(const SendRequest& request);
  static std::optional<Json> sendTaskWithCourseId(const std::string& courseId, const std::string& classIds,
                                                  const std::optional<std::string>& attachmentData);

  // --- Forwarding ---
  struct TransmitSource {
    std::shared_ptr<NoticeInfo> notice;  // a copy
    Json attachment = Json::array();     // the forwarded items
  };
  // The notice's own forwarded items when it carries some and `isOrigin` is false;
  // else one notice card, whose compact JSON list becomes the copy's attachmentStr.
  static TransmitSource transmitSourceDictWitNoticeInfo(const NoticeInfo& notice, bool isOrigin = false);

  // --- Texts ---
  // "MM-dd HH:mm" for a past time of the current year, else "yyyy-MM-dd HH:mm"; "" for 0.
  static std::string getTimeForm(const Json& timeMs);
  // "刚刚", "%d分钟前", "%d小时前", then "MM-dd" or "yyyy-MM-dd".
  static std::string getTimeByGroupTimeForm(const Json& timeMs);
  static std::string getTimeByTimeForm(const Json& timeMs);
  // Up to 172,799 s ago "HH:mm", up to 259,199 s "昨天", older "YY/MM/dd"; "" for 0.
  static std::string getTimeByTodayYesterdayOldDayThreeForms(const Json& timeMs);
  // "%ld" up to 10,000, else "%.2f万".
  static std::string formattingNumber(int64_t number);
  static std::string md5(const std::string& text);
  // Lower-case hex of the DES (ECB, PKCS#7) cipher under the key text's first 8 bytes.
  static std::optional<std::string> encryptUseDesByHex(const std::string& text, const std::string& key);
  static double getStringHeight(const std::string& text, double fontSize, bool fontBold, double viewWidth);
  static double getStringWidth(const std::string& text, double fontSize, bool fontBold, double viewHeight);
};
