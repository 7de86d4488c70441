/*
 * Answers a web page's group, person, note, notice and forwarding commands by turning their JSON
 * payloads into screen requests and pushing the resulting screens on the host. The handlers are
 * entered in WebAppCommandTable, and the host's dispatcher calls them with itself and the payload.
 * Helpers that touch no screen build the JSON, and the handlers around them do the UI work.
 * Joining a group differs: it shows a verification dialog, whose owner lives in a shared list
 * until the dialog reports, or runs a request in the background and posts the result to the page.
 * That list has no lock, so all of this stays on the main thread.
 */
#include "app/webapp/screens/group/WebAppGroupCommands.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "app/group/data/records/MyGroupRequest.h"
#include "app/forwarding/data/records/TransmitCenterRequest.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/VeldoUserConfigInfo.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/group/data/records/GroupScreenRequests.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/screens/members/JoinGroupCheckView.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/notices/data/records/NoticeComposerRequest.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UINavigationController.h"

namespace {

// Sent to the group page as "showClientToolbar"; 2 is the host's toolbar type with a title bar and
// back through its own page levels.
constexpr int64_t kWebAppGroupToolbarBack = 2;

// Pushes through the host, so a host subclass can change how screens appear. A null page, as when
// no screen could be made, is ignored. The bottom-bar flag is set before the push because the
// navigation stack consults it while pushing.
void webAppGroupPush(WebAppViewController& host, const std::shared_ptr<UIViewController>& page) {
  if (!page) return;
  page->setHidesBottomBarWhenPushed(true);
  host.customPushStyleShowViewController(page, true);
}

// Used for both the fade in and the fade out of the join dialog.
constexpr double kWebAppGroupFadeSeconds = 0.25;

class WebAppGroupJoinCheck;
// The dialogs' owners while their dialogs are up (a dialog holds its delegate weakly).
std::vector<std::shared_ptr<WebAppGroupJoinCheck>>& webAppGroupJoinChecks() {
  // Allocated once and never freed, so the list outlives static destruction at exit. It is
  // returned by reference: callers add and erase in the one shared list.
  static auto* checks = new std::vector<std::shared_ptr<WebAppGroupJoinCheck>>();
  return *checks;
}

// The join-verification dialog over the host: it joins by itself and reports here.
class WebAppGroupJoinCheck : public JoinGroupResCheckViewDelegate,
                             public std::enable_shared_from_this<WebAppGroupJoinCheck> {
 public:
  // The host is held weakly, so an open dialog doesn't keep a closed web page alive.
  explicit WebAppGroupJoinCheck(std::weak_ptr<UIViewController> host) : host_(std::move(host)) {}
  // The caller must already hold this object in a shared_ptr and keep it in
  // webAppGroupJoinChecks(): weak_from_this() needs the first, and without the second the delegate
  // would expire as soon as the command handler returned.
  void show(UIView& over, std::shared_ptr<GroupInfo> group) {
    dialog_ = JoinGroupResCheckView::create(over.bounds());
    // Flexible width and height keep the dialog covering the host when it rotates or resizes.
    dialog_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    dialog_->setGroupInfo(std::move(group));
    dialog_->setDelegate(weak_from_this());
    // Transparent before it joins the view tree, so the dialog doesn't flash at full opacity
    // before the fade starts.
    dialog_->setAlpha(0);
    over.addSubview(dialog_);
    // The animation captures the dialog itself rather than this object, so it doesn't depend on
    // the owner's lifetime.
    auto dialog = dialog_;
    UIView::animateWithDuration(kWebAppGroupFadeSeconds, [dialog] { dialog->setAlpha(1); });
  }
  // Ends the dialog, whatever the outcome: the success flag is ignored and only the message text
  // is used. Fades the view out, then removes it, shows the text on the host if there is one, and
  // releases this owner. No event is posted to the page on this path.
  void groupCheckView(JoinGroupResCheckView& view, bool, const std::optional<std::string>& resultMsg) override {
    // Holds this object until the fade completes, since the completion block still uses dialog_
    // and removes the owner from the list.
    auto keep = shared_from_this();
    auto dialog = std::static_pointer_cast<UIView>(view.sharedView());
    const std::string text = resultMsg.value_or("");
    std::weak_ptr<UIViewController> host = host_;
    UIView::animateWithDuration(
        kWebAppGroupFadeSeconds, [dialog] { dialog->setAlpha(0); },
        [keep, dialog, host, text](bool) {
          dialog->removeFromSuperview();
          // The host may have been closed during the fade; then the text is dropped, but the
          // cleanup below still runs.
          auto page = std::dynamic_pointer_cast<WebAppViewController>(host.lock());
          if (page && !text.empty()) page->displayMessageAtBottom(text);
          keep->dialog_.reset();
          auto& checks = webAppGroupJoinChecks();
          // Drops the list's reference. The captured keep still holds the object here, so it isn't
          // destroyed in the middle of its own cleanup.
          checks.erase(std::remove(checks.begin(), checks.end(), keep), checks.end());
        });
  }

 private:
  std::weak_ptr<UIViewController> host_;
  std::shared_ptr<JoinGroupResCheckView> dialog_;
};

// Plain table writes with no guard of their own; install() adds the run-once rule and reinstall()
// goes around it.
void webAppInstallGroupEntries() {
  using Table = WebAppCommandTable;
  Table::setHandler(Table::kAddtoGroup, WebAppGroupCommands::addToGroupWithUserInfor);
  Table::setHandler(Table::kOpenGrouplist, WebAppGroupCommands::showGroupListWithUserInfor);
  Table::setHandler(Table::kOpenGroup, WebAppGroupCommands::showGroupSectionWithUserInfor);
  Table::setHandler(Table::kOpenTopic, WebAppGroupCommands::showTopicDetailWithUserInfo);
  Table::setHandler(Table::kOpenUserinfo, WebAppGroupCommands::showUserInfoDetailWithUserInfo);
  Table::setHandler(Table::kOpenNoteDetail, WebAppGroupCommands::showNoteDetailWithUserInfo);
  Table::setHandler(Table::kOpenNoticeByid, WebAppGroupCommands::openNoticeMessage);
  Table::setHandler(Table::kOpenSendNotice, WebAppGroupCommands::showSendNoticeWithUserInfo);
  Table::setHandler(Table::kAddMember, WebAppGroupCommands::openInviteMemberViewController);
  Table::setHandler(Table::kTransferInfo, WebAppGroupCommands::showTransferComponentWithUserInfo);
}

}  // namespace

void WebAppGroupCommands::install() { WebAppCommandTable::installOnce<webAppInstallGroupEntries>(); }

// Writes the entries again even after install() has run, which puts these handlers back if the
// table was changed since.
void WebAppGroupCommands::reinstall() { webAppInstallGroupEntries(); }

// The message key depends on the result: 1 reads "msg", any other value reads "errorMsg". So
// {"result":1,"msg":"ok"} for group "12" gives result "1", groupId "12" and resultMsg "ok". With
// no reply the result is 0 and the message empty. The result goes to the page as text, not as a
// number.
Json WebAppGroupCommands::joinAnswer(const std::string& groupId, const std::optional<Json>& reply) {
  const int64_t result = reply ? DictionaryValues::integer(*reply, "result") : 0;
  const std::string message = !reply ? "" : DictionaryValues::text(*reply, result == 1 ? "msg" : "errorMsg");
  return Json{{"result", stringWithFormat("%d", result)}, {"groupId", groupId}, {"resultMsg", message}};
}

// A payload that is no object is ignored silently, while a missing or unreadable "groupInfo" shows
// the bad-payload hint. Neither case answers the page.
void WebAppGroupCommands::addToGroupWithUserInfor(WebAppViewController& host, const Json& userInfo) {
  if (!userInfo.is_object()) return;
  // "groupInfo" must be a JSON text inside the payload; a nested object fails the is_string test
  // and counts as malformed.
  const auto text = userInfo.find("groupInfo");
  if (text == userInfo.end() || !text->is_string()) {
    host.displayMessageAtBottom(kBadPayloadText);
    return;
  }
  auto group = GroupInfo::configGroupInfo(text->get<std::string>());
  if (!group) {
    host.displayMessageAtBottom(kBadPayloadText);
    return;
  }
  if (group->needCheckJoin) {
    auto check = std::make_shared<WebAppGroupJoinCheck>(host.sharedController());
    // Listed before show(), because the dialog keeps only a weak reference to its owner.
    webAppGroupJoinChecks().push_back(check);
    check->show(*host.view(), group);
    return;
  }
  // Stays up until the reply handler dismisses it, so that handler dismisses it for failed joins
  // too.
  host.showMessage(kJoiningText);
  // The request may outlast the screen. A weak reference lets the host close meanwhile, and the
  // reply is then dropped.
  std::weak_ptr<UIViewController> weak = host.sharedController();
  // The uid and group id are read here and copied into the work block, so the background queue
  // touches neither the user state nor the group object.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = group->groupId;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid, groupId]() -> GroupAPI::Reply { return GroupAPI::goJoinGroupWithUUID(uid, groupId, ""); },
      [weak, groupId](GroupAPI::Reply reply) {
        auto page = std::dynamic_pointer_cast<WebAppViewController>(weak.lock());
        if (!page) return;
        page->dismissMessageWithNoAnimate();
        // The answer goes out under the command's own name, which is how the page matches it to
        // its request.
        page->postToPage(WebAppCommandTable::kAddtoGroup, joinAnswer(groupId, reply));
      });
}

// Compares the type as text; a missing or unknown type falls through to 0.
int64_t WebAppGroupCommands::groupKind(const Json& groupInfo) {
  const std::string type = DictionaryValues::text(groupInfo, "type");
  if (type == "3000") return 3;
  if (type == "3001") return 4;
  return 0;
}

// The kind is taken from "GroupInfo" even when "GroupId" or "Groupbbsid" identifies the group.
// Those two are chosen by presence, not content: with "GroupId" "12" and "Groupbbsid" "x", only
// groupId "12" is set and isFrombbsid stays absent. "groupSinfo" is a JSON text, hence the dump(),
// and is added for any kind. With none of the three keys the arguments name no group.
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

// The two ids belong to different accounts: a passport id is compared with platformUid, a uid with
// userUid. With both present the passport decides isSelfInfo and the uid is only passed along.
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
    // Set outright instead of comparing, since an empty uid would equal an empty userUid and mark
    // an unnamed person as the user.
    arguments["isSelfInfo"] = false;
  }
  return arguments;
}

// Unlike most handlers here, it accepts a payload that is no object and opens the groups home for
// it.
void WebAppGroupCommands::showGroupListWithUserInfor(WebAppViewController& host, const Json& userInfo) {
  if (userInfo.is_object() && DictionaryValues::integer(userInfo, "listType") == 1) {
    auto market = ScreenMakers::make(GroupMarketRequest{});
    market->setHidesBottomBarWhenPushed(true);
    host.customPushStyleShowViewController(market, true);
    return;
  }
  auto groups = ScreenMakers::make(MyGroupRequest{true, true});
  if (!groups) return;
  groups->setHidesBottomBarWhenPushed(true);
  // The groups home goes straight onto the navigation stack, not through the host's own push;
  // without a stack nothing opens.
  if (UINavigationController* stack = host.navigationController()) stack->pushViewController(groups, true);
}

void WebAppGroupCommands::showGroupSectionWithUserInfor(WebAppViewController& host, const Json& userInfo) {
  if (!userInfo.is_object()) return;
  // The page's command arrives as JSON: the group's page reads it with its own rules.
  auto page = ScreenMakers::make(EnterSectionRequest::fromJson(
      groupPageArguments(userInfo, host.options().appHomeLink(), host.options().appHomeTitle())));
  if (!page) return;
  page->setHidesBottomBarWhenPushed(true);
  host.customPushStyleShowViewController(page, true);
}

// Both group ids are forwarded, leaving the choice to the topic page. "rights" that are missing or
// no object become an empty object, so "userAuthority" is always an object.
void WebAppGroupCommands::showTopicDetailWithUserInfo(WebAppViewController& host, const Json& userInfo) {
  if (!userInfo.is_object()) return;
  // The page's command arrives as JSON: the topic's page reads it with its own rules
  // (the rights as "userAuthority").
  auto page = ScreenMakers::make(TopicReplyListRequest::fromJson(
      Json{{"groupID", DictionaryValues::text(userInfo, "GroupId")},
           {"groupBBSID", DictionaryValues::text(userInfo, "Groupbbsid")},
           {"topicId", DictionaryValues::text(userInfo, "TopicId")},
           {"userAuthority", userInfo.contains("rights") && userInfo["rights"].is_object() ? userInfo["rights"] : Json::object()},
           {"canOperateTopicTopState", true},
           {"fromType", 3}}));
  if (!page) return;
  page->setHidesBottomBarWhenPushed(true);
  host.customPushStyleShowViewController(page, true);
}

// The platform uid can be absent and then counts as empty; a passport id is only compared when
// non-empty, so it can't match and the person isn't shown as the user.
void WebAppGroupCommands::showUserInfoDetailWithUserInfo(WebAppViewController& host, const Json& userInfo) {
  if (!userInfo.is_object()) return;
  // The page's command arrives as JSON: the person's page reads it with its own rules.
  auto page = ScreenMakers::make(UserInforRequest::fromJson(personPageArguments(
      userInfo, BaseUserConfigInfo::getUserUID(), VeldoUserConfigInfo::getUserUID().value_or(""))));
  if (!page) return;
  page->setHidesBottomBarWhenPushed(true);
  host.customPushStyleShowViewController(page, true);
}

void WebAppGroupCommands::showNoteDetailWithUserInfo(WebAppViewController& host, const Json& userInfo) {
  if (!userInfo.is_object()) return;
  webAppGroupPush(host, ScreenMakers::make(NoteReplyRequest{.noteCid = DictionaryValues::text(userInfo, "noteCid"),
                                                            .uid = DictionaryValues::text(userInfo, "uid")}));
}

void WebAppGroupCommands::openNoticeMessage(WebAppViewController& host, const Json& userInfo) {
  if (!userInfo.is_object()) return;
  const std::string notice = DictionaryValues::text(userInfo, "NoticeID");
  // Without an id there is no notice to open, so no screen is pushed.
  if (notice.empty()) return;
  webAppGroupPush(host, ScreenMakers::make(NoticeReplyListRequest{.noticeId = notice, .isReplyMode = true}));
}

// For "uids" [{"uid":"7","name":"A"}] and "subject" [{"id":"9","name":"B"}] the result is 7/A with
// rType 0, then 9/B with rType 5. A list that is missing or no array adds nothing, entries that
// are no objects are skipped, and duplicates are kept.
Json WebAppGroupCommands::noticeReceivers(const Json& userInfo) {
  Json receivers = Json::array();
  const auto add = [&](const char* list, const char* idKey, int64_t type) {
    const auto entries = userInfo.find(list);
    if (entries == userInfo.end() || !entries->is_array()) return;
    for (const Json& entry : *entries) {
      if (!entry.is_object()) continue;
      receivers.push_back(Json{{"receiverId", DictionaryValues::text(entry, idKey)},
                               {"receiverName", DictionaryValues::text(entry, "name")},
                               {"rType", type}});
    }
  };
  add("uids", "uid", 0);
  add("subject", "id", 5);
  return receivers;
}

// A payload that is no object still opens the composer, just without receivers. "showType" 1 opens
// the notice list instead and ignores any receivers given.
void WebAppGroupCommands::showSendNoticeWithUserInfo(WebAppViewController& host, const Json& userInfo) {
  if (!userInfo.is_object()) {
    webAppGroupPush(host, ScreenMakers::make(NoticeComposerRequest{}));
    return;
  }
  if (DictionaryValues::integer(userInfo, "showType") == 1) {
    webAppGroupPush(host, ScreenMakers::make(NotificationsRequest{.dataType = 1}));
    return;
  }
  // The page's persons and special topics, read as the composer's receivers.
  webAppGroupPush(host, ScreenMakers::make(NoticeComposerRequest::fromJson(Json{{"receivers", noticeReceivers(userInfo)}})));
}

// Any "showType" other than 1 does nothing. A "data" that is missing or no object is read as
// empty, and the invitation is still opened.
void WebAppGroupCommands::openInviteMemberViewController(WebAppViewController& host, const Json& userInfo) {
  if (!userInfo.is_object() || DictionaryValues::integer(userInfo, "showType") != 1) return;
  const Json data = userInfo.contains("data") && userInfo["data"].is_object() ? userInfo["data"] : Json::object();
  // The page's command arrives as JSON: the invitation reads it with its own rules.
  auto page = ScreenMakers::make(InviteGroupMemberRequest::fromJson(
      Json{{"classId", DictionaryValues::text(data, "classId")},
           {"courseId", DictionaryValues::text(data, "courseId")},
           {"isInviteOnly", true},
           {"isClassInvite", true}}));
  if (!page) return;
  page->setHidesBottomBarWhenPushed(true);
  host.customPushStyleShowViewController(page, true);
}

// Maps "cataid" to a row of the table, which gives the attachment type and the item's extra key.
// For example "100000006" picks type 6 and the key "qikan". An unlisted category returns nothing,
// which the caller takes as a reason not to open the forwarding centre.
std::optional<Json> WebAppGroupCommands::transferObject(const Json& userInfo) {
  if (!userInfo.is_object()) return std::nullopt;
  struct Kind {
    const char* cataid;
    const char* key;
    int64_t attachmentType;
  };
  static const Kind kKinds[] = {{"100000001", "zhuanti", 3}, {"100000005", "netbaozhi", 4},
                                {"100000008", "netyuedu", 5}, {"100000006", "qikan", 6},
                                {"100000018", "resarea", 16}};
  const std::string cataid = DictionaryValues::text(userInfo, "cataid");
  const Kind* kind = nullptr;
  for (const Kind& k : kKinds) {
    // The ids in the table are distinct, so at most one row matches and scanning on after a hit
    // changes nothing.
    if (cataid == k.cataid) kind = &k;
  }
  if (!kind) return std::nullopt;
  // Objects, or JSON texts of them.
  const auto object = [&](const char* key) {
    const auto found = userInfo.find(key);
    if (found == userInfo.end()) return Json::object();
    // Text that doesn't parse becomes an empty object, the same as a missing key, so a bad part
    // doesn't stop the forward.
    if (found->is_string()) return parseJsonLenient(found->get<std::string>()).value_or(Json::object());
    return *found;
  };
  Json item = TransmitAttachment::itemList(
      TransmitAttachment::subAttachment(object("quoteInfo"), object("content"), kind->attachmentType));
  // Written after itemList has built the item, so it replaces any value already under that key.
  item[kind->key] = "";
  return item;
}

void WebAppGroupCommands::showTransferComponentWithUserInfo(WebAppViewController& host, const Json& userInfo) {
  const std::optional<Json> item = transferObject(userInfo);
  if (!item) return;
  TransmitCenterRequest request;
  request.item = *item;
  request.userUID = BaseUserConfigInfo::getUserUID();
  request.userFID = BaseUserConfigInfo::getppFidString();
  // Marks the forward as started from a web page, so its outcome can be told apart from other
  // forwards.
  request.tag = kTransmitTag;
  webAppGroupPush(host, ScreenMakers::make(request));
}
