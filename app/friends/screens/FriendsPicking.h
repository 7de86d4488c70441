#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/friends/screens/FriendsSearchViewController.h"
#include "app/friends/screens/PickedChats.h"

class FriendsViewController;
class PersonInfo;

// The picking of the friend list: the selection, the confirm button's count, and what
// the confirm does by the list's mode (the forwarding question and the chats it opens,
// the chat's new members, a friend group's members, else the opener's pick); it also
// takes the friend search's answers in pick mode. It acts for its list, which owns it.
class FriendsPicking : public FriendsSearchViewDelegate {
 public:
  using Persons = std::vector<std::shared_ptr<PersonInfo>>;

  explicit FriendsPicking(FriendsViewController& list);

  // The picks, in the order made, and (modes 7 and 8) the friend group's members
  // when the list opened.
  Persons tempSelPersonArray;
  std::vector<std::string> defaultSeletedUids;

  int64_t isContainsObjectInTemp(const std::shared_ptr<PersonInfo>& person) const;
  void setSelectedPerson(const std::shared_ptr<PersonInfo>& person);
  void setSelectedCount(size_t count);
  // The listed friends take the ticks of `selection` (users only, by uid).
  void resetPersonObjects(const Persons& selection);
  void submitInvitePersons();
  // The forwarding question's text for a selection: up to three labels joined by
  // "、", "..." at a fourth, "(群聊)" unless exactly one person.
  static std::string transmitConfirmText(const Persons& selection);
  void showTransmitConfirmAlert(const std::string& text);
  void createGroupChat();
  void createSingleChat(const std::shared_ptr<PersonInfo>& person);
  // Mode 8: who joins (collected, not members before) and who leaves.
  struct MemberChange {
    std::vector<std::string> added;
    std::vector<std::string> removed;
  };
  static MemberChange friendGroupChange(const std::vector<std::string>& before, const std::vector<std::string>& after);

  // --- the friend search's answers ---
  void didSearchContactsAddAllSelected(const Persons& selection) override;
  void searchDidChooseChatPerson(const std::shared_ptr<PersonInfo>& person) override { createSingleChat(person); }
  void searchDidConfirmPick() override { submitInvitePersons(); }

 private:
  void finishPick();
  void addChatMembers();
  // A refused chat's error as the list's toast.
  static PickedChats::ShowError toastError();
  void saveFriendGroupMembers();

  FriendsViewController& list_;
};
