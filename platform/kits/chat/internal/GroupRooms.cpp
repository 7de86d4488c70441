/*
 * Keeps the account present in its group rooms over XMPP multi-user chat and mirrors what the
 * server says of them into the store. Live state sits in rooms_, keyed by room address, and moves
 * from Out through Entering to In; it lasts one session, while the stored groups outlive it and
 * decide which rooms the next session enters. Presence stanzas drive those states and teach which
 * chat id stands behind a nickname, which handleMessage needs before it can pass a message on.
 * Fetching, joining and member removal all end in fetchInfo and fetchAffiliations, which rewrite
 * the stored group and enter the room. Nothing here locks rooms_, so its users must share one
 * thread.
 */
#include "platform/kits/chat/internal/GroupRooms.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/internal/ArchiveSync.h"
#include "platform/kits/chat/internal/ChatCore.h"
#include "platform/kits/chat/internal/ChatEngine.h"
#include "platform/kits/chat/internal/MessageTransport.h"

namespace chat_detail {

namespace group_rooms_detail {

constexpr const char* kIgnoredKey = "groups.ignored";
constexpr size_t kMaxListedRooms = 500;
constexpr int kMaxNickAttempts = 3;

// An address without a slash comes back whole, as find gives npos and substr then takes
// everything.
std::string bare(const std::string& jid) { return jid.substr(0, jid.find('/')); }

// Cuts at the first slash, so "room@host/a/b" gives "a/b". A bare address gives an empty string,
// which handleMessage takes as a message from the room itself and not from an occupant.
std::string resource(const std::string& jid) {
  const size_t slash = jid.find('/');
  return slash == std::string::npos ? std::string() : jid.substr(slash + 1);
}

// The condition is the name of the element in the stanzas namespace, such as "forbidden". The
// human-readable "text" element shares that namespace and has to be skipped, or it could be taken
// for the condition when it comes first.
std::string condition(const XmlNode& stanza) {
  if (const XmlNode* error = stanza.child("error"))
    for (const XmlNode& child : error->children)
      if (child.ns == xmlns::kStanzas && child.name != "text") return child.name;
  return "undefined-condition";
}

// A null reply stands for a time-out. The codes chosen here steer callers: fetchMyGroups forgets a
// group on EMErrorNotFound, and fetchAffiliations empties the member list on
// EMErrorPermissionDenied, so moving a condition to another code changes what gets stored.
EMErrorPtr errorOf(const XmlNode* reply, const char* what) {
  if (!reply) return EMError::make(EMErrorServerTimeout, std::string(what) + ": no answer");
  const std::string why = condition(*reply);
  if (why == "item-not-found" || why == "gone" || why == "recipient-unavailable")
    return EMError::make(EMErrorNotFound, std::string(what) + ": no such group");
  if (why == "forbidden" || why == "not-allowed" || why == "registration-required" || why == "not-authorized")
    return EMError::make(EMErrorPermissionDenied, std::string(what) + ": " + why);
  return EMError::make(EMErrorServerRejected, std::string(what) + ": " + why);
}

// Null counts as no result, so a reply handler can test its argument directly and hand the same
// pointer to errorOf.
bool isResult(const XmlNode* reply) { return reply && reply->attr("type") == "result"; }

XmlNode iq(const char* type, const std::string& to) {
  XmlNode node("iq");
  node.set("type", type);
  node.set("to", to);
  return node;
}

// Runs `step` for each item in turn (each calls its continuation once), then `done`.
// The continuation owns the chain, so it lives exactly as long as a step is pending.
template <class Item>
struct InTurn {
  std::vector<Item> items;
  size_t index = 0;
  std::function<void(const Item&, std::function<void()>)> step;
  std::function<void()> done;

  // The continuation given to a step holds the chain; a step that drops it without calling it ends
  // the chain, and `done` then does not run. With no items `done` runs at once.
  static void advance(const std::shared_ptr<InTurn>& chain) {
    if (chain->index >= chain->items.size()) {
      // Moved out before the call, so that `done` can run only once and what it captured is
      // released when it returns.
      auto finish = std::move(chain->done);
      chain->done = nullptr;
      if (finish) finish();
      return;
    }
    // The index moves on before the step runs, because a step may call its continuation before
    // returning, which re-enters advance. The item reference points into the chain's own vector,
    // so a step must copy the item if it needs it after letting go of the continuation.
    const Item& item = chain->items[chain->index++];
    chain->step(item, [chain] { advance(chain); });
  }
};

template <class Item>
void forEachInTurn(std::vector<Item> items, std::function<void(const Item&, std::function<void()>)> step,
                   std::function<void()> done) {
  auto chain = std::make_shared<InTurn<Item>>();
  chain->items = std::move(items);
  chain->step = std::move(step);
  chain->done = std::move(done);
  InTurn<Item>::advance(chain);
}

}  // namespace group_rooms_detail

// State of one room in this session. A timer of 0 means none is pending. The waiters are
// whenJoined callers still to be told the outcome of an entry. `attempts` counts nickname
// conflicts, and any value above 0 makes enter pick a nickname with a random tail.
struct GroupRooms::Room {
  std::string jid;
  std::string nick;
  enum class State { Out, Entering, In } state = State::Out;
  // Holds only occupants whose real address the room disclosed; messages from others are dropped
  // in handleMessage.
  std::map<std::string, std::string> occupants;  // nickname to chat id
  std::vector<std::function<void(const EMErrorPtr&)>> waiters;
  uint64_t timer = 0;
  int attempts = 0;
};

GroupRooms::GroupRooms(ChatEngine& engine) : engine_(engine) {}

// Defined here, where Room is complete, because destroying the pointers in rooms_ needs the full
// type.
GroupRooms::~GroupRooms() = default;

// Creates the entry in state Out on first use. The Room is held by pointer, so the reference
// survives later insertions into rooms_, but not forget or sessionEnded, which destroy it.
GroupRooms::Room& GroupRooms::room(const std::string& roomJid) {
  auto& slot = rooms_[roomJid];
  if (!slot) {
    slot = std::make_unique<Room>();
    slot->jid = roomJid;
  }
  return *slot;
}

// A stored group counts only while the account is among its occupants. forget takes the account
// out, which is what keeps a left group from being entered again at the next session.
std::vector<std::string> GroupRooms::knownRoomJids() const {
  std::vector<std::string> out;
  const auto core = engine_.core();
  if (!core) return out;
  for (const StoredGroup& group : core->store().groups())
    if (std::find(group.occupants.begin(), group.occupants.end(), core->account()) != group.occupants.end())
      out.push_back(engine_.roomJidOf(group.id));
  return out;
}

void GroupRooms::sessionStarted() {
  for (const std::string& roomJid : knownRoomJids()) enter(room(roomJid));
}

// The map is emptied before any waiter runs, so a waiter that calls back into this class finds no
// stale room. Timers are cancelled and waiters failed here because the moved rooms are destroyed
// on return.
void GroupRooms::sessionEnded() {
  auto rooms = std::move(rooms_);
  rooms_.clear();
  const EMErrorPtr error = EMError::make(EMErrorServerNotReachable, "the link dropped");
  for (auto& [jid, room] : rooms) {
    engine_.link().cancelTimer(room->timer);
    for (auto& waiter : room->waiters) waiter(error);
  }
}

// Does nothing unless the room is Out and the link is up, so it can be called freely for a room
// already being entered. The outcome comes later, through handlePresence or the timer, and both
// end in entered.
void GroupRooms::enter(Room& room) {
  if (room.state != Room::State::Out || !engine_.online()) return;
  room.nick = engine_.account();
  // After a conflict two random bytes, written as four hex digits, are added: "alice" becomes
  // something like "alice-3f0a". Another device of the same account may already hold the plain
  // name.
  if (room.attempts > 0) room.nick += "-" + Hex::encode(SecureRandom::bytes(2));
  room.state = Room::State::Entering;
  XmlNode presence("presence");
  presence.set("to", room.jid + "/" + room.nick);
  XmlNode& muc = presence.add(XmlNode("x", xmlns::kMuc));
  // Asks the room to replay no earlier messages on entry; handleMessage would stamp them with the
  // time of arrival as if they were new.
  muc.add(XmlNode("history")).set("maxstanzas", "0");
  engine_.link().send(presence);
  const std::string jid = room.jid;
  // The timer keeps the address and looks the room up again, since the Room may have been
  // destroyed before it fires. The id is zeroed first so that entered does not cancel a timer that
  // has already run.
  room.timer = engine_.link().runAfter(engine_.currentOptions().requestTimeout, [this, jid] {
    const auto found = rooms_.find(jid);
    if (found == rooms_.end()) return;
    found->second->timer = 0;
    entered(*found->second, EMError::make(EMErrorServerTimeout, "the group did not let us in in time"));
  });
}

// Single end of an entry attempt, good or bad: a null error means In, anything else Out. The state
// is set and the waiters are moved out before they are called, so a waiter may call whenJoined
// again without disturbing the loop.
void GroupRooms::entered(Room& room, const EMErrorPtr& error) {
  engine_.link().cancelTimer(room.timer);
  room.timer = 0;
  room.state = error ? Room::State::Out : Room::State::In;
  auto waiters = std::move(room.waiters);
  room.waiters.clear();
  for (auto& waiter : waiters) waiter(error);
}

// `done` runs before this returns when the account is offline or already in the room. Otherwise it
// is queued first and enter called after; if an entry is already under way enter returns at once
// and the new waiter shares its outcome.
void GroupRooms::whenJoined(const std::string& groupId, std::function<void(const EMErrorPtr&)> done) {
  if (!engine_.online()) return done(EMError::make(EMErrorServerNotReachable, "the chat server cannot be reached"));
  Room& entry = room(engine_.roomJidOf(groupId));
  if (entry.state == Room::State::In) return done(nullptr);
  entry.waiters.push_back(std::move(done));
  enter(entry);
}

// Presence is heeded only for rooms with an entry in rooms_. Anything that arrives after forget is
// therefore ignored and cannot bring the room back.
void GroupRooms::handlePresence(const XmlNode& stanza) {
  const std::string& from = stanza.attr("from");
  const std::string roomJid = group_rooms_detail::bare(from);
  const auto found = rooms_.find(roomJid);
  if (found == rooms_.end() || engine_.groupIdOf(roomJid).empty()) return;
  Room& entry = *found->second;
  const std::string nick = group_rooms_detail::resource(from);
  const std::string& type = stanza.attr("type");
  if (type == "error") {
    // An error outside an entry attempt leaves the room's state alone, so a late refusal cannot
    // throw the account out of a room it is in.
    if (entry.state != Room::State::Entering) return;
    const std::string why = group_rooms_detail::condition(stanza);
    // The count rises before the comparison, so with a limit of 3 the first and second conflicts
    // each bring a new nickname and the third is reported to the waiters. The state must go back
    // to Out first, or enter would refuse to run.
    if (why == "conflict" && ++entry.attempts < group_rooms_detail::kMaxNickAttempts) {
      engine_.link().cancelTimer(entry.timer);
      entry.state = Room::State::Out;
      enter(entry);
      return;
    }
    entered(entry, EMError::make(EMErrorGroupNotJoined, "the group refused us: " + why));
    return;
  }
  const XmlNode* user = stanza.child("x", xmlns::kMucUser);
  // Own presence is known by the nickname or by status 110, whichever comes. The other codes and
  // the destroy element mean that the occupant was put out for good and did not merely leave or
  // lose its connection.
  bool self = nick == entry.nick;
  bool removed = false;
  if (user)
    for (const XmlNode* status : user->childrenNamed("status", xmlns::kMucUser)) {
      const std::string& code = status->attr("code");
      if (code == "110") self = true;
      if (code == "301" || code == "307" || code == "321" || code == "322") removed = true;
    }
  if (user && user->child("destroy", xmlns::kMucUser)) removed = true;
  // Removal matters only when the presence is the account's own; for others just the nickname is
  // dropped. After forget the entry is destroyed and must not be touched. A plain departure keeps
  // the entry as Out, so it can be entered again.
  if (type == "unavailable") {
    entry.occupants.erase(nick);
    if (!self) return;
    const std::string groupId = engine_.groupIdOf(roomJid);
    if (removed) {
      forget(groupId);
    } else {
      entry.state = Room::State::Out;
    }
    return;
  }
  const XmlNode* item = user ? user->child("item", xmlns::kMucUser) : nullptr;
  const std::string real = item ? engine_.chatIdOf(item->attr("jid")) : std::string();
  // Recorded before entered runs, so waiters already find this occupant. A multi-user chat room
  // sends the newcomer's own presence after those of the others, so by the time the state is In
  // the map covers the occupants whose addresses were shown.
  if (!real.empty()) entry.occupants[nick] = real;
  if (self && entry.state == Room::State::Entering) entered(entry, nullptr);
}

void GroupRooms::handleMessage(const XmlNode& stanza) {
  if (stanza.attr("type") != "groupchat") return;  // invitations and private messages are not ours to take
  const std::string& from = stanza.attr("from");
  const std::string roomJid = group_rooms_detail::bare(from);
  const std::string groupId = engine_.groupIdOf(roomJid);
  const std::string nick = group_rooms_detail::resource(from);
  const auto found = rooms_.find(roomJid);
  if (groupId.empty() || nick.empty() || found == rooms_.end()) return;
  // The archive id is accepted only when the room itself is named as its giver, since a sender
  // could put such an element in its own message. It is noted before the sender lookup, so even a
  // message dropped below has its id passed to the archive.
  if (const XmlNode* archived = stanza.child("stanza-id", xmlns::kStanzaId); archived && archived->attr("by") == roomJid)
    engine_.archive().liveArchiveId(roomJid, archived->attr("id"));
  // The sender is taken from what presence taught about the nickname, not from the message,
  // because a nickname is free to choose and proves no identity.
  const auto occupant = found->second->occupants.find(nick);
  if (occupant == found->second->occupants.end()) {
    Log::warning("chat: a group message from an occupant whose address is unknown was dropped");
    return;
  }
  MessageTransport::Arrival arrival;
  arrival.chatter = groupId;
  arrival.sender = occupant->second;
  arrival.group = true;
  // The room sends the account's own messages back too, so one from this or another device of the
  // account is marked as outgoing here.
  arrival.outgoing = occupant->second == engine_.account();
  arrival.timestamp = MessageTransport::nowMilliseconds();
  bool command = false;
  if (auto message = engine_.transport().accept(stanza, arrival, &command)) engine_.transport().announce(message, command);
}

// The owner is set only once a fetch has filled the record, so a group not yet fetched keeps
// EMGroup's own default. Push is enabled for a group unless its id is on the ignored list.
std::shared_ptr<EMGroup> GroupRooms::groupFrom(const StoredGroup& stored) const {
  auto group = std::make_shared<EMGroup>(stored.id);
  group->setGroupSubject(stored.subject);
  group->setGroupDescription(stored.description);
  if (stored.fetched) group->setOwner(stored.owner);
  group->setOccupants(stored.occupants);
  const auto ignored = ignoredGroupIds();
  group->setIsPushNotificationEnabled(std::find(ignored.begin(), ignored.end(), stored.id) == ignored.end());
  return group;
}

// Gives a group even with no core or no stored record: an empty one carrying just the id. Callers
// rely on this, as fetchMyGroups reads the occupants without testing the pointer.
std::shared_ptr<EMGroup> GroupRooms::localGroup(const std::string& groupId) const {
  if (const auto core = engine_.core())
    if (const auto stored = core->store().group(groupId)) return groupFrom(*stored);
  StoredGroup empty;
  empty.id = groupId;
  return groupFrom(empty);
}

// Groups the account has left can remain in the store; the occupant test keeps them out of this
// list.
std::vector<std::shared_ptr<EMGroup>> GroupRooms::localGroups() const {
  std::vector<std::shared_ptr<EMGroup>> out;
  const auto core = engine_.core();
  if (!core) return out;
  for (const StoredGroup& stored : core->store().groups())
    if (std::find(stored.occupants.begin(), stored.occupants.end(), core->account()) != stored.occupants.end())
      out.push_back(groupFrom(stored));
  return out;
}

// A missing setting or text that is not a JSON array gives an empty list, and entries that are not
// strings are passed over, so a damaged setting reads as nothing ignored.
std::vector<std::string> GroupRooms::ignoredGroupIds() const {
  std::vector<std::string> out;
  const auto core = engine_.core();
  if (!core) return out;
  const auto text = core->store().setting(group_rooms_detail::kIgnoredKey);
  if (!text) return out;
  if (const auto list = parseJsonLenient(*text); list && list->is_array())
    for (const Json& item : *list)
      if (item.is_string()) out.push_back(item.get<std::string>());
  return out;
}

// The id is erased before it is added, so repeated calls leave no duplicates: with a and b
// ignored, ignoring a again gives b, a. The new list is returned even when there is no core to
// save it in.
std::vector<std::string> GroupRooms::setIgnored(const std::string& groupId, bool ignore) {
  std::vector<std::string> ids = ignoredGroupIds();
  std::erase(ids, groupId);
  if (ignore) ids.push_back(groupId);
  Json list = Json::array();
  for (const std::string& id : ids) list.push_back(id);
  if (const auto core = engine_.core()) core->store().setSetting(group_rooms_detail::kIgnoredKey, jsonCompact(list));
  return ids;
}

// First of two stages: subject and description come from service discovery, then fetchAffiliations
// gets the members, saves and calls `done`. On failure `done` still receives the local group
// beside the error.
void GroupRooms::fetchInfo(const std::string& groupId, GroupDone done) {
  if (!engine_.online()) return done(localGroup(groupId), EMError::make(EMErrorServerNotReachable, "offline"));
  XmlNode request = group_rooms_detail::iq("get", engine_.roomJidOf(groupId));
  request.add(XmlNode("query", xmlns::kDiscoInfo));
  engine_.link().sendIq(
      std::move(request),
      [this, groupId, done = std::move(done)](const XmlNode* reply) mutable {
        if (!group_rooms_detail::isResult(reply)) {
          done(localGroup(groupId), group_rooms_detail::errorOf(reply, "group information"));
          return;
        }
        // Starts from the stored record, so a field the reply does not mention keeps its known
        // value.
        StoredGroup stored;
        stored.id = groupId;
        if (const auto core = engine_.core())
          if (const auto known = core->store().group(groupId)) stored = *known;
        const XmlNode* query = reply->child("query", xmlns::kDiscoInfo);
        if (query) {
          for (const XmlNode* identity : query->childrenNamed("identity", xmlns::kDiscoInfo))
            if (identity->attr("category") == "conference") stored.subject = identity->attr("name");
          for (const XmlNode* form : query->childrenNamed("x", xmlns::kData))
            for (const XmlNode* field : form->childrenNamed("field", xmlns::kData))
              if (field->attr("var") == "muc#roominfo_description") stored.description = field->childText("value");
        }
        fetchAffiliations(groupId, std::move(stored), std::move(done));
      },
      engine_.currentOptions().requestTimeout);
}

// Asks for owners, admins and members one after another and judges them together at the end. One
// answered list is enough to rebuild the occupants: if owners and admins are refused but members
// arrive, the group is saved with the members alone and no owner.
void GroupRooms::fetchAffiliations(const std::string& groupId, StoredGroup stored, GroupDone done) {
  struct Lists {
    std::vector<std::string> owners, admins, members;
    bool answered = false;
    EMErrorPtr refusal;  // the first list's refusal or time-out
  };
  auto lists = std::make_shared<Lists>();
  const std::string roomJid = engine_.roomJidOf(groupId);
  group_rooms_detail::forEachInTurn<std::string>(
      {"owner", "admin", "member"},
      [this, roomJid, lists](const std::string& affiliation, std::function<void()> next) {
        XmlNode request = group_rooms_detail::iq("get", roomJid);
        request.add(XmlNode("query", xmlns::kMucAdmin)).add(XmlNode("item")).set("affiliation", affiliation);
        engine_.link().sendIq(
            std::move(request),
            [this, affiliation, lists, next](const XmlNode* reply) {
              // Only the first failure is kept, and it decides the case when no list arrives: a
              // time-out followed by refusals is treated as a time-out, which leaves the stored
              // group alone.
              if (!group_rooms_detail::isResult(reply) && !lists->refusal)
                lists->refusal = group_rooms_detail::errorOf(reply, "group member list");
              if (group_rooms_detail::isResult(reply)) {
                lists->answered = true;
                auto& into = affiliation == "owner" ? lists->owners
                             : affiliation == "admin" ? lists->admins
                                                      : lists->members;
                if (const XmlNode* query = reply->child("query", xmlns::kMucAdmin))
                  for (const XmlNode* item : query->childrenNamed("item", xmlns::kMucAdmin)) {
                    const std::string id = engine_.chatIdOf(item->attr("jid"));
                    if (!id.empty() && std::find(into.begin(), into.end(), id) == into.end()) into.push_back(id);
                  }
              }
              next();
            },
            engine_.currentOptions().requestTimeout);
      },
      [this, groupId, lists, fetched = std::move(stored), done = std::move(done)]() mutable {
        // No list came. Refused them, the account is no member (a stranger, or a member
        // taken out of the room): the room shows it no members, so the members the device
        // knew from before are not handed back as the room's. Not answered in time (a
        // loaded server): the fetch failed and says so, the stored group stays as it was.
        const bool refused = lists->refusal && lists->refusal->errorCode() == EMErrorPermissionDenied;
        // The refusal is set whenever this is reached, since a list that did not answer has
        // recorded one.
        if (!lists->answered && !refused) {
          done(localGroup(groupId), lists->refusal);
          return;
        }
        // The stored group may have changed while the lists were asked for (a removal
        // that came meanwhile takes the account out of it): only what this fetch
        // learnt is written over the group as it is now.
        const auto core = engine_.core();
        StoredGroup stored = fetched;
        if (core)
          if (const auto current = core->store().group(groupId)) {
            stored = *current;
            stored.subject = fetched.subject;
            stored.description = fetched.description;
          }
        if (refused && !lists->answered) {
          stored.occupants.clear();
          stored.owner.clear();
        }
        // The list is rebuilt from empty, and an id found under two affiliations keeps its first
        // place. Owner alice, admins carol and bob, and member bob give alice, bob, carol. The
        // owner is the first one the server named.
        if (lists->answered) {
          stored.occupants.clear();
          // The server lists each affiliation in no order of its own: the owners first,
          // then the admins, then the members, each by chat id, so every fetch of the
          // same room gives the same list (and the names made from it read the same).
          for (auto* list : {&lists->admins, &lists->members}) std::sort(list->begin(), list->end());
          for (const auto* list : {&lists->owners, &lists->admins, &lists->members})
            for (const std::string& id : *list)
              if (std::find(stored.occupants.begin(), stored.occupants.end(), id) == stored.occupants.end())
                stored.occupants.push_back(id);
          stored.owner = lists->owners.empty() ? std::string() : lists->owners.front();
        }
        stored.fetched = true;
        if (core) core->store().saveGroup(stored);
        // Tested on the list just built, so a refused account, whose occupants were cleared above,
        // does not try to enter.
        const bool member = core && std::find(stored.occupants.begin(), stored.occupants.end(), core->account()) !=
                                        stored.occupants.end();
        if (member && engine_.online()) {
          Room& entry = room(engine_.roomJidOf(groupId));
          // Only a room that is Out is entered and has its archive added, so refreshing a group
          // already joined does neither again. `done` below does not wait for the entry;
          // whenJoined is there for that.
          if (entry.state == Room::State::Out) {
            enter(entry);
            engine_.archive().addArchive(entry.jid);
          }
        }
        done(groupFrom(stored), nullptr);
      });
}

// Listed rooms and locally known groups are fetched one at a time, and those whose occupants
// include the account are returned. A stored group missing from the listing is asked about as
// well, and forgotten only if its own fetch says it does not exist.
void GroupRooms::fetchMyGroups(ListDone done) {
  if (!engine_.online()) return done(localGroups(), EMError::make(EMErrorServerNotReachable, "offline"));
  XmlNode request = group_rooms_detail::iq("get", engine_.currentOptions().effectiveConferenceDomain());
  request.add(XmlNode("query", xmlns::kDiscoItems));
  engine_.link().sendIq(
      std::move(request),
      [this, done = std::move(done)](const XmlNode* reply) mutable {
        if (!group_rooms_detail::isResult(reply)) {
          done(localGroups(), group_rooms_detail::errorOf(reply, "group list"));
          return;
        }
        std::vector<std::string> ids;
        if (const XmlNode* query = reply->child("query", xmlns::kDiscoItems))
          for (const XmlNode* item : query->childrenNamed("item", xmlns::kDiscoItems)) {
            const std::string id = engine_.groupIdOf(item->attr("jid"));
            // The limit bounds the server's listing alone. Known groups are appended afterwards
            // without it, so a long listing cannot crowd them out: 500 listed and 2 unlisted known
            // groups make 502 fetches.
            if (!id.empty() && ids.size() < group_rooms_detail::kMaxListedRooms) ids.push_back(id);
          }
        // Groups we belonged to that the service no longer lists are gone.
        for (const auto& known : localGroups())
          if (std::find(ids.begin(), ids.end(), known->groupId()) == ids.end()) ids.push_back(known->groupId());
        auto mine = std::make_shared<std::vector<std::shared_ptr<EMGroup>>>();
        group_rooms_detail::forEachInTurn<std::string>(
            std::move(ids),
            [this, mine](const std::string& id, std::function<void()> next) {
              fetchInfo(id, [this, id, mine, next](const std::shared_ptr<EMGroup>& group, const EMErrorPtr& error) {
                const std::string account = engine_.account();
                const auto& occupants = group->occupants();
                const bool member = std::find(occupants.begin(), occupants.end(), account) != occupants.end();
                // A failed fetch costs only that group its place in the result; the chain goes on,
                // and the final call reports no error.
                if (!error && member)
                  mine->push_back(group);
                else if (error && error->errorCode() == EMErrorNotFound)
                  forget(id);
                next();
              });
            },
            [mine, done = std::move(done)]() { done(*mine, nullptr); });
      },
      engine_.currentOptions().requestTimeout);
}

// Registers with the room under the account name as nickname. Acceptance alone is not taken as
// membership: fetchInfo reads the member lists afterwards, and the room is entered only if the
// account appears there.
void GroupRooms::joinPublic(const std::string& groupId, GroupDone done) {
  if (!engine_.online()) return done(localGroup(groupId), EMError::make(EMErrorServerNotReachable, "offline"));
  XmlNode request = group_rooms_detail::iq("set", engine_.roomJidOf(groupId));
  XmlNode& form = request.add(XmlNode("query", xmlns::kRegister)).add(XmlNode("x", xmlns::kData));
  form.set("type", "submit");
  XmlNode& formType = form.add(XmlNode("field"));
  formType.set("var", "FORM_TYPE");
  formType.addText("value", "http://jabber.org/protocol/muc#register");
  form.add(XmlNode("field")).set("var", "muc#register_roomnick").addText("value", engine_.account());
  engine_.link().sendIq(
      std::move(request),
      [this, groupId, done = std::move(done)](const XmlNode* reply) mutable {
        if (!group_rooms_detail::isResult(reply)) {
          done(localGroup(groupId), group_rooms_detail::errorOf(reply, "joining the group"));
          return;
        }
        fetchInfo(groupId, std::move(done));
      },
      engine_.currentOptions().requestTimeout);
}

// Ends the account's part in a group but keeps the record, with its subject and other members. The
// entry attempt is ended before the erase, so the timer is cancelled and the waiters hear an error
// while the Room still exists.
void GroupRooms::forget(const std::string& groupId) {
  const std::string roomJid = engine_.roomJidOf(groupId);
  if (const auto found = rooms_.find(roomJid); found != rooms_.end()) {
    entered(*found->second, EMError::make(EMErrorGroupNotJoined, "no longer in the group"));
    rooms_.erase(found);
  }
  const auto core = engine_.core();
  if (!core) return;
  if (auto stored = core->store().group(groupId)) {
    std::erase(stored->occupants, core->account());
    if (stored->owner == core->account()) stored->owner.clear();
    core->store().saveGroup(*stored);
  }
}

// Membership is given up by a registration removal first, and only after the server agrees does
// the local state change. On any failure the stored group stays as it was.
void GroupRooms::leave(const std::string& groupId, LeaveDone done) {
  if (!engine_.online())
    return done(localGroup(groupId), GroupLeave::Left, EMError::make(EMErrorServerNotReachable, "offline"));
  XmlNode request = group_rooms_detail::iq("set", engine_.roomJidOf(groupId));
  request.add(XmlNode("query", xmlns::kRegister)).add(XmlNode("remove"));
  engine_.link().sendIq(
      std::move(request),
      [this, groupId, done = std::move(done)](const XmlNode* reply) {
        if (!group_rooms_detail::isResult(reply)) {
          done(localGroup(groupId), GroupLeave::Left, group_rooms_detail::errorOf(reply, "leaving the group"));
          return;
        }
        const auto group = localGroup(groupId);
        // An owner keeps the group: the server leaves owners in place.
        if (group->owner() == engine_.account()) {
          done(group, GroupLeave::Left, EMError::make(EMErrorPermissionDenied, "the owner cannot leave the group"));
          return;
        }
        const std::string roomJid = engine_.roomJidOf(groupId);
        // Unavailable presence goes out only from a room that was really entered, under the
        // nickname held there, which may carry a random tail. It must precede forget, which
        // destroys that nickname.
        if (const auto found = rooms_.find(roomJid); found != rooms_.end() && found->second->state == Room::State::In) {
          XmlNode presence("presence");
          presence.set("to", roomJid + "/" + found->second->nick).set("type", "unavailable");
          engine_.link().send(presence);
        }
        forget(groupId);
        // Read again after forget, so the group handed back no longer lists the account.
        done(localGroup(groupId), GroupLeave::Left, nullptr);
      },
      engine_.currentOptions().requestTimeout);
}

void GroupRooms::destroy(const std::string& groupId, LeaveDone done) {
  if (!engine_.online())
    return done(localGroup(groupId), GroupLeave::Destroyed, EMError::make(EMErrorServerNotReachable, "offline"));
  XmlNode request = group_rooms_detail::iq("set", engine_.roomJidOf(groupId));
  request.add(XmlNode("query", xmlns::kMucOwner)).add(XmlNode("destroy"));
  engine_.link().sendIq(
      std::move(request),
      [this, groupId, done = std::move(done)](const XmlNode* reply) {
        // Taken before forget and removeGroup, since afterwards localGroup would give just an
        // empty group with the id.
        const auto group = localGroup(groupId);
        if (!group_rooms_detail::isResult(reply)) {
          done(group, GroupLeave::Destroyed, group_rooms_detail::errorOf(reply, "destroying the group"));
          return;
        }
        forget(groupId);
        if (const auto core = engine_.core()) core->store().removeGroup(groupId);
        done(group, GroupLeave::Destroyed, nullptr);
      },
      engine_.currentOptions().requestTimeout);
}

// Removes members one by one by setting their affiliation to none, carrying on after a failure,
// then fetches the group so the caller sees who is really left. If bob is refused and carol
// removed, `done` gets a group without carol together with bob's error.
void GroupRooms::removeOccupants(const std::vector<std::string>& occupants, const std::string& groupId,
                                 GroupDone done) {
  if (!engine_.online()) return done(localGroup(groupId), EMError::make(EMErrorServerNotReachable, "offline"));
  auto firstError = std::make_shared<EMErrorPtr>();
  const std::string roomJid = engine_.roomJidOf(groupId);
  group_rooms_detail::forEachInTurn<std::string>(
      occupants,
      [this, roomJid, firstError](const std::string& occupant, std::function<void()> next) {
        // An id becomes part of an address, so an empty one or one with "@", "/" or a space is
        // passed over without an error.
        if (occupant.empty() || occupant.find_first_of("@/ ") != std::string::npos) return next();
        XmlNode request = group_rooms_detail::iq("set", roomJid);
        XmlNode& item = request.add(XmlNode("query", xmlns::kMucAdmin)).add(XmlNode("item"));
        item.set("affiliation", "none").set("jid", engine_.jidOf(occupant));
        engine_.link().sendIq(
            std::move(request),
            [firstError, next](const XmlNode* reply) {
              if (!group_rooms_detail::isResult(reply) && !*firstError)
                *firstError = group_rooms_detail::errorOf(reply, "removing a member");
              next();
            },
            engine_.currentOptions().requestTimeout);
      },
      [this, groupId, firstError, done = std::move(done)]() mutable {
        fetchInfo(groupId, [firstError, done = std::move(done)](const std::shared_ptr<EMGroup>& group,
                                                                 const EMErrorPtr& error) {
          // The first removal error wins over the fetch's own, as it is the one about what the
          // caller asked for.
          done(group, *firstError ? *firstError : error);
        });
      });
}

}  // namespace chat_detail
