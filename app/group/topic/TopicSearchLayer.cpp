#include "app/group/topic/TopicSearchLayer.h"

#include "platform/ui/UIView.h"

void TopicSearchLayer::show(UIView& screen, const std::shared_ptr<UIView>& list,
                            const std::function<void(SearchTopicsView&)>& scope) {
  if (!view_) {
    view_ = SearchTopicsView::create(screen.bounds());
    view_->setDelegate(std::static_pointer_cast<SearchTopicsViewDelegate>(shared_from_this()));
    view_->setAlpha(0);
  }
  view_->setFrame(screen.bounds());
  view_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  if (scope) scope(*view_);
  screen.addSubview(view_);
  list_ = list;
  if (list) list->setUserInteractionEnabled(false);
  view_->showSearchBar();
  UIView::animateWithDuration(kFadeSeconds, [view = view_] { view->setAlpha(1); });
}

void TopicSearchLayer::dismissSearchTopicsWithSearchWords() {
  if (!view_) return;
  view_->dismissSearchBar();
  UIView::animateWithDuration(kFadeSeconds, [view = view_] { view->setAlpha(0); },
                              [weak = weak_from_this()](bool) {
                                auto layer = weak.lock();
                                if (!layer || !layer->view_) return;
                                layer->view_->removeFromSuperview();
                                if (auto list = layer->list_.lock()) list->setUserInteractionEnabled(true);
                              });
}

void TopicSearchLayer::didSelectRowInSearchTopicsView(const std::shared_ptr<TopicInfo>& topic) {
  if (host_.openTopic) host_.openTopic(topic, false);
}

void TopicSearchLayer::didTapReplyButtonInSearchTopicsView(const std::shared_ptr<TopicInfo>& topic) {
  if (host_.openTopic) host_.openTopic(topic, true);
}

void TopicSearchLayer::didTapHeadImageInSearchTopicsView(const std::shared_ptr<TopicInfo>& topic) {
  if (topic && host_.openAuthor) host_.openAuthor(topic);
}

void TopicSearchLayer::didTapImageInSearchTopicsViewWithIndex(int32_t index, const Json& images) {
  if (host_.openImages) host_.openImages(index, images);
}

void TopicSearchLayer::didTapBottomBarInSearchTopicsView(const std::shared_ptr<TopicInfo>& topic) {
  if (host_.openBottomBar) host_.openBottomBar(topic);
}

void TopicSearchLayer::didTapBottomBarReplyName(const std::shared_ptr<ReplyInfo>& reply) {
  if (reply && host_.openReplyAuthor) host_.openReplyAuthor(reply);
}

void TopicSearchLayer::inSearchTopicsViewDidClick(const std::shared_ptr<TopicInfo>& topic) {
  if (host_.openPetal) host_.openPetal(topic);
}

void TopicSearchLayer::didTapPraiseSuccessInSearchTopicsView(const std::shared_ptr<TopicInfo>& topic, int64_t action) {
  if (host_.praised) host_.praised(topic, action);
}
