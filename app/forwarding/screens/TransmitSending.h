#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/forwarding/data/records/TransmitViewRequest.h"
#include "platform/ui/UIAlertView.h"

class MessageCenterView;
class PersonInfo;
class TransmitChatInfo;
class UIViewController;

// The destination picker's confirmation and sending: the destination the user
// chose, the question asked before the item goes, the forward into a notebook
// (told in the picker's hint box, back to the screen below the centre when it
// went), the chat the item is sent into, and the single chats the search opens
// with people. The picker owns it and is its host.
class TransmitSending : public UIAlertViewDelegate, public std::enable_shared_from_this<TransmitSending> {
 public:
  struct Host {
    // The picker: it pushes the chats and shows the HUD and the hints.
    std::weak_ptr<UIViewController> screen;
    // The picker's hint box.
    std::function<MessageCenterView*()> messageBox;
    // Ends the search field's editing; true when it was editing.
    std::function<bool()> endSearchEditing;
    // Leaves the picker for the screen the forward started from.
    std::function<void()> backToSource;
  };

  TransmitSending(TransmitViewRequest request, Host host) : request_(std::move(request)), host_(std::move(host)) {}

  // The destination a tap chose, and its recent-destination uuid.
  void select(const TransmitDestination& destination, const std::string& uuid);
  // A fresh list forgets the choice.
  void deselect() { selection_.reset(); }
  const std::optional<TransmitDestination>& selection() const { return selection_; }
  const std::string& selectionUUID() const { return selectionUUID_; }
  bool isSending() const { return sending_; }

  // Asks before the item goes into the chosen chat.
  void askToSendIntoChat(const std::shared_ptr<TransmitChatInfo>& chat);
  // Asks `message` (under "确定发送给:"); an empty one asks nothing and forgets the choice.
  void askToSend(const std::string& message);
  // A person the search found: asked first while the item is being forwarded.
  void tapSearchPerson(const std::shared_ptr<PersonInfo>& person);
  void createSingleChat(const std::shared_ptr<PersonInfo>& person);
  // A hint in the picker's box for `seconds`.
  void showText(const std::string& text, double seconds);

  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

 private:
  void forget();
  void answerConfirmation(long buttonIndex);
  void forwardToNotebook();
  void sendIntoChat(const TransmitChatInfo& chat);
  void openChat(const std::string& chatId, int64_t chatType, const std::string& title);
  void showSelfChatAlert();
  void setTouchesTaken(bool on);

  TransmitViewRequest request_;
  Host host_;
  std::optional<TransmitDestination> selection_;
  std::string selectionUUID_;
  std::shared_ptr<TransmitChatInfo> pendingChat_;
  std::shared_ptr<PersonInfo> pendingPerson_;
  bool sending_ = false;
  std::shared_ptr<UIAlertView> confirmAlert_, selfChatAlert_;
};
