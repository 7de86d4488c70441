#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/notes/screens/page/NotePageOpenings.h"
#include "platform/core/Json.h"

class AlertAnswer;
class NoteInfo;
class ReplyComposing;
class ReplyInfo;
class ReplyPageHints;
class UIAlertView;
class UITableView;

// The note page's changes to its replies: a reply sent to the note or to a reply,
// an edit of the user's own, a deletion after a question. Each shows the service's
// text, puts the change into the page's rows in place (a new top-level reply ahead
// in descending order, at the end of the last page in ascending order) and tells
// the notes lists that the note changed. Main thread; the requests run on a
// background queue.
class NoteReplyChanges : public std::enable_shared_from_this<NoteReplyChanges> {
 public:
  static constexpr const char* kPublishingText = "正在发表，请稍候！";
  static constexpr const char* kReplyFailedText = "回复失败！";
  static constexpr const char* kEditFailedText = "编辑回复失败！";
  static constexpr const char* kDeleteQuestion = "确定删除此回复吗？";
  static constexpr const char* kDeletingText = "正在删除回复...";
  static constexpr const char* kCancelTitle = NotePageOpenings::kCancelTitle;
  static constexpr const char* kDeleteTitle = NotePageOpenings::kDeleteTitle;
  // Where the unsent reply of a note is kept.
  static constexpr int64_t kNoteReplyCacheType = 0;

  struct Host {
    std::function<std::shared_ptr<NoteInfo>()> note;
    // The note's client id, and the id the service knows it by.
    std::function<std::string()> noteCid;
    std::function<std::string()> relationId;
    std::function<std::vector<std::shared_ptr<ReplyInfo>>&()> rows;
    std::shared_ptr<ReplyComposing> composing;
    std::shared_ptr<ReplyPageHints> hints;
    std::function<UITableView*()> table;
    // The width the service scales a reply's pictures to.
    std::function<double()> imageWidth;
    // The list's order and paging.
    std::function<bool()> descending;
    std::function<bool()> lastPage;
    // A top-level reply came or went: the count and the paging follow.
    std::function<void()> topAdded;
    std::function<void()> topRemoved;
    // What the page redraws: the list's end, the order switch, the note row, the list.
    std::function<void()> footer;
    std::function<void()> orderChanged;
    std::function<void()> heightChanged;
    std::function<void()> reload;
  };
  explicit NoteReplyChanges(Host host) : host_(std::move(host)) {}

  // Sends a reply to the note (empty id) or to the reply `replyId` (the composing
  // target's `replyLevel` and `subRelyCellIndex` say where it goes).
  void submitReplyWords(const std::string& text, const std::string& replyId,
                        const std::vector<std::vector<uint8_t>>& images);
  // Sends the edited reply, the composing's `curEditReplyInfo` (kept picture addresses `oldImages`).
  void submitUpdateReplyWords(const std::string& text, const std::string& replyId,
                              const std::vector<std::vector<uint8_t>>& images, const std::vector<std::string>& oldImages);
  // The last send or edit went through.
  bool isPublisSucc = false;
  // Asks "确定删除此回复吗？"; "删除" deletes.
  void askToCancelReply(const std::string& replyId);
  void cancelReply(const std::string& replyId);
  // Another screen edited a reply ("UpdateReplyFinished": the row "cellindex", the
  // "replyId", its new "content" and "imgdata"): the row shows the edit.
  void updateReplyFinished(const Json& object);
  // What an edit from the composer keeps without a list of its own: the pictures the reply had.
  static std::vector<std::string> keptPictures(const std::shared_ptr<ReplyInfo>& reply);
  // The row of the reply (or of the top-level reply holding it) and its level.
  std::optional<std::pair<int64_t, int64_t>> getReplyIndexAndLevel(const std::string& replyId) const;

 private:
  // A reply row (section 1) that is not on screen is scrolled in at the bottom.
  void scrollReplyRowIntoView(int64_t row);
  void postRefreshSingleNote();

  Host host_;
  std::shared_ptr<UIAlertView> deleteAlert_;
  std::shared_ptr<AlertAnswer> deleteAnswer_;
  std::string pendingDeleteId_;
};
