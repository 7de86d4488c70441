/*
 * Carries the notes feature's calls to the service: notebooks, notes, versions, sharing, replies,
 * praise and readers, turning JSON replies into record objects. A public method builds its
 * parameters with a fresh "_time", hands them to httpGetWithUrl or httpPostWithUrl for signing and
 * sending, and reads the answer through the helpers in the unnamed namespace. Both senders wait
 * for the response on the calling thread, so callers belong on a background thread. No state is
 * kept between calls, but reading a note also writes its picture records to the notes database.
 * Some methods check the reply's "result" themselves, while others return the raw JSON and leave
 * that check to the caller.
 */
#include "app/notes/data/NoteApi.h"

#include <fstream>
#include <iterator>

#include "app/account/data/records/User_Infor.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/ServiceCall.h"
#include "app/foundation/ServiceHosts.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteContent.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteImageInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/group/data/records/NotePraiseListCellInfo.h"
#include "app/notes/data/records/NoteVersionInfo.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"
#include "platform/crypto/Md5.h"
#include "platform/kits/ImageCache.h"
#include "platform/net/HttpClient.h"
#include "platform/net/MultipartForm.h"
#include "platform/net/QueryBuilder.h"
#include "platform/media/ImageDecoder.h"
#include "platform/media/ImageEncoder.h"

namespace {

// The bytes of a file; nothing when it cannot be read.
std::optional<std::vector<uint8_t>> noteApiFileBytes(const std::string& path) {
  // Binary mode keeps picture bytes unchanged on platforms that translate line endings. A file
  // that opens but is empty gives an empty vector, not nothing, so callers must still cope with
  // zero bytes.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A missing member reads as 0. The callers rely on this for "result": a reply without that member
// counts as a failure, exactly like an explicit 0.
int64_t noteApiInteger(const Json& object, const char* key) {
  const Json* member = DictionaryValues::member(object, key);
  return member ? JsonValues::integer(*member) : 0;
}

// As with the integer form, a missing member gives 0, so a picture without "width" is recorded as
// 0 wide rather than being rejected.
double noteApiReal(const Json& object, const char* key) {
  const Json* member = DictionaryValues::member(object, key);
  return member ? JsonValues::real(*member) : 0;
}

// Gives the text form of a JSON value, or an empty string when the value has none. Form fields
// built from such values are therefore still sent, just empty.
std::string noteApiValueText(const Json& value) { return JsonValues::text(value).value_or(""); }

// One shared object that lives until the program ends, so noteApiObject can return a reference
// even when there is nothing to point at. It must stay const and empty, because every lookup that
// falls back shares it.
const Json& noteApiEmptyObject() {
  static const Json empty = Json::object();
  return empty;
}

// The object under `key`, or an empty object.
const Json& noteApiObject(const Json& object, const char* key) {
  // The result points into the object passed in, so that object has to outlive it. Member lookups
  // on the fallback simply find nothing, which lets callers chain lookups without a null check,
  // for example "data" and then "list".
  const Json* member = DictionaryValues::member(object, key);
  return member && member->is_object() ? *member : noteApiEmptyObject();
}

// Null covers both a missing member and one of another type. Callers treat that as no entries, so
// a successful reply without a list becomes an empty result, not a failure.
const Json* noteApiList(const Json& object, const char* key) {
  const Json* member = DictionaryValues::member(object, key);
  return member && member->is_array() ? member : nullptr;
}

std::string noteApiGroupUrl(const char* path) { return ServiceHosts::urlForKey(NoteApi::kGroupHostKey, path); }
std::string noteApiNoteHostUrl(const char* path) { return ServiceHosts::urlForKey(NoteApi::kNoteHostKey, path); }

// The reply of a request: a JSON object with members, from a status-200 body.
std::optional<Json> noteApiReadReply(const HttpResponse& response) {
  // Any other status, an empty body, unparsable text, a non-object and a bare {} all collapse into
  // nothing, so a caller cannot tell them apart. In return, a reply that does arrive is an object
  // with at least one member.
  if (response.statusCode != 200 || response.body.empty()) return std::nullopt;
  // The body text goes through the character replacement before parsing, so the parser sees the
  // replaced text and not the raw bytes.
  auto parsed = parseJsonLenient(BaseApi::replaceTheImplicitCharacter(response.bodyText()));
  if (!parsed || !parsed->is_object() || parsed->empty()) return std::nullopt;
  return parsed;
}

// "cid" when the client id is given, else "id" when the server id is, else neither.
void noteApiSetIds(Json& params, const char* cidKey, const std::string& cid, const char* idKey,
                   const std::string& id) {
  // The client id wins when both are known: with cid "c1" and id "7" only cidKey=c1 is set. With
  // both empty the request carries no id at all, so callers should make sure that one is there.
  if (!cid.empty()) {
    params[cidKey] = cid;
  } else if (!id.empty()) {
    params[idKey] = id;
  }
}

// Writes the entries of "imgs" to the notes database. With lookFirst a picture already found there
// is updated and others are inserted; without it each entry is inserted directly, with no lookup.
// The store is created after the list check, so an object without pictures does not touch the
// database.
void noteApiStoreImages(const Json& object, bool lookFirst = true) {
  const Json* images = noteApiList(object, "imgs");
  if (!images) return;
  NoteSqlite store;
  for (const Json& item : *images) {
    if (!item.is_object()) continue;
    NoteImageInfo image;
    image.urlStr = DictionaryValues::text(item, "imgUrl");
    image.imageId = DictionaryValues::text(item, "code");
    image.width = noteApiReal(item, "width");
    image.height = noteApiReal(item, "height");
    if (lookFirst && store.selectNoteImageInfo(image)) {
      store.updateNoteImageInfo(image);
    } else {
      store.insertNoteImageInfo(image);
    }
  }
}

// Builds the fields shared by a listed, a fetched and an opened note. It does not set noteId:
// getNote and getOpenNote fill that in from their own argument afterwards. An empty object still
// gives a note, with its version set to the missing-version text.
std::shared_ptr<NoteInfo> noteApiNote(const Json& object, bool withQuote) {
  auto note = std::make_shared<NoteInfo>();
  note->noteCid = DictionaryValues::text(object, "cid");
  note->title = DictionaryValues::text(object, "title");
  note->content = DictionaryValues::text(object, "content");
  // The attachment is kept as compact JSON text. The contains check has to come first, because
  // indexing a const JSON object requires the key to exist.
  if (withQuote && object.contains("attachment")) note->setQuoteInfo(jsonCompact(object["attachment"]));
  note->createTime = noteApiInteger(object, "createTime");
  note->updateTime = noteApiInteger(object, "updateTime");
  note->fileId = DictionaryValues::text(object, "notebookId");
  note->fileCid = DictionaryValues::text(object, "notebookCid");
  note->version = NoteApi::versionText(object);
  note->top = static_cast<int32_t>(noteApiInteger(object, "top"));
  return note;
}

// Maps one list entry to a notebook. The service's names differ from the record's: "openedState"
// becomes open, "updateTime" becomes time, and "friendsGroupId" becomes gid, the group the
// notebook is shared with.
std::shared_ptr<NoteFileInfo> noteApiNotebook(const Json& item) {
  auto notebook = std::make_shared<NoteFileInfo>();
  notebook->fileId = DictionaryValues::text(item, "id");
  notebook->fileCid = DictionaryValues::text(item, "cid");
  notebook->fileName = DictionaryValues::text(item, "name");
  notebook->introduce = DictionaryValues::text(item, "introduce");
  notebook->version = NoteApi::versionText(item);
  notebook->open = static_cast<int32_t>(noteApiInteger(item, "openedState"));
  notebook->top = static_cast<int32_t>(noteApiInteger(item, "top"));
  notebook->time = noteApiInteger(item, "updateTime");
  notebook->sort = noteApiReal(item, "sort");
  notebook->gid = DictionaryValues::text(item, "friendsGroupId");
  return notebook;
}

// Shared parser for praise and reader lists, whose entries use different keys for the same fields;
// the readers flag picks the set. The page passed in must be the one that was requested, since the
// end-of-list test compares it with the service's page count.
std::optional<NoteApi::PersonList> noteApiPersonList(const std::optional<Json>& reply, int64_t page, bool readers) {
  if (!reply || !BaseApi::resultFlag(*reply)) return std::nullopt;
  const Json& data = noteApiObject(*reply, "data");
  NoteApi::PersonList list;
  list.totalResult = noteApiInteger(data, "allCount");
  list.totalPage = noteApiInteger(data, "pageCount");
  if (const Json* items = noteApiList(data, "list")) {
    for (const Json& item : *items) {
      if (!item.is_object()) continue;
      auto person = std::make_shared<NotePraiseListCellInfo>();
      if (readers) {
        person->name = DictionaryValues::text(item, "name");
        // Falls back step by step so that a row has something to show: with an empty name and nick
        // "Lee" the row shows "Lee", and with both empty it shows the uid.
        if (person->name.empty()) person->name = DictionaryValues::text(item, "nick");
        if (person->name.empty()) person->name = DictionaryValues::text(item, "uid");
        person->headPic = DictionaryValues::text(item, "pic");
        person->ID = DictionaryValues::text(item, "uid");
        person->unit = DictionaryValues::text(item, "schoolname");
      } else {
        person->name = DictionaryValues::text(item, "createUserName");
        person->headPic = DictionaryValues::text(item, "uphoto");
        person->ID = DictionaryValues::text(item, "createrUserId");
        person->unit = DictionaryValues::text(item, "schoolName");
      }
      person->time = noteApiReal(item, "insertTime");
      list.members.push_back(std::move(person));
    }
  }
  list.hasAll = NoteApi::hasAll(list.totalPage, page, list.members.size());
  return list;
}

// Replies' pictures have no ids of their own, so they are named by position: three pictures become
// "0", "1" and "2", in the order given.
NoteApi::Files noteApiImageFiles(const std::vector<std::vector<uint8_t>>& images) {
  NoteApi::Files files;
  for (size_t i = 0; i < images.size(); ++i) files.emplace_back(std::to_string(i), images[i]);
  return files;
}

}  // namespace

// --- Request core ---

std::string NoteApi::getParamStringWithDictionary(const Json& params) {
  return ServiceCall::pairs(SigningPolicy::everyEntryAsIs, ServiceCall::entries(params));
}

std::string NoteApi::md5(const std::string& text) { return Md5::hex(text); }

// The parameters must be complete, "_time" included, before this call, because the signature is
// made from what is passed in. Text that needs encoding must already be encoded too, as
// getNoteBookList does with its search text.
std::string NoteApi::signedQuery(const Json& params, const std::string& token, const std::string& key) {
  return ServiceCall::signedQuery(SigningPolicy::everyEntryAsIs, params, token, key);
}

std::string NoteApi::getSystemTimeStamp() { return BaseApi::getSystemTimeStamp(); }

std::string NoteApi::paramsEncodedString(const std::string& text) { return BaseApi::paramsEncodedString(text); }

// Returns the number under the key as text. An entry without one gets kMissingVersion, so callers
// can tell an absent version from one the service actually sent.
std::string NoteApi::versionText(const Json& item, const std::string& key) {
  const auto number = DictionaryValues::number(item, key);
  return number ? noteApiValueText(*number) : kMissingVersion;
}

void NoteApi::storeImages(const Json& object) { noteApiStoreImages(object); }

// True on the last page or when a page comes back short. Page 3 of 3 ends the list by the first
// test; an empty page ends it by the second, even if the page count is 0 and so never matches a
// page starting from 1.
bool NoteApi::hasAll(int64_t pageCount, int64_t page, size_t itemCount) {
  return pageCount == page || itemCount < static_cast<size_t>(kPraisePageSize);
}

std::optional<Json> NoteApi::httpGetWithUrl(const std::string& url, const Json& params, bool sign) {
  std::string address = url;
  // Parameters reach the address through signing alone. With sign off they are not added, so the
  // url must already carry its own query; with sign on the url must have none, since a "?" is
  // appended here.
  if (sign && params.is_object()) {
    address += "?" + signedQuery(params, BaseApi::requestToken(), BaseApi::requestKey());
  }
  HttpRequest request(address);
  request.setTimeout(kTimeoutSeconds);
  return noteApiReadReply(HttpClient::shared().send(request));
}

std::optional<Json> NoteApi::httpPostWithUrl(const std::string& url, const Json& form, const Files& files,
                                             const Json& query, bool multiFileMode, bool sign) {
  std::vector<std::pair<std::string, std::string>> fields;
  std::string address = url;
  if (sign) {
    // Each query value also goes as a form field.
    const ServiceCall::Entries entries = ServiceCall::entries(query);
    // Query values come first and the form's members follow. The fields are a list, not a map, so
    // a key present in both query and form is sent twice. The same entries then go into the signed
    // address, which keeps the two copies identical.
    fields.insert(fields.end(), entries.begin(), entries.end());
    address += "?" + ServiceCall::signedQuery(SigningPolicy::everyEntryAsIs, entries, ServiceCall::requestToken(),
                                              ServiceCall::requestKey());
  }
  if (form.is_object()) {
    for (auto& [key, value] : form.items()) {
      // The entry under kFilesKey is left out because file contents travel in the files argument.
      // An unsigned request also drops "_time" from the form; a signed one keeps it.
      if (key == kFilesKey || (!sign && key == "_time")) continue;
      fields.emplace_back(key, noteApiValueText(value));
    }
  }

  HttpRequest request(address, "POST");
  request.setTimeout(kTimeoutSeconds);
  // The body type follows from the files: none gives an ordinary form body, at least one gives a
  // multipart body. An upload whose pictures were all skipped therefore goes out as an ordinary
  // form.
  if (files.empty()) {
    QueryBuilder body;
    for (const auto& [key, value] : fields) body.add(key, value);
    request.setFormBody(body);
  } else {
    MultipartForm multipart;
    for (auto& [key, value] : fields) multipart.addField(key, value);
    for (const auto& [name, bytes] : files) {
      // The mode changes only the name the files are sent under, and it applies to every file of
      // the request alike.
      multipart.addFile(multiFileMode ? "files" : "file", name, "file", bytes);
    }
    request.setMultipartForm(std::move(multipart));
  }
  return noteApiReadReply(HttpClient::shared().send(request));
}

// --- Notebooks, notes, versions, members ---

std::optional<NoteApi::Notebooks> NoteApi::getNoteBookList(const std::string& uid, const std::string& kw,
                                                           int64_t order, int64_t page, int64_t pageSize) {
  // The search text is encoded before signing, so the signing step receives the encoded form.
  // Nothing is returned when the request fails or "result" is 0, while a success without entries
  // gives an empty list.
  const Json params = {{"uid", uid},   {"kw", paramsEncodedString(kw)}, {"order", order},
                       {"page", page}, {"pageSize", pageSize},          {"_time", getSystemTimeStamp()}};
  const auto reply = httpGetWithUrl(noteApiGroupUrl(kGetNotebookList), params);
  if (!reply || noteApiInteger(*reply, "result") == 0) return std::nullopt;
  Notebooks notebooks;
  if (const Json* list = noteApiList(noteApiObject(*reply, "data"), "list")) {
    for (const Json& item : *list)
      if (item.is_object()) notebooks.push_back(noteApiNotebook(item));
  }
  return NoteContent::getSortNoteBooks(notebooks);
}

NoteApi::Notebooks NoteApi::getNoteBookList(const std::string& uid) {
  // Asks for everything in one page of 100000. A failed fetch is turned into an empty list here,
  // so the caller gets the root entry alone both on failure and when there are no notebooks. Use
  // the longer overload where that difference matters.
  Notebooks notebooks = getNoteBookList(uid, "", 1, 1, 100000).value_or(Notebooks{});
  auto root = std::make_shared<NoteFileInfo>();
  root->fileName = kRootFileName;
  // The root entry goes in after the sorting done by the other overload, so it stays first. It has
  // no ids from the service, only its name, and it means the returned list is never empty.
  notebooks.insert(notebooks.begin(), std::move(root));
  return notebooks;
}

// Fetches only ids and versions, without titles or contents, which makes it the light way to
// compare notes. Versions stay text, and an entry without a version number carries the
// missing-version text.
std::optional<std::vector<NoteVersionInfo>> NoteApi::getNoteVersionList(const std::string& uid) {
  const auto reply =
      httpGetWithUrl(noteApiGroupUrl(kGetNotesVersion), Json{{"uid", uid}, {"_time", getSystemTimeStamp()}});
  if (!reply || noteApiInteger(*reply, "result") == 0) return std::nullopt;
  std::vector<NoteVersionInfo> versions;
  if (const Json* list = noteApiList(noteApiObject(*reply, "data"), "list")) {
    for (const Json& item : *list) {
      if (!item.is_object()) continue;
      NoteVersionInfo version;
      version.noteCid = DictionaryValues::text(item, "noteCid");
      version.noteId = DictionaryValues::text(item, "noteId");
      version.version = versionText(item);
      versions.push_back(std::move(version));
    }
  }
  return versions;
}

std::optional<std::vector<std::shared_ptr<NoteInfo>>> NoteApi::getNoteList(const std::string& uid,
                                                                          const std::string& bookId) {
  const Json params = {{"uid", uid}, {"notebookId", bookId}, {"kw", ""}, {"_time", getSystemTimeStamp()}};
  const auto reply = httpGetWithUrl(noteApiGroupUrl(kGetNoteList), params);
  if (!reply || noteApiInteger(*reply, "result") == 0) return std::nullopt;
  std::vector<std::shared_ptr<NoteInfo>> notes;
  if (const Json* list = noteApiList(noteApiObject(*reply, "data"), "list")) {
    for (const Json& item : *list) {
      if (!item.is_object()) continue;
      // Listed notes come without their quote, and noteId is not filled in; they are identified by
      // noteCid.
      notes.push_back(noteApiNote(item, false));
      // Pictures are inserted here without a lookup, unlike in getNote and getOpenNote, which
      // update a record that already exists.
      noteApiStoreImages(item, false);
    }
  }
  return notes;
}

std::shared_ptr<NoteInfo> NoteApi::getNote(const std::string& uid, const std::string& noteId,
                                           const std::string& noteCid, double /*maxW*/) {
  Json params = {{"uid", uid}};
  noteApiSetIds(params, "cid", noteCid, "id", noteId);
  params["_time"] = getSystemTimeStamp();
  const auto reply = httpGetWithUrl(noteApiGroupUrl(kGetNote), params);
  if (!reply || noteApiInteger(*reply, "result") == 0) return nullptr;
  // This call's note arrives under "msg", not under "data" as in getOpenNote. If "msg" is missing,
  // the result is a note with blank fields and not null, so a non-null result alone does not prove
  // that content arrived.
  const Json& object = noteApiObject(*reply, "msg");
  auto note = noteApiNote(object, true);
  note->noteId = noteId;
  noteApiStoreImages(object, true);
  return note;
}

// Creates, changes or deletes a notebook through a signed GET, so all values travel in the
// address; name and introduce are encoded for that reason. A success without "data" returns an
// empty object, which differs from the nothing returned on failure.
std::optional<Json> NoteApi::uploadNoteBook(const std::string& uid, const std::string& bookId,
                                            const std::string& bookCid, const std::string& name,
                                            const std::string& introduce, int32_t open, int32_t top, bool isDelete,
                                            int32_t version, double sort, const std::string& gid) {
  Json params = {{"uid", uid}};
  noteApiSetIds(params, "cid", bookCid, "id", bookId);
  params["name"] = paramsEncodedString(name);
  params["introduce"] = paramsEncodedString(introduce);
  params["openedState"] = open;
  params["top"] = top;
  params["delete"] = isDelete ? 1 : 0;
  params["version"] = version;
  params["sort"] = sort;
  params["friendsGroupId"] = gid;
  params["_time"] = getSystemTimeStamp();
  const auto reply = httpGetWithUrl(noteApiGroupUrl(kUploadNotebook), params);
  if (!reply || noteApiInteger(*reply, "result") == 0) return std::nullopt;
  return noteApiObject(*reply, "data");
}

std::optional<Json> NoteApi::uploadNote(const std::string& uid, const std::string& noteId,
                                        const std::string& noteCid, bool isDelete, int32_t version,
                                        const std::string& bookId, const std::string& bookCid,
                                        const std::string& title, const std::string& content, int32_t top,
                                        const std::string& filesUrl, const std::vector<std::string>& imageIds,
                                        bool isPostTitleAndContent) {
  Json query = {{"uid", uid}};
  noteApiSetIds(query, "cid", noteCid, "id", noteId);
  query["delete"] = isDelete ? 1 : 0;
  query["version"] = version;
  // The notebook follows the same rule as the note: its client id if there is one, otherwise its
  // server id.
  noteApiSetIds(query, "notebookCid", bookCid, "notebookId", bookId);
  query["top"] = top;
  query["_time"] = getSystemTimeStamp();
  Json form = Json::object();
  // Without this flag neither title nor content is sent, so a change of top or notebook can go out
  // without the text. Both go in the form and not in the address, which suits long content.
  if (isPostTitleAndContent) {
    form["title"] = title;
    form["content"] = content;
  }
  form["files_url"] = filesUrl;
  Files files;
  for (const std::string& id : imageIds) {
    // One picture decoded at a time from its disk copy; its bitmap goes before the
    // next is read.
    const std::optional<std::vector<uint8_t>> stored =
        noteApiFileBytes(ImageCache::sharedImageCache().diskPathForKey(id));
    const std::optional<DecodedImage> image = stored ? ImageDecoder::decode(*stored) : std::nullopt;
    // A picture that is not on disk or cannot be decoded is skipped without failing the upload.
    // With ids a, b and c and no file for b, the note goes out with a and c, and the return value
    // does not tell the caller about b.
    if (!image) continue;
    // Pictures are encoded again as JPEG whatever format the cache holds, so the uploaded bytes
    // differ from the stored ones and transparency is lost.
    std::vector<uint8_t> jpeg = ImageEncoder::jpeg(image->pixels.view(), kJpegQuality);
    if (!jpeg.empty()) files.emplace_back(id, std::move(jpeg));
  }
  const auto reply = httpPostWithUrl(noteApiGroupUrl(kUploadNote), form, files, query);
  if (!reply || noteApiInteger(*reply, "result") == 0) return std::nullopt;
  return noteApiObject(*reply, "data");
}

std::optional<Json> NoteApi::shareBookToMember(const std::string& uid, const std::string& bookCid,
                                               const std::string& touids) {
  const Json query = {{"uid", uid}, {"notebookCid", bookCid}, {"_time", getSystemTimeStamp()}};
  const auto reply = httpPostWithUrl(noteApiGroupUrl(kShareNotebook), Json{{"touids", touids}}, {}, query);
  if (!reply) return std::nullopt;
  Json result = Json::object();
  // The service's "errorMsg" is handed on as "errMsg", the key callers must read. "msg" is passed
  // on only when "result" is not 0. An empty object means that a reply came but held neither;
  // nothing means that there was no usable reply.
  if (reply->contains("errorMsg")) result["errMsg"] = (*reply)["errorMsg"];
  if (noteApiInteger(*reply, "result") != 0 && reply->contains("msg")) result["msg"] = (*reply)["msg"];
  return result;
}

std::optional<std::vector<std::shared_ptr<PersonInfo>>> NoteApi::shareBookMember(const std::string& uid,
                                                                                 const std::string& bookCid) {
  const Json params = {{"uid", uid}, {"notebookCid", bookCid}, {"_time", getSystemTimeStamp()}};
  const auto reply = httpGetWithUrl(noteApiGroupUrl(kGetSharePeople), params);
  if (!reply || noteApiInteger(*reply, "result") == 0) return std::nullopt;
  std::vector<std::shared_ptr<PersonInfo>> people;
  if (const Json* list = noteApiList(noteApiObject(*reply, "data"), "list")) {
    for (const Json& item : *list) {
      if (!item.is_object()) continue;
      auto person = std::make_shared<PersonInfo>();
      person->name = DictionaryValues::text(item, "name");
      person->headUrl = DictionaryValues::text(item, "pic");
      person->uid = DictionaryValues::text(item, "uid");
      person->pinyin = Strings::lowercase(DictionaryValues::text(item, "fullpinyin"));
      // People without a pinyin are filed under "#", so code that groups by first letter always
      // has a character to read. The pinyin is lowercased first so that upper and lower case sort
      // together.
      if (person->pinyin.empty()) person->pinyin = "#";
      person->simPin = DictionaryValues::text(item, "simplepinyin");
      person->nick = DictionaryValues::text(item, "nick");
      person->schoolName = DictionaryValues::text(item, "schoolname");
      // These people already share the notebook, so they start out selected.
      person->hasSelected = true;
      people.push_back(std::move(person));
    }
  }
  return people;
}

// --- An opened note, its replies, praise and readers ---

std::optional<NoteApi::OpenNote> NoteApi::getOpenNote(const std::string& uid, const std::string& noteId,
                                                      const std::string& noteCid, double /*maxW*/) {
  Json params = {{"uid", uid}};
  noteApiSetIds(params, "cid", noteCid, "id", noteId);
  params["_time"] = getSystemTimeStamp();
  const auto reply = httpGetWithUrl(noteApiNoteHostUrl(kGetOpenedNote), params);
  OpenNote answer;
  // This branch covers every unusable reply, such as a non-200 status or an unreadable body, not
  // just a lost connection. The caller gets an answer with a text and no note.
  if (!reply) {
    answer.errorMsg = kNoConnectionText;
    return answer;
  }
  if (noteApiInteger(*reply, "result") == 0) {
    answer.errorMsg = DictionaryValues::text(*reply, "errorMsg");
    // A refusal is passed on only if it has a text to show; a "result" of 0 without one gives
    // nothing. Callers thus have three cases: no value, a value with errorMsg, and a value with
    // noteInfo.
    if (answer.errorMsg.empty()) return std::nullopt;
    return answer;
  }
  const Json& data = noteApiObject(*reply, "data");
  auto note = noteApiNote(data, true);
  // The id is the caller's argument, not something read from the reply, so it stays empty when the
  // note was requested by noteCid alone.
  note->noteId = noteId;
  note->shareUrl = DictionaryValues::text(data, "shareUrl");
  note->readCount = noteApiInteger(data, "readPersonCount");
  note->isPraise = noteApiInteger(data, "isPraise") != 0;
  note->praiseCount = noteApiInteger(data, "praise_count");
  note->relplyCount = noteApiInteger(data, "reply_count");
  if (const Json* praisers = noteApiList(data, "praise_users")) {
    for (const Json& item : *praisers) {
      if (!item.is_object()) continue;
      auto user = std::make_shared<User_Infor>();
      user->realName = DictionaryValues::text(item, "uname");
      user->uuid = DictionaryValues::text(item, "uid");
      note->praiseUserArray.push_back(std::move(user));
    }
  }
  note->topicEditHint = DictionaryValues::text(data, "updateText");
  note->createrName = DictionaryValues::text(data, "createrName");
  note->createrId = DictionaryValues::text(data, "createrId");
  note->createrPic = DictionaryValues::text(data, "photo");
  noteApiStoreImages(data, true);
  answer.noteInfo = std::move(note);
  return answer;
}

std::optional<NoteApi::ReplyList> NoteApi::getReplyListInfo(const std::string& uid, const std::string& relationId,
                                                            int64_t page, bool newestFirst, double imageWidth,
                                                            double subImageWidth) {
  const Json params = {{"source", "note"},        {"relationId", relationId},    {"uid", uid},
                       {"page", page},            {"pageSize", kReplyPageSize},  {"order", newestFirst ? 1 : 0},
                       {"maxW", imageWidth},      {"maxW2", subImageWidth},      {"_time", getSystemTimeStamp()}};
  const auto reply = httpGetWithUrl(noteApiGroupUrl(kGetCommonReplys), params);
  if (!reply || !BaseApi::resultFlag(*reply)) return std::nullopt;
  const Json* data = DictionaryValues::member(*reply, "data");
  // Stricter than the notebook and note lists: a successful reply without a "data" object counts
  // as a failure here. A "data" object without "list" still gives an empty page with its totals.
  if (!data || !data->is_object()) return std::nullopt;
  ReplyList list;
  list.totalPage = noteApiInteger(*data, "pageCount");
  list.totalResult = noteApiInteger(*data, "allCount");
  if (const Json* items = noteApiList(*data, "list")) {
    for (const Json& item : *items)
      if (item.is_object()) list.replyList.push_back(ReplyInfo::parserReplyInfoWithDictionary(item));
  }
  return list;
}

// Posts a reply to a note and returns the service's JSON unchecked, so the caller must look at its
// result before treating the reply as sent. The ids go in the signed query, the text in the form.
std::optional<Json> NoteApi::submitReply(const std::string& content, const std::string& relationId,
                                         const std::string& uid, const std::string& replyId,
                                         const std::vector<std::vector<uint8_t>>& images, double imageWidth) {
  const Json query = {{"source", "note"}, {"relationId", relationId}, {"uid", uid}, {"replyId", replyId},
                      {"_time", getSystemTimeStamp()}};
  Json form = {{"content", content}};
  if (imageWidth > 0) form["maxW"] = imageWidth;
  return httpPostWithUrl(noteApiGroupUrl(kAddCommonReply), form, noteApiImageFiles(images), query);
}

std::optional<Json> NoteApi::replyUpdatePublishWithUUID(const std::string& uid, const std::string& replyId,
                                                        const std::string& parentReplyId,
                                                        const std::string& content,
                                                        const std::vector<std::vector<uint8_t>>& images,
                                                        const std::optional<std::vector<std::string>>& keptUrls,
                                                        double imageWidth) {
  // The edited reply is sent as "rid"; "replyId" means the parent here and is left out when there
  // is none. Swapping the two would point the request at the wrong reply.
  Json query = {{"rid", replyId}, {"uid", uid}};
  if (!parentReplyId.empty()) query["replyId"] = parentReplyId;
  query["maxW"] = imageWidth;
  query["_time"] = getSystemTimeStamp();
  Json form = {{"content", content}};
  // No list and an empty list differ: without a list "files_url" is not sent, while an empty list
  // sends it blank. Each url is followed by a semicolon, so "a" and "b" become "a;b;".
  if (keptUrls) {
    std::string joined;
    for (const std::string& url : *keptUrls) joined += url + ";";
    form["files_url"] = joined;
  }
  return httpPostWithUrl(noteApiGroupUrl(kUpdateCommonReply), form, noteApiImageFiles(images), query);
}

// Returns the raw reply, so a value here means only that the service answered, not that the reply
// was deleted. The praise calls below work the same way.
std::optional<Json> NoteApi::deleteReplyWithUserID(const std::string& uid, const std::string& replyId) {
  return httpGetWithUrl(noteApiGroupUrl(kDeleteCommonReply),
                        Json{{"uid", uid}, {"replyId", replyId}, {"_time", getSystemTimeStamp()}});
}

std::optional<Json> NoteApi::getNoteLastReplyFloorWithUID(const std::string& uid, const std::string& noteCid,
                                                          const std::string& replyId) {
  // The note is named by its client id alone; "noteId" is still sent, but empty.
  return httpGetWithUrl(noteApiGroupUrl(kCurNoteReply), Json{{"uid", uid},
                                                             {"noteId", ""},
                                                             {"noteCid", noteCid},
                                                             {"replyId", replyId},
                                                             {"_time", getSystemTimeStamp()}});
}

std::optional<Json> NoteApi::praiseNote(const std::string& uid, const std::string& relationId) {
  return httpGetWithUrl(noteApiGroupUrl(kAddCommonPraise), Json{{"source", "note"},
                                                                {"relationId", relationId},
                                                                {"uid", uid},
                                                                {"_time", getSystemTimeStamp()}});
}

std::optional<Json> NoteApi::cancelPraiseNote(const std::string& uid, const std::string& relationId) {
  return httpGetWithUrl(noteApiGroupUrl(kCancelCommonPraise), Json{{"source", "note"},
                                                                   {"relationId", relationId},
                                                                   {"uid", uid},
                                                                   {"_time", getSystemTimeStamp()}});
}

// Praise for a reply has its own address and takes "replyId", whereas praise for a note uses the
// common address with "source" and "relationId". The ids are not interchangeable.
std::optional<Json> NoteApi::praiseNoteReply(const std::string& uid, const std::string& replyId) {
  return httpGetWithUrl(noteApiGroupUrl(kAddNoteReplyPraise),
                        Json{{"replyId", replyId}, {"uid", uid}, {"_time", getSystemTimeStamp()}});
}

std::optional<Json> NoteApi::cancelPraiseNoteReply(const std::string& uid, const std::string& replyId) {
  return httpGetWithUrl(noteApiGroupUrl(kCancelNoteReplyPraise),
                        Json{{"replyId", replyId}, {"uid", uid}, {"_time", getSystemTimeStamp()}});
}

std::optional<NoteApi::PersonList> NoteApi::getPraiseListInfo(const std::string& relationId, int64_t page) {
  const Json params = {{"source", "note"}, {"relationId", relationId}, {"page", page},
                       {"pageSize", kPraisePageSize}, {"_time", getSystemTimeStamp()}};
  // The false selects the praise keys, such as "createUserName", in place of the reader keys. The
  // page goes both into the request and to the parser, and the two must agree for hasAll to be
  // right.
  return noteApiPersonList(httpGetWithUrl(noteApiGroupUrl(kGetCommonPraises), params), page, false);
}

std::optional<NoteApi::PersonList> NoteApi::getTopicReadPersons(const std::string& uid, const std::string& topicId,
                                                                int64_t page, int64_t pageSize) {
  const Json params = {{"uid", uid}, {"topicId", topicId}, {"page", page}, {"pageSize", pageSize},
                       {"_time", getSystemTimeStamp()}};
  return noteApiPersonList(httpGetWithUrl(noteApiGroupUrl(kGetTopicReadPerson), params), page, true);
}

std::optional<NoteApi::PersonList> NoteApi::getNoteReadPersons(const std::string& uid, const std::string& noteCid,
                                                               int64_t page, int64_t pageSize) {
  const Json params = {{"uid", uid}, {"noteCid", noteCid}, {"page", page}, {"pageSize", pageSize},
                       {"_time", getSystemTimeStamp()}};
  // Unlike the topic's readers, this list comes from the note host, as getOpenNote does; the
  // entries are read with the same reader keys.
  return noteApiPersonList(httpGetWithUrl(noteApiNoteHostUrl(kGetNoteReadPersons), params), page, true);
}
