#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/group/screens/widgets/GroupImageView.h"
#include "app/group/screens/widgets/ReplyContentLabel.h"
#include "app/notices/screens/page/PageDetailPictures.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "platform/ui/UITableViewCell.h"

// What the first rows of the note and notice pages share: their width, their owner
// (`Delegate`, told of an answer to the item, a link of its text and a tap on one of
// its pictures, with all the pictures' addresses), the pictures themselves and their
// thumbnails' requests, cancelled when the row goes or is reused. Each row lays out
// its own item and forwards its cards' taps.
template <typename Delegate>
class PageDetailCell : public UITableViewCell,
                       public ReplyContentLabelDelegate,
                       public GroupImageViewDelegate,
                       public TransmitInfoViewDelegate {
 public:
  ~PageDetailCell() override = default;

  void setDelegate(std::weak_ptr<Delegate> delegate) { delegate_ = std::move(delegate); }
  int64_t topicIndex = 0;

  void quitNetWork() { pictures_.cancel(); }
  void prepareForReuse() override {
    UITableViewCell::prepareForReuse();
    pictures_.takeOut();
  }
  const std::vector<std::shared_ptr<GroupImageView>>& imageViews() const { return pictures_.views(); }

  void addSubReply(const std::shared_ptr<ReplyInfo>&) override {
    if (auto owner = delegate_.lock()) owner->replyTopicDetailInTopicDetailViewCell();
  }
  void didReplyContentLabelSelectLinkWithURL(const std::string& url) override {
    if (auto owner = delegate_.lock()) owner->didTopicDetailViewCellSelectLinkWithURL(url, topicIndex);
  }
  void didTriggerShowEventInGroupImageView(GroupImageView& view, const std::shared_ptr<ReplyInfo>&) override {
    auto owner = delegate_.lock();
    if (owner && pictures_.holds(view)) owner->topicDetailTableViewCellSendTagToView(view.tag(), pictures_.addresses(), true);
  }

 protected:
  PageDetailCell(double cellWidth, const std::string& reuseIdentifier)
      : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier), cellWidth_(cellWidth) {}

  // A picture's tile at `frame` in `parent`; a tap on it comes to this row.
  GroupImageView& addPicture(UIView& parent, CGRect frame, const std::string& address) {
    return pictures_.add(parent, frame, address,
                         std::weak_ptr<GroupImageViewDelegate>(std::static_pointer_cast<PageDetailCell>(shared_from_this())));
  }

  const double cellWidth_;
  std::weak_ptr<Delegate> delegate_;
  PageDetailPictures pictures_;
};
