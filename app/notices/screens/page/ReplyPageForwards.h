#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/topic/NewTopicReplyBar.h"
#include "app/notices/screens/page/ReplyComposing.h"

// What the note and notice pages answer alike as the delegate of their reply rows
// (`RowDelegate`) and of their reply bar: a row's user, pictures and link and the
// bar's forward open through the page's openings part (`Openings`); the bar's
// reply and picture buttons go to the reply composing.
template <typename RowDelegate, typename Openings>
class ReplyPageForwards : public RowDelegate, public NewTopicReplyBarDelegate {
 public:
  // The screens the page opens; the reply rows' openings go there.
  Openings& openings() const { return *openings_; }
  // What a reply answers, the composer and the inline input.
  ReplyComposing& composing() const { return *composing_; }

  void didTriggerTransmitEventInReplyBar() override { openings_->transmitBtnAction(); }
  void didTriggerReplyEventInReplyBar() override { composing_->publicationBtnAction(); }
  void didTriggerAddImageEventInReplyBar() override { composing_->addImageBtnAction(); }
  void toShowUserDetailInfoWithUid(const std::string& uid, const std::string& name, const std::string& pic) override {
    openings_->toShowUserDetailInfoWithUid(uid, name, pic);
  }
  void topicReplyTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& images,
                                            bool showSubViews) override {
    openings_->topicReplyTableViewCellSendTagToView(index, images, showSubViews);
  }
  void didTopicReplyTableViewCellSelectLinkWithURL(const std::string& url, int64_t) override {
    openings_->toggleWebBrowserWithLinkUrl(url, "", true);
  }

 protected:
  std::shared_ptr<Openings> openings_;
  std::shared_ptr<ReplyComposing> composing_;
};
