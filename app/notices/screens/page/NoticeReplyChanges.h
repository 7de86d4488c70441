#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Json.h"

class AlertAnswer;
class NoticeInfo;
class ReplyComposing;
class ReplyInfo;
class ReplyPageHints;
class UIAlertView;
class UITableView;

// The notice page's changes to its replies: a reply sent to the notice or to a
// reply, an edit of the user's own (three pictures at most in an answer to a
// reply), a deletion after a question. Each shows the service's text, puts the
// change into the page's rows in place (a new top-level reply after the pinned ones
// in descending order, at the end of the last page in ascending order) and tells
// the lists that show counts. Main thread; the requests run on a background queue.
class NoticeReplyChanges : public std::enable_shared_from_this<NoticeReplyChanges> {
 public:
  static constexpr const char* kPublishingText = "正在发表，请稍候！";
  static constexpr const char* kReplyFailedText = "回复失败！";
  static constexpr const char* kEditFailedText = "编辑回复失败！";
  static constexpr const char* kTooManyPicturesText = "抱歉，评论中最多添加3张图片哦！";
  static constexpr const char* kEditPicturesTitle = "编辑图片";
  static constexpr const char* kDeleteQuestion = "确定删除此回复吗？";
  static constexpr const char* kDeleteThreadQuestion = "亲，删除回复后评论也会被删除哦，真的要删除回复吗？";
  static constexpr const char* kDeletingText = "正在删除回复...";
  static constexpr const char* kDeletedText = "删除回复成功！";
  static constexpr const char* kDeleteFailedText = "删除回复失败！";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kDeleteTitle = "删除";

  struct Host {
    std::function<std::shared_ptr<NoticeInfo>()> notice;
    std::function<std::vector<std::shared_ptr<ReplyInfo>>&()> rows;
    std::shared_ptr<ReplyComposing> composing;
    std::shared_ptr<ReplyPageHints> hints;
    std::function<UITableView*()> table;
    // The width the service scales a reply's pictures to.
    std::function<double()> imageWidth;
    // The list's order (pinned replies first, newest next) and paging.
    std::function<bool()> pinnedFirst;
    std::function<bool()> lastPage;
    // A top-level reply came or went: the count and the paging follow.
    std::function<void()> topAdded;
    std::function<void()> topRemoved;
    // The reply bar's own placeholder again, after a sent answer to a reply.
    std::function<void()> placeholderReset;
    // What the page redraws: the list's end, the notice row, the list.
    std::function<void()> footer;
    std::function<void()> changed;
    std::function<void()> reload;
  };
  explicit NoticeReplyChanges(Host host) : host_(std::move(host)) {}

  // Sends a reply to the notice (empty id) or to the reply `replyId` (the composing
  // target's `replyLevel` and `subRelyCellIndex` say where it goes).
  void submitReplyWords(const std::string& text, const std::string& replyId,
                        const std::vector<std::vector<uint8_t>>& images);
  // Sends the edited reply, the composing's `curEditReplyInfo`: with too many pictures
  // for an answer to a reply the user is told (`needJudgeSubReplyImageCount`) or the
  // first three go; kept addresses `oldImages` go only when the pictures changed.
  void submitUpdateReplyWords(const std::string& text, const std::string& replyId, bool needJudgeSubReplyImageCount,
                              const std::vector<std::vector<uint8_t>>& images,
                              const std::optional<std::vector<std::string>>& oldImages);
  // After a failed send the inline input opens again on the same target.
  void resetInputSubmitStatusWhenFailed();
  // Asks kDeleteQuestion (kDeleteThreadQuestion for a reply with answers); "删除" deletes.
  void askToCancelReply(const std::string& replyId);
  void cancelReply(const std::string& replyId);
  // The row of the reply (or of the top-level reply holding it) and its level.
  std::optional<std::pair<int64_t, int64_t>> getReplyIndexAndLevel(const std::string& replyId) const;
  UIAlertView* alert() const { return alert_.get(); }

 private:
  // Every answer to a send or an edit: the hint goes and "提交" works again; the
  // answer's "data" and its message.
  std::pair<const Json*, std::string> answered(const std::optional<Json>& answer);
  void showAlert(const std::string& message, std::vector<std::string> buttons, std::function<void(long)> answer);

  Host host_;
  bool isPublishing_ = false;
  std::shared_ptr<UIAlertView> alert_;
  std::shared_ptr<AlertAnswer> alertAnswer_;
};
