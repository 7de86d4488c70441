#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/resource/data/records/ResModel.h"
#include "app/resource/data/ResSyncBase.h"

struct HttpResponse;

// Hears how the requests of a ResSync end, on the main thread, with the action
// code of the request's endpoint and the object it was made for (nothing for
// the lists and batches).
class ResSyncDelegate {
 public:
  virtual ~ResSyncDelegate() = default;
  // The exchange completed, whatever its HTTP status; `result` is the body.
  virtual void ResSyncActionDidFinished(int32_t action, const std::string& result, const ResModel& rssSite) = 0;
  // The transport failed (time-out, no connection); `error` carries its code.
  virtual void ResSyncActionDidFailed(int32_t action, const HttpResponse& error, const ResModel& rssSite) = 0;
};

// Carries the user's subscription changes to the subscription service on the apps
// host and fetches the subscription lists. Every operation starts one signed
// request and returns at once; nothing is stored locally (the owning screen does
// that from the callbacks). Made with create; belongs to one screen.
class ResSync final : public ResSyncBase {
 public:
  // Action codes, by endpoint.
  static constexpr int32_t kAddSubscribe = 0;
  static constexpr int32_t kCancelSubscribe = 1;
  static constexpr int32_t kGetSubscribe = 2;
  static constexpr int32_t kStickSubscribe = 3;
  static constexpr int32_t kCancelStickSubscribe = 4;
  static constexpr int32_t kDelCustomFolder = 5;
  static constexpr int32_t kMoveFolder = 6;
  static constexpr int32_t kGetSubscribeApp = 7;
  static constexpr int32_t kGetSubscribeByUid = 8;
  static constexpr int32_t kGetUserOperLogs = 9;
  static constexpr int32_t kSubsStuCourseBatch = 10;
  // A URL that names none of the endpoints.
  static constexpr int32_t kUnknownAction = -1;

  static constexpr const char* kAddSubscribePath = "/apis/subscribe/addSubscribe.jspx";
  static constexpr const char* kCancelSubscribePath = "/apis/subscribe/cancelSubscribe.jspx";
  static constexpr const char* kGetSubscribePath = "/apis/subscribe/getSubscribe.jspx";
  static constexpr const char* kStickSubscribePath = "/apis/subscribe/stickSubscribe.jspx";
  static constexpr const char* kCancelStickSubscribePath = "/apis/subscribe/cancelStickSubscribe.jspx";
  static constexpr const char* kDelCustomFolderPath = "/apis/subscribe/delCustomFolder.jspx";
  static constexpr const char* kMoveFolderPath = "/apis/subscribe/moveFolderUserSubs.jspx";
  static constexpr const char* kGetSubscribeAppPath = "/apis/app/getSubscribeApp.jspx";
  static constexpr const char* kGetSubscribeByUidPath = "/apis/subscribe/getSubscribeByUid.jspx";
  static constexpr const char* kGetUserOperLogsPath = "/apis/log/getUserOperLogs.jspx";
  static constexpr const char* kSubsStuCourseBatchPath = "/apis/facade/subsStuCourseBatch.jspx";

  // initWithDelegate:
  static std::shared_ptr<ResSync> create(std::weak_ptr<ResSyncDelegate> delegate);

  std::shared_ptr<ResSyncDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ResSyncDelegate> delegate) { delegate_ = std::move(delegate); }

  // The action code of the endpoint a URL names (case ignored).
  static int32_t actionForUrl(const std::string& url);

  // Subscribe (an app, source, market folder, group or record) into the folder of
  // its parentFid, and unsubscribe (also a video series, web page or area).
  void addResToCloud(const ResModel& object);
  void deleteResFromCloud(const ResModel& object);
  // The records of the list in one request; nothing for an empty list.
  void deleteResFromCloudWithArrInfo(const std::vector<ResModel>& list);
  // Subscribes the courses of the given class keys in one request.
  void addResLessonToCLoudWithArrClazzs(const std::vector<std::string>& keys);
  void signTopForResToCloud(const ResModel& object);
  void cancelTopForResFromCloud(const ResModel& object);
  // Moves a record into the folder its parentFid already names.
  void changeFolderToCloud(const ResModel& object);
  // Moves the records of the list into the folder of the last one's parentFid.
  void changeFolderToCloudWithArrInfo(const std::vector<ResModel>& list);
  void deleteFolderFromCloud(const ResModel& folder);
  // The user's subscriptions (the user comes from the login cookie).
  void getAllResFromCloud();
  void getAllResFromCloudForHomepage();
  void getAllResFromCloudWithUserUID(const std::string& uid);
  void getUserRecentResWithPage(int64_t page);

  ResSync() = default;

 private:
  void requestDidFinish(const std::string& url, const HttpResponse& response, const ResModel& object) override;
  void requestDidFail(const std::string& url, const HttpResponse& response, const ResModel& object) override;
  void post(const char* path, const Json& params, const Json& body, ResModel object);
  void get(const char* path, const Json& params);

  std::weak_ptr<ResSyncDelegate> delegate_;
};
