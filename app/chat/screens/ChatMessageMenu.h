#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/NSNotificationCenter.h"

class ChatPartners;
class ChatSession;
class DXMessageToolBar;
class MessageModel;
class UIGestureRecognizer;
class UITableView;
class UIViewController;

// The long-press menu of a chat row: copy a text, delete a message (with a time
// row left alone), forward a card through the forwarding centre. A long press on
// a sender's avatar puts "@name" into the input bar in place of the menu.
class ChatMessageMenu : public std::enable_shared_from_this<ChatMessageMenu> {
 public:
  static constexpr const char* kCopyAction = "copyMenuAction:";
  static constexpr const char* kDeleteAction = "deleteMenuAction:";
  static constexpr const char* kTransmitAction = "transmitMenuAction:";
  static constexpr const char* kTransmitTitle = "转发";

  struct Host {
    std::shared_ptr<ChatSession> session;
    std::string chatter;
    // Names of the partners by chat account.
    const ChatPartners* partners = nullptr;
    // The list and the input bar, while the screen has them.
    std::function<UITableView*()> table;
    std::function<DXMessageToolBar*()> inputBar;
    // Pushes a screen onto the chat's stack.
    std::function<void(const std::shared_ptr<UIViewController>&)> push;
  };

  explicit ChatMessageMenu(Host host) : host_(std::move(host)) {}
  ~ChatMessageMenu();
  // Made with its watch of the menu's hiding.
  static std::shared_ptr<ChatMessageMenu> make(Host host);

  // The menu's actions for a message row, in order (copy, delete, forward).
  static std::vector<std::string> menuActionsForModel(const MessageModel& model);
  void handleLongPress(UIGestureRecognizer& recognizer);
  bool resignMenu();
  void copyMenuAction();
  void deleteMenuAction();
  void transmitMenuAction();
  // Whether `action` is one of the menu's, and runs it when it is.
  static bool isMenuAction(const std::string& action);
  bool perform(const std::string& action);
  // The pressed message's row as the list has it now (rows that come above move it).
  std::optional<size_t> longPressIndexPath() const;
  bool isMenuShown() const { return menuShown_; }

 private:
  void removeLongPressRow(size_t row);

  Host host_;
  bool menuShown_ = false;
  std::string longPressId_;  // the pressed message (empty: none)
  NSNotificationCenter::ObserverToken hideToken_;
};
