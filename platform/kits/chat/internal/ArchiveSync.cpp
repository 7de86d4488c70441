/*
 * Runs one archive query at a time: next() takes an archive off the queue, requestPage() asks for
 * a page after the stored id, handleResult() gathers the result stanzas, and pageDone() works
 * through them once the reply arrives. A page's messages are reported before another page or the
 * next archive is asked for. Each query remembers the generation it was sent in, so a reply that
 * outlives its session changes nothing. Messages from the server's offline store join the same
 * page lists through takeKept().
 */
#include "platform/kits/chat/internal/ArchiveSync.h"

#include <cctype>
#include <cstdio>
#include <ctime>

#include "platform/core/Log.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/internal/ChatCore.h"
#include "platform/kits/chat/internal/ChatEngine.h"
#include "platform/kits/chat/internal/DelegateHub.h"
#include "platform/kits/chat/internal/MessageTransport.h"

namespace chat_detail {

namespace archive_sync_detail {

// A server may send fewer than it was asked for, so pageDone() goes by the reply's `complete` and
// `last`, not by a count.
constexpr int kPageSize = 50;

// "2026-01-01T08:00:00Z", "2026-01-01T08:00:00.123Z" or with "+08:00": milliseconds, or -1.
int64_t parseStamp(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
  // %n stores the number of characters read without counting as a field, so a full match returns 6
  // and `used` points just past the seconds.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &used) !=
      6)
    return -1;
  size_t at = static_cast<size_t>(used);
  int64_t millis = 0;
  if (at < text.size() && text[at] == '.') {
    // ".123" adds 100, 20 and 3. By a fourth digit the scale has become 0, so finer fractions are
    // cut, not rounded.
    int64_t scale = 100;
    for (++at; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
      millis += (text[at] - '0') * scale;
      scale /= 10;
    }
  }
  int64_t offset = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    int hours = 0, minutes = 0;
    if (std::sscanf(text.c_str() + at + 1, "%2d:%2d", &hours, &minutes) != 2) return -1;
    // Subtracted below: 08:00:00 at "+08:00" gives an offset of 28800 seconds and so 00:00:00 UTC.
    // A stamp with no zone is refused.
    offset = (hours * 3600 + minutes * 60) * (text[at] == '+' ? 1 : -1);
  } else if (at >= text.size() || text[at] != 'Z') {
    return -1;
  }
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  // timegm() reads the fields as UTC; mktime() would shift them by the device's own time zone.
  const time_t seconds = timegm(&parts);
  if (seconds == static_cast<time_t>(-1)) return -1;
  return (static_cast<int64_t>(seconds) - offset) * 1000 + millis;
}

std::string bare(const std::string& jid) { return jid.substr(0, jid.find('/')); }

// The condition an error answer names ("forbidden", "item-not-found"), for the log.
std::string condition(const XmlNode& stanza) {
  if (const XmlNode* error = stanza.child("error"))
    for (const XmlNode& child : error->children)
      if (child.ns == xmlns::kStanzas && child.name != "text") return child.name;
  return "undefined-condition";
}

}  // namespace archive_sync_detail

ArchiveSync::ArchiveSync(ChatEngine& engine) : engine_(engine) {}

std::string ArchiveSync::settingKey(const std::string& archiveJid) {
  return "archive.last." + (archiveJid.empty() ? std::string("self") : archiveJid);
}

// The generation must go up before next(), because requestPage() copies it into its callback.
void ArchiveSync::start(const std::vector<std::string>& archives) {
  ++generation_;
  current_.reset();
  queue_.clear();
  queue_.push_back("");
  for (const std::string& room : archives) queue_.push_back(room);
  received_.clear();
  running_ = true;
  reportEnd_ = true;
  next();
}

// A room already waiting or being read is left alone. While another query is open, next() returns
// at once and the room waits its turn; otherwise its query starts now.
void ArchiveSync::addArchive(const std::string& roomJid) {
  for (const std::string& queued : queue_)
    if (queued == roomJid) return;
  if (current_ && current_->archiveJid == roomJid) return;
  queue_.push_back(roomJid);
  running_ = true;
  next();
}

// The ids stored for pages already taken stay, so the next session continues after them.
void ArchiveSync::sessionEnded() {
  ++generation_;
  current_.reset();
  queue_.clear();
  running_ = false;
  reportEnd_ = false;
  received_.clear();
  pageMessages_.clear();
  pageCommands_.clear();
}

void ArchiveSync::next() {
  // One query at a time: whoever is done with an archive must reset current_ first, or the queue
  // does not move on.
  if (current_) return;
  if (queue_.empty()) {
    running_ = false;
    if (reportEnd_) finishSession();
    return;
  }
  Query query;
  query.archiveJid = queue_.front();
  queue_.pop_front();
  // One id serves all pages of this archive and lets handleResult() tell its results from those of
  // another query.
  query.queryId = XmppLink::newId();
  current_ = std::move(query);
  std::string after;
  if (const auto core = engine_.core())
    after = core->store().setting(settingKey(current_->archiveJid)).value_or(std::string());
  requestPage(after);
}

void ArchiveSync::requestPage(const std::string& after) {
  XmlNode iq("iq");
  iq.set("type", "set");
  if (!current_->archiveJid.empty()) iq.set("to", current_->archiveJid);
  XmlNode& query = iq.add(XmlNode("query", xmlns::kMam));
  query.set("queryid", current_->queryId);
  XmlNode& form = query.add(XmlNode("x", xmlns::kData));
  form.set("type", "submit");
  XmlNode& formType = form.add(XmlNode("field"));
  formType.set("var", "FORM_TYPE").set("type", "hidden");
  formType.addText("value", xmlns::kMam);
  XmlNode& page = query.add(XmlNode("set", xmlns::kRsm));
  page.addText("max", std::to_string(archive_sync_detail::kPageSize));
  if (!after.empty()) page.addText("after", after);
  const uint64_t generation = generation_;
  engine_.link().sendIq(
      std::move(iq),
      [this, generation](const XmlNode* reply) {
        // start() or sessionEnded() may have run since the query went out; current_ would then be
        // empty or belong to another session.
        if (generation != generation_) return;
        pageDone(reply);
      },
      engine_.currentOptions().requestTimeout);
}

bool ArchiveSync::handleResult(const XmlNode& stanza) {
  const XmlNode* result = stanza.child("result", xmlns::kMam);
  if (!result || !current_ || result->attr("queryid") != current_->queryId) return false;
  const std::string from = archive_sync_detail::bare(stanza.attr("from"));
  const bool fromArchive =
      current_->archiveJid.empty() ? (from.empty() || from == engine_.ownBareJid()) : from == current_->archiveJid;
  if (!fromArchive) return false;
  // Only gathered here: the results come as separate messages ahead of the reply that closes the
  // page.
  current_->results.push_back(*result);
  return true;
}

void ArchiveSync::pageDone(const XmlNode* reply) {
  if (!current_) return;
  if (!reply || reply->attr("type") != "result") {
    // No answer in time (or the link went) is not a refusal: the log says which it was.
    if (!reply)
      Log::warning("chat: an archive did not answer; its messages wait for the next login");
    else
      Log::warning("chat: an archive refused its query (" + archive_sync_detail::condition(*reply) +
                   "); its messages wait for the next login");
    reportPage();
    // The failed archive gives way to the next one, so a single refusing room does not hold up the
    // others.
    current_.reset();
    next();
    return;
  }
  auto results = std::move(current_->results);
  current_->results.clear();
  for (const XmlNode& result : results)
    if (const XmlNode* forwarded = result.child("forwarded", xmlns::kForward))
      takeResult(*forwarded, result.attr("id"));
  reportPage();

  const XmlNode* fin = reply->child("fin", xmlns::kMam);
  const XmlNode* set = fin ? fin->child("set", xmlns::kRsm) : nullptr;
  const std::string last = set ? set->childText("last") : std::string();
  // Stored after the page's messages were taken: a stop in between reads the page again, while the
  // other order could skip it.
  if (!last.empty())
    if (const auto core = engine_.core()) core->store().setSetting(settingKey(current_->archiveJid), last);
  // An empty `last` has to end the archive, since requestPage() would then ask from the beginning
  // again. With the default limit of 40 the fortieth page raises `pages` to 40 and stops, so one
  // login reads up to 40 x 50 = 2000 messages of an archive.
  const bool complete = !fin || fin->attr("complete") == "true" || last.empty();
  if (!complete && ++current_->pages < engine_.currentOptions().maxArchivePages) {
    requestPage(last);
    return;
  }
  current_.reset();
  next();
}

void ArchiveSync::takeResult(const XmlNode& forwarded, const std::string&) {
  const XmlNode* inner = forwarded.child("message");
  const auto core = engine_.core();
  if (!inner || !core) return;
  int64_t timestamp = -1;
  if (const XmlNode* delay = forwarded.child("delay", xmlns::kDelay))
    timestamp = archive_sync_detail::parseStamp(delay->attr("stamp"));
  // A message without a readable stamp is kept and dated now.
  if (timestamp < 0) timestamp = MessageTransport::nowMilliseconds();
  if (current_->archiveJid.empty()) {
    takeOwn(*inner, timestamp);
    return;
  }

  MessageTransport::Arrival arrival;
  arrival.timestamp = timestamp;
  arrival.offline = true;
  // The room stamps the sender's real address last; anything a sender put
  // in the message itself comes before it.
  const XmlNode* stamped = inner->lastChild("x", xmlns::kMucUser);
  const XmlNode* item = stamped ? stamped->child("item", xmlns::kMucUser) : nullptr;
  const std::string sender = item ? engine_.chatIdOf(item->attr("jid")) : std::string();
  arrival.chatter = engine_.groupIdOf(current_->archiveJid);
  // Without a real address in the chat domain the sender is unknown, and the message is dropped.
  if (sender.empty() || arrival.chatter.empty()) return;
  arrival.group = true;
  arrival.sender = sender;
  arrival.outgoing = sender == core->account();
  bool command = false;
  auto message = engine_.transport().accept(*inner, arrival, &command);
  if (!message) return;
  (command ? pageCommands_ : pageMessages_).push_back(std::move(message));
}

void ArchiveSync::takeOwn(const XmlNode& inner, int64_t timestamp) {
  const auto core = engine_.core();
  // Group messages are read from the rooms' own archives.
  if (!core || inner.attr("type") == "groupchat" || inner.attr("type") == "error") return;
  MessageTransport::Arrival arrival;
  arrival.timestamp = timestamp;
  arrival.offline = true;
  const std::string from = archive_sync_detail::bare(inner.attr("from"));
  arrival.outgoing = from == engine_.ownBareJid();
  const std::string peer = engine_.chatIdOf(arrival.outgoing ? inner.attr("to") : inner.attr("from"));
  // The peer is empty for an address outside the chat domain. A message to oneself has no other
  // side to file it under.
  if (peer.empty() || peer == core->account()) return;
  arrival.chatter = peer;
  arrival.sender = arrival.outgoing ? core->account() : peer;
  if (inner.child("displayed", xmlns::kMarkers)) {
    // A marker is no message of its own: the peer's is applied, and one this account sent is
    // passed over.
    if (!arrival.outgoing) engine_.transport().acceptMarker(inner, arrival);
    return;
  }
  bool command = false;
  auto message = engine_.transport().accept(inner, arrival, &command);
  if (!message) return;
  (command ? pageCommands_ : pageMessages_).push_back(std::move(message));
}

bool ArchiveSync::takeKept(const XmlNode& message) {
  // The store comes at the initial presence, before the answer to the sync's first
  // query, which reports it. A stamp outside that time is the sender's own (the
  // server does not remove one), as is any but the last: the server's comes last.
  if (!running_) return false;
  const XmlNode* delay = message.lastChild("delay", xmlns::kDelay);
  if (!delay || delay->attr("from") != engine_.currentOptions().domain) return false;
  int64_t timestamp = archive_sync_detail::parseStamp(delay->attr("stamp"));
  if (timestamp < 0) timestamp = MessageTransport::nowMilliseconds();
  takeOwn(message, timestamp);
  return true;
}

void ArchiveSync::reportPage() {
  if (!pageMessages_.empty()) {
    // The copy has to come first, because the list is moved into the notification below.
    if (reportEnd_) received_.insert(received_.end(), pageMessages_.begin(), pageMessages_.end());
    engine_.hub()->notify(
        [list = std::move(pageMessages_)](IChatManagerDelegate& d) { d.didReceiveOfflineMessages(list); });
    if (const auto core = engine_.core()) core->notifyUnreadChanged();
  }
  if (!pageCommands_.empty())
    engine_.hub()->notify(
        [list = std::move(pageCommands_)](IChatManagerDelegate& d) { d.didReceiveOfflineCmdMessages(list); });
  pageMessages_.clear();
  pageCommands_.clear();
}

void ArchiveSync::liveArchiveId(const std::string& archiveJid, const std::string& id) {
  // During a sync a live message's id lies beyond pages not yet read; storing it could make a
  // later login skip them.
  if (running_ || id.empty()) return;
  if (const auto core = engine_.core()) core->store().setSetting(settingKey(archiveJid), id);
}

void ArchiveSync::finishSession() {
  // Whatever still waits in the page lists goes out before the end is announced.
  reportPage();
  reportEnd_ = false;
  engine_.hub()->notify(
      [list = std::move(received_)](IChatManagerDelegate& d) { d.didFinishedReceiveOfflineMessages(list); });
  received_.clear();
}

}  // namespace chat_detail
