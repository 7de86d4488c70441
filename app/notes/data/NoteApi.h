#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Json.h"

class NoteFileInfo;
class NoteInfo;
class NotePraiseListCellInfo;
class PersonInfo;
class NoteVersionInfo;
class ReplyInfo;

// The client of the notes service: class-level operations, each one blocking
// request (20 s at most; call them off the main thread), keeping no state.
//
// The notes service signs in its own way, unlike BaseApi: the query is "token="
// and the request token, then every parameter in the dictionary's order as
// "&key=value" (`_time` is one of them, wherever it stands; empty values stay;
// values go unencoded, so the operations encode `kw`, `name` and `introduce`
// themselves), then "&inf_enc=" and the MD5 of that query followed by "&DESKey="
// and the request key. The token and key are settings (BaseApi::requestToken,
// requestKey) and are never logged.
//
// A reply counts only with status 200, a body, and a JSON object with members
// at its top (raw control characters inside its strings are read as escapes).
class NoteApi {
 public:
  // Group service host.
  static constexpr const char* kGetNotebookList = "/apis/note_notebook/getNotebookList";
  static constexpr const char* kUploadNotebook = "/apis/note_notebook/uploadNotebook";
  static constexpr const char* kShareNotebook = "/apis/note_notebook/shareNotebook";
  static constexpr const char* kGetSharePeople = "/apis/note_notebook/getSharePeople";
  static constexpr const char* kGetNotesVersion = "/apis/note_note/getNotesVersion";
  static constexpr const char* kGetNoteList = "/apis/note_note/getNoteList";
  static constexpr const char* kGetNote = "/apis/note_note/getNote";
  static constexpr const char* kUploadNote = "/apis/note_note/uploadNote";
  static constexpr const char* kGetCommonReplys = "/apis/invitation/getCommonReplys";
  static constexpr const char* kAddCommonReply = "/apis/invitation/addCommonReply";
  static constexpr const char* kUpdateCommonReply = "/apis/invitation/updateCommonReply";
  static constexpr const char* kDeleteCommonReply = "/apis/invitation/deleteCommonReply";
  static constexpr const char* kCurNoteReply = "/apis/note_note/curNoteReply";
  static constexpr const char* kAddCommonPraise = "/apis/praise/addCommonPraise";
  static constexpr const char* kCancelCommonPraise = "/apis/praise/cancelCommonPraise";
  static constexpr const char* kAddNoteReplyPraise = "/apis/praise/addNoteReplyPraise";
  static constexpr const char* kCancelNoteReplyPraise = "/apis/praise/cancelNoteReplyPraise";
  static constexpr const char* kGetCommonPraises = "/apis/praise/getCommonPraises";
  static constexpr const char* kGetTopicReadPerson = "/apis/topic/getTopicReadPerson";
  // Notes service host.
  static constexpr const char* kGetOpenedNote = "/apis/note_note/getOpenedNote";
  static constexpr const char* kGetNoteReadPersons = "/apis/note_note/getNoteReadPersons";

  // The settings of the two hosts (ServiceHosts' dictionary).
  static constexpr const char* kGroupHostKey = "groupHost";
  static constexpr const char* kNoteHostKey = "noteHost";

  static constexpr const char* kRootFileName = "根目录";
  static constexpr const char* kNoConnectionText = "亲，无法连接服务器，请检查您的网络设置";
  static constexpr const char* kMissingVersion = "(null)";
  static constexpr const char* kFilesKey = "NSData";
  static constexpr double kTimeoutSeconds = 20.0;
  static constexpr double kJpegQuality = 0.6;
  static constexpr int64_t kPraisePageSize = 20;
  static constexpr int64_t kReplyPageSize = 10;

  // Image parts of a form: name -> encoded bytes, in order.
  using Files = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

  // --- Request core ---
  // The signed query (no leading "?") of the ordered parameters.
  static std::string signedQuery(const Json& params, const std::string& token, const std::string& key);
  // Signed GET of `url` (sent unchanged without parameters or without signing).
  static std::optional<Json> httpGetWithUrl(const std::string& url, const Json& params, bool sign = true);
  // Form POST: URL-encoded without files, multipart with them ("files" parts with
  // `multiFileMode`, else "file"). Signed, every query value also travels as a
  // text field before the form values.
  static std::optional<Json> httpPostWithUrl(const std::string& url, const Json& form, const Files& files,
                                             const Json& query, bool multiFileMode = true, bool sign = true);
  static std::string getSystemTimeStamp();
  // Percent-encoded UTF-8: only letters, digits and "-._~" stay; "" for "".
  static std::string paramsEncodedString(const std::string& text);
  static std::string md5(const std::string& text);
  // "&key=value" for every entry, in order, values as they are.
  static std::string getParamStringWithDictionary(const Json& params);
  // The version text of an item: the decimal text of its number, "(null)" without one.
  static std::string versionText(const Json& item, const std::string& key = "version");
  // Each item of the object's `imgs` ({code, imgUrl, width, height}) into the notes
  // database: the stored picture of that id updated, else a new one.
  static void storeImages(const Json& object);

  // --- Notebooks, notes, versions, members ---
  // The notebooks (`noteBookList`), ordered by NoteContent::getSortNoteBooks.
  using Notebooks = std::vector<std::shared_ptr<NoteFileInfo>>;
  static std::optional<Notebooks> getNoteBookList(const std::string& uid, const std::string& kw, int64_t order,
                                                  int64_t page, int64_t pageSize);
  // All notebooks, the root entry "根目录" first (alone when nothing came).
  static Notebooks getNoteBookList(const std::string& uid);
  static std::optional<std::vector<NoteVersionInfo>> getNoteVersionList(const std::string& uid);
  static std::optional<std::vector<std::shared_ptr<NoteInfo>>> getNoteList(const std::string& uid,
                                                                          const std::string& bookId);
  // `maxW` is not sent.
  static std::shared_ptr<NoteInfo> getNote(const std::string& uid, const std::string& noteId,
                                           const std::string& noteCid, double maxW);
  // The uploads answer the reply's `data` (its "action" and what the service kept),
  // nothing when refused or unanswered.
  static std::optional<Json> uploadNoteBook(const std::string& uid, const std::string& bookId,
                                            const std::string& bookCid, const std::string& name,
                                            const std::string& introduce, int32_t open, int32_t top, bool isDelete,
                                            int32_t version, double sort, const std::string& gid);
  // `imageIds` are read from the image cache's disk store (missing ones skipped)
  // and sent as JPEG parts named by their id.
  static std::optional<Json> uploadNote(const std::string& uid, const std::string& noteId,
                                        const std::string& noteCid, bool isDelete, int32_t version,
                                        const std::string& bookId, const std::string& bookCid,
                                        const std::string& title, const std::string& content, int32_t top,
                                        const std::string& filesUrl, const std::vector<std::string>& imageIds,
                                        bool isPostTitleAndContent);
  static std::optional<Json> shareBookToMember(const std::string& uid, const std::string& bookCid,
                                               const std::string& touids);
  // The members in reply order, marked selected.
  static std::optional<std::vector<std::shared_ptr<PersonInfo>>> shareBookMember(const std::string& uid, const std::string& bookCid);

  // --- An opened note, its replies, praise and readers ---
  // The note read from the reply, or the service's refusal text, or
  // kNoConnectionText when no reply came; nothing when refused without a text.
  struct OpenNote {
    std::shared_ptr<NoteInfo> noteInfo;
    std::string errorMsg;
  };
  struct ReplyList {
    int64_t totalPage = 0;
    int64_t totalResult = 0;
    std::vector<std::shared_ptr<ReplyInfo>> replyList;
  };
  struct PersonList {
    int64_t totalPage = 0;
    int64_t totalResult = 0;
    bool hasAll = false;
    bool result = true;
    std::vector<std::shared_ptr<NotePraiseListCellInfo>> members;
  };

  // `maxW` is not sent.
  static std::optional<OpenNote> getOpenNote(const std::string& uid, const std::string& noteId,
                                             const std::string& noteCid, double maxW);
  static std::optional<ReplyList> getReplyListInfo(const std::string& uid, const std::string& relationId,
                                                   int64_t page, bool newestFirst, double imageWidth,
                                                   double subImageWidth);
  static std::optional<Json> submitReply(const std::string& content, const std::string& relationId,
                                         const std::string& uid, const std::string& replyId,
                                         const std::vector<std::vector<uint8_t>>& images, double imageWidth);
  // `keptUrls`: nothing sends no `files_url`; a list sends each address with ";".
  static std::optional<Json> replyUpdatePublishWithUUID(const std::string& uid, const std::string& replyId,
                                                        const std::string& parentReplyId,
                                                        const std::string& content,
                                                        const std::vector<std::vector<uint8_t>>& images,
                                                        const std::optional<std::vector<std::string>>& keptUrls,
                                                        double imageWidth);
  static std::optional<Json> deleteReplyWithUserID(const std::string& uid, const std::string& replyId);
  static std::optional<Json> getNoteLastReplyFloorWithUID(const std::string& uid, const std::string& noteCid,
                                                          const std::string& replyId);
  static std::optional<Json> praiseNote(const std::string& uid, const std::string& relationId);
  static std::optional<Json> cancelPraiseNote(const std::string& uid, const std::string& relationId);
  static std::optional<Json> praiseNoteReply(const std::string& uid, const std::string& replyId);
  static std::optional<Json> cancelPraiseNoteReply(const std::string& uid, const std::string& replyId);

  // The praise and reader lists.
  static std::optional<PersonList> getPraiseListInfo(const std::string& relationId, int64_t page);
  static std::optional<PersonList> getTopicReadPersons(const std::string& uid, const std::string& topicId,
                                                       int64_t page, int64_t pageSize);
  static std::optional<PersonList> getNoteReadPersons(const std::string& uid, const std::string& noteCid,
                                                      int64_t page, int64_t pageSize);
  // Whether a list page is the last: its number is the page count, or it holds
  // fewer than 20 items.
  static bool hasAll(int64_t pageCount, int64_t page, size_t itemCount);
};
