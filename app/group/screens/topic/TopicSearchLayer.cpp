/*
 * Keeps one search view for a list screen and passes its events on. `show` makes the view on first
 * use, scopes it, lays it over the screen and fades it in; the dismissal takes it away but keeps
 * `view_` for the next `show`. The other methods forward to the matching `Host` callback if it is
 * set.
 */
#include "app/group/screens/topic/TopicSearchLayer.h"

#include "app/group/screens/topic/SearchLaying.h"
#include "platform/ui/UIView.h"

void TopicSearchLayer::show(UIView& screen, const std::shared_ptr<UIView>& list,
                            const std::function<void(SearchTopicsView&)>& scope) {
  if (!view_) {
    view_ = SearchTopicsView::create(screen.bounds());
    // `shared_from_this` requires the layer itself to be owned by a shared pointer before `show`
    // is called.
    view_->setDelegate(std::static_pointer_cast<SearchTopicsViewDelegate>(shared_from_this()));
    // Starts invisible, so that the first fade has something to fade from.
    view_->setAlpha(0);
  }
  // Runs on every call, so a kept view takes the screen's current scope before it appears again.
  if (scope) scope(*view_);
  SearchLaying::layOver(screen, view_, list.get());
  list_ = list;
  view_->showSearchBar();
  SearchLaying::fadeIn(view_);
}

void TopicSearchLayer::dismissSearchTopicsWithSearchWords() {
  // Before the first `show` there is nothing to close.
  if (!view_) return;
  view_->dismissSearchBar();
  SearchLaying::takeAway(view_, list_);
}

void TopicSearchLayer::didSelectRowInSearchTopicsView(const std::shared_ptr<TopicInfo>& topic) {
  if (host_.openTopic) host_.openTopic(topic, false);
}

void TopicSearchLayer::didTapReplyButtonInSearchTopicsView(const std::shared_ptr<TopicInfo>& topic) {
  if (host_.openTopic) host_.openTopic(topic, true);
}

void TopicSearchLayer::didTapHeadImageInSearchTopicsView(const std::shared_ptr<TopicInfo>& topic) {
  // Here and for a reply's author a null record is dropped, so those two callbacks can rely on
  // getting one.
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
