#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class NoteInfo;

// The requests that open the notes area's screens from other screens. Each one's
// JSON (`toJson`) carries the same keys as its fields; `fromJson` reads them where
// a screen is opened by name (a page's command, "--open-screen"), every missing or
// mistyped field a fault in `faults`, and the screen then shows its empty state.

// The page of one note (`NoteReplyViewController`): the note by its cid, its
// creator's uid, optionally the reply to open at ("showOrderReply" with the reply's
// id and floor), as a forwarded attachment (no reply bar), the notebook's name and
// the title in the top bar; from a friend's feed also the notebook's cid and the
// creator's id and name. "noteCid" is required by name.
struct NoteReplyRequest {
  static constexpr const char* kScreen = "NoteReplyViewController";
  std::string noteCid;
  std::string uid;
  std::string noteId{};
  bool showOrderReply = false;
  std::string orderReplyId{};
  std::string orderReplyFloor{};
  bool isAttachment = false;
  std::string noteBookName{};
  std::string toolbarTitle{};
  bool isFromNewNoteAndTopic = false;
  std::string noteBookCid{};
  std::string createrId{};
  std::string createrName{};
  // The opener's own row follows the page (never by name): the note's praise after
  // it loaded and after each praise, its read count after it loaded, and the client
  // id of a deletion the user confirmed (the opener deletes).
  std::function<void(const std::shared_ptr<NoteInfo>& note)> refreshPraiseCount{};
  std::function<void(int64_t readCount)> refreshReadCount{};
  std::function<void(const std::string& noteCid)> deleteItem{};
  std::vector<std::string> faults{};

  Json toJson() const;
  static NoteReplyRequest fromJson(const Json& arguments);
};

// The note editor (`NoteViewController`): a new note (noteType 1, in the notebook
// of fileCid/fileId when given) or an existing one (noteType 0 with its noteCid),
// opened in editing when enterEdited.
struct NoteEditorRequest {
  static constexpr const char* kScreen = "NoteViewController";
  int64_t noteType = 1;
  std::string noteCid{};
  std::string fileCid{};
  std::string fileId{};
  bool enterEdited = false;
  std::vector<std::string> faults{};

  Json toJson() const;
  static NoteEditorRequest fromJson(const Json& arguments);
};

// The notebook editor (`AddFileViewController`): a new notebook, or the one of
// fileCid.
struct NotebookEditorRequest {
  static constexpr const char* kScreen = "AddFileViewController";
  std::string fileCid;
  std::vector<std::string> faults;

  Json toJson() const { return Json{{"fileCid", fileCid}}; }
  static NotebookEditorRequest fromJson(const Json& arguments);
};

// The members a notebook is shared with (`ShareMemberViewController`); "fileCid"
// is required by name.
struct ShareMembersRequest {
  static constexpr const char* kScreen = "ShareMemberViewController";
  std::string fileCid;
  std::vector<std::string> faults{};

  Json toJson() const { return Json{{"fileCid", fileCid}}; }
  static ShareMembersRequest fromJson(const Json& arguments);
};

// The praisers or the readers of a note, a topic or a notice
// (`NotePraiseListViewController`): type 0 a note's praisers (relationId,
// praiseCount), type 1 a topic's praisers (topicId) or, with from 1, a notice's
// (noticeId); the readers of a note (toShowNoteReadMemberList with noteCid and
// createrId) or of a topic (toShowTopicReadMemberList with topicId and createrId).
// toolbarTitle replaces the title the list makes itself.
struct NotePraiseListRequest {
  static constexpr const char* kScreen = "NotePraiseListViewController";
  int64_t type = 0;
  int64_t from = 0;
  bool toShowNoteReadMemberList = false;
  bool toShowTopicReadMemberList = false;
  std::string noteCid{};
  std::string topicId{};
  std::string noticeId{};
  std::string createrId{};
  std::string relationId{};
  int64_t praiseCount = 0;
  std::string toolbarTitle{};
  std::vector<std::string> faults{};

  Json toJson() const;
  static NotePraiseListRequest fromJson(const Json& arguments);
};

// The notes tab's root and the notes search (`MyNotesViewController`): myNotesType
// 1 is the tab's root.
struct MyNotesRequest {
  static constexpr const char* kScreen = "MyNotesViewController";
  int64_t myNotesType = 1;
  bool isSearch = false;
  std::vector<std::string> faults{};

  Json toJson() const {
    Json json{{"myNotesType", myNotesType}};
    if (isSearch) json["isSearch"] = true;
    return json;
  }
  static MyNotesRequest fromJson(const Json& arguments);
};

// The screens without arguments: the rich-text test page, the friend groups and a
// new friend group.
struct RichTextTestRequest {
  static constexpr const char* kScreen = "MyRichTextEditor";
  Json toJson() const { return Json::object(); }
  static RichTextTestRequest fromJson(const Json&) { return {}; }
};
struct FriendGroupListRequest {
  static constexpr const char* kScreen = "FriendGroupListViewController";
  Json toJson() const { return Json::object(); }
  static FriendGroupListRequest fromJson(const Json&) { return {}; }
};
struct CreateFriendGroupRequest {
  static constexpr const char* kScreen = "CreateFriendGroupViewController";
  Json toJson() const { return Json::object(); }
  static CreateFriendGroupRequest fromJson(const Json&) { return {}; }
};
