#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/foundation/sqliteObject.h"
#include "platform/core/Json.h"

class NoteFileInfo;
class NoteImageInfo;
class NoteInfo;

// The notes database "Note.sqlite3": the user's notes and notebooks (per user
// key), the pictures of notes (for every user of the device) and the unsent
// replies (per user). Every call opens and closes the file; every value is bound.
// Queries fill the result lists (emptied once the file is open, so a failed open
// keeps what they held). A live row is one whose state is not 2.
//
// Answers the older callers rely on are kept: inserts and updates answer true
// also when their step does not finish (logged "Error：insert failed" or
// "Error：update failed"), and the count answers 10 when it cannot be prepared.
class NoteSqlite : public sqliteObject {
 public:
  static constexpr const char* kFileName = "Note.sqlite3";
  static constexpr const char* kNoteTable = "noteInfoTable";
  static constexpr const char* kNoteFileTable = "noteFileInfoTable";
  static constexpr const char* kImageTable = "noteImageInfoTable";
  static constexpr const char* kReplyCacheTable = "replyCacheTable";
  static constexpr const char* kShareUrlPath = "/share/note/%@/note_detail";
  // Members of a stored reply (selectReplyCacheWithID).
  static constexpr const char* kReplyCacheText = "kReplyCacheText";
  static constexpr const char* kReplyCacheImageStrs = "kReplyCacheImageStrs";
  static constexpr const char* kReplyCacheReplyId = "kReplyCacheReplyId";
  static constexpr const char* kReplyCacheReplyLevel = "kReplyCacheReplyLevel";
  static constexpr int64_t kFailedCount = 10;

  NoteSqlite() : sqliteObject(kFileName) {}
  explicit NoteSqlite(std::string dbName) : sqliteObject(std::move(dbName)) {}  // initWithDBName:

  // The user key of the rows: the uid, else the user name.
  static std::string getCurrentUserID();

  // --- Creation and upgrade ---
  bool createNoteSqlite();
  // The note, notebook and reply tables when missing, the later columns when
  // missing, then the picture table. False when a table could not be made.
  bool createNoteTables();
  bool createNoteImageInfoTable();

  // --- Notes (the current user's) ---
  bool enumNoteInfoList();
  // Live notes of a notebook ("" the root notes), or of all when nothing is given.
  bool selectNoteInfoList(const std::optional<std::string>& fileCid);
  bool selectNoteInfoList() { return selectNoteInfoList(std::nullopt); }
  int64_t selectNoteInfoCount(const std::string& fileCid);
  bool selectNoteInfoAtAll(const std::string& noteCid);
  bool selectnoteInfo(const std::string& noteCid);
  bool selectnoteInfoWithNoteId(const std::string& noteId);
  // Live notes whose title or content holds the word literally ("%" and "_" too),
  // in the notebook when its id is not empty.
  bool selectNoteInfosWithNoteBookCid(const std::string& fileCid, const std::string& searchWord);
  bool selectNoteInfos(const std::string& searchWord) { return selectNoteInfosWithNoteBookCid("", searchWord); }
  // Nothing is written when a live row of the note's client id exists (true).
  bool insertNoteInfo(const NoteInfo& note);
  bool updateNoteInfo(const NoteInfo& note);
  bool updateNoteInfo_local(const NoteInfo& note);
  bool updateNotePartInfo(const NoteInfo& note);
  bool deleteNoteInfo(const NoteInfo& note);
  bool deleteNoteInfos(const std::string& fileCid);

  // --- Notebooks (the current user's) ---
  bool enumNoteFileInfoList();
  bool selectNoteFileInfoList();
  bool selectFileInfoAtAll(const std::string& fileCid);
  // Live rows matched by the notebook's client id, else its id, name or friend group.
  bool selectNoteFileInfo(const NoteFileInfo& notebook);
  bool selectFileInfos(const std::string& searchWord);
  bool insertNoteFileInfo(const NoteFileInfo& notebook);
  bool updateNoteFileInfo(const NoteFileInfo& notebook);
  bool updateNoteFilePartInfo(const NoteFileInfo& notebook);
  bool deleteNoteFileInfo(const NoteFileInfo& notebook);

  // --- Pictures (every user's) ---
  // By id, else by library address; the first stored row.
  std::shared_ptr<NoteImageInfo> selectNoteImageInfo(const NoteImageInfo& image);
  // Find or add: a new row takes the cached picture's size when the image cache
  // holds the id. Nothing when the file cannot be used.
  std::shared_ptr<NoteImageInfo> insertNoteImageInfo(const NoteImageInfo& image);
  // The same for many ids on one connection, in their order (an empty id gets a
  // new row as above); all nothing when the file cannot be used.
  std::vector<std::shared_ptr<NoteImageInfo>> insertNoteImageInfos(const std::vector<std::string>& imageIds);
  bool updateNoteImageInfo(const NoteImageInfo& image);

  // --- Unsent replies (the current user's), kind 0 a note, 1 a notice ---
  bool insertReplyCacheWithID(const std::string& cacheID, int64_t replyType, const std::string& text,
                              const std::vector<std::string>& imageStrs, const std::string& replyId,
                              int64_t replyLevel);
  bool updateReplyCacheWithID(const std::string& cacheID, int64_t replyType, const std::string& text,
                              const std::vector<std::string>& imageStrs, const std::string& replyId,
                              int64_t replyLevel);
  bool deleteReplyCacheWithID(const std::string& cacheID, int64_t replyType);
  bool selectReplyCacheWithID(const std::string& cacheID, int64_t replyType);

  // --- Maintenance ---
  // Removes, among the current user's rows of one client id, all but the oldest
  // (notes, then notebooks).
  bool deleteRepeatData();

  const std::vector<std::shared_ptr<NoteInfo>>& noteArray() const { return noteArray_; }
  const std::vector<std::shared_ptr<NoteFileInfo>>& noteFileArray() const { return noteFileArray_; }
  const std::vector<Json>& replyArray() const { return replyArray_; }

 private:
  bool queryNotes(const std::string& where, const SqlArgs& args, const char* order);
  bool queryNotebooks(const std::string& where, const SqlArgs& args);
  bool writeRow(const std::string& sql, const SqlArgs& args, const char* failure);
  // The columns every note statement writes, in order, then `first` and `second`.
  SqlArgs noteColumns(const NoteInfo& note, SqlArg first, SqlArg second) const;

  // Adds a picture row on the open connection (insertNoteImageInfo without the look-up).
  std::shared_ptr<NoteImageInfo> addNoteImageOnOpen(const NoteImageInfo& image);

  std::vector<std::shared_ptr<NoteInfo>> noteArray_;
  std::vector<std::shared_ptr<NoteFileInfo>> noteFileArray_;
  std::vector<Json> replyArray_;
};
