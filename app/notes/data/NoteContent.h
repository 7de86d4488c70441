#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Json.h"

class NoteFileInfo;
class NoteImageInfo;
class NoteInfo;

// Class-level operations on notes (the screens' NoteTool adds the measures and
// pictures of the display): the content format (text runs and picture
// markers "（№♂◎┟ξψ┽" + picture id + "）"), its block list, display texts and
// summary, the pictures to upload, a note's forwarding source, the unsent reply
// cache, the notebook order and the note utilities. No state; the operations that
// resolve a marker look its picture up in the notes database (adding a row for an
// id seen for the first time).
class NoteContent {
 public:
  static constexpr const char* kMarkerOpen = "（№♂◎┟ξψ┽";
  static constexpr const char* kMarkerClose = "）";
  static constexpr const char* kPictureMark = "【图】";
  static constexpr const char* kSDImageWidth = "kSDImageWidth";
  static constexpr const char* kSDImageHeight = "kSDImageHeight";
  static constexpr const char* kSDImageKey = "kSDImageKey";

  // The editor's blocks: element 0 the title, then texts and pictures; every
  // picture has a text right before it, and the list ends with a text.
  using Block = std::variant<std::string, std::shared_ptr<NoteImageInfo>>;
  using Blocks = std::vector<Block>;
  // The display dictionary: title, content without markers, the pictures shown.
  struct NoteDisplay {
    std::string title;
    std::string content;
    std::optional<std::vector<std::shared_ptr<NoteImageInfo>>> imageInfos;
  };
  // A note as the forwarding request takes it: the edit remark (only for a note
  // that carries forwarded items), the attachment list and the card note.
  struct TransmitSource {
    std::optional<Json> edit;
    Json attachment = Json::array();
    std::shared_ptr<NoteInfo> note;
  };

  // --- Content ---
  // Pictures without a positive width are left out.
  static Blocks noteDataSourceWithNoteInfo(const NoteInfo& note);
  // A new note with only the title and content.
  static std::shared_ptr<NoteInfo> noteInfoWithNoteDataSource(const Blocks& blocks);
  static std::vector<std::string> contentWithoutUUID(const std::string& content);
  // May fill the note's imageInfos from the markers.
  static NoteDisplay noteDictionaryWithNoteInfo(NoteInfo& note);
  // The same for a list, in its order: the pictures of all its notes are looked up
  // (and missing ones added) on one connection, as one call per note would.
  static std::vector<NoteDisplay> noteDictionariesWithNoteInfos(const std::vector<std::shared_ptr<NoteInfo>>& notes);
  // The ids still to upload (in marker order) and the map of uploaded ids to
  // addresses as JSON text (nothing when empty); `block` runs before the return.
  static void postFileByContent(const std::string& content,
                                const std::function<void(std::vector<std::string>, std::optional<std::string>)>& block);
  static std::string jsonWithDictionary(const Json& dictionary);
  // The list row's line: a title with "【图】" when the note has pictures, else
  // the first line cut to `litNum` UTF-16 units ("...【图】" after a cut with pictures).
  static std::string titleByNoteInfo(const NoteInfo& note, size_t litNum);
  static std::string titleByNoteInfo(const NoteInfo& note) { return titleByNoteInfo(note, 999); }
  static std::string titleForArray(const std::vector<std::string>& runs);
  // Lines trimmed, carriage returns removed, empty lines dropped.
  static std::string getStirngWithString(const std::string& text);
  // Fills the note's missing author with the current user.
  static TransmitSource transmitSourceDictWithNoteInfo(NoteInfo& note, const std::optional<std::vector<std::string>>& images,
                                                       const std::string& noteBookName);
  static TransmitSource transmitSourceDictWithNoteInfo(NoteInfo& note, const std::string& noteBookName) {
    return transmitSourceDictWithNoteInfo(note, std::nullopt, noteBookName);
  }

  // --- Unsent replies (kind 0 a note's noteCid, 1 a notice's id) ---
  // Stores the reply, or removes it when the text and the pictures are empty.
  static void saveReplyCacheWithID(const std::string& cacheID, int64_t replyType, const std::string& text,
                                   const std::vector<std::string>& imageStrs, const std::string& replyId,
                                   int64_t replyLevel);
  // Reports the newest stored reply (text, pictures), then (replyId, level);
  // nothing, nothing, nothing and 0 without one.
  static void getReplyCacheWithID(
      const std::string& cacheID, int64_t replyType,
      const std::function<void(std::optional<std::string>, std::optional<std::vector<std::string>>)>& completion,
      const std::function<void(std::optional<std::string>, int64_t)>& otherReplyInfo);

  // --- Notebook order ---
  // Sorts the notebooks by `sort` (stable) and gives them strictly increasing keys.
  static std::vector<std::shared_ptr<NoteFileInfo>> getSortNoteBooks(std::vector<std::shared_ptr<NoteFileInfo>>& notebooks);
  // New keys for ascending keys where 0 means "no place yet".
  static std::vector<double> getSortArray(const std::vector<double>& keys);
  // Whether some key is not above the one before it by more than 1e-12.
  static bool reSortArray(const std::vector<double>& keys);

  static std::string getKeyValueFormUrl(const std::string& key, const std::string& urlStr);
  static std::string getSystemTimeStamp();
  // "MM-dd HH:mm" within a day or in the current year, else "yyyy-MM-dd".
  static std::string getTimeByTimeForm(int64_t milliseconds);
  // 36 upper-case characters, a random (version 4) UUID.
  static std::string createUUID();

 private:
  static std::vector<NoteDisplay> noteDisplays(const std::vector<NoteInfo*>& notes);
};
