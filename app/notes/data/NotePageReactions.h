#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class NoteInfo;
class ReplyInfo;

// The praise of the note page: the note's own (the user joins or leaves its
// praisers) and its replies' (a reply's count and mark), one request of each kind
// at a time. Main thread; the requests run on a background queue.
class NotePageReactions : public std::enable_shared_from_this<NotePageReactions> {
 public:
  struct Host {
    std::function<std::shared_ptr<NoteInfo>()> note;
    // The id the service knows the note by.
    std::function<std::string()> relationId;
    std::function<std::vector<std::shared_ptr<ReplyInfo>>&()> rows;
    // The service's text of a failed request, at the page's foot.
    std::function<void(const std::string& text)> hint;
    std::function<void()> notePraised;
    std::function<void()> replyPraised;
  };
  explicit NotePageReactions(Host host) : host_(std::move(host)) {}

  // 1 praises the note, 0 takes the praise back.
  void praiseTopic(int action);
  // The same for the reply `replyId` of row `index`.
  void topicReplyPraiseWithAction(int action, const std::string& replyId, int64_t index);
  bool isPraising() const { return isPraising_; }
  bool isReplyPraising() const { return isReplyPraising_; }

 private:
  Host host_;
  bool isPraising_ = false, isReplyPraising_ = false;
};
