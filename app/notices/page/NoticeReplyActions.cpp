// The screens the notice page opens: forwarding the notice, the forwarded items it
// carries and their sources, the people in the notice and its replies, links, the
// picture viewer, the receivers, the praisers, a reply author's petals and the
// friend request to a reply author.
#include "app/contacts/ContactsAPI.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/records/ImagePreviewRequest.h"
#include "app/group/records/ReplyInfo.h"
#include "app/notices/NotificationAPI.h"
#include "app/notices/page/NoticeReplyListViewController.h"
#include "app/notices/read/NoticeReadCountViewController.h"
#include "app/notices/records/NoticeInfo.h"
#include "app/petal/PetalButtonHelper.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/forwarded/TransmitRoutes.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UINavigationController.h"

namespace {

// A uid given as a number or as text; anything else is no uid.
std::string noticeActionUid(const Json* value) {
  if (!value) return "";
  if (value->is_number()) return std::to_string(JsonValues::integer(*value));
  return JsonValues::text(*value).value_or("");
}

}  // namespace

void NoticeReplyListViewController::transmitBtnAction() {
  if (!noticeInfo) return;
  const NotificationAPI::TransmitSource source = NotificationAPI::transmitSourceDictWitNoticeInfo(*noticeInfo);
  pushScreen(ScreenMakers::make(kTransmitScreen, Json{{"attachment", source.attachment},
                                                      {"notice", {{"noticeId", noticeInfo->noticeId}}},
                                                      {"userUID", BaseUserConfigInfo::getUserUID()},
                                                      {"userFID", BaseUserConfigInfo::getppFidString()}}));
}

void NoticeReplyListViewController::didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) {
  TransmitRoutes::open(type == 15 ? TransmitRoutes::courseChatRoute(quote, classId)
                                  : TransmitRoutes::contentRoute(quote, type),
                       navigationController());
}

void NoticeReplyListViewController::didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) {
  TransmitRoutes::open(TransmitRoutes::sourceRoute(quote, type), navigationController());
}

void NoticeReplyListViewController::toggleWebBrowserWithLinkUrl(const std::string& url, const std::string& title,
                                                                bool hideTabbarFlag) {
  TransmitRoutes::open(TransmitRoutes::webRoute(url, title, hideTabbarFlag), navigationController());
}

void NoticeReplyListViewController::toShowUserDetailInfoWithUid(const std::string& uid, const std::string& name,
                                                                const std::string& pic) {
  Json arguments{{"isSelfInfo", uid == BaseUserConfigInfo::getUserUID()},
                 {"editBtnHidden", true},
                 {"quiteBtnHidden", true},
                 {"userUUID", uid},
                 {"userName", name}};
  if (!pic.empty()) arguments["userHeadUrl"] = pic;
  pushScreen(ScreenMakers::make(kPersonScreen, arguments));
}

void NoticeReplyListViewController::showUserInfoView() {
  if (noticeInfo) toShowUserDetailInfoWithUid(noticeInfo->createrId, noticeInfo->createrName, "");
}

void NoticeReplyListViewController::showReadCountView() {
  if (!noticeInfo) return;
  pushScreen(ScreenMakers::make(NoticeReadCountViewController::kScreen, Json{{"noticeId", noticeInfo->noticeId},
                                                                            {"countAll", noticeInfo->countAll},
                                                                            {"countRead", noticeInfo->countRead}}));
}

void NoticeReplyListViewController::praiseViewTapActionWithIndex(int64_t) {
  if (!noticeInfo) return;
  pushScreen(ScreenMakers::make(kPraiseListScreen, Json{{"type", 1},
                                                        {"from", 1},
                                                        {"noticeId", noticeInfo->noticeId},
                                                        {"praiseCount", noticeInfo->praiseCount}}));
}

void NoticeReplyListViewController::didTopicReplyTableViewCellSelectAddressWithComponents(const Json& components) {
  if (!components.is_object()) return;
  const std::string uid = noticeActionUid(DictionaryValues::member(components, "uid"));
  if (!uid.empty()) toShowUserDetailInfoWithUid(uid, DictionaryValues::text(components, "name"), "");
}

void NoticeReplyListViewController::topicReplyTableViewCellSendTagToView(int64_t index,
                                                                         const std::vector<std::string>& images,
                                                                         bool showSubViews) {
  isShowSubViews = showSubViews;
  if (!showSubViews || images.empty() || index < 0 || index >= static_cast<int64_t>(images.size())) return;
  ImagePreviewRequest request;
  request.arrPreviewImg = images;
  request.curIndex = index;
  request.imageUrlType = 1;
  request.deleteHidden = true;
  request.isCanZoom = true;
  pushScreen(ScreenMakers::make(request));
  isShowSubViews = false;
}

void NoticeReplyListViewController::showPetalOfReply(const std::shared_ptr<ReplyInfo>& reply) {
  if (!reply) return;
  PetalButtonHelper::showPetalResultView(reply->petalInfo, reply->dictionary(), view(), self());
}

void NoticeReplyListViewController::addUserFriend(const std::string& friendUid) {
  const std::weak_ptr<NoticeReplyListViewController> weak = self();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid, friendUid]() -> std::optional<Json> {
        return ContactsAPI::addUserFriendNeedValidate(uid, friendUid, "", "");
      },
      [weak](std::optional<Json> answer) {
        auto page = weak.lock();
        if (!page || !answer || !answer->is_object()) return;
        switch (DictionaryValues::integer(*answer, "result")) {
          case 0:
            page->displayHintAtBottom(DictionaryValues::text(*answer, "errorMsg"));
            return;
          case 1:
            page->displayHintAtBottom(DictionaryValues::text(*answer, "msg"));
            return;
          case 2:
            if (const Json* data = DictionaryValues::member(*answer, "data"))
              page->needCheckInfo(data->is_object() ? noticeActionUid(DictionaryValues::member(*data, "friendid")) : "");
            return;
          default:
            return;
        }
      });
}

void NoticeReplyListViewController::needCheckInfo(const std::string& friendId) {
  pushScreen(ScreenMakers::make(kCheckMessageScreen, Json{{"friendid", friendId}}));
}
