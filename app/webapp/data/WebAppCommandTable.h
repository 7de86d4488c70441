#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class WebAppViewController;

// The page commands of the web-app host: the 62 `CLIENT_` names in dispatch order,
// each with a handler entry. The host's dispatcher compares a command's name
// exactly with the names in this order and runs the first equal entry's handler
// once; a name not in the table is ignored. An entry without a handler is a name
// that is recognised and does nothing (the handlers of features not built yet).
//
// The table file holds only the names. Each feature library installs its own
// handlers with setHandler from an install function of its own (the navigation
// and toolbar commands: WebAppNavigationCommands::install), which the client's
// start and the library's tests call; nothing here has to change for it.
// Main thread only.
class WebAppCommandTable {
 public:
  // `userInfo` is the page's payload: a dictionary, or null when it sent none.
  using Handler = std::function<void(WebAppViewController& host, const Json& userInfo)>;

  static constexpr const char* kExitWebapp = "CLIENT_EXIT_WEBAPP";
  static constexpr const char* kBackHome = "CLIENT_BACK_HOME";
  static constexpr const char* kExitLevel = "CLIENT_EXIT_LEVEL";
  static constexpr const char* kExitAll = "CLIENT_EXIT_ALL";
  static constexpr const char* kBarcodeScanner = "CLIENT_BARCODE_SCANNER";
  static constexpr const char* kSpeechRecognizer = "CLIENT_SPEECH_RECOGNIZER";
  static constexpr const char* kVoiceRecord = "CLIENT_VOICE_RECORD";
  static constexpr const char* kVideoPlayer = "CLIENT_VIDEO_PLAYER";
  static constexpr const char* kBooksOnShelf = "CLIENT_BOOKS_ON_SHELF";
  static constexpr const char* kDownloadBook = "CLIENT_DOWNLOAD_BOOK";
  static constexpr const char* kReadBook = "CLIENT_READ_BOOK";
  static constexpr const char* kOpenBookDetail = "CLIENT_OPEN_BOOK_DETAIL";
  static constexpr const char* kOpenUrl = "CLIENT_OPEN_URL";
  static constexpr const char* kToolbarType = "CLIENT_TOOLBAR_TYPE";
  static constexpr const char* kLogin = "CLIENT_LOGIN";
  static constexpr const char* kLoginStatus = "CLIENT_LOGIN_STATUS";
  static constexpr const char* kThirdLogin = "CLIENT_THIRD_LOGIN";
  static constexpr const char* kGetUserinfo = "CLIENT_GET_USERINFO";
  static constexpr const char* kPostDatainfo = "CLIENT_POST_DATAINFO";
  static constexpr const char* kCustomMenu = "CLIENT_CUSTOM_MENU";
  static constexpr const char* kCustomLeftbtn = "CLIENT_CUSTOM_LEFTBTN";
  static constexpr const char* kShareItem = "CLIENT_SHARE_ITEM";
  static constexpr const char* kAddCollection = "CLIENT_ADD_COLLECTION";
  static constexpr const char* kCollectionStatus = "CLIENT_COLLECTION_STATUS";
  static constexpr const char* kAppSubscriptionStatus = "CLIENT_APP_SUBSCRIPTION_STATUS";
  static constexpr const char* kResSubscriptionStatus = "CLIENT_RES_SUBSCRIPTION_STATUS";
  static constexpr const char* kSubscribeRes = "CLIENT_SUBSCRIBE_RES";
  static constexpr const char* kRemoveRes = "CLIENT_REMOVE_RES";
  static constexpr const char* kOpenRes = "CLIENT_OPEN_RES";
  static constexpr const char* kOpenContacts = "CLIENT_OPEN_CONTACTS";
  static constexpr const char* kOpenGrouplist = "CLIENT_OPEN_GROUPLIST";
  static constexpr const char* kAddtoGroup = "CLIENT_ADDTO_GROUP";
  static constexpr const char* kOpenGroup = "CLIENT_OPEN_GROUP";
  static constexpr const char* kDisplayMessage = "CLIENT_DISPLAY_MESSAGE";
  static constexpr const char* kOpenTopic = "CLIENT_OPEN_TOPIC";
  static constexpr const char* kWriteTopic = "CLIENT_WRITE_TOPIC";
  static constexpr const char* kOpenUserinfo = "CLIENT_OPEN_USERINFO";
  static constexpr const char* kUserSubscribes = "CLIENT_USER_SUBSCRIBES";
  static constexpr const char* kOpenNoteDetail = "CLIENT_OPEN_NOTE_DETAIL";
  static constexpr const char* kOpenNoteFolder = "CLIENT_OPEN_NOTE_FOLDER";
  static constexpr const char* kTransferInfo = "CLIENT_TRANSFER_INFO";
  static constexpr const char* kOpenSendNotice = "CLIENT_OPEN_SEND_NOTICE";
  static constexpr const char* kPreviewImages = "CLIENT_PREVIEW_IMAGES";
  static constexpr const char* kShowTopicReplyBar = "CLIENT_SHOW_TOPIC_REPLY_BAR";
  static constexpr const char* kTriggerReplyInput = "CLIENT_TRIGGER_REPLY_INPUT";
  static constexpr const char* kChooseImage = "CLIENT_CHOOSE_IMAGE";
  static constexpr const char* kChooseContact = "CLIENT_CHOOSE_CONTACT";
  static constexpr const char* kBeginProjector = "CLIENT_BEGIN_PROJECTOR";
  static constexpr const char* kStopProjector = "CLIENT_STOP_PROJECTOR";
  static constexpr const char* kRefreshStatus = "CLIENT_REFRESH_STATUS";
  static constexpr const char* kSendAffair = "CLIENT_SEND_AFFAIR";
  static constexpr const char* kAttachmentSelected = "CLIENT_ATTACHMENT_SELECTED";
  static constexpr const char* kCreateHomework = "CLIENT_CREATE_HOMEWORK";
  static constexpr const char* kProjectorFile = "CLIENT_PROJECTOR_FILE";
  static constexpr const char* kShowPetal = "CLIENT_SHOW_PETAL";
  static constexpr const char* kOperateFriend = "CLIENT_OPERATE_FRIEND";
  static constexpr const char* kOpenNoticeByid = "CLIENT_OPEN_NOTICE_BYID";
  static constexpr const char* kAddMember = "CLIENT_ADD_MEMBER";
  static constexpr const char* kImAddPersonToGroup = "CLIENT_IM_ADD_PERSON_TO_GROUP";
  static constexpr const char* kOpenChat = "CLIENT_OPEN_CHAT";
  static constexpr const char* kSegmentControl = "CLIENT_SEGMENT_CONTROL";
  static constexpr const char* kShowCoursePetal = "CLIENT_SHOW_COURSE_PETAL";

  // Names the client sends to pages without a command of that name.
  static constexpr const char* kRefreshEvent = "CLIENT_REFRESH_EVENT";
  static constexpr const char* kDismissMask = "CLIENT_DISMISS_MASK";
  static constexpr const char* kChooseContactResult = "CLIENT_CHOOSE_CONTACT_RESULT";
  static constexpr const char* kChooseImageResult = "CLIENT_CHOOSE_IMAGE_RESULT";

  // The 62 names in dispatch order.
  static const std::vector<std::string>& names();
  static bool contains(const std::string& name);

  // Sets (or, with an empty handler, clears) the entry of a name of the table;
  // false for a name the table does not hold.
  static bool setHandler(const std::string& name, Handler handler);
  static bool hasHandler(const std::string& name);
  // Runs `Entries` (the setHandler calls of one command family) once per process:
  // the families' install functions.
  template <void (*Entries)()>
  static void installOnce() {
    static std::once_flag once;
    std::call_once(once, Entries);
  }

  // Runs the entry of the name; false when the name is not in the table.
  static bool dispatch(WebAppViewController& host, const std::string& name, const Json& userInfo);
};
