#pragma once

#include <memory>

#include "app/chat/records/ChatMemberCategoryRequest.h"
#include "app/widgets/QMViewController.h"

// The chat member picker: the sources a chat's members are chosen from and the
// typed phone numbers and e-mail addresses.
class ChatMemberCategoryViewController : public QMViewController {
  struct Passkey {};

 public:
  static constexpr const char* kScreen = ChatMemberCategoryRequest::kScreen;

  static std::shared_ptr<ChatMemberCategoryViewController> create(const ChatMemberCategoryRequest& request);
  ChatMemberCategoryViewController(Passkey, ChatMemberCategoryRequest request);
  // The registry's maker, by name with JSON and by the typed request.
  static void install();

  int64_t categoryViewType() const { return request_.categoryViewType; }
  int64_t categorySearchType() const { return request_.categorySearchType; }

 private:
  ChatMemberCategoryRequest request_;
};
