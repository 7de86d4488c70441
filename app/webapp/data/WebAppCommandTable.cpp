#include "app/webapp/data/WebAppCommandTable.h"

#include <algorithm>
#include <map>

namespace web_app_command_table_detail {

using T = WebAppCommandTable;

std::map<std::string, T::Handler>& handlers() {
  static std::map<std::string, T::Handler> table;
  return table;
}

}  // namespace web_app_command_table_detail

const std::vector<std::string>& WebAppCommandTable::names() {
  static const std::vector<std::string> table = {
      kExitWebapp, kBackHome, kExitLevel, kExitAll, kBarcodeScanner, kSpeechRecognizer, kVoiceRecord,
      kVideoPlayer, kBooksOnShelf, kDownloadBook, kReadBook, kOpenBookDetail, kOpenUrl, kToolbarType, kLogin,
      kLoginStatus, kThirdLogin, kGetUserinfo, kPostDatainfo, kCustomMenu, kCustomLeftbtn, kShareItem,
      kAddCollection, kCollectionStatus, kAppSubscriptionStatus, kResSubscriptionStatus, kSubscribeRes,
      kRemoveRes, kOpenRes, kOpenContacts, kOpenGrouplist, kAddtoGroup, kOpenGroup, kDisplayMessage, kOpenTopic,
      kWriteTopic, kOpenUserinfo, kUserSubscribes, kOpenNoteDetail, kOpenNoteFolder, kTransferInfo,
      kOpenSendNotice, kPreviewImages, kShowTopicReplyBar, kTriggerReplyInput, kChooseImage, kChooseContact,
      kBeginProjector, kStopProjector, kRefreshStatus, kSendAffair, kAttachmentSelected, kCreateHomework,
      kProjectorFile, kShowPetal, kOperateFriend, kOpenNoticeByid, kAddMember, kImAddPersonToGroup, kOpenChat,
      kSegmentControl, kShowCoursePetal,
  };
  return table;
}

bool WebAppCommandTable::contains(const std::string& name) {
  const auto& table = names();
  return std::find(table.begin(), table.end(), name) != table.end();
}

bool WebAppCommandTable::setHandler(const std::string& name, Handler handler) {
  if (!contains(name)) return false;
  auto& table = web_app_command_table_detail::handlers();
  if (handler) table[name] = std::move(handler);
  else table.erase(name);
  return true;
}

bool WebAppCommandTable::hasHandler(const std::string& name) {
  return web_app_command_table_detail::handlers().count(name) > 0;
}

bool WebAppCommandTable::dispatch(WebAppViewController& host, const std::string& name, const Json& userInfo) {
  if (!contains(name)) return false;
  auto& table = web_app_command_table_detail::handlers();
  auto found = table.find(name);
  if (found == table.end()) return true;
  // A copy: a handler may replace its own entry.
  Handler handler = found->second;
  handler(host, userInfo);
  return true;
}
