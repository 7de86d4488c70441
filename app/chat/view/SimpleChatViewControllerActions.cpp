// The chat screen's taps in rows (links, voice, pictures, avatars, resends; cards go
// to the card taps) and the more panel's cards going out.
#include <algorithm>
#include <chrono>
#include <thread>

#include "app/chat/view/DXMessageTextView.h"
#include "app/chat/view/MessageModel.h"
#include "app/chat/view/SimpleChatViewController.h"
#include "app/forwarding/records/TransmitAttachment.h"
#include "app/foundation/BaseUserConfigInfo.h"
#include "app/group/records/ImagePreviewRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NSBundle.h"
#include "platform/kits/chat/EMCDDeviceManager.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EMMessageBody.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

namespace chat_actions_detail {

EMChatManager& kit() { return EaseMob::sharedInstance().chatManager(); }

}  // namespace chat_actions_detail

namespace chat_actions_ns = chat_actions_detail;

// --- Row events ---

void SimpleChatViewController::routerEventWithName(const ChatRowEvent& event) {
  const std::string& name = event.name;
  if (name == chat_events::kTextURLTap) {
    if (!event.url.empty()) chatTextCellUrlPressed(event.url);
  } else if (name == chat_events::kAudioBubbleTap) {
    voice_->chatAudioCellBubblePressed(event.message);
  } else if (name == chat_events::kImageBubbleTap) {
    chatImageCellBubblePressed(event.message);
  } else if (name == chat_events::kResendButtonTap) {
    resendFromCell(event.resendCell);
  } else if (name == chat_events::kChatHeadImageTap) {
    if (event.message) openSendersPage(*event.message);
  } else if (name == chat_events::kTransmitTap) {
    if (event.message) cardTaps_->tapForwardedCard(event.message->ext);
  }
}

void SimpleChatViewController::chatTextCellUrlPressed(const std::string& url) {
  cardTaps_->toggleWebBrowserWithToolbarType(url, std::nullopt, 1);
}

void SimpleChatViewController::resendFromCell(EMChatViewCell* cell) {
  if (!cell) return;
  const auto& model = cell->messageModel();
  if (!model || !model->message) return;
  const auto index = ChatRowList::indexOfMessage(session_->rows(), model->messageId());
  if (!index) return;
  tableView_->beginUpdates();
  tableView_->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int64_t>(*index), 0)},
                                     UITableViewRowAnimationNone);
  tableView_->endUpdates();
  chat_actions_ns::kit().asyncResendMessage(model->message);
}

void SimpleChatViewController::openSendersPage(const MessageModel& model) {
  if (model.messageId().find("hello") != std::string::npos) return;  // a course greeting
  const bool own = model.username == BaseUserConfigInfo::getUserUID();
  auto page = ScreenMakers::make("UserInforViewController", Json{{"userUUID", model.username},
                                                               {"isSelfInfo", own},
                                                               {"editBtnHidden", true},
                                                               {"quiteBtnHidden", true},
                                                               {"isFromSingleChat", conversationType_ == 0}});
  if (!page) return;
  page->setHidesBottomBarWhenPushed(true);
  pushVcAndResignFr(page, true);
}

// --- Pictures ---

void SimpleChatViewController::chatImageCellBubblePressed(const std::shared_ptr<MessageModel>& model) {
  if (!model) return;
  const auto body = model->message ? model->message->firstBody() : nullptr;
  const auto* pictured = dynamic_cast<const EMThumbnailedMessageBody*>(body.get());
  const bool image = dynamic_cast<const EMImageMessageBody*>(body.get()) != nullptr;
  if (model->message && !pictured) return;
  if (pictured && pictured->thumbnailDownloadStatus() != EMAttachmentDownloadSuccessed) {
    std::weak_ptr<SimpleChatViewController> weak = self();
    chat_actions_ns::kit().asyncFetchMessageThumbnail(
        model->message, {},
        [weak](const std::shared_ptr<EMMessage>& fetched, const EMErrorPtr& error) {
          auto screen = weak.lock();
          if (!screen) return;
          if (error) showHint(*screen, NSBundle::mainBundle().localizedStringForKey("message.thumImageFail"));
          else screen->reloadTableViewDataWithMessage(fetched);
        },
        &DispatchQueue::main());
    return;
  }
  if (model->message && !image) return;  // a film with its thumbnail
  if (model->message) session_->acknowledge({model->message}, true);
  std::string local = model->message ? (pictured ? pictured->localPath() : std::string()) : model->localPath;
  const std::string& address = !model->imageRemoteURL.empty() ? model->imageRemoteURL : local;
  if (address.empty()) return;
  const auto found = std::find(session_->pictureAddresses().begin(), session_->pictureAddresses().end(), address);
  if (found == session_->pictureAddresses().end()) return;  // never at a position that is not there
  ImagePreviewRequest request;
  request.arrPreviewImg = session_->pictureAddresses();
  request.curIndex = found - session_->pictureAddresses().begin();
  request.imageUrlType = 6;
  request.deleteHidden = true;
  request.isCanZoom = true;
  auto viewer = ScreenMakers::make(request);
  if (!viewer) return;
  viewer->setHidesBottomBarWhenPushed(true);
  pushVcAndResignFr(viewer, true);
}

// --- Pushes and web pages ---

void SimpleChatViewController::customPushViewController(const std::shared_ptr<UIViewController>& screen, bool animated) {
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(true);
  if (auto* navigation = navigationController()) navigation->pushViewController(screen, animated);
}

void SimpleChatViewController::pushVcAndResignFr(const std::shared_ptr<UIViewController>& screen, bool) {
  if (chatToolBar_) chatToolBar_->inputTextView().resignFirstResponder();
  customPushViewController(screen, true);
}

// --- The more panel's cards ---

void SimpleChatViewController::sendAttachments(const Json& attachments) {
  const Json items = attachments.is_array() ? attachments : Json::array();
  std::weak_ptr<SimpleChatViewController> weak = self();
  session_->sendCards(items, kCardInterval, [weak] {
    if (auto screen = weak.lock()) screen->loadMoreMessages();
  });
}
