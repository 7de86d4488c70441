/*
 * Runs group chat against a real room on the test server: fetching its record, talking in it,
 * commands, the archive, leaving and joining. For each test the fixture makes a room with an owner
 * and two members, and the tests log some of these accounts in as kits. Results come back through
 * callbacks or through the recorder that stands in as delegate, and waitFor turns both into steps.
 * The helpers work on group_, so a test that puts another room there moves them all to that room.
 */
#include <algorithm>
#include <set>

#include "tests/platform/kits/chat/ChatKitFixture.h"

namespace chat_kit_test {

class ChatGroups : public ChatKitTest {
 protected:
  // A room of an owner and two members, as the contacts service makes it.
  void SetUp() override {
    // The base fixture goes first because the accounts and the room below need its server.
    ChatKitTest::SetUp();
    owner_ = newAccount("owner");
    first_ = newAccount("first");
    second_ = newAccount("second");
    // A name of its own for every test keeps rooms from earlier tests on the same server out of
    // the results.
    group_ = uniqueName("room");
    ASSERT_TRUE(server().createRoom({group_, "数学组", "{\"silent\":0,\"showQRCode\":1}", owner_, {first_, second_}}))
        << server().logTail();
  }

  // A successful fetch leaves error null, which is why the tests check it before they use the
  // group.
  struct Fetched {
    std::shared_ptr<EMGroup> group;
    EMErrorPtr error;
  };
  // Makes one blocking call of the asynchronous fetch. If no answer comes in time, the failure is
  // recorded and both pointers stay null.
  Fetched fetch(Kit& kit) {
    Fetched out;
    bool done = false;
    kit.manager().asyncFetchGroupInfo(group_, [&](const std::shared_ptr<EMGroup>& group, const EMErrorPtr& error) {
      out = {group, error};
      // Set last, since the wait below goes on as soon as it is true and out must be filled by
      // then.
      done = true;
    });
    EXPECT_TRUE(waitFor([&] { return done; }));
    return out;
  }

  // For checks where only membership counts and the order of the list is not in question.
  static std::set<std::string> setOf(const std::vector<std::string>& ids) { return {ids.begin(), ids.end()}; }

  // Type 1 marks a group message, the same 1 the tests pass to conversationForChatter for a group.
  std::shared_ptr<EMMessage> groupText(const std::string& text) {
    auto message = textMessage(group_, text);
    message->setMessageType(1);
    return message;
  }

  std::string owner_, first_, second_, group_;
};

TEST_F(ChatGroups, TheLocalRecordHasNoOwnerUntilAFetchBringsTheRoom) {
  Kit& owner = onlineKit(owner_);
  // Gives a record even for a room this device has not fetched yet; only the id is filled in.
  const auto local = owner.manager().groupWithId(group_);
  EXPECT_EQ(local->groupId(), group_);
  EXPECT_TRUE(local->owner().empty());
  EXPECT_TRUE(local->occupants().empty());

  const Fetched fetched = fetch(owner);
  ASSERT_FALSE(fetched.error) << fetched.error->description();
  EXPECT_EQ(fetched.group->groupSubject(), "数学组");
  EXPECT_EQ(fetched.group->groupDescription(), "{\"silent\":0,\"showQRCode\":1}");
  EXPECT_EQ(fetched.group->owner(), owner_);
  // The owner first, then the members by chat id, whatever order the server lists them in.
  std::vector<std::string> members = {first_, second_};
  std::sort(members.begin(), members.end());
  EXPECT_EQ(fetched.group->occupants(), (std::vector<std::string>{owner_, members[0], members[1]}));
  EXPECT_TRUE(fetched.group->isPushNotificationEnabled());
  // Kept: the local record now is the fetched one.
  EXPECT_EQ(owner.manager().groupWithId(group_)->owner(), owner_);
  // The owner counts as an occupant, so two members make three.
  EXPECT_EQ(owner.manager().groupWithId(group_)->groupOccupantsCount(), 3);
}

TEST_F(ChatGroups, MembersFindTheGroupAndItsMessagesNameTheRealSender) {
  Kit& owner = onlineKit(owner_);
  Kit& first = onlineKit(first_);
  first.manager().asyncFetchMyGroupsList();
  ASSERT_TRUE(waitFor([&] { return !first.recorder->groupLists.empty(); }));
  const auto& mine = first.recorder->groupLists[0];
  // Searched rather than compared as a whole, so that other groups in the list would not matter.
  ASSERT_TRUE(std::any_of(mine.begin(), mine.end(), [&](const auto& g) { return g->groupId() == group_; }));
  // A fetch also sends the device into the room, and the owner has to be there to hear the message
  // live.
  ASSERT_FALSE(fetch(owner).error);

  const auto sent = first.manager().asyncSendMessage(groupText("大家好"));
  ASSERT_TRUE(waitFor([&] { return owner.recorder->received.size() == 1; }));
  const auto& got = owner.recorder->received[0];
  EXPECT_EQ(got->messageId(), sent->messageId());
  // The sender is the member who wrote, while conversationChatter below is the room. Mixing up the
  // two would file the message under a private chat.
  EXPECT_EQ(got->from(), first_);
  EXPECT_EQ(got->groupSenderName(), first_);
  EXPECT_EQ(got->conversationChatter(), group_);
  EXPECT_EQ(got->messageType(), EMMessageTypeGroupChat);
  EXPECT_EQ(textOf(*got), "大家好");
  ASSERT_TRUE(waitFor([&] { return sent->deliveryState() == EMMessageDeliveryStateDelivered; }));
  // The sender's own echo from the room is not a second message.
  EXPECT_FALSE(waitFor([&] { return !first.recorder->received.empty(); }, 0.5));
  // The wait above is meant to run out after half a second. The store is asked as well, because a
  // duplicate could be kept without the delegate being told.
  EXPECT_EQ(first.manager().conversationForChatter(group_, 1)->loadAllMessages().size(), 1u);
}

TEST_F(ChatGroups, ACommandReachesTheMembersOnceLiveOrFromTheArchiveAndIsNotKept) {
  Kit& owner = onlineKit(owner_);
  Kit& first = makeKit("first-phone");
  ASSERT_EQ(login(first, first_, password(first_)), 0);
  // In the room and past its archive: a command sent before would come from the
  // archive, not live.
  ASSERT_TRUE(waitFor([&] { return first.recorder->offlineEnds.size() == 1; }));
  EMErrorPtr error;
  ASSERT_TRUE(owner.manager().fetchGroupInfo(group_, &error));
  ASSERT_FALSE(error);
  ASSERT_FALSE(fetch(first).error);

  // Returns only after the room has taken the command, so the order of sending and logging off or
  // on below is certain.
  auto silence = [&](int silent) {
    auto command = std::make_shared<EMChatCommand>();
    command->setCmd("silentTalk");
    auto message = std::make_shared<EMMessage>(
        group_, std::vector<std::shared_ptr<IEMMessageBody>>{std::make_shared<EMCommandMessageBody>(command)});
    message->setMessageType(1);
    message->setRequireEncryption(false);
    message->setExt({{"silent", silent}});
    owner.manager().asyncSendMessage(message);
    EXPECT_TRUE(waitFor([&] { return message->deliveryState() == EMMessageDeliveryStateDelivered; }));
  };
  silence(1);
  // Live once the device is in the room; from the room's archive when the command went
  // out while the device was still entering it (the fetch above sends it in, and
  // answers before the room has let it in).
  ASSERT_TRUE(waitFor([&] { return first.recorder->commands.size() + first.recorder->offlineCommands.size() == 1; }));
  // Both ways are correct, so the way the first command took is remembered and the totals at the
  // end are worked out from it.
  const bool live = first.recorder->commands.size() == 1;
  const std::shared_ptr<EMMessage> got = live ? first.recorder->commands[0] : first.recorder->offlineCommands[0];
  auto* body = dynamic_cast<EMCommandMessageBody*>(got->firstBody().get());
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->action(), "silentTalk");
  EXPECT_EQ(got->ext(), (Json{{"silent", 1}}));
  EXPECT_EQ(got->from(), owner_);
  // A command goes to its own delegate call and leaves no trace among the messages, neither
  // reported nor stored.
  EXPECT_TRUE(first.recorder->received.empty());
  EXPECT_TRUE(first.manager().conversationForChatter(group_, 1)->loadAllMessages().empty());

  // Away, then back on the same phone: the second command comes from the
  // room's archive, the first does not come again.
  bool off = false;
  first.manager().asyncLogoffWithUnbindDeviceToken(false, [&](const Json&, const EMErrorPtr&) { off = true; });
  // The second command may go out only after the logoff has finished; otherwise it could still
  // arrive live.
  ASSERT_TRUE(waitFor([&] { return off; }));
  silence(0);
  ASSERT_EQ(login(first, first_, password(first_)), 0);
  // One end of the archive for each login. At the second one everything missed has been handed
  // over, so the counts below are final.
  ASSERT_TRUE(waitFor([&] { return first.recorder->offlineEnds.size() == 2; }));
  // If the first command came live, the archive brought just the second one: 1. If the first came
  // from the archive too, there are 2. A larger number would mean the first was delivered again.
  ASSERT_EQ(first.recorder->offlineCommands.size(), live ? 1u : 2u);
  EXPECT_EQ(first.recorder->offlineCommands.back()->ext(), (Json{{"silent", 0}}));
  EXPECT_EQ(first.recorder->commands.size(), live ? 1u : 0u);
}

TEST_F(ChatGroups, GroupMessagesWhileAwayComeFromTheRoomsArchive) {
  Kit& first = onlineKit(first_);
  first.manager().asyncFetchMyGroupsList();
  ASSERT_TRUE(waitFor([&] { return !first.recorder->groupLists.empty(); }));
  std::shared_ptr<EMMessage> sent;
  {
    Kit& owner = onlineKit(owner_);
    ASSERT_FALSE(fetch(owner).error);
    bool done = false;
    owner.manager().asyncLogoffWithUnbindDeviceToken(false, [&](const Json&, const EMErrorPtr&) { done = true; });
    // The message must be sent after the owner has really gone, or it would arrive live and not
    // from the archive.
    ASSERT_TRUE(waitFor([&] { return done; }));
    sent = first.manager().asyncSendMessage(groupText("while the owner is away"));
    ASSERT_TRUE(waitFor([&] { return sent->deliveryState() == EMMessageDeliveryStateDelivered; }));
    ASSERT_EQ(login(owner, owner_, password(owner_)), 0);
    // The first end belongs to the login when the kit came online, the second to the login just
    // above.
    ASSERT_TRUE(waitFor([&] { return owner.recorder->offlineEnds.size() == 2; }));
    // Exactly one: the message is neither missed nor handed over twice.
    ASSERT_EQ(owner.recorder->offline.size(), 1u);
    EXPECT_EQ(owner.recorder->offline[0]->messageId(), sent->messageId());
    EXPECT_EQ(owner.recorder->offline[0]->from(), first_);
    EXPECT_EQ(owner.recorder->offline[0]->conversationChatter(), group_);
  }
}

TEST_F(ChatGroups, RemovalLeavingDestroyingAndMutingShowInTheNextFetch) {
  Kit& owner = onlineKit(owner_);
  Kit& first = onlineKit(first_);
  ASSERT_FALSE(fetch(owner).error);
  ASSERT_FALSE(fetch(first).error);

  owner.manager().asyncRemoveOccupants({second_}, group_);
  // This call takes no callback, so its result is read from the group update the delegate
  // receives.
  ASSERT_TRUE(waitFor([&] { return owner.recorder->groupUpdates.size() == 1; }));
  EXPECT_EQ(setOf(owner.recorder->groupUpdates[0]->occupants()), (std::set<std::string>{owner_, first_}));

  bool left = false;
  first.manager().asyncLeaveGroup(group_, [&](const std::shared_ptr<EMGroup>&, EMGroupLeaveReason reason,
                                              const EMErrorPtr& error) {
    EXPECT_FALSE(error);
    EXPECT_EQ(reason, EMGroupLeaveReasonUserLeave);
    left = true;
  });
  ASSERT_TRUE(waitFor([&] { return left; }));
  // With second_ removed and first_ gone by choice, only the owner is left. The owner's device
  // learns of the departure through this new fetch.
  EXPECT_EQ(fetch(owner).group->occupants(), std::vector<std::string>{owner_});
  // Leaving also takes the group off the local list of the one who left.
  EXPECT_TRUE(first.manager().groupList().empty());

  std::vector<std::string> ignored;
  bool muted = false;
  owner.manager().asyncIgnoreGroupPushNotification(group_, true, [&](const std::vector<std::string>& ids,
                                                                     const EMErrorPtr& error) {
    EXPECT_FALSE(error);
    ignored = ids;
    muted = true;
  });
  ASSERT_TRUE(waitFor([&] { return muted; }));
  EXPECT_EQ(ignored, std::vector<std::string>{group_});
  EXPECT_EQ(owner.manager().ignoredGroupIds(), std::vector<std::string>{group_});
  // Muting has to survive a fetch: the record brought from the server must not switch the
  // notifications on again.
  EXPECT_FALSE(fetch(owner).group->isPushNotificationEnabled());

  bool destroyed = false;
  owner.manager().asyncDestroyGroup(group_, [&](const std::shared_ptr<EMGroup>&, EMGroupLeaveReason reason,
                                                const EMErrorPtr& error) {
    EXPECT_FALSE(error);
    EXPECT_EQ(reason, EMGroupLeaveReasonDestroyed);
    destroyed = true;
  });
  ASSERT_TRUE(waitFor([&] { return destroyed; }));
  const Fetched gone = fetch(owner);
  ASSERT_TRUE(gone.error);
  // A destroyed room gives an error of its own kind, so a caller can tell it from a failed
  // connection.
  EXPECT_EQ(gone.error->errorCode(), EMErrorNotFound);
}

// A member taken out of the room while their device knew its member list: the room now
// refuses them its member lists, so the next fetch hands back no members, not the list the
// device knew as if the room had sent it again (the owner still sees the room's own).
TEST_F(ChatGroups, AMembersFetchAfterTheirRemovalHandsBackNoMembersNotTheOldList) {
  Kit& second = onlineKit(second_);
  const Fetched before = fetch(second);
  ASSERT_FALSE(before.error);
  // The device must know a list that includes this member, or the empty list later would prove
  // nothing.
  ASSERT_EQ(setOf(before.group->occupants()).count(second_), 1u);
  // Taken out by the room's owner on the server, as the owner's own kit or the service does.
  ASSERT_TRUE(server().shell("> local r = prosody.hosts[\"" + server().conferenceDomain() +
                             "\"].modules.muc.get_room_from_jid(\"" + group_ + "@" + server().conferenceDomain() +
                             "\"); r:set_affiliation(true, \"" + second_ + "@" + server().domain() +
                             "\", \"none\"); r:save(true); return \"removed\""))
      << server().logTail();
  // The fetch as a whole still succeeds, because the room tells its name to those outside. Only
  // the member list is refused, and that has to show as an empty list and not as an error.
  const Fetched after = fetch(second);
  ASSERT_FALSE(after.error) << after.error->description();
  ASSERT_TRUE(after.group);
  EXPECT_TRUE(after.group->occupants().empty()) << "the old member list, as if it had been fetched";
  // Asked a second time through the blocking call, in case the old list was only held back once
  // and came up again from the local record.
  EXPECT_TRUE(second.manager().fetchGroupInfo(group_, nullptr)->occupants().empty()) << "nor kept for the next look";
  Kit& owner = onlineKit(owner_);
  const Fetched owners = fetch(owner);
  ASSERT_FALSE(owners.error);
  // The owner's list lacks only the removed member, so the empty list above is the refusal and not
  // an empty room.
  EXPECT_EQ(setOf(owners.group->occupants()), (std::set<std::string>{owner_, first_}));
}

TEST_F(ChatGroups, AnOutsiderCanNeitherJoinNorSpeak) {
  // A room that does not show its code: the server refuses a stranger's registration.
  group_ = uniqueName("closed");
  // The same as the fixture's room except for showQRCode, which is 0, and a single member.
  ASSERT_TRUE(server().createRoom({group_, "数学组", "{\"silent\":0,\"showQRCode\":0}", owner_, {first_}}));
  const std::string outsider = newAccount("outsider");
  Kit& kit = onlineKit(outsider);
  bool done = false;
  EMErrorPtr joinError;
  kit.manager().asyncJoinPublicGroup(group_, [&](const std::shared_ptr<EMGroup>&, const EMErrorPtr& error) {
    joinError = error;
    done = true;
  });
  ASSERT_TRUE(waitFor([&] { return done; }));
  ASSERT_TRUE(joinError);

  const auto message = kit.manager().asyncSendMessage(groupText("let me in"));
  // The report of a sent message comes for a failed one too, so this wait ends although the room
  // refuses the text.
  ASSERT_TRUE(waitFor([&] { return !kit.recorder->sent.empty(); }));
  EXPECT_EQ(message->deliveryState(), EMMessageDeliveryStateFailure);
  // The room tells an outsider its name, not its members.
  const auto seen = fetch(kit);
  ASSERT_FALSE(seen.error);
  EXPECT_EQ(seen.group->groupSubject(), "数学组");
  EXPECT_EQ(setOf(seen.group->occupants()).count(outsider), 0u);
}

TEST_F(ChatGroups, AStrangerJoinsARoomThatShowsItsCodeAndNoOther) {
  struct Case {
    std::string description;
    bool joins;
  };
  // Only a description that parses and has showQRCode as 1, as a number or as a string, opens the
  // room. A 0, a missing key and text that is not JSON all keep it closed, so a damaged
  // description never lets a stranger in.
  const std::vector<Case> cases = {
      {"{\"silent\":0,\"showQRCode\":1}", true},
      {"{\"showQRCode\":\"1\"}", true},
      {"{\"showQRCode\":0}", false},
      {"{}", false},
      {"not json", false},
      {"", false},
  };
  const std::string stranger = newAccount("stranger");
  Kit& kit = onlineKit(stranger);
  Kit& owner = onlineKit(owner_);
  for (const Case& c : cases) {
    // Adds the description to each failure message, since all cases run through the same lines.
    SCOPED_TRACE(c.description);
    // A new room for each case, so that having joined one cannot influence the next.
    group_ = uniqueName("coded");
    ASSERT_TRUE(server().createRoom({group_, "读书会", c.description, owner_, {first_}}));
    bool done = false;
    EMErrorPtr joinError;
    std::shared_ptr<EMGroup> joined;
    kit.manager().asyncJoinPublicGroup(group_, [&](const std::shared_ptr<EMGroup>& group, const EMErrorPtr& error) {
      joined = group;
      joinError = error;
      done = true;
    });
    ASSERT_TRUE(waitFor([&] { return done; }));
    // No error means the stranger is in, so the negated pointer is compared with what the case
    // expects.
    EXPECT_EQ(!joinError, c.joins) << (joinError ? joinError->description() : "joined");
    // The owner's view of the room says the same.
    const Fetched seen = fetch(owner);
    ASSERT_FALSE(seen.error);
    EXPECT_EQ(setOf(seen.group->occupants()).count(stranger), c.joins ? 1u : 0u);
    // For a refused stranger the test of the case ends here; there is no joined group to look at.
    if (!c.joins) continue;
    ASSERT_TRUE(joined);
    EXPECT_EQ(setOf(joined->occupants()).count(stranger), 1u) << "the joined group counts the stranger in";
    // A member now: speaking reaches the owner.
    const auto sent = kit.manager().asyncSendMessage(groupText("我来了"));
    // Waits for any final state and not just for Delivered, so a refused message fails at the next
    // check, which shows the state it ended in, and does not simply run out of time.
    ASSERT_TRUE(waitFor([&] { return sent->deliveryState() != EMMessageDeliveryStatePending &&
                                     sent->deliveryState() != EMMessageDeliveryStateDelivering; }));
    EXPECT_EQ(sent->deliveryState(), EMMessageDeliveryStateDelivered);
  }
}

}  // namespace chat_kit_test
