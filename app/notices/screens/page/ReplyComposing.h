#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/group/screens/composer/NewTopicReplyViewDelegate.h"
#include "app/group/screens/composer/ReplyInputPanel.h"

class NewTopicReplyBar;
class NewTopicReplyView;
class ReplyInfo;
class UITableView;
class UIView;
class UIViewController;

// The reply composing of the note and notice pages: what a reply answers (the page's
// own item or one reply, a new reply or an edit of `curEditReplyInfo`), the composer
// opened over the page and the inline input laid over it above the keyboard, and,
// on a page that keeps one, the unsent reply. The page sends what is finished and
// hears a cancel through its `Host`. Main thread, but for the composer's draft calls
// on its worker, which read a copy of the target taken when the composer opens.
class ReplyComposing : public std::enable_shared_from_this<ReplyComposing>,
                       public NewTopicReplyViewDelegate,
                       public ReplyInputPanelHost {
 public:
  static constexpr int64_t kNewReply = 5;
  static constexpr int64_t kEditReply = 6;
  static constexpr const char* kReplyPlaceholderFormat = "回复 %@";

  // An unsent reply: its text and pictures, and the reply it answers.
  struct Draft {
    std::string text;
    std::vector<std::string> images;
    std::string replyId;
    int64_t replyLevel = 0;
  };
  struct Host {
    // The page the composer and the input's pickers go over.
    std::weak_ptr<UIViewController> screen;
    // The page's reply bar: the composer opens only while it is enabled.
    std::function<NewTopicReplyBar*()> replyBar;
    // The page's list, scrolled back when an answer to a reply closes its input.
    std::function<UITableView*()> table;
    // A finished reply to `replyId` (empty: the page's item), from the composer or the input.
    std::function<void(const std::string& text, const std::string& replyId,
                       const std::vector<std::vector<uint8_t>>& images, bool fromComposer)>
        submit;
    // A finished edit: the kept pictures' addresses (the composer may send none).
    std::function<void(const std::string& text, const std::string& replyId,
                       const std::vector<std::vector<uint8_t>>& images,
                       const std::optional<std::vector<std::string>>& kept, bool fromComposer)>
        submitEdit;
    // The composer was closed unsent, after the target was forgotten (optional).
    std::function<void()> cancelled;
    // A page that keeps unsent replies: the id they are kept under (main thread), and
    // the store (called on the composer's worker). Without them nothing is kept.
    std::function<std::string()> draftId;
    std::function<void(const std::string& id, const Draft& draft)> saveDraft;
    std::function<Draft(const std::string& id)> readDraft;
  };

  // Lays the inline input over `root` with the page's own `placeholder`.
  static std::shared_ptr<ReplyComposing> create(Host host, UIView& root, const std::string& placeholder);
  explicit ReplyComposing(Host host, std::string placeholder);

  // --- the target ---
  std::string replyID;
  int64_t replyLevel = 0;
  int64_t subRelyCellIndex = 0;
  bool isEditReplyMode = false;
  std::shared_ptr<ReplyInfo> curEditReplyInfo;
  double tableViewContentOffsetY = 0;
  // What the composer shows as its placeholder for an answer to a reply ("回复 name").
  std::string replyPlaceholder;
  // "回复 name" for an answer to `reply`; nothing for a reply without a name.
  static std::string placeholderFor(const ReplyInfo& reply);
  // Answers `reply` of row `index`: a new reply under it, "回复 name" as the
  // placeholder, the list's place kept.
  void answerReply(const std::shared_ptr<ReplyInfo>& reply, int64_t index);
  // Edits `reply` of row `index`: the inline input takes its text and mentions.
  void editReply(const std::shared_ptr<ReplyInfo>& reply, int64_t index);
  // Keeps the list's place, where closing the input of an answer to a reply goes back to.
  void keepListPlace();
  // Forgets what the reply answered: the next one goes to the page's item.
  void clearTarget();

  // --- the composer ---
  // The reply bar's "reply" and "add picture": a new reply to the target.
  void publicationBtnAction();
  void addImageBtnAction();
  void toggleNormalReplyViewWithContentPlaceholder(const std::string& placeholder, bool isImageInputType);
  void toggleEditReplyViewWithContent(const std::string& content, const std::string& placeholder, const Json& images,
                                      bool isImageInputType);
  // A new reply to `replyID` (style 5) or an edit of `curEditReplyInfo` (style 6);
  // nothing while the reply bar is disabled.
  void toggleTopicReplyView(int64_t style, const std::string& content, const std::string& placeholder,
                            const Json& images, bool isImageInputType);
  NewTopicReplyView* composer() const { return composer_.get(); }
  bool didSubmitReply(const std::string& content, const std::vector<std::vector<uint8_t>>& images,
                      const std::optional<std::vector<std::string>>& oldImages, int64_t style) override;
  void didCancelReply() override;
  void didSaveInfoCacheInNewTopicReplyView(const std::string& text) override;
  bool didSaveReplyCache(const std::string& text, const std::vector<std::string>& images) override;
  bool replyCacheInReplyView(const ReplyCacheCompletion& completion) override;
  // The kept unsent reply's target and text, when the page opens.
  void setReplyCache();

  // --- the inline input ---
  ReplyInputPanel& replyInput() const { return *replyInput_; }
  ReplyInputTarget replyInputTarget() const override;
  UIViewController* replyInputScreen() override;
  void replyInputDidSubmit(const std::string& text, const std::string& replyId,
                           const std::vector<std::vector<uint8_t>>& images) override;
  void replyInputDidSubmitEdit(const std::string& text, const std::string& replyId,
                               const std::vector<std::vector<uint8_t>>& images,
                               const std::vector<std::string>& keptImages) override;
  void replyInputDidDismiss() override;

 private:
  bool keepsDrafts() const { return host_.draftId && host_.saveDraft && host_.readDraft; }

  struct TargetCopy {
    std::string draftId, replyId;
    int64_t replyLevel = 0;
    bool editing = false;
  };
  TargetCopy composerTarget() const;

  Host host_;
  std::string placeholder_;
  mutable std::mutex composerTargetLock_;
  TargetCopy composerTarget_;
  std::shared_ptr<NewTopicReplyView> composer_;
  std::shared_ptr<ReplyInputPanel> replyInput_;
};
