#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/RequestFields.h"

// The typed requests of the friend-circle screens other screens open; those a web
// page, a push or `--open-screen` also hands over as JSON read it with `fromJson`.

// A list of shared notes (ShareNoteListViewController): a notebook's notes
// (`notebookCid`, `type` 1, its name as `toolbarTitle`, `cellType` 1), a person's
// shared notes (`type` 2, `uid`, the name as `userName`; `petalViewToThis` from a
// badge), or a friend's notes in a notebook (`fuid`).
struct ShareNoteListRequest {
  static constexpr const char* kScreen = "ShareNoteListViewController";

  int64_t type = 0;
  int64_t selectType = 0;
  std::string fuid, notebookCid, notebookId, gid, uid, userName, toolbarTitle;
  bool hideToolbar = false;
  bool showSearchBar = false;
  bool petalViewToThis = false;
  bool isMyNote = false;
  int64_t notePrivatyData = 0;
  int64_t sexInteger = 0;
  int64_t cellType = 0;
  std::optional<bool> hidesBottomBar;
  std::vector<std::string> faults;

  // A notebook's notes under its title.
  static ShareNoteListRequest notebook(std::string cid, std::string title) {
    ShareNoteListRequest request;
    request.notebookCid = std::move(cid);
    request.toolbarTitle = std::move(title);
    request.type = 1;
    request.cellType = 1;
    return request;
  }
  // A person's shared notes, reached from the person.
  static ShareNoteListRequest person(std::string uid, std::string name, std::string title) {
    ShareNoteListRequest request;
    request.type = 2;
    request.uid = std::move(uid);
    request.userName = std::move(name);
    request.toolbarTitle = std::move(title);
    request.petalViewToThis = true;
    return request;
  }

  Json toJson() const {
    Json arguments{{"type", type}};
    const auto text = [&arguments](const char* key, const std::string& value) {
      if (!value.empty()) arguments[key] = value;
    };
    text("fuid", fuid);
    text("notebookCid", notebookCid);
    text("notebookId", notebookId);
    text("gid", gid);
    text("uid", uid);
    text("userName", userName);
    text("toolbarTitle", toolbarTitle);
    if (selectType != 0) arguments["selectType"] = selectType;
    if (hideToolbar) arguments["hideToolbar"] = true;
    if (showSearchBar) arguments["showSearchBar"] = true;
    if (petalViewToThis) arguments["petalViewToThis"] = true;
    if (isMyNote) arguments["isMyNote"] = true;
    if (notePrivatyData != 0) arguments["notePrivatyData"] = notePrivatyData;
    if (sexInteger != 0) arguments["sexInteger"] = sexInteger;
    if (cellType != 0) arguments["cellType"] = cellType;
    if (hidesBottomBar) arguments["hidesBottomBar"] = *hidesBottomBar;
    return arguments;
  }
  static ShareNoteListRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    ShareNoteListRequest request;
    request.type = std::max<int64_t>(0, fields.optionalInteger("type"));
    request.selectType = std::max<int64_t>(0, fields.optionalInteger("selectType"));
    request.fuid = fields.optionalText("fuid");
    request.notebookCid = fields.optionalText("notebookCid");
    request.notebookId = fields.optionalText("notebookId");
    request.gid = fields.optionalText("gid");
    request.uid = fields.optionalText("uid");
    request.userName = fields.optionalText("userName");
    request.toolbarTitle = fields.optionalText("toolbarTitle");
    request.hideToolbar = fields.optionalFlag("hideToolbar");
    request.showSearchBar = fields.optionalFlag("showSearchBar");
    request.petalViewToThis = fields.optionalFlag("petalViewToThis");
    request.isMyNote = fields.optionalFlag("isMyNote");
    request.notePrivatyData = fields.optionalInteger("notePrivatyData");
    request.sexInteger = fields.optionalInteger("sexInteger");
    request.cellType = fields.optionalInteger("cellType");
    if (arguments.is_object() && arguments.contains("hidesBottomBar"))
      request.hidesBottomBar = fields.optionalFlag("hidesBottomBar");
    request.faults = fields.finish();
    return request;
  }
};

// A person's activities (PersonalActivityViewController): `uid`, the sex for the
// title's pronoun when known, or a `title` of the opener's.
struct PersonalActivityRequest {
  static constexpr const char* kScreen = "PersonalActivityViewController";
  std::string uid;
  std::optional<int64_t> sex;
  std::string title;
  std::vector<std::string> faults;

  Json toJson() const {
    Json arguments{{"uid", uid}};
    if (sex) arguments["sex"] = *sex;
    if (!title.empty()) arguments["title"] = title;
    return arguments;
  }
  static PersonalActivityRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    PersonalActivityRequest request;
    request.uid = fields.text("uid");
    if (arguments.is_object() && arguments.contains("sex")) request.sex = fields.optionalInteger("sex");
    request.title = fields.optionalText("title");
    request.faults = fields.finish();
    return request;
  }
};

// The shared data list (ShareDataViewController), inside another screen without its
// title bar (`hideTopbar`).
struct ShareDataRequest {
  static constexpr const char* kScreen = "ShareDataViewController";
  bool hideTopbar = false;
  Json toJson() const { return {{"hideTopbar", hideTopbar}}; }
  static ShareDataRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    ShareDataRequest request{fields.optionalFlag("hideTopbar")};
    fields.logFaults();
    return request;
  }
};

// Without fields: the groups' activities (GroupActivityViewController) and the
// friend circle's tab root (FocusMainPageViewController).
struct GroupActivityRequest {
  static constexpr const char* kScreen = "GroupActivityViewController";
  Json toJson() const { return Json::object(); }
  static GroupActivityRequest fromJson(const Json&) { return {}; }
};
struct FocusMainPageRequest {
  static constexpr const char* kScreen = "FocusMainPageViewController";
  Json toJson() const { return Json::object(); }
  static FocusMainPageRequest fromJson(const Json&) { return {}; }
};
