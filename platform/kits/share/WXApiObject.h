#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The messaging app's requests, answers and message contents. Values: the
// application fills them and hands them to WXApi::sendReq, and WXApi hands the
// app's requests and answers to a WXApiDelegate.

enum WXErrCode {
  WXSuccess = 0,
  WXErrCodeCommon = -1,
  WXErrCodeUserCancel = -2,
  WXErrCodeSentFail = -3,
  WXErrCodeAuthDeny = -4,
  WXErrCodeUnsupport = -5,
};

// Where a message goes: a chat with a friend, the moments, the favourites.
enum WXScene {
  WXSceneSession = 0,
  WXSceneTimeline = 1,
  WXSceneFavorite = 2,
};

class BaseReq {
 public:
  virtual ~BaseReq() = default;
  int type = 0;
  std::string openID;
};

class BaseResp {
 public:
  virtual ~BaseResp() = default;
  int errCode = WXSuccess;
  std::string errStr;
  int type = 0;
};

class WXMediaObject {
 public:
  virtual ~WXMediaObject() = default;
};

class WXWebpageObject : public WXMediaObject {
 public:
  static std::shared_ptr<WXWebpageObject> object() { return std::make_shared<WXWebpageObject>(); }
  std::string webpageUrl;
};

class WXImageObject : public WXMediaObject {
 public:
  static std::shared_ptr<WXImageObject> object() { return std::make_shared<WXImageObject>(); }
  std::vector<uint8_t> imageData;
  std::string imageUrl;
};

// Content of the app's own, opened by the app again when the friend taps it.
class WXAppExtendObject : public WXMediaObject {
 public:
  static std::shared_ptr<WXAppExtendObject> object() { return std::make_shared<WXAppExtendObject>(); }
  std::string url;
  std::string extInfo;
  std::vector<uint8_t> fileData;
};

class WXMediaMessage {
 public:
  static std::shared_ptr<WXMediaMessage> message() { return std::make_shared<WXMediaMessage>(); }
  std::string title;
  std::string description;
  std::vector<uint8_t> thumbData;  // at most WXApi::kMaxThumbBytes
  std::string mediaTagName;
  std::string messageExt;
  std::string messageAction;
  std::shared_ptr<WXMediaObject> mediaObject;
};

class SendMessageToWXReq : public BaseReq {
 public:
  bool bText = false;
  std::string text;  // when bText
  std::shared_ptr<WXMediaMessage> message;
  int scene = WXSceneSession;
};

class SendMessageToWXResp : public BaseResp {
 public:
  std::string lang;
  std::string country;
};

// A login: the app answers with a code for the token endpoint.
class SendAuthReq : public BaseReq {
 public:
  std::string scope;
  std::string state;
};

class SendAuthResp : public BaseResp {
 public:
  std::string code;
  std::string state;
  std::string lang;
  std::string country;
};

// The app asks us for content to send.
class GetMessageFromWXReq : public BaseReq {
 public:
  std::string lang;
  std::string country;
};

// A friend tapped a message of ours in the app.
class ShowMessageFromWXReq : public BaseReq {
 public:
  std::shared_ptr<WXMediaMessage> message;
  std::string lang;
  std::string country;
};

// The app started us.
class LaunchFromWXReq : public BaseReq {
 public:
  std::shared_ptr<WXMediaMessage> message;
};
