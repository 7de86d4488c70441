#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UIAlertView.h"

class NewTopicReplyViewDelegate;
class TopicComposerView;
class TopicPublisher;
struct TopicPublication;
struct TopicPublishStyle;

// The drafts of the composers in the group store: per user and group one new-topic
// draft (topic id "") and one reply draft (keyed by the group id again, its text a
// JSON object naming the topic and floor it was written for). Only new pictures
// (asset addresses) are kept.
namespace TopicDrafts {

struct Draft {
  std::string title, content;
  std::vector<std::string> images;
};

// Stores what is there, or deletes the draft when nothing is.
void saveDraft(const TopicPublication& publication, const TopicPublishStyle& style, const std::string& title,
               const std::string& content, const std::vector<std::string>& assets);
// The group's draft for the style; a reply draft written in this topic, for a reply
// to a floor, hands its floor over to `publication`.
std::optional<Draft> readDraft(TopicPublication& publication, const TopicPublishStyle& style);
void deleteDraft(const TopicPublication& publication, const TopicPublishStyle& style);

}  // namespace TopicDrafts

// A composer's drafts over its life: restored once per appearance (a later layout
// pass keeps what was typed), saved or given up when the user leaves by the dimmed
// area, with the question before an edit that changed is thrown away. The drafts of
// styles 5 and 6 are the host's. Made with create; main thread.
class TopicComposerDrafts : public UIAlertViewDelegate, public std::enable_shared_from_this<TopicComposerDrafts> {
 public:
  static constexpr const char* kDiscardQuestion = "亲，您真的要放弃此次编辑吗？";

  static std::shared_ptr<TopicComposerDrafts> create(std::shared_ptr<TopicPublisher> publisher,
                                                     std::weak_ptr<TopicComposerView> view,
                                                     std::weak_ptr<NewTopicReplyViewDelegate> delegate);
  TopicComposerDrafts(std::shared_ptr<TopicPublisher> publisher, std::weak_ptr<TopicComposerView> view,
                      std::weak_ptr<NewTopicReplyViewDelegate> delegate);

  // The composer shows (again): its next layout restores the draft.
  void composerWillAppear() { restorePending_ = true; }
  // The composer laid out its views.
  void composerDidLayout();
  // The user tapped the dimmed area around the composer.
  void backgroundButtonPressed();
  // Stores the draft (on a worker queue), then closes the composer.
  void saveTopicInfoCacheInSqlite();
  // Puts a draft into the fields and the picture lists.
  void resetViewData(const std::string& title, const std::string& content, const std::vector<std::string>& images);

  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

 private:
  void restore();
  bool holdsNothing() const;
  void cancelAndClose();

  std::shared_ptr<TopicPublisher> publisher_;
  std::weak_ptr<TopicComposerView> view_;
  std::weak_ptr<NewTopicReplyViewDelegate> delegate_;
  bool restorePending_ = true;
  std::shared_ptr<UIAlertView> alert_;
};
