// The notes service on the group host (notebooks, notes, versions, members,
// replies and praise) and on the note host (an opened note and its readers).
// The notes client signs in the form where `_time` is one of the parameters and
// empty values stay; every request is checked against it. Every request is the
// session's user's: a "uid" naming anyone else is refused, and so is another
// user's notebook or note (an opened note only when its notebook is private).
// Uploads change the service's copy, kept in the state folder
// ("notes-service.json", pictures under "notes-images/").
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/SafePath.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"
#include "service/SignedQuery.h"
#include "service/routes/JpegSize.h"
#include "service/routes/NoteSampleData.h"
#include "service/routes/SamplePictures.h"

namespace {

constexpr const char* kNoteStateFile = "notes-service.json";
constexpr const char* kNoteImageFolder = "notes-images";
// Must end in the same path as kNoteImagePath. noteRouteStorePictures hands out addresses built
// from this base, and noteRoutePicture cuts kNoteImagePath off the request path to find the file
// again. kNoteImageFolder is the folder's name on disk and is joined to the state folder in both
// places.
constexpr const char* kNoteImageBase = "http://note.client.test/notes-images/";
constexpr const char* kNoteImagePath = "/notes-images/";
// The sample notes' pictures are the photo contest's drawn scenes ("note-scene-N.jpg").
constexpr const char* kNoteScenePrefix = "note-scene-";
// 24 shifted left by 20 bits is 25,165,824, or 24 MiB when counted in bytes. It is given to the
// three routes whose handlers store pictures: uploadNote, addCommonReply and updateCommonReply.
constexpr size_t kNoteUploadCap = 24u << 20;

// A missing member and a member with no text form both come back as "", so callers can't tell them
// apart. The owner checks rely on this: noteRoute lets no empty viewer through, so a record
// without an owner matches nobody.
std::string noteRouteText(const Json& object, const char* key) {
  const Json* member = DictionaryValues::member(object, key);
  return member ? JsonValues::text(*member).value_or("") : "";
}

// The fallback stands in for an empty value only. A "0" that was sent stays 0 and doesn't become
// the fallback, so page limits are left to noteRouteListPage.
int64_t noteRouteInteger(const std::string& text, int64_t fallback) {
  if (text.empty()) return fallback;
  return JsonValues::integer(Json(text));
}

// A picture id as the client makes them: letters, digits and hyphens only, so it
// can name a file.
bool noteRouteSafeId(const std::string& id) {
  // The length is held to 64 characters and an empty id fails. A dot fails too, so "a1-b2" passes
  // and "photo.jpg" does not. The cast is needed because std::isalnum is undefined for negative
  // char values, which bytes of UTF-8 text can be.
  return !id.empty() && id.size() <= 64 &&
         std::all_of(id.begin(), id.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; });
}

// The form value of a field: an urlencoded body or a text part.
std::string noteRouteForm(const ServiceRequest& request, const std::string& name, bool* present = nullptr) {
  // Urlencoded fields are searched before the multipart ones, and the first field of that name
  // wins. `present` lets a caller tell a field sent empty from one not sent at all, as both return
  // "".
  for (const auto& [key, value] : request.form) {
    if (key != name) continue;
    if (present) *present = true;
    return value;
  }
  for (const ServiceFormPart& part : request.parts) {
    // A part with a file name is an upload, not a text value, so it is passed over even when its
    // name matches.
    if (part.name != name || !part.fileName.empty()) continue;
    if (present) *present = true;
    return part.content;
  }
  if (present) *present = false;
  return "";
}

// Pages count from 1. A page below 1 becomes 1 and a size below 1 becomes 20. With 45 items and
// size 20, page 3 starts at index 40 and holds the last five; page 4 gives an empty list but still
// the true counts.
Json noteRouteListPage(const std::vector<Json>& items, int64_t page, int64_t size) {
  if (page < 1) page = 1;
  if (size < 1) size = 20;
  const int64_t count = static_cast<int64_t>(items.size());
  Json list = Json::array();
  for (int64_t i = (page - 1) * size; i >= 0 && i < count && i < page * size; ++i)
    list.push_back(items[static_cast<size_t>(i)]);
  // Rounds up: 45 items at size 20 give (45 + 19) / 20 = 3 pages, and no items give 0.
  const int64_t pages = count == 0 ? 0 : (count + size - 1) / size;
  return Json{{"result", 1}, {"data", {{"pageCount", pages}, {"allCount", count}, {"list", list}}}};
}

// The service's notebooks and notes, loaded once from the state folder (or the
// sample data), written back after every change.
class NoteServiceState {
 public:
  // Returns the lock still held. The caller must keep it for as long as it uses the state or a
  // pointer into it, and must not call open again on the same thread meanwhile, since std::mutex
  // is not recursive.
  std::unique_lock<std::mutex> open(ServiceContext& context) {
    // Taken before loaded_ is read, so two first requests can't both load the data.
    std::unique_lock<std::mutex> lock(mutex_);
    if (!loaded_) {
      folder_ = context.stateFolder;
      // A file that isn't there reads as empty text, and that is what selects the sample data
      // below. Text that doesn't parse to an object gives an empty state instead, not the sample
      // data.
      std::ifstream in(std::filesystem::path(folder_) / kNoteStateFile, std::ios::binary);
      const std::string saved((std::istreambuf_iterator<char>(in)), {});
      auto parsed = parseJsonLenient(saved.empty() ? noteSampleDataText() : saved);
      data_ = parsed && parsed->is_object() ? *parsed : Json::object();
      // These three members are filled in here so that notebooks(), notes() and newId() can use
      // them without a check of their own.
      if (!data_.contains("notebooks")) data_["notebooks"] = Json::array();
      if (!data_.contains("notes")) data_["notes"] = Json::array();
      if (!data_.contains("nextId")) data_["nextId"] = 20000;
      // Runs on every load, for a saved state as well as for the sample data, and after the
      // defaults so that both arrays exist. What it changes stays in memory until some handler
      // calls save.
      addFocusFeedNotes(data_);
      loaded_ = true;
    }
    return lock;
  }
  // Writes the whole state anew each time, so it must run with the lock from open held and after
  // the change is complete. With an empty state folder nothing is written and changes last only as
  // long as the process.
  void save() const {
    if (folder_.empty()) return;
    std::ofstream out(std::filesystem::path(folder_) / kNoteStateFile, std::ios::binary | std::ios::trunc);
    out << data_.dump();
  }
  // One counter serves notebooks, notes and replies, so a number is not handed out twice among
  // them. With nextId at 20000 the first call returns "20000" and the next "20001". The raised
  // counter reaches the disk only with the caller's save.
  std::string newId() {
    const int64_t id = data_["nextId"].get<int64_t>();
    data_["nextId"] = id + 1;
    return std::to_string(id);
  }
  // Filled in by open, so it is empty before the first request has loaded the state.
  const std::string& folder() const { return folder_; }

  // These references lead into data_ itself, so changes through them are changes to the state.
  // Adding to or erasing from an array can move its elements, so a pointer from notebook() or
  // note() must be looked up again after such a change to its own array.
  Json& notebooks() { return data_["notebooks"]; }
  Json& notes() { return data_["notes"]; }

  // The client id decides when there is one, and the service id is looked at only when `cid` is
  // empty. A call with an unknown cid and a known id therefore finds nothing. Two empty arguments
  // also find nothing. The first match wins.
  Json* notebook(const std::string& cid, const std::string& id) {
    for (Json& book : notebooks())
      if ((!cid.empty() && noteRouteText(book, "cid") == cid) || (cid.empty() && !id.empty() && noteRouteText(book, "id") == id))
        return &book;
    return nullptr;
  }
  // Follows the same rule as notebook(): `id` counts only when `cid` is empty. A caller that holds
  // one value of either kind has to ask twice, as noteRouteRelated does.
  Json* note(const std::string& cid, const std::string& id) {
    for (Json& item : notes())
      if ((!cid.empty() && noteRouteText(item, "cid") == cid) || (cid.empty() && !id.empty() && noteRouteText(item, "id") == id))
        return &item;
    return nullptr;
  }
  // Whether `viewer` may open the note: its author, or anyone when its notebook is shared.
  bool canOpen(const std::string& viewer, const Json& item) {
    if (noteRouteText(item, "owner") == viewer) return true;
    // A note whose notebook isn't found counts as private, so only its author can open it. For
    // other viewers the notebook's openedState alone decides, and a value other than 0 means
    // shared.
    const Json* book = notebook(noteRouteText(item, "notebookCid"), "");
    return book && JsonValues::integer((*book)["openedState"]) != 0;
  }

 private:
  // Guards loaded_, folder_ and data_. The methods other than open don't lock it themselves; they
  // count on the caller holding what open returned.
  std::mutex mutex_;
  bool loaded_ = false;
  std::string folder_;
  // One object with the arrays "notebooks" and "notes" and the counter "nextId"; save writes it
  // out as it stands. A note refers to its notebook by "notebookCid", and holds its own readers,
  // praise and replies.
  Json data_;
};

// A notebook as the list answers it.
Json noteRouteNotebookItem(const Json& book) {
  // Works on a copy, so the erasing below leaves the stored notebook with its owner and members.
  // New fields added to a stored notebook will go out to the client unless they are erased here
  // too.
  Json item = book;
  item.erase("owner");
  item.erase("members");
  return item;
}

// A note as the note reader answers it.
Json noteRouteNoteItem(NoteServiceState& state, const Json& item) {
  // A note stores only its notebook's client id, so the service id is looked up for each answer.
  // It goes out as "" when the notebook is not held here, for example after it was deleted.
  const Json* book = state.notebook(noteRouteText(item, "notebookCid"), "");
  Json answer{{"cid", item["cid"]},
              {"id", item["id"]},
              {"title", item["title"]},
              {"content", item["content"]},
              {"imgs", item.value("imgs", Json::array())},
              {"createTime", item["createTime"]},
              {"updateTime", item["updateTime"]},
              {"notebookId", book ? (*book)["id"] : Json("")},
              {"notebookCid", item["notebookCid"]},
              {"version", item["version"]},
              {"top", item.value("top", 0)}};
  // Notes made by noteRouteShareIntoNotebooks carry an attachment, while those made by
  // noteRouteUploadNote don't, so the member is left out rather than sent empty.
  if (item.contains("attachment")) answer["attachment"] = item["attachment"];
  return answer;
}

Json noteRoutePerson(ServiceContext& context, const std::string& uid) {
  // An unknown uid is not an error. The person then has its uid, blank name, nick and school, and
  // whatever picture samplePictureOr gives for an empty one, so lists keep a row for it.
  const auto user = context.database.userById(uid);
  const Json profile = user ? user->profile : Json::object();
  const auto unit = user ? context.database.unit(user->unitId) : std::nullopt;
  return Json{{"uid", uid},
              {"name", profile.value("name", "")},
              {"nick", profile.value("nick", "")},
              {"pic", samplePictureOr(context, profile.value("pic", ""), uid)},
              {"schoolname", unit ? unit->value("name", "") : ""}};
}

// A person of the sample directory ("contacts.json") by uid, with its unit's name.
std::optional<Json> noteRouteDirectoryPerson(ServiceContext& context, const std::string& uid) {
  const auto listed = context.database.directoryPerson(uid);
  if (!listed) return std::nullopt;
  // A copy, so that adding the unit's name doesn't change the directory's own entry.
  Json found = *listed->person;
  if (auto unit = context.database.unit(listed->unitId)) found["schoolname"] = unit->value("name", "");
  return found;
}

using NoteHandler =
    std::function<ServiceAnswer(const ServiceRequest&, ServiceContext&, NoteServiceState&, const std::string& viewer)>;

// The signature, the session and the request's own "uid" (when `uidKey` is set).
ServiceRoutes::Handler noteRoute(const std::shared_ptr<NoteServiceState>& state, const char* uidKey,
                                 NoteHandler handler) {
  // The handler shares ownership of the state, so the state lives as long as a route using it.
  // `uidKey` is kept as a bare pointer and must outlive the route, which a string literal does.
  return [state, uidKey, handler = std::move(handler)](const ServiceRequest& request, ServiceContext& context) {
    // The signature is checked first, over the raw query, because the signed form includes empty
    // values as they were sent. A failure here answers with status 403, while the session and uid
    // refusals below use status 200 with a message.
    const auto verdict =
        SignedQuery::checkOlderForm(request.rawQuery, context.settings.requestToken, context.settings.requestKey,
                                    context.now() * 1000.0, context.settings.signatureWindowSeconds);
    if (verdict != SignedQuery::Verdict::Valid) return ServiceAnswer::refusal(403, SignedQuery::describe(verdict), -1);
    const std::string viewer = context.sessionUser(request);
    if (viewer.empty()) return ServiceAnswer::refusal(200, "请先登录");
    // Compares with the session's user, so a missing uid is refused as well. A null `uidKey` skips
    // only this check; the signature and the session are still needed.
    if (uidKey && request.queryValue(uidKey) != viewer) return ServiceAnswer::refusal(200, "不能操作其他用户的笔记");
    // The lock lives until the handler has returned its answer, so each handler sees and changes
    // the state alone. Handlers wrapped here must not open the state themselves, or they would
    // wait for their own lock.
    auto lock = state->open(context);
    return handler(request, context, *state, viewer);
  };
}

ServiceAnswer noteRouteOk(Json data) { return ServiceAnswer::json(Json{{"result", 1}, {"data", std::move(data)}}); }

// --- Notebooks, notes, versions, members ---

ServiceAnswer noteRouteNotebookList(const ServiceRequest& request, ServiceContext&, NoteServiceState& state,
                                    const std::string& viewer) {
  const std::string word = request.queryValue("kw");
  std::vector<Json> items;
  for (const Json& book : state.notebooks()) {
    if (noteRouteText(book, "owner") != viewer) continue;
    // A plain substring search that minds case. An empty word keeps every notebook of the viewer.
    // Filtering comes before paging, so allCount counts the matches and not all notebooks.
    if (!word.empty() && noteRouteText(book, "name").find(word) == std::string::npos) continue;
    items.push_back(noteRouteNotebookItem(book));
  }
  return ServiceAnswer::json(noteRouteListPage(items, noteRouteInteger(request.queryValue("page"), 1),
                                               noteRouteInteger(request.queryValue("pageSize"), 20)));
}

// One request serves for adding, changing and deleting. The order matters: ownership is checked
// first, then delete, then the version, and only after that is anything written.
ServiceAnswer noteRouteUploadNotebook(const ServiceRequest& request, ServiceContext& context,
                                      NoteServiceState& state, const std::string& viewer) {
  const std::string cid = request.queryValue("cid");
  const std::string id = request.queryValue("id");
  if (cid.empty() && id.empty()) return ServiceAnswer::refusal(200, "笔记本参数错误");
  Json* book = state.notebook(cid, id);
  if (book && noteRouteText(*book, "owner") != viewer) return ServiceAnswer::refusal(200, "不能修改其他用户的笔记本");
  const double now = context.now() * 1000.0;
  // Stands before the version check, so a delete goes through whatever version the device has.
  // Deleting a notebook not held here still answers "delete". The notebook's notes are left in
  // place.
  if (request.queryValue("delete") == "1") {
    // Copied out before the erase, because `book` points into the very array being changed. It
    // also turns an upload that named the notebook by service id alone into the client id the
    // erase compares.
    const std::string goneCid = book ? noteRouteText(*book, "cid") : cid;
    auto& list = state.notebooks();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Json& b) { return noteRouteText(b, "cid") == goneCid; }),
               list.end());
    state.save();
    return noteRouteOk(Json{{"action", "delete"}, {"cid", goneCid}});
  }
  const int64_t version = noteRouteInteger(request.queryValue("version"), 0);
  // The device must send the version it last got. With 3 stored, a 3 is accepted and becomes 4,
  // while a 2 stores nothing and gets the service's copy back as "update". A 0 for a stored
  // notebook at version 3 counts as a difference too, unlike in noteRouteUploadNote.
  if (book && JsonValues::integer((*book)["version"]) != version) {
    // Changed here since the device's copy: the device takes this one.
    return noteRouteOk(Json{{"action", "update"}, {"notebook", noteRouteNotebookItem(*book)}});
  }
  if (!book) {
    // Starts at version 0 because the shared code below adds 1, so a new notebook leaves here with
    // version 1. The owner is set only here and not by later changes.
    state.notebooks().push_back(Json{{"owner", viewer}, {"id", state.newId()}, {"cid", cid}, {"version", 0}});
    book = &state.notebooks().back();
  }
  Json& stored = *book;
  stored["name"] = request.queryValue("name");
  stored["introduce"] = request.queryValue("introduce");
  stored["openedState"] = noteRouteInteger(request.queryValue("openedState"), 0);
  stored["top"] = noteRouteInteger(request.queryValue("top"), 0);
  stored["sort"] = JsonValues::real(Json(request.queryValue("sort")));
  stored["friendsGroupId"] = request.queryValue("friendsGroupId");
  stored["updateTime"] = static_cast<int64_t>(now);
  // This number goes back in the answer, and the next upload has to carry it to be taken as a
  // change.
  stored["version"] = JsonValues::integer(stored["version"]) + 1;
  state.save();
  // The action follows the version that was sent, not whether the notebook was found: a first
  // upload sends 0 or nothing and gets "add".
  return noteRouteOk(Json{{"action", version == 0 ? "add" : "modify"},
                          {"notebook", {{"cid", stored["cid"]}, {"id", stored["id"]}, {"sort", stored["sort"]},
                                        {"version", stored["version"]}}}});
}

ServiceAnswer noteRouteVersions(const ServiceRequest&, ServiceContext&, NoteServiceState& state,
                                const std::string& viewer) {
  // Covers the viewer's notes in all notebooks, without paging and without their text. The version
  // is the one noteRouteUploadNote compares with. A deleted note is simply absent from the list.
  Json list = Json::array();
  for (const Json& item : state.notes()) {
    if (noteRouteText(item, "owner") != viewer) continue;
    list.push_back(Json{{"noteCid", item["cid"]}, {"noteId", item["id"]}, {"version", item["version"]}});
  }
  return noteRouteOk(Json{{"list", list}});
}

ServiceAnswer noteRouteNoteList(const ServiceRequest& request, ServiceContext&, NoteServiceState& state,
                                const std::string& viewer) {
  // The empty client id makes the lookup go by service id. If no notebook is found, the notebook
  // filter below is skipped and the answer holds the viewer's notes from all notebooks.
  const Json* book = state.notebook("", request.queryValue("notebookId"));
  if (book && noteRouteText(*book, "owner") != viewer) return ServiceAnswer::refusal(200, "不能查看其他用户的笔记本");
  Json list = Json::array();
  for (const Json& item : state.notes()) {
    if (noteRouteText(item, "owner") != viewer) continue;
    if (book && noteRouteText(item, "notebookCid") != noteRouteText(*book, "cid")) continue;
    list.push_back(noteRouteNoteItem(state, item));
  }
  return noteRouteOk(Json{{"list", list}});
}

ServiceAnswer noteRouteGetNote(const ServiceRequest& request, ServiceContext&, NoteServiceState& state,
                               const std::string& viewer) {
  const Json* item = state.note(request.queryValue("cid"), request.queryValue("id"));
  if (!item) return ServiceAnswer::refusal(200, "笔记不存在");
  // Asks for the author and not canOpen, so another user's shared note is refused here as well;
  // noteRouteOpenedNote is the way to read that one. The note goes out under "msg" instead of
  // "data".
  if (noteRouteText(*item, "owner") != viewer) return ServiceAnswer::refusal(200, "不能查看其他用户的笔记");
  return ServiceAnswer::json(Json{{"result", 1}, {"msg", noteRouteNoteItem(state, *item)}});
}

// The pictures of an upload: each "files" part named by its picture id, kept in
// the state folder; answers the address of each.
Json noteRouteStorePictures(const ServiceRequest& request, NoteServiceState& state) {
  Json pictures = Json::array();
  const std::filesystem::path folder = std::filesystem::path(state.folder()) / kNoteImageFolder;
  // The error code form of create_directories doesn't throw, and a folder that already exists is
  // no error. The result isn't looked at.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  for (const ServiceFormPart& part : request.parts) {
    // The id becomes part of a path below, so it must pass noteRouteSafeId first. The file name is
    // expected without an ending: "a1-b2" is stored as "a1-b2.jpg", while a part named "a1-b2.jpg"
    // is skipped without a message because of the dot.
    if (part.name != "files" || !noteRouteSafeId(part.fileName)) continue;
    // A second upload under the same id replaces the first file, and its address stays the same.
    std::ofstream out(folder / (part.fileName + ".jpg"), std::ios::binary | std::ios::trunc);
    out << part.content;
    const auto [width, height] = jpegPixelSize(part.content);
    pictures.push_back(Json{{"code", part.fileName},
                            {"imgUrl", std::string(kNoteImageBase) + part.fileName + ".jpg"},
                            {"width", width},
                            {"height", height}});
  }
  return pictures;
}

// Follows the order of noteRouteUploadNotebook (ownership, delete, version, write) and also takes
// text and pictures. Both the note and the notebook it goes into are checked for their owner
// before anything changes.
ServiceAnswer noteRouteUploadNote(const ServiceRequest& request, ServiceContext& context, NoteServiceState& state,
                                  const std::string& viewer) {
  const std::string cid = request.queryValue("cid");
  const std::string id = request.queryValue("id");
  if (cid.empty() && id.empty()) return ServiceAnswer::refusal(200, "笔记参数错误");
  Json* item = state.note(cid, id);
  if (item && noteRouteText(*item, "owner") != viewer) return ServiceAnswer::refusal(200, "不能修改其他用户的笔记");
  const std::string bookCid = request.queryValue("notebookCid");
  // The notebook's service id counts only when no notebookCid was sent. Finding no notebook is
  // allowed here, and is dealt with where notebookCid is stored.
  const Json* book = state.notebook(bookCid, request.queryValue("notebookId"));
  if (book && noteRouteText(*book, "owner") != viewer) return ServiceAnswer::refusal(200, "不能写入其他用户的笔记本");
  if (request.queryValue("delete") == "1") {
    // Taken before the erase, since `item` points into the array that shrinks. The picture files
    // of a deleted note stay in the images folder.
    const std::string goneCid = item ? noteRouteText(*item, "cid") : cid;
    auto& list = state.notes();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Json& n) { return noteRouteText(n, "cid") == goneCid; }),
               list.end());
    state.save();
    return noteRouteOk(Json{{"action", "delete"}, {"cid", goneCid}});
  }
  const int64_t version = noteRouteInteger(request.queryValue("version"), 0);
  // A version of 0 skips the comparison. With 5 stored, sending 4 changes nothing and returns the
  // service's copy, while sending 5 or 0 is written and makes it 6.
  if (item && version != 0 && JsonValues::integer((*item)["version"]) != version) {
    return noteRouteOk(Json{{"action", "update"}, {"note", noteRouteNoteItem(state, *item)}});
  }
  const int64_t now = static_cast<int64_t>(context.now() * 1000.0);
  if (!item) {
    // The empty lists are created with the note because later handlers go straight to them:
    // noteRoutePraise erases from praisedBy without checking that it is there. The version becomes
    // 1 further down.
    state.notes().push_back(Json{{"owner", viewer}, {"id", state.newId()}, {"cid", cid}, {"version", 0},
                                 {"createTime", now}, {"imgs", Json::array()}, {"readers", Json::array()},
                                 {"praisedBy", Json::array()}, {"replies", Json::array()}});
    item = &state.notes().back();
  }
  Json& stored = *item;
  // Whether "title" was sent decides if the text is replaced. An upload that carries only pictures
  // leaves title and content alone, while a title sent empty does replace both. A content field
  // without a title is ignored.
  bool titled = false;
  const std::string title = noteRouteForm(request, "title", &titled);
  if (titled) {
    stored["title"] = title;
    stored["content"] = noteRouteForm(request, "content");
  }
  // Uses the found notebook's client id, which covers an upload that named it by service id.
  // Otherwise the client id is kept as sent, so a note can arrive before its notebook. Until that
  // notebook exists, canOpen lets only the author in.
  stored["notebookCid"] = book ? (*book)["cid"] : Json(bookCid);
  stored["top"] = noteRouteInteger(request.queryValue("top"), 0);
  stored["updateTime"] = now;
  stored["version"] = JsonValues::integer(stored["version"]) + 1;
  Json pictures = noteRouteStorePictures(request, state);
  for (const Json& picture : pictures) {
    Json& kept = stored["imgs"];
    // The code identifies a picture within the note. Dropping the old entry first means that
    // sending a picture again moves it to the end of the list instead of showing it twice.
    kept.erase(std::remove_if(kept.begin(), kept.end(), [&](const Json& p) { return p["code"] == picture["code"]; }),
               kept.end());
    kept.push_back(picture);
  }
  state.save();
  // "imgs" holds the pictures of this upload only, not all those of the note.
  return noteRouteOk(Json{{"action", version == 0 ? "add" : "modify"},
                          {"cid", stored["cid"]},
                          {"id", stored["id"]},
                          {"updateTime", now},
                          {"version", stored["version"]},
                          {"imgs", pictures}});
}

ServiceAnswer noteRouteShareNotebook(const ServiceRequest& request, ServiceContext&, NoteServiceState& state,
                                     const std::string& viewer) {
  Json* book = state.notebook(request.queryValue("notebookCid"), "");
  if (!book) return ServiceAnswer::refusal(200, "笔记本不存在");
  if (noteRouteText(*book, "owner") != viewer) return ServiceAnswer::refusal(200, "不能分享其他用户的笔记本");
  // The new list replaces the old members; it isn't merged with them. An empty or missing "touids"
  // therefore clears the list. The notebook's openedState and version don't change here.
  Json members = Json::array();
  const std::string uids = noteRouteForm(request, "touids");
  size_t start = 0;
  // Empty entries are dropped: "12,,34" gives "12" and "34". Setting start to end + 1 is what ends
  // the loop, since after the last entry it lies past the end of the text, also when that text is
  // empty.
  while (start <= uids.size()) {
    size_t end = uids.find(',', start);
    if (end == std::string::npos) end = uids.size();
    if (end > start) members.push_back(uids.substr(start, end - start));
    start = end + 1;
  }
  (*book)["members"] = members;
  state.save();
  return ServiceAnswer::json(Json{{"result", 1}, {"msg", "分享成功"}});
}

ServiceAnswer noteRouteSharePeople(const ServiceRequest& request, ServiceContext& context, NoteServiceState& state,
                                   const std::string& viewer) {
  const Json* book = state.notebook(request.queryValue("notebookCid"), "");
  if (!book) return ServiceAnswer::refusal(200, "笔记本不存在");
  if (noteRouteText(*book, "owner") != viewer) return ServiceAnswer::refusal(200, "不能查看其他用户的笔记本");
  Json list = Json::array();
  for (const Json& uid : book->value("members", Json::array())) {
    const std::string id = JsonValues::text(uid).value_or("");
    Json person = noteRoutePerson(context, id);
    // Set blank first so that both fields are present for members the directory doesn't know. For
    // those it does know, its name, pinyin and school replace the ones from the user's profile.
    person["fullpinyin"] = "";
    person["simplepinyin"] = "";
    // A member from the unit's directory has its name and pinyin there.
    if (auto listed = noteRouteDirectoryPerson(context, id)) {
      for (const char* key : {"name", "fullpinyin", "simplepinyin"}) person[key] = listed->value(key, "");
      person["schoolname"] = listed->value("schoolname", "");
    }
    list.push_back(std::move(person));
  }
  return noteRouteOk(Json{{"list", list}});
}

// --- Replies, praise, readers ---

// The note a reply or praise names ("relationId": its client id, else its id),
// when the viewer may open it.
Json* noteRouteRelated(NoteServiceState& state, const ServiceRequest& request, const std::string& viewer) {
  // Null stands for another source, for an unknown note and for a note the viewer may not open.
  // Callers answer all three with the same refusal.
  if (request.queryValue("source") != "note") return nullptr;
  const std::string relation = request.queryValue("relationId");
  Json* item = state.note(relation, "");
  // Needs its own call, because note() ignores the service id whenever a client id is given.
  if (!item) item = state.note("", relation);
  return item && state.canOpen(viewer, *item) ? item : nullptr;
}

ServiceAnswer noteRouteReplies(const ServiceRequest& request, ServiceContext& context, NoteServiceState& state,
                               const std::string& viewer) {
  const Json* item = noteRouteRelated(state, request, viewer);
  if (!item) return ServiceAnswer::refusal(200, "笔记不存在或未共享");
  std::vector<Json> replies;
  for (const Json& reply : item->value("replies", Json::array())) {
    const Json person = noteRoutePerson(context, noteRouteText(reply, "uid"));
    // The floor is the reply's place in stored order, counted from 1: the vector still holds one
    // entry fewer than the floor when the row is built. It isn't stored, so deleting a reply
    // lowers the floors after it.
    replies.push_back(Json{{"id", reply["id"]},
                           {"topic_id", (*item)["cid"]},
                           {"parent_id", ""},
                           {"creater_id", reply["uid"]},
                           {"creater_name", person["name"]},
                           {"photo", person["pic"]},
                           {"create_time", reply.value("create_time", "")},
                           {"content", reply["content"]},
                           {"floor", std::to_string(replies.size() + 1)},
                           {"isdelete", 0},
                           {"img_data", reply.value("img_data", Json::array())},
                           {"second_data", Json::array()}});
  }
  // Done after the floors are set and before the page is cut. Three replies then come as floors 3,
  // 2, 1, and page 1 starts with the newest.
  if (request.queryValue("order") == "1") std::reverse(replies.begin(), replies.end());
  return ServiceAnswer::json(noteRouteListPage(replies, noteRouteInteger(request.queryValue("page"), 1),
                                               noteRouteInteger(request.queryValue("pageSize"), 10)));
}

ServiceAnswer noteRouteAddReply(const ServiceRequest& request, ServiceContext& context, NoteServiceState& state,
                                const std::string& viewer) {
  Json* item = noteRouteRelated(state, request, viewer);
  if (!item) return ServiceAnswer::refusal(200, "笔记不存在或未共享");
  const std::string content = noteRouteForm(request, "content");
  // A reply may have no text as long as the request has multipart parts. This only asks whether
  // there are parts, not whether one of them is a picture that will be stored.
  if (content.empty() && request.parts.empty()) return ServiceAnswer::refusal(200, "回复内容不能为空");
  // Each picture as the reply rows read it: its address and its thumbnail's.
  Json pictures = Json::array();
  // No smaller picture is made, so the thumbnail's address is the picture's own, with the full
  // width and height.
  for (const Json& picture : noteRouteStorePictures(request, state))
    pictures.push_back(Json{{"imgUrl", picture["imgUrl"]},
                            {"litimg", picture["imgUrl"]},
                            {"litWidth", picture["width"]},
                            {"litHeight", picture["height"]}});
  // The prefix keeps a reply id apart from the plain numbers of notes and notebooks, which come
  // from the same counter: number 20017 gives "r-20017".
  const std::string id = "r-" + state.newId();
  (*item)["replies"].push_back(Json{{"id", id},
                                    {"uid", viewer},
                                    {"content", content},
                                    {"replyId", request.queryValue("replyId")},
                                    {"img_data", pictures},
                                    {"create_time", std::to_string(static_cast<int64_t>(context.now() * 1000.0))}});
  state.save();
  // The new reply's id (also as "replyId", as the note page reads it) and floor.
  return ServiceAnswer::json(Json{{"result", 1},
                                  {"msg", "回复成功"},
                                  {"data",
                                   {{"id", id},
                                    {"replyId", id},
                                    {"floor", std::to_string((*item)["replies"].size())},
                                    {"img_data", pictures},
                                    {"atTo", Json::array()}}}});
}

// A reply by its id, with the note it belongs to, when the viewer may open that note.
struct NoteRouteReply {
  // Both pointers lead into the state's data. They hold only under the lock and until the notes or
  // that note's replies are added to or erased. Null in both means that no reply was found or that
  // the viewer may not open its note.
  Json* note = nullptr;
  Json* reply = nullptr;
  size_t floor = 0;  // from 1
};

NoteRouteReply noteRouteFindReply(NoteServiceState& state, const std::string& replyId, const std::string& viewer) {
  for (Json& item : state.notes()) {
    // Looked up first because operator[] on a note without replies would add an empty member to
    // it.
    if (!item.contains("replies")) continue;
    Json& replies = item["replies"];
    for (size_t i = 0; i < replies.size(); ++i) {
      if (noteRouteText(replies[i], "id") != replyId) continue;
      // Ends the search at once, as reply ids come from one counter. The caller gets the same
      // empty result as for an unknown id, so its refusal doesn't tell the two apart.
      if (!state.canOpen(viewer, item)) return {};
      return {&item, &replies[i], i + 1};
    }
  }
  return {};
}

ServiceAnswer noteRouteUpdateReply(const ServiceRequest& request, ServiceContext&, NoteServiceState& state,
                                   const std::string& viewer) {
  const NoteRouteReply found = noteRouteFindReply(state, request.queryValue("rid"), viewer);
  if (!found.reply) return ServiceAnswer::refusal(200, "回复不存在");
  // Only the writer may change a reply. noteRouteDeleteReply is wider and also lets the note's
  // author remove it.
  if (noteRouteText(*found.reply, "uid") != viewer) return ServiceAnswer::refusal(200, "不能修改其他人的回复");
  (*found.reply)["content"] = noteRouteForm(request, "content");
  // Tells two cases apart. Without "files_url" the reply keeps its pictures. With it, only the
  // addresses listed stay, so one sent empty drops them all, and "a;b" keeps the two entries "a"
  // and "b".
  bool keeps = false;
  const std::string kept = noteRouteForm(request, "files_url", &keeps);
  Json pictures = Json::array();
  if (keeps) {
    size_t start = 0;
    while (start < kept.size()) {
      size_t end = kept.find(';', start);
      if (end == std::string::npos) end = kept.size();
      if (end > start) pictures.push_back(kept.substr(start, end - start));
      start = end + 1;
    }
  } else {
    pictures = found.reply->value("img_data", Json::array());
  }
  // New pictures follow the kept ones. They are added here as plain addresses, while
  // noteRouteAddReply stores objects with address and size, so code that reads img_data has to
  // expect both kinds.
  for (const Json& picture : noteRouteStorePictures(request, state)) pictures.push_back(picture["imgUrl"]);
  (*found.reply)["img_data"] = pictures;
  state.save();
  return ServiceAnswer::json(Json{{"result", 1}, {"msg", "修改成功"}});
}

ServiceAnswer noteRouteDeleteReply(const ServiceRequest& request, ServiceContext&, NoteServiceState& state,
                                   const std::string& viewer) {
  const std::string replyId = request.queryValue("replyId");
  const NoteRouteReply found = noteRouteFindReply(state, replyId, viewer);
  if (!found.reply) return ServiceAnswer::refusal(200, "回复不存在");
  if (noteRouteText(*found.reply, "uid") != viewer && noteRouteText(*found.note, "owner") != viewer)
    return ServiceAnswer::refusal(200, "不能删除其他人的回复");
  Json& replies = (*found.note)["replies"];
  // The floor counts from 1 and the array from 0, hence the minus 1. After this line the pointer
  // to the reply in `found` must not be used, and the replies behind it have each moved up one
  // place in the array.
  replies.erase(replies.begin() + static_cast<std::ptrdiff_t>(found.floor - 1));
  state.save();
  return ServiceAnswer::json(Json{{"result", 1}, {"msg", "删除成功"}});
}

// The floor of the named reply, else of the viewer's last reply to the note.
ServiceAnswer noteRouteLastFloor(const ServiceRequest& request, ServiceContext&, NoteServiceState& state,
                                 const std::string& viewer) {
  const Json* item = state.note(request.queryValue("noteCid"), "");
  if (!item || !state.canOpen(viewer, *item)) return ServiceAnswer::refusal(200, "笔记不存在或未共享");
  const std::string replyId = request.queryValue("replyId");
  size_t floor = 0;
  const Json replies = item->value("replies", Json::array());
  // Runs to the end without stopping, so the last match stays. If the viewer wrote the replies on
  // floors 2 and 5, the answer is 5. When a replyId is given, the viewer's other replies don't
  // count. Floor 0 is left to mean that nothing matched.
  for (size_t i = 0; i < replies.size(); ++i) {
    const bool named = !replyId.empty() && noteRouteText(replies[i], "id") == replyId;
    if (named || (replyId.empty() && noteRouteText(replies[i], "uid") == viewer)) floor = i + 1;
  }
  if (floor == 0) return ServiceAnswer::refusal(200, "回复不存在");
  // The position as a number ("floor") and as the note page reads it ("record").
  return ServiceAnswer::json(Json{{"result", 1}, {"data", {{"floor", floor}, {"record", std::to_string(floor)}}}});
}

ServiceAnswer noteRouteReplyPraise(const ServiceRequest& request, NoteServiceState& state, const std::string& viewer,
                                   bool add) {
  const NoteRouteReply found = noteRouteFindReply(state, request.queryValue("replyId"), viewer);
  if (!found.reply) return ServiceAnswer::refusal(200, "回复不存在");
  // New replies are stored without this member. Here operator[] creates it as null, and the next
  // line turns it into a list that can be searched and added to.
  Json& praised = (*found.reply)["praisedBy"];
  if (!praised.is_array()) praised = Json::array();
  // Taking the viewer out before adding again keeps each user in the list at most once. Praising
  // twice leaves one entry, and cancelling praise that was never given changes nothing.
  praised.erase(std::remove(praised.begin(), praised.end(), Json(viewer)), praised.end());
  if (add) praised.push_back(viewer);
  state.save();
  return ServiceAnswer::json(Json{{"result", 1}, {"msg", add ? "点赞成功" : "取消成功"}});
}

ServiceAnswer noteRoutePraise(const ServiceRequest& request, NoteServiceState& state, const std::string& viewer,
                              bool add) {
  Json* item = noteRouteRelated(state, request, viewer);
  if (!item) return ServiceAnswer::refusal(200, "笔记不存在或未共享");
  Json& praised = (*item)["praisedBy"];
  // Works as in noteRouteReplyPraise, with one entry for each user. The list is used as it is,
  // which relies on notes being created with a praisedBy list.
  praised.erase(std::remove(praised.begin(), praised.end(), Json(viewer)), praised.end());
  if (add) praised.push_back(viewer);
  state.save();
  return ServiceAnswer::json(Json{{"result", 1}, {"msg", add ? "点赞成功" : "取消成功"}});
}

ServiceAnswer noteRoutePraises(const ServiceRequest& request, ServiceContext& context, NoteServiceState& state,
                               const std::string& viewer) {
  const Json* item = noteRouteRelated(state, request, viewer);
  if (!item) return ServiceAnswer::refusal(200, "笔记不存在或未共享");
  std::vector<Json> people;
  for (const Json& uid : item->value("praisedBy", Json::array())) {
    const std::string text = JsonValues::text(uid).value_or("");
    const Json person = noteRoutePerson(context, text);
    // Only the uid of each praise is stored, so insertTime is the same fixed number in all rows
    // and says nothing about their order. Rows come in stored order, with the latest praise last.
    people.push_back(Json{{"createUserName", person["name"]}, {"uphoto", ""}, {"createrUserId", text},
                          {"schoolName", ""}, {"insertTime", 1766000000000.0}});
  }
  return ServiceAnswer::json(noteRouteListPage(people, noteRouteInteger(request.queryValue("page"), 1),
                                               noteRouteInteger(request.queryValue("pageSize"), 20)));
}

ServiceAnswer noteRouteOpenedNote(const ServiceRequest& request, ServiceContext& context, NoteServiceState& state,
                                  const std::string& viewer) {
  Json* item = state.note(request.queryValue("cid"), request.queryValue("id"));
  if (!item) return ServiceAnswer::refusal(200, "笔记不存在");
  // Must come before the reader is recorded, so that a refused viewer never shows up among the
  // readers.
  if (!state.canOpen(viewer, *item)) return ServiceAnswer::refusal(200, "该笔记未共享，不能查看");
  Json& readers = (*item)["readers"];
  // Adds each reader once and leaves out the author. The state is saved only when someone new was
  // added, so opening a note for the first time writes to disk and opening it again does not.
  if (noteRouteText(*item, "owner") != viewer && std::find(readers.begin(), readers.end(), Json(viewer)) == readers.end()) {
    readers.push_back(viewer);
    state.save();
  }
  Json data = noteRouteNoteItem(state, *item);
  const Json author = noteRoutePerson(context, noteRouteText(*item, "owner"));
  const Json& praised = (*item)["praisedBy"];
  Json praiseUsers = Json::array();
  for (const Json& uid : praised) {
    const std::string text = JsonValues::text(uid).value_or("");
    praiseUsers.push_back(Json{{"uid", text}, {"uname", noteRoutePerson(context, text)["name"]}});
  }
  data["shareUrl"] = "http://group.client.test/share/note/" + noteRouteText(*item, "cid") + "/note_detail";
  // Counted after the viewer was added above, so a first visit is already included.
  data["readPersonCount"] = readers.size();
  data["isPraise"] = std::find(praised.begin(), praised.end(), Json(viewer)) != praised.end() ? 1 : 0;
  data["praise_count"] = praised.size();
  data["reply_count"] = item->value("replies", Json::array()).size();
  data["praise_users"] = praiseUsers;
  data["updateText"] = "";
  data["createrName"] = author["name"];
  data["createrId"] = (*item)["owner"];
  data["photo"] = author["pic"];
  return noteRouteOk(data);
}

ServiceAnswer noteRouteReaders(const ServiceRequest& request, ServiceContext& context, NoteServiceState& state,
                               const std::string& viewer) {
  const Json* item = state.note(request.queryValue("noteCid"), "");
  if (!item || !state.canOpen(viewer, *item)) return ServiceAnswer::refusal(200, "笔记不存在或未共享");
  std::vector<Json> people;
  for (const Json& uid : item->value("readers", Json::array())) {
    const std::string id = JsonValues::text(uid).value_or("");
    Json person = noteRoutePerson(context, id);
    // A reader from the unit's directory has its name and unit there.
    if (person.value("name", "").empty())
      if (auto listed = noteRouteDirectoryPerson(context, id)) {
        person["name"] = listed->value("name", "");
        person["schoolname"] = listed->value("schoolname", "");
      }
    // The state keeps only the uids of readers, not when they read, so all rows carry this same
    // number.
    person["insertTime"] = 1766000000000.0;
    people.push_back(std::move(person));
  }
  return ServiceAnswer::json(noteRouteListPage(people, noteRouteInteger(request.queryValue("page"), 1),
                                               noteRouteInteger(request.queryValue("pageSize"), 20)));
}

// A note picture: an uploaded one from the state folder, else a sample scene.
ServiceAnswer noteRoutePicture(const ServiceRequest& request, ServiceContext& context) {
  // The route answers for paths that begin with kNoteImagePath, and the rest of the path is the
  // picture's name. This handler isn't wrapped by noteRoute and doesn't touch the shared state, so
  // it takes the folder from the context and needs no lock.
  const auto name = SafePath::component(request.path.substr(std::string(kNoteImagePath).size()));
  if (!name) return ServiceAnswer::refusal(404, "没有这张图片");
  std::error_code error;
  const std::filesystem::path stored = std::filesystem::path(context.stateFolder) / kNoteImageFolder / *name;
  // Uploads come first. A picture uploaded with the id "note-scene-3" would therefore be sent in
  // place of the sample scene of that name.
  if (std::filesystem::is_regular_file(stored, error)) return ServiceAnswer::file(stored.string(), "image/jpeg");
  const std::string prefix = kNoteScenePrefix;
  if (context.booksFolder.empty() || name->compare(0, prefix.size(), prefix) != 0) {
    return ServiceAnswer::refusal(404, "没有这张图片");
  }
  // The prefix is 11 characters long. In "note-scene-12.jpg" the dot is at position 13, so 13 - 11
  // = 2 characters are taken and the scene is "12". Without a dot the rest of the name is taken.
  const std::string scene = name->substr(prefix.size(), name->find('.') - prefix.size());
  // The scene number goes into a path below, so only digits are let through and an empty one is
  // refused.
  if (scene.empty() || !std::all_of(scene.begin(), scene.end(), [](unsigned char c) { return std::isdigit(c); }))
    return ServiceAnswer::refusal(404, "没有这张图片");
  const std::filesystem::path drawn = std::filesystem::path(context.booksFolder) / "contest" / ("scene-" + scene + ".png");
  if (!std::filesystem::is_regular_file(drawn, error)) return ServiceAnswer::refusal(404, "没有这张图片");
  // The address ends in ".jpg" but the drawn scene is a PNG file, so the type sent must be the
  // file's own and can't be taken from the name.
  return ServiceAnswer::file(drawn.string(), "image/png");
}

// A client id for a note the service makes, in the clients' 36-character form.
std::string noteRouteShareCid(const std::string& id) {
  // Fills the id up to 12 digits, or keeps only the last 12 of a longer one. "20017" becomes
  // "000000020017", and with the 24 characters in front of it that makes 36.
  std::string digits = id.size() < 12 ? std::string(12 - id.size(), '0') + id : id.substr(id.size() - 12);
  return "5E0F3A1C-0000-4000-8000-" + digits;
}

// "/apis/share/addShare" into notebooks: the forwarded item as a new note of every
// chosen notebook, which must be the user's own.
ServiceAnswer noteRouteShareIntoNotebooks(const ServiceRequest& request, ServiceContext& context,
                                          NoteServiceState& state, const std::string& viewer, const Json& entries) {
  // All notebooks are checked before the first note is made, so a bad entry leaves nothing half
  // done. The pointers stay good during the second loop because that loop adds to the notes array
  // only. A notebook listed twice gets two notes.
  std::vector<Json*> books;
  for (const Json& entry : entries) {
    Json* book = state.notebook(noteRouteText(entry, "notebookCid"), "");
    if (!book) return ServiceAnswer::json(Json{{"result", 0}, {"errorMsg", "笔记本不存在"}});
    if (noteRouteText(*book, "owner") != viewer)
      return ServiceAnswer::json(Json{{"result", 0}, {"errorMsg", "不能转发到别人的笔记本"}});
    books.push_back(book);
  }
  const Json source = parseJsonLenient(noteRouteForm(request, "sourceInfo")).value_or(Json::object());
  Json cards = Json::array();
  // The attachment may come as a list or as text that holds one. Text that doesn't parse, or any
  // other kind of value, ends up as an empty list, and the note is still made.
  if (const Json* value = DictionaryValues::member(source, "attachment")) {
    if (value->is_array()) cards = *value;
    else if (value->is_string()) cards = parseJsonLenient(value->get<std::string>()).value_or(Json::array());
  }
  if (!cards.is_array()) cards = Json::array();
  std::string title = noteRouteForm(request, "title");
  // Only the first card is asked for a title. Its members are gone through until one that is an
  // object gives text, from "title" if that member exists and else from "subjectTitle". The title
  // stays empty if none does.
  if (title.empty() && !cards.empty() && cards[0].is_object()) {
    for (const auto& [key, payload] : cards[0].items())
      if (payload.is_object() && title.empty()) title = noteRouteText(payload, payload.contains("title") ? "title" : "subjectTitle");
  }
  const double now = context.now() * 1000.0;
  for (Json* book : books) {
    // Each note uses two numbers of the counter. If the next one is 20005, the id is "20005" and
    // the client id ends in 000000020006. The version starts at 1, the same number a first upload
    // through noteRouteUploadNote ends with.
    state.notes().push_back(Json{{"owner", viewer},
                                 {"id", state.newId()},
                                 {"cid", noteRouteShareCid(state.newId())},
                                 {"title", title},
                                 {"content", noteRouteForm(request, "content")},
                                 {"notebookCid", (*book)["cid"]},
                                 {"version", 1},
                                 {"top", 0},
                                 {"createTime", now},
                                 {"updateTime", now},
                                 {"imgs", Json::array()},
                                 {"attachment", cards},
                                 {"readers", Json::array()},
                                 {"praisedBy", Json::array()},
                                 {"replies", Json::array()}});
  }
  // One save after the loop writes all new notes and the raised counter together.
  state.save();
  return ServiceAnswer::json(Json{{"result", 1}, {"msg", "转发成功"}});
}

}  // namespace

void addNoteRoutes(ServiceRoutes& routes) {
  // One state for all the routes below. A second one would load the file separately, and each save
  // would then write over the other's changes.
  const auto state = std::make_shared<NoteServiceState>();
  const auto open = ServiceRoutes::Signing::None;  // checked in the notes form by noteRoute
  routes.add("group", "/apis/note_notebook/getNotebookList", open, noteRoute(state, "uid", noteRouteNotebookList));
  routes.add("group", "/apis/note_notebook/uploadNotebook", open, noteRoute(state, "uid", noteRouteUploadNotebook));
  routes.add("group", "/apis/note_notebook/shareNotebook", open, noteRoute(state, "uid", noteRouteShareNotebook));
  routes.add("group", "/apis/note_notebook/getSharePeople", open, noteRoute(state, "uid", noteRouteSharePeople));
  routes.add("group", "/apis/note_note/getNotesVersion", open, noteRoute(state, "uid", noteRouteVersions));
  routes.add("group", "/apis/note_note/getNoteList", open, noteRoute(state, "uid", noteRouteNoteList));
  routes.add("group", "/apis/note_note/getNote", open, noteRoute(state, "uid", noteRouteGetNote));
  routes.add("group", "/apis/note_note/uploadNote", open, noteRoute(state, "uid", noteRouteUploadNote),
             kNoteUploadCap);
  routes.add("group", "/apis/invitation/getCommonReplys", open, noteRoute(state, "uid", noteRouteReplies));
  routes.add("group", "/apis/invitation/addCommonReply", open, noteRoute(state, "uid", noteRouteAddReply),
             kNoteUploadCap);
  routes.add("group", "/apis/invitation/updateCommonReply", open, noteRoute(state, "uid", noteRouteUpdateReply),
             kNoteUploadCap);
  routes.add("group", "/apis/invitation/deleteCommonReply", open, noteRoute(state, "uid", noteRouteDeleteReply));
  routes.add("group", "/apis/note_note/curNoteReply", open, noteRoute(state, "uid", noteRouteLastFloor));
  // Praising and cancelling share one function, and the small lambdas only fix its last argument.
  routes.add("group", "/apis/praise/addNoteReplyPraise", open,
             noteRoute(state, "uid", [](const ServiceRequest& request, ServiceContext&, NoteServiceState& s,
                                        const std::string& viewer) { return noteRouteReplyPraise(request, s, viewer, true); }));
  routes.add("group", "/apis/praise/cancelNoteReplyPraise", open,
             noteRoute(state, "uid", [](const ServiceRequest& request, ServiceContext&, NoteServiceState& s,
                                        const std::string& viewer) { return noteRouteReplyPraise(request, s, viewer, false); }));
  // Praise of notes this service does not hold goes on to the focus feeds' route.
  for (const bool add : {true, false}) {
    const char* path = add ? "/apis/praise/addCommonPraise" : "/apis/praise/cancelCommonPraise";
    // The handler already on this path has to be found and copied before add registers the new
    // one. So the focus feeds' routes must be in place when addNoteRoutes runs; otherwise `others`
    // is empty and all praise is handled here.
    const ServiceRoutes::Route* feeds = routes.find("group", path);
    ServiceRoutes::Handler others = feeds ? feeds->handler : ServiceRoutes::Handler();
    routes.add("group", path, open,
               noteRoute(state, "uid", [add, others](const ServiceRequest& request, ServiceContext& context,
                                                     NoteServiceState& s, const std::string& viewer) {
                 // Both kinds of id are tried, as in noteRouteRelated. A note that is held here
                 // but closed to the viewer isn't passed on; noteRoutePraise refuses it. The
                 // state's lock is still held while `others` runs, so that handler must not open
                 // this state.
                 if (others && request.queryValue("source") == "note" && !s.note(request.queryValue("relationId"), "") &&
                     !s.note("", request.queryValue("relationId")))
                   return others(request, context);
                 return noteRoutePraise(request, s, viewer, add);
               }));
  }
  // The null key leaves out the uid comparison, so the request needs no "uid" of its own. The
  // viewer still has to be signed in and allowed to open the note.
  routes.add("group", "/apis/praise/getCommonPraises", open, noteRoute(state, nullptr, noteRoutePraises));
  // The share request: forwards into notebooks here, the rest to the group service's route.
  const ServiceRoutes::Route* share = routes.find("group", "/apis/share/addShare");
  ServiceRoutes::Handler groups = share ? share->handler : ServiceRoutes::Handler();
  // Not wrapped by noteRoute, so the handler looks up the session user and opens the state itself.
  routes.add("group", "/apis/share/addShare", ServiceRoutes::Signing::Required,
             [state, groups](const ServiceRequest& request, ServiceContext& context) {
               const Json destination =
                   parseJsonLenient(noteRouteForm(request, "destinationInfo")).value_or(Json::object());
               const Json* type = DictionaryValues::member(destination, "type");
               // Type 2 is the one that goes into notebooks. This is decided before the method and
               // session checks, so requests of other types reach the group service's handler
               // untouched.
               if (!type || JsonValues::integer(*type) != 2) {
                 if (groups) return groups(request, context);
                 return ServiceAnswer::refusal(404, "没有这个请求");
               }
               if (request.method != "POST") return ServiceAnswer::refusal(405, "需要 POST 请求");
               const std::string viewer = context.sessionUser(request);
               if (viewer.empty()) return ServiceAnswer::refusal(200, "请先登录", 2);
               // The list of notebooks is text inside the destination, so it is parsed a second
               // time. Text that doesn't parse becomes null, and is then refused like an empty
               // list.
               const Json entries = parseJsonLenient(noteRouteText(destination, "source_circles")).value_or(Json());
               if (!entries.is_array() || entries.empty())
                 return ServiceAnswer::json(Json{{"result", 0}, {"errorMsg", "请选择要转发到的笔记本"}});
               // Opened only once the request has been found complete, so refused requests and
               // those passed on don't take the lock.
               auto lock = state->open(context);
               return noteRouteShareIntoNotebooks(request, context, *state, viewer, entries);
             });
  // The counts of the user's own notebook of this service (the notes tab's count
  // bars); any other notebook goes on to the focus feeds' route.
  const ServiceRoutes::Route* activity = routes.find("group", "/apis/activity/noteActivity");
  ServiceRoutes::Handler feeds = activity ? activity->handler : ServiceRoutes::Handler();
  routes.add("group", "/apis/activity/noteActivity", ServiceRoutes::Signing::Required,
             [state, feeds](const ServiceRequest& request, ServiceContext& context) {
               const std::string viewer = context.sessionUser(request);
               const std::string bookCid = request.queryValue("notebookCid");
               // Both ids must name the session's user. If any of these conditions fails the
               // request isn't refused but passed on below, and the same happens when the notebook
               // isn't held here or belongs to someone else.
               if (!viewer.empty() && !bookCid.empty() && request.queryValue("uid") == viewer &&
                   request.queryValue("fuid") == viewer) {
                 auto lock = state->open(context);
                 const Json* book = state->notebook(bookCid, "");
                 if (book && noteRouteText(*book, "owner") == viewer) {
                   const std::string word = request.queryValue("kw");
                   Json list = Json::array();
                   for (const Json& note : state->notes()) {
                     if (noteRouteText(note, "notebookCid") != bookCid) continue;
                     // A note stays when the word is in its title or in its content; it is left
                     // out only when both lack it.
                     if (!word.empty() && noteRouteText(note, "title").find(word) == std::string::npos &&
                         noteRouteText(note, "content").find(word) == std::string::npos)
                       continue;
                     const Json praised = note.value("praisedBy", Json::array());
                     list.push_back(Json{
                         {"cid", noteRouteText(note, "cid")},
                         {"id", noteRouteText(note, "id")},
                         {"notebookCid", bookCid},
                         {"createrId", viewer},
                         {"readPersonCount", note.value("readers", Json::array()).size()},
                         {"praise_count", praised.size()},
                         {"reply_count", note.value("replies", Json::array()).size()},
                         {"isPraise", std::find(praised.begin(), praised.end(), Json(viewer)) != praised.end() ? 1 : 0}});
                   }
                   const size_t count = list.size();
                   // All matching notes go out at once without paging, so pageCount is 1, or 0
                   // when there are none.
                   return ServiceAnswer::json(Json{{"result", 1},
                                                   {"data", {{"pageCount", count == 0 ? 0 : 1}, {"allCount", count},
                                                             {"list", list}}}});
                 }
               }
               // The lock was local to the block above and has been released by now, so the feeds'
               // handler runs without it.
               if (feeds) return feeds(request, context);
               return ServiceAnswer::refusal(404, "没有这个请求");
             });
  routes.add("group", "/apis/note_note/getOpenedNote", open, noteRoute(state, "uid", noteRouteOpenedNote));
  routes.add("group", "/apis/note_note/getNoteReadPersons", open, noteRoute(state, "uid", noteRouteReaders));
  // Registered without noteRoute, as noteRoutePicture takes neither the state nor a viewer: a
  // picture address carries no signed query.
  routes.add("group", kNoteImagePath, open, noteRoutePicture);
}
