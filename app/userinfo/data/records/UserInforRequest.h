#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/RequestFields.h"

// Opens "个人信息", one person's page (UserInforViewController). The me page opens
// the own page (`isSelfInfo`, the user's uid, photo and name, both buttons shown);
// another person's page is opened with `isSelfInfo` (whether the person is the user),
// the person's `userUUID` and/or `passportID`, the photo address and name known so
// far, and "编辑" and "退出登录" hidden; the one-to-one chat also sets
// `isFromSingleChat`, so "发消息" goes back to it. A web page's command and
// `--open-screen` hand the same keys over as JSON, read by `fromJson`.
struct UserInforRequest {
  static constexpr const char* kScreen = "UserInforViewController";

  bool isSelfInfo = true;
  std::string userUUID;
  std::string passportID;
  std::string userHeadUrl;
  std::string userName;
  bool editBtnHidden = false;
  bool quiteBtnHidden = false;
  bool isFromSingleChat = false;
  // What was wrong with the JSON it was read from; empty otherwise.
  std::vector<std::string> faults;

  // Another person's page: the buttons of the own page hidden, and the page the
  // user's own when the uid is the user's.
  static UserInforRequest person(std::string uid, const std::string& currentUid, std::string headUrl = {},
                                 std::string name = {}) {
    UserInforRequest request;
    request.isSelfInfo = !uid.empty() && uid == currentUid;
    request.userUUID = std::move(uid);
    request.userHeadUrl = std::move(headUrl);
    request.userName = std::move(name);
    request.editBtnHidden = true;
    request.quiteBtnHidden = true;
    return request;
  }

  Json toJson() const {
    Json arguments{{"isSelfInfo", isSelfInfo},       {"userUUID", userUUID},
                   {"editBtnHidden", editBtnHidden}, {"quiteBtnHidden", quiteBtnHidden}};
    if (!passportID.empty()) arguments["passportID"] = passportID;
    if (!userHeadUrl.empty()) arguments["userHeadUrl"] = userHeadUrl;
    if (!userName.empty()) arguments["userName"] = userName;
    if (isFromSingleChat) arguments["isFromSingleChat"] = true;
    return arguments;
  }
  // Another person's page needs the person's uid or passport id.
  static UserInforRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    UserInforRequest request;
    request.isSelfInfo = fields.optionalFlag("isSelfInfo", true);
    request.userUUID = fields.optionalText("userUUID");
    request.passportID = fields.optionalText("passportID");
    request.userHeadUrl = fields.optionalText("userHeadUrl");
    request.userName = fields.optionalText("userName");
    request.editBtnHidden = fields.optionalFlag("editBtnHidden");
    request.quiteBtnHidden = fields.optionalFlag("quiteBtnHidden");
    request.isFromSingleChat = fields.optionalFlag("isFromSingleChat");
    if (!request.isSelfInfo && request.userUUID.empty() && request.passportID.empty()) {
      // Neither way to name the person: the uid is the one asked for.
      fields.text("userUUID");
    }
    request.faults = fields.finish();
    return request;
  }
};
