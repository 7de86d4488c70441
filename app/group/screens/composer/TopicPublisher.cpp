/*
 * Takes a composer from the tap on its publish button to the reported outcome. A tap is sorted
 * into one of three routes: the share request for a forwarded new item, the host's own publishing,
 * or a group request chosen by the style's kind. Requests run on a global queue, and their answers
 * are handed to a finishing step that touches the view and the host. isPublishing_ spans the whole
 * trip and blocks a second tap. View and host are held weakly, so each step looks them up again
 * and skips them once they are gone.
 */
#include "app/group/screens/composer/TopicPublisher.h"


#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/screens/composer/NewTopicReplyViewDelegate.h"
#include "app/group/screens/composer/TopicDrafts.h"
#include "app/group/data/TopicForwarding.h"
#include "app/widgets/TopicImages.h"
#include "app/group/data/GroupAPI.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/JsonValues.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/ui/UIScreen.h"

namespace {

using Kind = TopicPublishStyle::Kind;

// Gives an empty array when the key is missing or holds something other than an array, so
// receivers of the info can iterate without a check.
Json publishList(const Json& object, const char* key) {
  const Json* value = DictionaryValues::member(object, key);
  return value && value->is_array() ? *value : Json::array();
}

}  // namespace

std::shared_ptr<TopicPublisher> TopicPublisher::create(TopicPublication publication, const TopicPublishStyle& style,
                                                       std::weak_ptr<TopicComposerView> view,
                                                       std::weak_ptr<NewTopicReplyViewDelegate> delegate) {
  return std::make_shared<TopicPublisher>(std::move(publication), style, std::move(view), std::move(delegate));
}

TopicPublisher::TopicPublisher(TopicPublication publication, const TopicPublishStyle& style,
                               std::weak_ptr<TopicComposerView> view, std::weak_ptr<NewTopicReplyViewDelegate> delegate)
    : publication_(std::move(publication)), style_(style), view_(std::move(view)), delegate_(std::move(delegate)) {
  // Made once here and not renewed by the later steps, so a retry after a failure sends the same
  // topicUUID. replyUUId differs: it is made on a tap and cleared once an outcome is known.
  if (publication_.topicUUID.empty()) publication_.topicUUID = SecureRandom::uuidString();
}

TopicPublisher::Texts TopicPublisher::trimmedTexts() const {
  auto v = view();
  // Without a view both texts are empty, so a submit then depends on the pictures or the forwarded
  // item alone.
  if (!v) return {};
  return {Strings::trimWhitespaceAndNewlines(v->composerTitle()),
          Strings::trimWhitespaceAndNewlines(v->composerContent())};
}

// A forwarded dictionary is enough by itself. Otherwise one non-blank text or one picture, new or
// kept, is needed; a title of spaces only trims to nothing and does not count.
bool TopicPublisher::canDiscuss() const {
  if (publication_.transmitedObject && publication_.transmitedObject->is_object()) return true;
  const Texts texts = trimmedTexts();
  return !texts.title.empty() || !texts.content.empty() ||
         arrSelectedAssetURL.size() + arrOldSelectedImgUrl.size() > 0;
}

Json TopicPublisher::realSubmitInfoWithContent(const std::string& content) {
  return {{"content", content}, {"atToInfo", ""}};
}

int64_t TopicPublisher::imageWidth() const {
  auto v = view();
  const double width = v ? v->composerWidth() : 0;
  // The side margins come off first and the result is cut to whole points before scaling. On a
  // 375-point view with the 30-point margin at scale 2 this gives 345 points, then 690 pixels.
  const auto points = static_cast<int64_t>(width - (Device::isIphone6OrLater() ? 30 : 20));
  return static_cast<int64_t>(static_cast<double>(points) * UIScreen::mainScreen().scale());
}

// Old pictures are compared by count, which is enough to notice a removal: 3 uploaded and 2 kept
// means changed. Any new picture also counts as a change.
bool TopicPublisher::imagesChanged() const {
  return publication_.arrImgData.size() != arrOldSelectedImgUrl.size() || !arrSelectedAssetURL.empty();
}

bool TopicPublisher::editChanged(const std::string& title, const std::string& content) const {
  return imagesChanged() || title != publication_.textTitle || content != publication_.textContent;
}

// No value means the pictures were left as they were. A list, even an empty one after all old
// pictures were removed, means the set changed and names the old ones that stay.
std::optional<std::vector<std::string>> TopicPublisher::keptImages() const {
  if (!imagesChanged()) return std::nullopt;
  return arrOldSelectedImgUrl;
}

void TopicPublisher::submitButtonPressed() {
  // The flag is set before anything else, so a second tap during a request returns here. Each path
  // that ends without closing the composer has to reset it, or the button stays dead.
  if (isPublishing_) return;
  isPublishing_ = true;
  const Texts texts = trimmedTexts();
  // Only made when empty: a tap that stopped early because there was nothing to publish leaves its
  // id for the next tap.
  if (publication_.replyUUId.empty()) publication_.replyUUId = SecureRandom::uuidString();
  const bool forward = publication_.fromType == TopicPublication::kForwardMode;
  // Forwarding a new item sends it, with or without texts, through the share request.
  if (forward && style_.kind == Kind::NewTopic) return publishForward(texts);
  const bool empty = texts.title.empty() && texts.content.empty() &&
                     arrSelectedAssetURL.size() + arrOldSelectedImgUrl.size() == 0;
  // Forward mode passes even with no texts and no pictures, since the forwarded item is itself the
  // content.
  if (!forward && empty) {
    isPublishing_ = false;
    return;
  }
  // The host route comes before the check for an unchanged edit, so a host also receives edits
  // that changed nothing.
  if (style_.hostPublishes) return publishByHost(texts);
  if (nothingToSend(texts)) return nothingPublish();
  publishNewTopic(texts);
}

// Only the two topic edits can end here. An edit of a forwarded topic looks at the texts alone,
// while an ordinary one also looks at the pictures. A reply edit is sent even when unchanged.
bool TopicPublisher::nothingToSend(const Texts& texts) const {
  const bool sameTexts = texts.title == publication_.textTitle && texts.content == publication_.textContent;
  if (style_.kind == Kind::EditTopic) return sameTexts && !imagesChanged();
  if (style_.kind == Kind::EditForwardedTopic) return sameTexts;
  return false;
}

void TopicPublisher::publishByHost(const Texts& texts) {
  auto host = delegate();
  std::vector<std::string> assets = arrSelectedAssetURL;
  auto images = TopicImages::uploadDataWithAssetURLs(assets);
  // The upload step works on a copy that is then stored back, so any change it makes to the list
  // shows in the publisher's own list too.
  arrSelectedAssetURL = assets;
  const std::optional<std::vector<std::string>> kept =
      style_.kind == Kind::HostReplyEdit ? keptImages() : std::nullopt;
  if (!host || !host->didSubmitReply(texts.content, images, kept, style_.number)) {
    // A host that does not publish is told so, and the button works again.
    isPublishing_ = false;
    if (host && !host->didPublishedInNewTopicReplyView(false))
      host->didPublishedInNewTopicReplyView(false, std::nullopt, style_.number);
    return;
  }
  // isPublishing_ stays set on this path, so further taps are ignored during the half second
  // before the composer closes.
  publication_.replyUUId.clear();
  host->enableBackGestureInNewTopicReplyView(true);
  if (auto v = view()) v->closeComposerAfter(kCloseAfterSuccess);
}

void TopicPublisher::publishForward(const Texts& texts) {
  std::shared_ptr<TopicForwardSender> sender = publication_.forwardSender;
  // Forwarding needs both the request object and the item. Without either one the tap ends quietly
  // and the button can be used again.
  if (!sender || !publication_.transmitedObject) {
    isPublishing_ = false;
    return;
  }
  if (auto v = view()) {
    v->setComposerControlsEnabled(false);
    const std::string hint = TopicForwarding::progressText(publication_.transmitDestinationType);
    // Some destination types have no progress text; the hint then first appears together with the
    // outcome in finishForward.
    if (!hint.empty()) v->showPublishHint(hint);
  }
  isPublishSucc_ = false;
  auto self = shared_from_this();
  // The full-screen composer sends the title as typed, also when both texts are empty.
  const Json append = style_.fullScreen ? Json{{"title", texts.title}, {"content", texts.content}}
                                        : TopicForwarding::appendData(texts.title, texts.content,
                                                                      *publication_.transmitedObject);
  // The sender, the texts and a copy of the item travel with the request, and self keeps this
  // publisher alive until the answer arrives, even if the composer is closed meanwhile.
  MainQueueReply::run(
      DispatchQueue::global(),
      [sender, append, source = *publication_.transmitedObject] {
        std::optional<Json> answer = sender->transmitData(source, append);
        return answer;
      },
      [self](auto answer) { self->finishForward(answer); });
}

void TopicPublisher::finishForward(const std::optional<Json>& answer) {
  publication_.replyUUId.clear();
  isPublishing_ = false;
  // The two composers use different lists of kinds that carry no id, so the same item can yield a
  // different aid in each. Without an item the aid is empty.
  const std::string aid = publication_.transmitedObject
                              ? TopicForwarding::getTransmitSourceId(*publication_.transmitedObject,
                                                                     style_.fullScreen
                                                                         ? TopicForwarding::kFullScreenKindsWithoutId
                                                                         : TopicForwarding::kSlideOverKindsWithoutId)
                              : "";
  const TopicForwarding::Outcome outcome = TopicForwarding::outcome(answer, aid, publication_.tag);
  if (outcome.notification)
    NSNotificationCenter::defaultCenter().postNotificationName(outcome.notification, nullptr, outcome.info);
  auto v = view();
  if (v) {
    // No progress text means the box was not shown when the request began, so it has to be shown
    // before it can be finished.
    if (TopicForwarding::progressText(publication_.transmitDestinationType).empty()) v->showPublishHint(outcome.text);
    v->finishPublishHint(outcome.text);
  }
  // A failed forward gives the controls back so that the user can try again; after a success they
  // stay disabled until the screen is left.
  if (!outcome.success) {
    if (v) v->setComposerControlsEnabled(true);
    return;
  }
  // The composer stays: going back removes the screen that holds it.
  isPublishSucc_ = true;
  if (auto host = delegate()) host->enableBackGestureInNewTopicReplyView(true);
  std::shared_ptr<TopicForwardSender> sender = publication_.forwardSender;
  sender->saveDestinationInfos();
  // The block holds the sender and not this publisher, so the way back still runs if the composer
  // is released during the delay.
  DispatchQueue::main().asyncAfter(TopicForwarding::kBackAfterSuccess, [sender] { sender->backToSourceController(); });
}

void TopicPublisher::publishNewTopic(const Texts& texts) {
  if (auto v = view()) {
    v->setComposerControlsEnabled(false);
    v->showPublishHint(style_.progressHint);
  }
  // The back gesture is switched off for the length of the request. succPublish, failedPublish and
  // nothingPublish each switch it on again, and any new way out has to do the same.
  if (auto host = delegate()) host->enableBackGestureInNewTopicReplyView(false);
  isPublishSucc_ = false;
  // The texts were read here on the main thread; the request thread gets copies.
  auto self = shared_from_this();
  MainQueueReply::run(
      DispatchQueue::global(),
      [self, texts, assets = arrSelectedAssetURL] { return self->goDiscussPublish(texts, assets); },
      [self, texts](Outcome outcome) { self->finish(texts, outcome); });
}

// Runs on the global queue and is const: it prepares the pictures, makes the one request for the
// kind and leaves all state changes to finish.
TopicPublisher::Outcome TopicPublisher::goDiscussPublish(const Texts& texts, std::vector<std::string> assets) const {
  const TopicPublication& p = publication_;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  switch (style_.kind) {
    case Kind::Reply: {
      const auto images = TopicImages::uploadDataWithAssetURLs(assets);
      const Json text = realSubmitInfoWithContent(texts.content);
      return {false, GroupAPI::submitReply(DictionaryValues::text(text, "content"), p.topicId, uid, p.replyId, p.replyUUId,
                                           images, imageWidth(), DictionaryValues::text(text, "atToInfo"), p.flagInfo)};
    }
    case Kind::EditTopic:
    case Kind::EditForwardedTopic: {
      const bool forwarded = style_.kind == Kind::EditForwardedTopic;
      const auto images = TopicImages::uploadDataWithAssetURLs(assets);
      // Only changed texts are sent. With the title untouched and the content edited, the title
      // goes as no value and the content as the new text. An emptied title is a change and goes as
      // an empty string.
      const std::optional<std::string> title =
          texts.title != p.textTitle ? std::optional<std::string>(texts.title) : std::nullopt;
      const std::optional<std::string> content =
          texts.content != p.textContent ? std::optional<std::string>(texts.content) : std::nullopt;
      // A forwarded topic passes no list of kept pictures, matching nothingToSend, which ignores
      // pictures for that kind.
      return {false, GroupAPI::discussUpdatePublishWithUUID(uid, p.groupId, p.groupBBSID, p.topicId, title, content,
                                                            p.topicUUID, images,
                                                            forwarded ? std::nullopt : keptImages(), imageWidth())};
    }
    case Kind::EditReply: {
      const auto images = TopicImages::uploadDataWithAssetURLs(assets);
      const Json text = realSubmitInfoWithContent(texts.content);
      // The full-screen composer identifies the edit by topicUUID, which survives a retry; the
      // other one uses replyUUId, which is new for the next attempt.
      return {false, GroupAPI::replyUpdatePublishWithUUID(uid, p.replyId, p.topicId, "", DictionaryValues::text(text, "content"),
                                                          style_.fullScreen ? p.topicUUID : p.replyUUId, images,
                                                          keptImages(), imageWidth(),
                                                          DictionaryValues::text(text, "atToInfo"))};
    }
    default: {
      const auto images = TopicImages::uploadDataWithAssetURLs(assets);
      return {false, GroupAPI::discussPublishWithUUID(uid, p.groupId, p.groupBBSID, texts.title, texts.content,
                                                      p.topicUUID, p.flagInfo, images)};
    }
  }
}

// Builds the dictionary given to the host and, if the style asks for it, to the finished
// notification. The full-screen composer has its own shape. An answer without data still gives a
// usable result, with empty lists in place of missing ones.
Json TopicPublisher::successInfo(const Texts& texts, const Json& answer) const {
  const Json* dataValue = DictionaryValues::member(answer, "data");
  const Json data = dataValue ? *dataValue : Json();
  if (style_.fullScreen) return fullScreenSuccessInfo(texts, data);
  Json info = {{"title", texts.title},
               {"content", texts.content},
               {"cellindex", publication_.cellIndex},
               {"jsonResult", DictionaryValues::text(answer, "jsonResult")},
               {"atTo", data.is_object() ? publishList(data, "atTo") : Json::array()}};
  const bool reply = style_.kind == Kind::Reply || style_.kind == Kind::EditReply;
  if (reply) {
    info["imgdata"] = data.is_object() ? publishList(data, "img_data") : Json::array();
    info["floor"] = DictionaryValues::text(data, "floor");
    info["replyId"] = DictionaryValues::text(data, "replyId");
    // Both ids are passed on: replyId is the one in the server's answer, oldreplyId the one this
    // composer was opened with, so a receiver can match the old row to the new one.
    info["oldreplyId"] = publication_.replyId;
    info["msg"] = DictionaryValues::text(answer, "msg");
    info["replyLevel"] = publication_.replyLevel;
  }
  if (style_.kind == Kind::EditReply) info["updateText"] = DictionaryValues::text(data, "updateText");
  if (style_.kind == Kind::Reply) {
    info["replyTo"] = DictionaryValues::text(data, "replyTo");
    if (const Json* replied = DictionaryValues::member(data, "reply")) info["reply"] = *replied;
  }
  // Topic edits get these two keys only when the answer has a data dictionary; without one they
  // are absent, not empty. A new topic gets neither.
  if ((style_.kind == Kind::EditTopic || style_.kind == Kind::EditForwardedTopic) && data.is_object()) {
    info["imgdata"] = publishList(data, "img_data");
    const Json* update = DictionaryValues::member(data, "updateText");
    info["updateText"] = update ? *update : Json("");
  }
  return info;
}

Json TopicPublisher::fullScreenSuccessInfo(const Texts& texts, const Json& data) const {
  Json info = {{"title", texts.title},
               {"content", texts.content},
               {"cellindex", publication_.cellIndex},
               {"atTo", data.is_object() ? publishList(data, "atTo") : Json::array()}};
  const bool reply = style_.kind == Kind::EditReply;
  // Here the id comes from the publication and not from the answer, unlike in successInfo.
  if (reply) info["replyId"] = publication_.replyId;
  // A reply edit carries both keys in any case, empty if there is no data, while the other kinds
  // carry them only with a data dictionary.
  if (reply || data.is_object()) {
    info["imgdata"] = data.is_object() ? publishList(data, "img_data") : Json::array();
    const Json* update = data.is_object() ? DictionaryValues::member(data, "updateText") : nullptr;
    info["updateText"] = update ? *update : Json("");
  }
  return info;
}

void TopicPublisher::finish(const Texts& texts, const Outcome& outcome) {
  if (outcome.nothing) return nothingPublish();
  auto v = view();
  // No answer, or one that is not a dictionary, shows the style's own text and passes no answer
  // on. An answer whose result is not 1 shows the server's errorMsg and reaches the host.
  if (!outcome.answer || !outcome.answer->is_object()) {
    if (v) v->finishPublishHint(style_.noAnswerText);
    return failedPublish(std::nullopt);
  }
  const Json& answer = *outcome.answer;
  const Json* result = DictionaryValues::member(answer, "result");
  if (!result || JsonValues::integer(*result) != 1) {
    if (v) v->finishPublishHint(DictionaryValues::text(answer, "errorMsg"));
    return failedPublish(answer);
  }
  const Json info = successInfo(texts, answer);
  if (v) v->finishPublishHint(DictionaryValues::text(answer, "msg"));
  succPublish(info);
}

void TopicPublisher::succPublish(const Json& info) {
  // The state is settled before anyone is told, so a host or observer that asks the publisher
  // during the calls below sees it as finished and successful.
  publication_.replyUUId.clear();
  isPublishSucc_ = true;
  isPublishing_ = false;
  // The draft goes only after a confirmed success, so a failed publish keeps it. Forward mode
  // leaves drafts alone.
  if (publication_.fromType != TopicPublication::kForwardMode) TopicDrafts::deleteDraft(publication_, style_);
  auto& center = NSNotificationCenter::defaultCenter();
  if (style_.announcesPublication) center.postNotificationName(TopicPublishStyle::kPublishTopicFinished);
  if (style_.refreshesTopic && !publication_.topicId.empty())
    center.postNotificationName(TopicPublishStyle::kRefreshSingleTopic, nullptr, Json{{"topicId", publication_.topicId}});
  // The style may name no notification, and one that does not want the details gets a null info.
  if (style_.finished) center.postNotificationName(style_.finished, nullptr, style_.finishedCarriesInfo ? info : Json());
  if (publication_.fromType == TopicPublication::kFromWebPage)
    center.postNotificationName(TopicPublishStyle::kWebRefreshIfNeeded);
  if (auto host = delegate()) {
    // The short form asks first; only a host that answers false gets the detailed form with the
    // info and the style's number.
    if (!host->didPublishedInNewTopicReplyView(true)) host->didPublishedInNewTopicReplyView(true, info, style_.number);
    host->enableBackGestureInNewTopicReplyView(true);
  }
  if (auto v = view()) v->closeComposerAfter(kCloseAfterSuccess);
}

// Leaves the composer open with its controls working again and the texts untouched, so the user
// can retry. The answer is empty when the server gave none that could be read.
void TopicPublisher::failedPublish(const std::optional<Json>& answer) {
  publication_.replyUUId.clear();
  isPublishing_ = false;
  if (auto v = view()) v->setComposerControlsEnabled(true);
  if (auto host = delegate()) {
    host->enableBackGestureInNewTopicReplyView(true);
    if (!host->didPublishedInNewTopicReplyView(false)) host->didPublishedInNewTopicReplyView(false, answer, style_.number);
  }
}

// Ends like a success for the user, but faster (0.25 s against 0.5 s) and without notifications, a
// report to the host or deletion of the draft.
void TopicPublisher::nothingPublish() {
  publication_.replyUUId.clear();
  isPublishing_ = false;
  if (auto host = delegate()) host->enableBackGestureInNewTopicReplyView(true);
  if (auto v = view()) v->closeComposerAfter(kCloseAfterNothing);
}
