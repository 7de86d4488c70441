#pragma once

#include <functional>
#include <memory>
#include <string>

class LoadView;
class NoteInfo;
class ReplyPageHints;
class UIView;

// The note itself on its page: opened at a reply whose floor is not known yet
// ("-100"), the service is asked for the floor first; then the note is loaded. A
// note the service does not give but the user's own store holds shows the reload
// placeholder, with "本地编辑" to edit it; a tap on the placeholder uploads a note
// still waiting to be sent, or loads again. Main thread; the requests run on a
// background queue.
class NoteDetail : public std::enable_shared_from_this<NoteDetail> {
 public:
  static constexpr const char* kAskFloor = "-100";
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kFloorFailedText = "数据获取失败啦O__O，稍后再试试吧";
  static constexpr const char* kReloadText = "点击屏幕 重新加载";
  static constexpr const char* kLocalEditTitle = "本地编辑";

  // What the page was opened with.
  struct Opening {
    std::string noteCid, noteId, uid, orderReplyId;
  };
  struct Host {
    std::function<Opening()> opening;
    // The floor the page opens at; the service's answer replaces "-100".
    std::function<std::string&()> orderReplyFloor;
    // The page opens at its first page of replies.
    std::function<void()> firstPage;
    std::function<ReplyPageHints&()> hints;
    std::function<void(bool shown)> indicator;
    std::function<void(std::shared_ptr<NoteInfo> note)> loaded;
    // "本地编辑" on the placeholder.
    std::function<void()> editLocally;
  };
  explicit NoteDetail(Host host) : host_(std::move(host)) {}

  // Lays the hidden reload placeholder over `root`, below its `top`.
  void build(UIView& root, double top);
  void getTopicAndOtherInfo();
  void getReplyFloorFromServer();
  void getTopicDetailInfor();
  void reloadPlaceholderTapped();
  LoadView& refreshView() const { return *refreshView_; }

 private:
  Host host_;
  std::shared_ptr<LoadView> refreshView_;
  UIView* root_ = nullptr;
};
