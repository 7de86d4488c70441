/*
 * Holds a fixed JSON text of notebooks and notes, and merges the focus feeds' text into a tree of
 * the same shape. The two steps are separate: addFocusFeedNotes parses only the feeds' text and
 * expects its argument to be parsed already, changing it in place. Notebooks are merged before
 * notes, because a note is copied only when its notebook was taken in the same call. Owners and
 * client ids already in the tree block a copy, so a second merge into the same tree adds nothing.
 */
#include "service/routes/NoteSampleData.h"

#include <set>
#include <string>

#include "platform/core/JsonValues.h"
#include "service/routes/FocusSampleData.h"

// The two lists are linked by client id, not by "id": a note's "notebookCid" equals a notebook's
// "cid", and "" puts the note in no notebook, as with note 9005. Change both ends together. Note
// times are numbers in milliseconds, while a reply's "create_time" is a string. The result points
// to a string literal, so it stays valid for the whole run and must not be freed.
const char* noteSampleDataText() {
  return R"json({
  "notebooks": [
    {"owner": "80001", "id": "501", "cid": "6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C01", "name": "读书笔记",
     "introduce": "读过的书和想法", "version": 3, "openedState": 1, "top": 0, "updateTime": 1765900800000,
     "sort": 2, "friendsGroupId": ""},
    {"owner": "80001", "id": "502", "cid": "6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C02", "name": "课堂记录",
     "introduce": "", "version": 1, "openedState": 0, "top": 0, "updateTime": 1765987200000,
     "sort": 3, "friendsGroupId": ""},
    {"owner": "80001", "id": "503", "cid": "6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C03", "name": "读书会",
     "introduce": "给读书会的朋友", "version": 2, "openedState": 2, "top": 0, "updateTime": 1766073600000,
     "sort": 4, "friendsGroupId": "fg-301",
     "members": ["810042", "810017", "810003", "810101", "80003", "80002"]},
    {"owner": "80002", "id": "601", "cid": "7B1E4D3F-2C6E-4D8B-8F32-1E5C9A4B8D01", "name": "私人日记",
     "introduce": "", "version": 1, "openedState": 0, "top": 0, "updateTime": 1765900800000,
     "sort": 1, "friendsGroupId": ""}
  ],
  "notes": [
    {"owner": "80001", "id": "9001", "cid": "3C2B1A09-8F7E-4D6C-B5A4-93827160F001", "title": "边城",
     "content": "翠翠和爷爷的渡船，写得安静。", "notebookCid": "6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C01", "version": 2,
     "top": 0, "createTime": 1765900800000, "updateTime": 1765904400000, "imgs": [],
     "attachment": [{"attachmentType": 1, "att_topic": {"id": "2003", "title": "下一本书投票",
                     "content": "候选：《呼兰河传》《城南旧事》《长河》", "att_group": {"id": "1001", "name": "青川读书会"}}}],
     "readers": ["80003"], "praisedBy": ["80003"],
     "replies": [{"id": "r-1", "uid": "80003", "content": "我也喜欢这本", "create_time": "1765962000000"}]},
    {"owner": "80001", "id": "9002", "cid": "3C2B1A09-8F7E-4D6C-B5A4-93827160F002", "title": "呼兰河传",
     "content": "萧红写童年的后花园。（№♂◎┟ξψ┽note-scene-3）", "notebookCid": "6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C01",
     "version": 1, "top": 0, "createTime": 1765990800000, "updateTime": 1765990800000,
     "imgs": [{"code": "note-scene-3", "imgUrl": "http://note.client.test/notes-images/note-scene-3.jpg",
               "width": 640, "height": 480}],
     "readers": [], "praisedBy": [], "replies": []},
    {"owner": "80001", "id": "9003", "cid": "3C2B1A09-8F7E-4D6C-B5A4-93827160F003", "title": "第三周：函数",
     "content": "定义域和值域。", "notebookCid": "6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C02", "version": 1,
     "top": 0, "createTime": 1766000000000, "updateTime": 1766000000000, "imgs": [],
     "readers": ["810001", "810002", "810003", "810004", "810005", "810006", "810007", "810008", "810009",
                 "810010", "810011", "810012", "810013", "810014", "810015", "810016", "810017", "810018",
                 "810019", "810020", "810021", "810022", "810023", "810024", "810025", "810026", "810027",
                 "810028", "810029", "810030", "810031", "810032", "810033", "810034", "810035", "810036",
                 "810037", "810038", "810039", "810040", "810041", "810042", "810043", "810044", "810045"], "praisedBy": [], "replies": []},
    {"owner": "80001", "id": "9004", "cid": "3C2B1A09-8F7E-4D6C-B5A4-93827160F004", "title": "下一本书",
     "content": "投票选《长河》。", "notebookCid": "6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C03", "version": 1,
     "top": 0, "createTime": 1766080000000, "updateTime": 1766080000000, "imgs": [],
     "readers": [], "praisedBy": [], "replies": []},
    {"owner": "80001", "id": "9005", "cid": "3C2B1A09-8F7E-4D6C-B5A4-93827160F005", "title": "随手记",
     "content": "明天还书。", "notebookCid": "", "version": 1,
     "top": 1, "createTime": 1766100000000, "updateTime": 1766100000000, "imgs": [],
     "readers": [], "praisedBy": [], "replies": []},
    {"owner": "80002", "id": "9101", "cid": "4D3C2B1A-9F8E-4E7D-A6B5-A4938271F101", "title": "日记",
     "content": "不给别人看。", "notebookCid": "7B1E4D3F-2C6E-4D8B-8F32-1E5C9A4B8D01", "version": 1,
     "top": 0, "createTime": 1765900800000, "updateTime": 1765900800000, "imgs": [],
     "readers": [], "praisedBy": [], "replies": []}
  ]
})json";
}

namespace {

// Gives "" both for a missing key and for a value that JsonValues::text cannot turn into text, so
// callers can compare and copy without an error path.
std::string noteSampleText(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? "" : JsonValues::text(*found).value_or("");
}

// Compares every item in turn. An item without a "cid" reads as "", so an empty `cid` matches it.
bool holdsCid(const Json& list, const std::string& cid) {
  for (const Json& item : list)
    if (noteSampleText(item, "cid") == cid) return true;
  return false;
}

}  // namespace

void addFocusFeedNotes(Json& data) {
  // A text that does not parse becomes an empty object; both loops then run over empty arrays and
  // nothing is merged.
  const Json focus = parseJsonLenient(focusSampleDataText()).value_or(Json::object());
  std::set<std::string> held;  // owners whose notebooks are the notes service's own
  // Collected before the loop below adds anything: a friend with two notebooks gets both, whereas
  // a set that grew during the loop would turn the second one away.
  for (const Json& book : data["notebooks"]) held.insert(noteSampleText(book, "owner"));
  std::set<std::string> taken;  // the feeds' notebooks taken in
  for (const Json& book : focus.value("notebooks", Json::array())) {
    const std::string owner = noteSampleText(book, "owner"), cid = noteSampleText(book, "cid");
    // The owner test leaves people the service already holds untouched. The id test looks at the
    // growing list, so a notebook named twice in the feeds is added once.
    if (held.count(owner) || holdsCid(data["notebooks"], cid)) continue;
    taken.insert(cid);
    // The feed's scope is reduced to two states: 0 stays 0, and 1, 2 or any other number becomes
    // 1. The members that are not read from the feed get fixed values.
    data["notebooks"].push_back({{"owner", owner}, {"id", noteSampleText(book, "id")}, {"cid", cid},
                                 {"name", noteSampleText(book, "name")}, {"introduce", ""}, {"version", 1},
                                 {"openedState", JsonValues::integer(book.value("scope", Json(0))) == 0 ? 0 : 1},
                                 {"top", 0}, {"updateTime", 1765000000000}, {"sort", 1}, {"friendsGroupId", ""}});
  }
  for (const Json& note : focus.value("notes", Json::array())) {
    const std::string cid = noteSampleText(note, "cid");
    // Notes of notebooks that were passed over are skipped, as are notes whose client id is
    // already in the list, including one added earlier in this loop.
    if (!taken.count(noteSampleText(note, "notebookCid")) || holdsCid(data["notes"], cid)) continue;
    Json replies = Json::array();
    // The feed carries just the last reply, so a merged note starts with one reply or none.
    if (const auto last = note.find("lastReply"); last != note.end())
      replies.push_back({{"id", noteSampleText(*last, "replyId")}, {"uid", noteSampleText(*last, "uid")},
                         {"content", noteSampleText(*last, "content")}, {"create_time", noteSampleText(*last, "time")}});
    // Times are copied as the JSON values they are, with 0 for a missing one, and the reader list
    // starts empty.
    data["notes"].push_back({{"owner", noteSampleText(note, "createrId")}, {"id", noteSampleText(note, "id")},
                             {"cid", cid}, {"title", noteSampleText(note, "title")},
                             {"content", noteSampleText(note, "content")},
                             {"notebookCid", noteSampleText(note, "notebookCid")}, {"version", 1}, {"top", 0},
                             {"createTime", note.value("createTime", Json(0))},
                             {"updateTime", note.value("updateTime", Json(0))},
                             {"imgs", note.value("imgs", Json::array())},
                             {"attachment", note.value("attachment", Json::array())}, {"readers", Json::array()},
                             {"praisedBy", note.value("praisedBy", Json::array())}, {"replies", replies}});
  }
}
