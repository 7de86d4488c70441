#include "app/webapp/WebAppGroupCommands.h"

#include <mutex>

#include "app/foundation/BaseUserConfigInfo.h"
#include "app/foundation/VeldoUserConfigInfo.h"
#include "app/webapp/WebAppCommandTable.h"
#include "app/webapp/WebAppViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/ui/UINavigationController.h"

namespace {

constexpr int64_t kWebAppGroupToolbarBack = 2;

void webAppGroupPush(WebAppViewController& host, const char* screen, const Json& arguments) {
  auto page = ScreenMakers::make(screen, arguments);
  if (!page) return;
  page->setHidesBottomBarWhenPushed(true);
  host.customPushStyleShowViewController(page, true);
}

void webAppInstallGroupEntries() {
  using Table = WebAppCommandTable;
  Table::setHandler(Table::kOpenGrouplist, WebAppGroupCommands::showGroupListWithUserInfor);
  Table::setHandler(Table::kOpenGroup, WebAppGroupCommands::showGroupSectionWithUserInfor);
  Table::setHandler(Table::kOpenTopic, WebAppGroupCommands::showTopicDetailWithUserInfo);
  Table::setHandler(Table::kOpenUserinfo, WebAppGroupCommands::showUserInfoDetailWithUserInfo);
  Table::setHandler(Table::kOpenNoteDetail, WebAppGroupCommands::showNoteDetailWithUserInfo);
  Table::setHandler(Table::kOpenNoticeByid, WebAppGroupCommands::openNoticeMessage);
}

}  // namespace

void WebAppGroupCommands::install() {
  static std::once_flag once;
  std::call_once(once, webAppInstallGroupEntries);
}

void WebAppGroupCommands::reinstall() { webAppInstallGroupEntries(); }

int64_t WebAppGroupCommands::groupKind(const Json& groupInfo) {
  const std::string type = DictionaryValues::text(groupInfo, "type");
  if (type == "3000") return 3;
  if (type == "3001") return 4;
  return 0;
}

Json WebAppGroupCommands::groupPageArguments(const Json& userInfo, const std::string& homeLink,
                                             const std::string& homeTitle) {
  const Json groupInfo = userInfo.contains("GroupInfo") ? userInfo["GroupInfo"] : Json();
  Json arguments{{"groupStype", groupKind(groupInfo)},
                 {"groupSinfo", Json{{"url", homeLink}, {"title", homeTitle},
                                     {"showClientToolbar", kWebAppGroupToolbarBack}}.dump()}};
  if (userInfo.contains("GroupId")) {
    arguments["groupId"] = DictionaryValues::text(userInfo, "GroupId");
  } else if (userInfo.contains("Groupbbsid")) {
    arguments["groupbbsid"] = DictionaryValues::text(userInfo, "Groupbbsid");
    arguments["isFrombbsid"] = true;
  } else if (groupInfo.is_object()) {
    arguments["groupJsonInfo"] = groupInfo.dump();
    arguments["isFrombbsid"] = true;
  }
  return arguments;
}

Json WebAppGroupCommands::personPageArguments(const Json& userInfo, const std::string& userUid,
                                              const std::string& platformUid) {
  Json arguments{{"editBtnHidden", true}, {"quiteBtnHidden", true}};
  const std::string passport = DictionaryValues::text(userInfo, "passportID");
  const std::string uid = DictionaryValues::text(userInfo, "UserID");
  if (!passport.empty()) {
    arguments["userUUID"] = uid;
    arguments["passportID"] = passport;
    arguments["isSelfInfo"] = passport == platformUid;
  } else if (!uid.empty()) {
    arguments["userUUID"] = uid;
    arguments["isSelfInfo"] = uid == userUid;
  } else {
    arguments["isSelfInfo"] = false;
  }
  return arguments;
}

void WebAppGroupCommands::showGroupListWithUserInfor(WebAppViewController& host, const Json& userInfo) {
  if (userInfo.is_object() && DictionaryValues::integer(userInfo, "listType") == 1) {
    webAppGroupPush(host, kGroupMarketScreen, Json::object());
    return;
  }
  auto groups = ScreenMakers::make(ScreenMakers::kMyGroup, Json{{"isFromNote", true}, {"isFromWeb", true}});
  if (!groups) return;
  groups->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* stack = host.navigationController()) stack->pushViewController(groups, true);
}

void WebAppGroupCommands::showGroupSectionWithUserInfor(WebAppViewController& host, const Json& userInfo) {
  if (!userInfo.is_object()) return;
  webAppGroupPush(host, ScreenMakers::kEnterSection,
                  groupPageArguments(userInfo, host.appHomeLink(), host.appHomeTitle()));
}

void WebAppGroupCommands::showTopicDetailWithUserInfo(WebAppViewController& host, const Json& userInfo) {
  if (!userInfo.is_object()) return;
  webAppGroupPush(host, kTopicScreen,
                  Json{{"groupID", DictionaryValues::text(userInfo, "GroupId")},
                       {"groupBBSID", DictionaryValues::text(userInfo, "Groupbbsid")},
                       {"topicId", DictionaryValues::text(userInfo, "TopicId")},
                       {"userAuthority", userInfo.contains("rights") ? userInfo["rights"] : Json::object()},
                       {"canOperateTopicTopState", true},
                       {"fromType", 3}});
}

void WebAppGroupCommands::showUserInfoDetailWithUserInfo(WebAppViewController& host, const Json& userInfo) {
  if (!userInfo.is_object()) return;
  webAppGroupPush(host, kPersonScreen,
                  personPageArguments(userInfo, BaseUserConfigInfo::getUserUID(),
                                      VeldoUserConfigInfo::getUserUID().value_or("")));
}

void WebAppGroupCommands::showNoteDetailWithUserInfo(WebAppViewController& host, const Json& userInfo) {
  if (!userInfo.is_object()) return;
  webAppGroupPush(host, kNoteScreen,
                  Json{{"uid", DictionaryValues::text(userInfo, "uid")},
                       {"noteCid", DictionaryValues::text(userInfo, "noteCid")}});
}

void WebAppGroupCommands::openNoticeMessage(WebAppViewController& host, const Json& userInfo) {
  if (!userInfo.is_object()) return;
  const std::string notice = DictionaryValues::text(userInfo, "NoticeID");
  if (notice.empty()) return;
  webAppGroupPush(host, kNoticeScreen, Json{{"isReplyMode", true}, {"noticeId", notice}});
}
