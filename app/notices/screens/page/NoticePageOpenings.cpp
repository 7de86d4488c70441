/*
 * Turns taps on the notice page into opened screens. The usual path takes the current notice or
 * the tapped values, fills a request record, lets ScreenMakers::make build the screen and hands it
 * to pushScreen. Forwarded items, their sources and web links go through TransmitRoutes with the
 * page's navigation controller instead. The page is held weakly and locked in each call, so a tap
 * that arrives after it is gone opens nothing. addUserFriend is the asynchronous one: it asks the
 * service on a background queue, then shows a hint or goes on to needCheckInfo.
 */
#include "app/notices/screens/page/NoticePageOpenings.h"

#include "app/forwarding/data/records/TransmitCenterRequest.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/friends/data/records/FriendScreenRequests.h"
#include "app/group/data/records/ImagePreviewRequest.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/notices/data/NotificationAPI.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/petal/screens/PetalButtonHelper.h"
#include "app/userinfo/data/records/UserInforRequest.h"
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
  // Callers pass the result of a key lookup straight in, so a missing key arrives as null and must
  // read as "no uid". The number 10234 and the text "10234" both come out as "10234".
  if (!value) return "";
  if (value->is_number()) return std::to_string(JsonValues::integer(*value));
  return JsonValues::text(*value).value_or("");
}

}  // namespace

// Does nothing when there is no screen, no page or no navigation controller, so callers need not
// test what ScreenMakers::make returned.
void NoticePageOpenings::pushScreen(const std::shared_ptr<UIViewController>& screen) {
  const auto page = host_.screen.lock();
  if (!screen || !page) return;
  // Must be set before the push: the navigation controller reads it while pushing, and a later
  // change would leave the tab bar showing.
  screen->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = page->navigationController()) nav->pushViewController(screen, true);
}

void NoticePageOpenings::transmitBtnAction() {
  const std::shared_ptr<NoticeInfo> noticeInfo = host_.notice();
  if (!noticeInfo) return;
  const NotificationAPI::TransmitSource source = NotificationAPI::transmitSourceDictWitNoticeInfo(*noticeInfo);
  TransmitCenterRequest request;
  // The item has the shape {"attachment": ..., "notice": {"noticeId": ...}}: the attachment
  // describes the notice to forward, and the nested id names it.
  request.item = {{"attachment", source.attachment}, {"notice", {{"noticeId", noticeInfo->noticeId}}}};
  request.userUID = BaseUserConfigInfo::getUserUID();
  request.userFID = BaseUserConfigInfo::getppFidString();
  pushScreen(ScreenMakers::make(request));
}

void NoticePageOpenings::didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) {
  const auto page = host_.screen.lock();
  if (!page) return;
  // Type 15 takes the course chat route, the one that needs the page's class; classId() is not
  // called for other types.
  TransmitRoutes::open(type == 15 ? TransmitRoutes::courseChatRoute(quote, host_.classId())
                                  : TransmitRoutes::contentRoute(quote, type),
                       page->navigationController());
}

void NoticePageOpenings::didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) {
  if (const auto page = host_.screen.lock())
    TransmitRoutes::open(TransmitRoutes::sourceRoute(quote, type), page->navigationController());
}

// The one-argument overload comes here with an empty title and the tab bar hidden. pushScreen is
// not involved, so the flag travels inside the route.
void NoticePageOpenings::toggleWebBrowserWithLinkUrl(const std::string& url, const std::string& title,
                                                                bool hideTabbarFlag) {
  if (const auto page = host_.screen.lock())
    TransmitRoutes::open(TransmitRoutes::webRoute(url, title, hideTabbarFlag), page->navigationController());
}

void NoticePageOpenings::toShowUserDetailInfoWithUid(const std::string& uid, const std::string& name,
                                                                const std::string& pic) {
  // Mind the order: this method takes the name before the picture, while person() takes the
  // picture before the name. Both are strings, so the compiler would not notice a swap.
  UserInforRequest person = UserInforRequest::person(uid, "", pic, name);
  // The viewer's own uid marks the request as self info, so tapping one's own name is told apart
  // from tapping someone else's.
  person.isSelfInfo = uid == BaseUserConfigInfo::getUserUID();
  pushScreen(ScreenMakers::make(person));
}

void NoticePageOpenings::showUserInfoView() {
  if (const std::shared_ptr<NoticeInfo> notice = host_.notice())
    toShowUserDetailInfoWithUid(notice->createrId, notice->createrName, "");
}

// The counts are copied from the notice at the moment of the tap, so the opened screen starts from
// the numbers the page holds then.
void NoticePageOpenings::showReadCountView() {
  const std::shared_ptr<NoticeInfo> noticeInfo = host_.notice();
  if (!noticeInfo) return;
  pushScreen(ScreenMakers::make(NoticeReadCountRequest{
      .noticeId = noticeInfo->noticeId, .countAll = noticeInfo->countAll, .countRead = noticeInfo->countRead}));
}

// The tapped index is ignored: a tap on any praiser opens the whole list.
void NoticePageOpenings::praiseViewTapActionWithIndex(int64_t) {
  const std::shared_ptr<NoticeInfo> noticeInfo = host_.notice();
  if (!noticeInfo) return;
  pushScreen(ScreenMakers::make(NotePraiseListRequest{.type = 1, .from = 1, .noticeId = noticeInfo->noticeId, .praiseCount = noticeInfo->praiseCount}));
}

void NoticePageOpenings::didTopicReplyTableViewCellSelectAddressWithComponents(const Json& components) {
  if (!components.is_object()) return;
  // The uid may be a number or text here. Without a usable one nothing opens, since the name alone
  // does not identify a person.
  const std::string uid = noticeActionUid(DictionaryValues::member(components, "uid"));
  if (!uid.empty()) toShowUserDetailInfoWithUid(uid, DictionaryValues::text(components, "name"), "");
}

// Serves the pictures of both the notice row and the reply rows. The index must fall inside
// `images`: with three pictures 0 to 2 open the viewer, while 3 or -1 stop at the check.
void NoticePageOpenings::topicReplyTableViewCellSendTagToView(int64_t index,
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
  // The flag is true while the viewer is being pushed and goes back to false right after, so code
  // that runs during the push can tell.
  isShowSubViews = false;
}

void NoticePageOpenings::showPetalOfReply(const std::shared_ptr<ReplyInfo>& reply) {
  const auto page = host_.screen.lock();
  if (!reply || !page) return;
  // `page` is a locked pointer, which keeps the view alive for the whole call.
  PetalButtonHelper::showPetalResultView(reply->petalInfo, reply->dictionary(), page->view(), page);
}

void NoticePageOpenings::addUserFriend(const std::string& friendUid) {
  // Needs this object to be owned by a shared_ptr; otherwise the weak pointer is empty and the
  // answer is dropped.
  const std::weak_ptr<NoticePageOpenings> weak = weak_from_this();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid, friendUid]() -> std::optional<Json> {
        return ContactsAPI::addUserFriendNeedValidate(uid, friendUid, "", "");
      },
      [weak](std::optional<Json> answer) {
        auto openings = weak.lock();
        // A page closed in the meantime, a failed request or an answer that is not an object ends
        // here without a hint.
        if (!openings || !answer || !answer->is_object()) return;
        switch (DictionaryValues::integer(*answer, "result")) {
          case 0:
            openings->host_.hint(DictionaryValues::text(*answer, "errorMsg"));
            return;
          case 1:
            openings->host_.hint(DictionaryValues::text(*answer, "msg"));
            return;
          // Result 2 means the other person must approve first: the flow goes on to the check
          // message screen with `friendid` from the data. Without "data" nothing opens.
          case 2:
            if (const Json* data = DictionaryValues::member(*answer, "data"))
              openings->needCheckInfo(data->is_object() ? noticeActionUid(DictionaryValues::member(*data, "friendid")) : "");
            return;
          default:
            return;
        }
      });
}

void NoticePageOpenings::needCheckInfo(const std::string& friendId) {
  pushScreen(ScreenMakers::make(SendCheckMessageRequest::to(friendId)));
}
