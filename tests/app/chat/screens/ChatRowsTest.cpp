/*
 * Lays out chat rows on a 320-point screen and checks their heights, frames, texts and the events
 * their taps send. A test makes a model, either bare or converted from a message, and row() turns
 * it into a filled cell under a recording list view. Taps leave a row in two ways: bubble and
 * retry events travel up the views to that list, while the card's own buttons and labels report to
 * the cell's delegate. Many expected numbers come from a few constants: 21 points around a bubble,
 * 17 more for a group name, 6.5 for the bubble's tail. The last case stacks one row of each sort
 * into a picture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/chat/screens/rows/ChatCourseView.h"
#include "app/chat/screens/rows/ChatRouter.h"
#include "app/chat/screens/rows/EMChatAudioBubbleView.h"
#include "app/chat/screens/rows/EMChatImageBubbleView.h"
#include "app/chat/screens/rows/EMChatTextBubbleView.h"
#include "app/chat/screens/rows/EMChatTimeCell.h"
#include "app/chat/screens/rows/EMChatViewCell.h"
#include "app/chat/data/MessageModel.h"
#include "app/chat/screens/MessageModelManager.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/foundation/state/AppState.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "platform/core/DeviceProfile.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewRendering.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace chat_rows_test {

// The expected positions and text widths below are worked out for this width.
constexpr CGFloat kRowsScreenWidth = 320;

// The top of the responder chain, as the chat screen will stand there.
class RowEventRecorder : public UIView, public ChatEventHandler {
 public:
  RowEventRecorder() : UIView(CGRectMake(0, 0, kRowsScreenWidth, 568)) {}
  // Keeps a copy of each event in order, so tests can check how many were sent as well as what
  // they held.
  void routerEventWithName(const ChatRowEvent& event) override { events.push_back(event); }
  std::vector<ChatRowEvent> events;
};

class ChatRowsTest : public ::testing::Test {
 protected:
  // The expected sizes hold for one screen, so a device profile left by another test must not
  // remain. The user "me" decides which text models count as own.
  void SetUp() override {
    DeviceProfile::reset();
    auto user = std::make_shared<User_Infor>();
    user->uuid = "me";
    AppState::shared().setUserInfor(user);
  }
  void TearDown() override { AppState::shared().setUserInfor(std::make_shared<User_Infor>()); }

  // Gives a model with no message behind it. That is enough for sizes and frames, but delivery
  // state and read marks live in the message, so tests of those use textModel.
  static std::shared_ptr<MessageModel> model(int type, bool own, bool group = false) {
    auto m = std::make_shared<MessageModel>();
    m->type = type;
    m->isSender = own;
    m->isChatGroup = group;
    return m;
  }
  // Goes through the real conversion, so emoji codes and the extension are handled as in the app.
  // Whether the model is own follows from the sender and the current user, not from a flag set
  // here.
  static std::shared_ptr<MessageModel> textModel(const std::string& text, bool own, Json ext = Json()) {
    auto body = std::make_shared<EMTextMessageBody>(std::make_shared<EMChatText>(text));
    auto message = std::make_shared<EMMessage>("peer", std::vector<std::shared_ptr<IEMMessageBody>>{body});
    message->setFrom(own ? "me" : "peer");
    if (!ext.is_null()) message->setExt(std::move(ext));
    return MessageModelManager::modelWithMessage(message);
  }

  // A row as the chat screen lays it out: made for its model, given its height
  // in a list as wide as the screen, filled and laid out.
  std::shared_ptr<EMChatViewCell> row(const std::shared_ptr<MessageModel>& m) {
    // The cell is in the list before it is filled, so its events have somewhere to go. Rows share
    // the same origin and pile up in the list, so a test that taps by position has to remove the
    // later ones.
    auto cell = std::make_shared<EMChatViewCell>(m, EMChatViewBaseCell::cellIdentifierForMessageModel(*m));
    cell->setFrame(CGRectMake(0, 0, kRowsScreenWidth, EMChatViewCell::heightForMessageModel(*m)));
    list_->addSubview(cell);
    cell->setMessageModel(m);
    cell->layoutIfNeeded();
    return cell;
  }

  std::shared_ptr<RowEventRecorder> list_ = std::make_shared<RowEventRecorder>();
};

TEST_F(ChatRowsTest, RowHeightsFollowTheBubbleAndTheGroupName) {
  auto flat = model(2, false);
  flat->size = {400, 100};
  // The longer side is brought to 120 points, so 400 x 100 becomes 120 x 30.
  EXPECT_EQ(EMChatImageBubbleView::heightForBubbleWithObject(*flat), 30);
  // The bubble's 30 is raised to the minimum of 40, and 21 is added: 61.
  EXPECT_EQ(EMChatViewCell::heightForMessageModel(*flat), 61) << "a bubble under 40 points";
  const auto text = textModel("hi", false);
  // The same rule written out: round the bubble's height down, take at least 40, add 21.
  EXPECT_EQ(EMChatViewCell::heightForMessageModel(*text),
            std::max<CGFloat>(std::floor(EMChatTextBubbleView::heightForBubbleWithObject(*text)), 40) + 21);
  EXPECT_EQ(EMChatViewCell::heightForMessageModel(*model(5, true)), 65);
  // A voice bubble is 44 high, which gives 65. The name over a received group message adds 17,
  // giving 82.
  EXPECT_EQ(EMChatViewCell::heightForMessageModel(*model(5, false, true)), 82);
  EXPECT_EQ(EMChatViewCell::heightForMessageModel(*model(5, true, true)), 65) << "own group messages have no name";
  // These two kinds have no bubble view, so their rows get the minimum of 40 plus 21, and code
  // that asks for the bubble must expect null.
  for (int kind : {3, 4}) {
    EXPECT_EQ(EMChatViewCell::heightForMessageModel(*model(kind, true)), 61);
    EXPECT_FALSE(EMChatViewCell::bubbleViewForMessageModel(*model(kind, true))) << kind;
    auto cell = row(model(kind, true));
    EXPECT_EQ(cell->bubbleView(), nullptr);
    EXPECT_TRUE(cell->activityView()) << "own rows keep their status strip";
  }
  // The size inside the address is replaced to suit the screen scale of 2; the rest stays as it
  // is. An address without a psize part comes back unchanged, as the next check shows.
  EXPECT_EQ(EMChatViewBaseCell::avatarAddressForDisplay("http://127.0.0.1/p?uid=1&psize=100_100c", 2),
            "http://127.0.0.1/p?uid=1&psize=80_80c");
  EXPECT_EQ(EMChatViewBaseCell::avatarAddressForDisplay("http://127.0.0.1/p.png", 2), "http://127.0.0.1/p.png");
  // The identifier joins the side and the kind. A kind without a name of its own, such as 7, gets
  // the bare side.
  EXPECT_EQ(EMChatViewBaseCell::cellIdentifierForMessageModel(*model(5, true)), "MessageCellSenderAudio");
  EXPECT_EQ(EMChatViewBaseCell::cellIdentifierForMessageModel(*model(4, false)), "MessageCellReceiverLocation");
  EXPECT_EQ(EMChatViewBaseCell::cellIdentifierForMessageModel(*model(7, false)), "MessageCellReceiver");
}

TEST_F(ChatRowsTest, TheStatusStripFollowsTheDeliveryState) {
  struct Case {
    int state;
    bool readAcked;
    bool group;
    bool retryShown;
    std::string mark;
  };
  // Pending is treated like failure: both offer the retry button. The read mark appears only once
  // a message is delivered, and its text depends on the acknowledgement.
  const std::vector<Case> cases = {
      {EMMessageDeliveryStatePending, false, false, true, ""},
      {EMMessageDeliveryStateFailure, false, false, true, ""},
      {EMMessageDeliveryStateDelivering, false, false, false, ""},
      {EMMessageDeliveryStateDelivered, false, false, false, "对方未读"},
      {EMMessageDeliveryStateDelivered, true, false, false, "已读"},
  };
  for (const auto& c : cases) {
    auto m = textModel("hello", true);
    // The state is set before row() runs, because the strip is filled when the cell receives its
    // model.
    m->message->setDeliveryState(c.state);
    m->message->setIsReadAcked(c.readAcked);
    auto cell = row(m);
    EXPECT_EQ(!cell->retryButton()->isHidden(), c.retryShown) << c.state;
    EXPECT_EQ(cell->hasRead()->text(), c.mark) << c.state;
    EXPECT_EQ(cell->activtiy()->isAnimating(), c.state == EMMessageDeliveryStateDelivering);
    // Own bubble left of the avatar, the strip left of the bubble, centred on it.
    const CGRect bubble = cell->bubbleView()->frame();
    EXPECT_EQ(cell->headImageView().frame().origin.x, kRowsScreenWidth - 50);
    // Measured from the right edge: the avatar starts at 270, so the bubble ends at 265 and the
    // strip ends 5 points before the bubble begins.
    EXPECT_EQ(bubble.origin.x + bubble.size.width + 5, kRowsScreenWidth - 50);
    const CGRect strip = cell->activityView()->frame();
    EXPECT_EQ(strip.origin.x + strip.size.width + 5, bubble.origin.x);
    EXPECT_EQ(strip.origin.y + strip.size.height / 2, bubble.origin.y + bubble.size.height / 2);
  }
  for (bool acked : {false, true}) {
    auto m = textModel("hello", true);
    // Only the model's flag is changed, not the message, so it is the model that the cell has to
    // ask.
    m->isChatGroup = true;
    m->message->setDeliveryState(EMMessageDeliveryStateDelivered);
    m->message->setIsReadAcked(acked);
    EXPECT_TRUE(row(m)->hasRead()->isHidden()) << "no read mark in group chats";
  }
  auto cell = row(textModel("again", true));
  cell->retryButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_EQ(list_->events.size(), 1u);
  EXPECT_EQ(list_->events[0].name, "kResendButtonTapEventName");
  // The event carries the cell itself, which is how the receiver learns which row to send again.
  EXPECT_EQ(list_->events[0].resendCell, cell.get());
}

// Builds its cell by hand instead of calling row(), so that the name is in place before the model
// is set.
TEST_F(ChatRowsTest, ReceivedGroupRowsShowTheNameAndDropTheBubble) {
  auto m = model(5, false, true);
  m->time = 3;
  auto cell = std::make_shared<EMChatViewCell>(m, "MessageCellReceiverAudio");
  cell->receive_name = "张三";
  // 82 is the height the first test expects for a received group voice row: 44 + 21 + 17.
  cell->setFrame(CGRectMake(0, 0, kRowsScreenWidth, 82));
  list_->addSubview(cell);
  cell->setMessageModel(m);
  cell->layoutIfNeeded();
  EXPECT_FALSE(cell->nameLabel().isHidden());
  EXPECT_EQ(cell->nameLabel().text(), "张三");
  EXPECT_EQ(cell->nameLabel().frame(), CGRectMake(62, 0, 180, 12));
  // The name takes 12 points at the top and 5 more separate it from the bubble, so the bubble
  // starts at 17.
  EXPECT_EQ(cell->bubbleView()->frame().origin, (CGPoint{55, 17}));
  // Received rows have no status strip at all, so this pointer must be tested before use.
  EXPECT_FALSE(cell->activityView());
  EXPECT_TRUE(row(model(1, true))->nameLabel().isHidden());
}

TEST_F(ChatRowsTest, PicturesKeepTheirLongerSideAt120) {
  struct Case {
    CGSize picture;
    CGSize bubble;
  };
  // A bubble is the scaled picture plus 6.5 points of tail in width. 400 x 200 becomes 120 x 60
  // and so 126.5 x 60; 200 x 400 becomes 60 x 120 and so 66.5 x 120. A size with a zero in it is
  // treated as a square of 120.
  const std::vector<Case> cases = {
      {{300, 300}, {126.5, 120}}, {{0, 0}, {126.5, 120}}, {{240, 0}, {126.5, 120}},
      {{400, 200}, {126.5, 60}},  {{200, 400}, {66.5, 120}},
  };
  for (const auto& c : cases) {
    auto m = model(2, false);
    m->size = c.picture;
    m->thumbnailImage = UIImage::imageWithPixelSize(10, 10);
    EXPECT_EQ(row(m)->bubbleView()->frame().size, c.bubble) << c.picture.width << "x" << c.picture.height;
    EXPECT_EQ(EMChatImageBubbleView::heightForBubbleWithObject(*m), c.bubble.height);
  }
  auto missing = model(2, true);
  missing->size = {300, 100};
  auto cell = row(missing);
  auto* bubble = dynamic_cast<EMChatImageBubbleView*>(cell->bubbleView());
  ASSERT_TRUE(bubble);
  const auto placeholder = UIImage::imageNamed(EMChatImageBubbleView::kPlaceholder);
  ASSERT_TRUE(placeholder) << "the placeholder is a resource";
  EXPECT_EQ(bubble->imageView().image(), placeholder);
  // Filling the row changes the model: without a thumbnail the 300 x 100 it came with is replaced
  // by the size of the placeholder.
  EXPECT_EQ(missing->size, placeholder->size()) << "sized from the placeholder";
  EXPECT_EQ(bubble->frame().size, EMChatImageBubbleView::bubbleSizeForImageSize(placeholder->size()));
  // Called directly with a point inside the bubble, so this checks the event and not the hit
  // testing.
  bubble->bubbleViewPressed({1, 1});
  ASSERT_EQ(list_->events.size(), 1u);
  EXPECT_EQ(list_->events[0].name, "kRouterEventImageBubbleTapEventName");
  EXPECT_EQ(list_->events[0].message, missing);
}

TEST_F(ChatRowsTest, VoiceBubblesGrowTwoPointsASecondAndShowTheDotUntilPlayed) {
  // The width is 78.5 plus 2 points a second, up to 194. For 30 seconds that is 138.5; for 58 it
  // would be 194.5, so the limit already applies.
  const std::vector<std::pair<int, CGFloat>> widths = {{0, 78.5}, {1, 80.5}, {30, 138.5}, {58, 194}, {60, 194}};
  for (const auto& [seconds, width] : widths) {
    auto m = model(5, true);
    m->time = seconds;
    auto cell = row(m);
    EXPECT_EQ(cell->bubbleView()->frame().size, (CGSize{width, 44})) << seconds;
    auto* voice = dynamic_cast<EMChatAudioBubbleView*>(cell->bubbleView());
    EXPECT_EQ(voice->timeLabel().text(), std::to_string(seconds) + "'");
    EXPECT_TRUE(voice->isReadView().isHidden()) << "own voices have no dot";
  }
  auto m = model(5, false);
  m->time = 5;
  auto cell = row(m);
  auto* voice = dynamic_cast<EMChatAudioBubbleView*>(cell->bubbleView());
  EXPECT_FALSE(voice->isReadView().isHidden());
  // The dot is 10 x 10 and centred on the bubble's upper right corner, so half of it lies outside
  // the bubble.
  EXPECT_EQ(voice->isReadView().frame(), CGRectMake(voice->frame().size.width - 5, -5, 10, 10));
  m->isPlayed = true;
  m->isPlaying = true;
  // Sets the changed model on the same cell, as when a list refreshes a row. The bubble view is
  // kept, so the pointer taken above still shows the new state.
  cell->setMessageModel(m);
  EXPECT_TRUE(voice->isReadView().isHidden());
  EXPECT_TRUE(voice->animationImageView().isAnimating());
  voice->bubbleViewPressed({1, 1});
  ASSERT_EQ(list_->events.size(), 1u);
  EXPECT_EQ(list_->events[0].name, "kRouterEventAudioBubbleTapEventName");
}

TEST_F(ChatRowsTest, TextBubblesWrapAt169AndAHalfOnA320PointScreen) {
  // 169.5 of text, 12 points on the plain side and 18.5 on the side of the tail make up the widest
  // bubble of 200.
  EXPECT_EQ(EMChatTextBubbleView::maxTextWidth(), 169.5);
  auto empty = row(textModel("", false));
  EXPECT_EQ(empty->bubbleView()->frame().size, (CGSize{49, 40}));
  const std::string longText(200, 'w');
  auto wide = row(textModel(longText, true));
  const CGSize bubble = wide->bubbleView()->frame().size;
  EXPECT_LE(bubble.width, 200);
  EXPECT_GT(bubble.width, 190);
  EXPECT_GT(bubble.height, 60);
  // The minimum of 40 is left out of this formula because the bubble was just found to be higher
  // than 60.
  EXPECT_EQ(EMChatViewCell::heightForMessageModel(*wide->messageModel()),
            std::floor(EMChatTextBubbleView::heightForBubbleWithObject(*wide->messageModel())) + 21);
  auto* text = dynamic_cast<EMChatTextBubbleView*>(wide->bubbleView());
  EXPECT_EQ(text->textLabel().frame().origin, (CGPoint{12, 11})) << "own text: tail on the right";
  // The row returned here is a temporary, but the list keeps the cell alive, so the bubble pointer
  // stays valid.
  auto* received = dynamic_cast<EMChatTextBubbleView*>(row(textModel("x", false))->bubbleView());
  EXPECT_EQ(received->textLabel().frame().origin, (CGPoint{18.5, 11}));

  // Malformed cards show their body text on the plain background.
  for (const Json& attachment : {Json::array({{{"att_topic", {}}}}), Json("card"), Json({{"attachmentType", 1}})}) {
    auto card = row(textModel("您的设备不支持该类型，请升级客户端", false, {{"attachment", attachment}}));
    auto* bubble = dynamic_cast<EMChatTextBubbleView*>(card->bubbleView());
    EXPECT_EQ(bubble->textLabel().attributedText().string(), "您的设备不支持该类型，请升级客户端");
    // Compares presence only: the bubble has a background exactly when the resource can be loaded.
    EXPECT_EQ(bubble->backImageView().image() != nullptr, UIImage::imageNamed("chat_receiver_bg.png") != nullptr);
    EXPECT_FALSE(EMChatBaseBubbleView::hasTransmitAttachment(*card->messageModel()));
  }
  // An `ext` that is no dictionary counts as none.
  for (const Json& ext : {Json::array({1}), Json("ext"), Json(3)}) {
    auto m = textModel("plain", false);
    // Put on the model after the conversion, so it is the row code itself that meets an extension
    // that is no dictionary.
    m->ext = ext;
    EXPECT_NO_THROW(row(m));
    EXPECT_FALSE(EMChatBaseBubbleView::hasChatCourseAttachment(*m));
    EXPECT_EQ(EMChatTextBubbleView::courseCardHeight(*m), 0);
  }
}

TEST_F(ChatRowsTest, LinksAreBlueAndUnderlinedAndATapInsideOneSendsItsAddress) {
  // Plain ASCII, so a byte position found in this string is also the character index in the
  // attributed text.
  const std::string content = "first https://a.example/one\nthen https://b.example/two and 13800138000";
  auto cell = row(textModel(content, false));
  auto* bubble = dynamic_cast<EMChatTextBubbleView*>(cell->bubbleView());
  ASSERT_TRUE(bubble);
  const NSAttributedString shown = bubble->textLabel().attributedText();
  // The attribute is a variant and may be absent. An absent colour reads as clear, which cannot be
  // mistaken for the blue of a link.
  const auto colourAt = [&](size_t index) {
    const auto* value = shown.attributeAtIndex(NSForegroundColorAttributeName, index);
    return value ? std::get<UIColor>(*value) : UIColor::clearColor();
  };
  const auto underlinedAt = [&](size_t index) {
    const auto* value = shown.attributeAtIndex(NSUnderlineStyleAttributeName, index);
    // A style of 1 is a single underline; it is stored as a double, so the variant has to be read
    // as one.
    return value && std::get<double>(*value) == 1;
  };
  // "first " is six characters long, so the first address begins at index 6.
  const size_t firstLink = 6, secondLink = content.find("https://b");
  const size_t phone = content.find("138");
  for (size_t at : {firstLink + 3, secondLink + 3}) {
    EXPECT_EQ(colourAt(at), UIColor::colorWithRed(0, 0, 1)) << at;
    EXPECT_TRUE(underlinedAt(at)) << at;
  }
  EXPECT_FALSE(underlinedAt(phone)) << "telephone numbers stay plain";
  EXPECT_FALSE(underlinedAt(2));

  // Points on characters of the second line, through the label's own layout.
  const CGRect label = bubble->textLabel().frame();
  // Width, font and line breaking have to be those of the label; otherwise the lines break
  // elsewhere and the points below hit other characters.
  TextLayout::Options options;
  options.width = label.size.width;
  options.font = EMChatTextBubbleView::textLabelFont();
  options.lineBreakMode = EMChatTextBubbleView::textLabelLineBreakModel();
  const auto layout = TextLayout::make(shown, options);
  ASSERT_GE(layout->lineCount(), 2u);
  // Gives the middle of a character: halfway between the carets before and after it, and half the
  // height of its line. An index that is on no line gives (-1, -1).
  const auto pointAt = [&](size_t index) {
    for (size_t line = 0; line < layout->lineCount(); ++line) {
      const auto& l = layout->lines()[line];
      if (index < l.range.location || index >= l.range.location + l.range.length) continue;
      const CGFloat x = (layout->caretOffset(line, index) + layout->caretOffset(line, index + 1)) / 2;
      return CGPoint{label.origin.x + x, label.origin.y + l.rect.origin.y + l.rect.size.height / 2};
    }
    return CGPoint{-1, -1};
  };
  // Confirms that this layout and the bubble's agree on a character before the taps rely on it.
  ASSERT_EQ(bubble->characterIndexAtPoint(pointAt(secondLink + 5)), secondLink + 5);
  bubble->bubbleViewPressed(pointAt(secondLink));
  bubble->bubbleViewPressed(pointAt(2));
  bubble->bubbleViewPressed(pointAt(phone + 2));
  bubble->bubbleViewPressed({-3, -3});
  EXPECT_TRUE(list_->events.empty()) << "a link's first character, plain text and a phone number send nothing";
  bubble->bubbleViewPressed(pointAt(secondLink + 5));
  ASSERT_EQ(list_->events.size(), 1u);
  EXPECT_EQ(list_->events[0].name, "kRouterEventTextURLTapEventName");
  EXPECT_EQ(list_->events[0].url, "https://b.example/two");
  EXPECT_EQ(list_->events[0].message, cell->messageModel());
  EXPECT_EQ(colourAt(secondLink + 5), UIColor::colorWithRed(0, 0, 1)) << "links stay blue after the tap";
  // Both ends are shut out: for location 5 and length 3 only 6 and 7 are inside. This is why the
  // tap on a link's first character above sent nothing.
  EXPECT_FALSE(EMChatTextBubbleView::isIndex(5, {5, 3}));
  EXPECT_TRUE(EMChatTextBubbleView::isIndex(6, {5, 3}));
  EXPECT_FALSE(EMChatTextBubbleView::isIndex(8, {5, 3}));
}

// The screen's side of the card actions.
class CardActionRecorder : public EMChatViewCellDelegate {
 public:
  // Writes a tap as one line with its kind, the type and the title, so a test can compare a whole
  // series at once. A quote without a title gives an empty end instead of an error.
  void didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) override {
    taps.push_back("source " + std::to_string(type) + " " + quote.value("title", std::string()));
  }
  void didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) override {
    taps.push_back("content " + std::to_string(type) + " " + quote.value("title", std::string()));
  }
  // Keeps the whole attachment, so a test can compare it with the item the card was made from.
  void containControlActionWithAttachment(const Json& attachment) override { actions.push_back(attachment); }
  std::vector<Json> actions;
  std::vector<std::string> taps;
};

// Wraps a course in the item that a message carries under `attachment`; type and payload key have
// to fit together for the card to appear.
Json courseItem(Json course) { return {{"attachmentType", 15}, {"att_chat_course", std::move(course)}}; }

TEST_F(ChatRowsTest, CourseCardsFillTheBubbleAndReportTheirTaps) {
  // The widest bubble of 200 less the 6.5 of the tail.
  EXPECT_EQ(EMChatTextBubbleView::cardWidth(), 193.5);
  const Json withUrl = courseItem({{"title", "第三章作业"}, {"subTitle", "周五前交"}, {"url", "https://127.0.0.1/hw"}});
  const Json plain = courseItem({{"title", "今天停课"}});
  // The detail button makes the card 22.5 points higher: 92.5 against 70. A url brings it, and so
  // does type 1 without a url, as the next check shows.
  EXPECT_EQ(ChatCourseView::heightWithAttachment(withUrl, 193.5), 92.5);
  EXPECT_EQ(ChatCourseView::heightWithAttachment(courseItem({{"type", 1}}), 193.5), 92.5);
  EXPECT_EQ(ChatCourseView::heightWithAttachment(plain, 193.5), 70);
  // An attachment that is no dictionary is simply no card with an action.
  EXPECT_FALSE(ChatCourseView::canContainActionWithAttachment(Json::array()));

  const std::string hint = "您的设备不支持该类型，请升级客户端";
  auto received = row(textModel(hint, false, {{"attachment", withUrl}}));
  auto* bubble = dynamic_cast<EMChatTextBubbleView*>(received->bubbleView());
  ASSERT_TRUE(bubble);
  EXPECT_EQ(bubble->frame().size, (CGSize{200, 92.5}));
  // The 92.5 is rounded down before the 21 is added, so the row is 113 high.
  EXPECT_EQ(EMChatViewCell::heightForMessageModel(*received->messageModel()), 92 + 21);
  EXPECT_TRUE(bubble->textLabel().isHidden());
  ChatCourseView& card = bubble->chatCourseView();
  EXPECT_FALSE(card.isHidden());
  EXPECT_EQ(card.frame(), CGRectMake(6.5, 0, 193.5, 92.5)) << "a received card starts after the tail";
  EXPECT_FALSE(card.detailButton().isHidden());
  EXPECT_EQ(card.detailButton().titleLabel()->text(), "查看详情");
  EXPECT_EQ(card.titleLabel().frame().origin, (CGPoint{10, 16})) << "no logo: text from x 10";
  EXPECT_EQ(card.backgroundColor(), std::nullopt);

  auto own = row(textModel(hint, true, {{"attachment", plain}}));
  auto* ownBubble = dynamic_cast<EMChatTextBubbleView*>(own->bubbleView());
  // An own card starts at 0 because its tail is on the right. Without a url it has no button and
  // keeps the lower height.
  EXPECT_EQ(ownBubble->chatCourseView().frame(), CGRectMake(0, 0, 193.5, 70));
  EXPECT_TRUE(ownBubble->chatCourseView().detailButton().isHidden());

  // A course item wins over a forwarded-content key.
  Json both = withUrl;
  both["att_topic"] = Json::object();
  // 92.5 is the height of the course card, which shows which of the two keys was used.
  EXPECT_EQ(EMChatTextBubbleView::heightForBubbleWithObject(*textModel(hint, false, {{"attachment", both}})), 92.5);

  CardActionRecorder screen;
  // Set after the row was filled, so the cell has to look up its delegate at the time of the tap.
  received->delegate = &screen;
  card.wholeButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  card.detailButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The whole card and its detail button report the same way, so two taps give two actions, each
  // with a full attachment to act on.
  ASSERT_EQ(screen.actions.size(), 2u);
  EXPECT_EQ(screen.actions[0], withUrl);
  // A press on the bubble itself takes the other way out: it goes up to the list and not to the
  // delegate.
  bubble->bubbleViewPressed({20, 20});
  ASSERT_EQ(list_->events.size(), 1u);
  EXPECT_EQ(list_->events[0].name, "kRouteEventTransmitTap");

  // The red point shows for an unseen item when the cell asks for it.
  EXPECT_TRUE(card.redPoint().isHidden());
  // The second argument asks for the red point; without it the point stays hidden, as checked just
  // before.
  received->setMessageModel(received->messageModel(), true);
  EXPECT_FALSE(card.redPoint().isHidden());
  // Centred on the card's upper right corner: 193.5 less half of its 10 points gives 188.5.
  EXPECT_EQ(card.redPoint().frame(), CGRectMake(188.5, -5, 10, 10));
  auto seen = row(textModel(hint, false, {{"attachment", courseItem({{"title", "t"}, {"status", 1}})}}));
  // Asks for the point as well, but a status of 1 marks the item as seen, and that has the last
  // word.
  seen->setMessageModel(seen->messageModel(), true);
  EXPECT_TRUE(dynamic_cast<EMChatTextBubbleView*>(seen->bubbleView())->chatCourseView().redPoint().isHidden());
}

TEST_F(ChatRowsTest, ForwardedCardsFillTheBubbleAndTheirTapsReachTheScreen) {
  UIDriver ui;
  // The taps further down are made through a window, so the list has to be in one for them to find
  // their views.
  ui.window().addSubview(list_);
  const std::string hint = TransmitAttachment::kChatMessageBody;
  const Json topic = TransmitAttachment::record(
      TransmitAttachment::kTopic, {{"title", "读书会"}, {"content", "本周读第三章"}, {"att_group", {{"name", "读书小组"}}}});
  // The card's own class gives the height for the card width; bubble and row are then checked
  // against this one number.
  const CGFloat height = TransmitInfoView::contentViewMiniHeightWithAttachment(topic, 193.5);
  ASSERT_GT(height, 0);

  auto received = row(textModel(hint, false, {{"attachment", topic}}));
  auto* bubble = dynamic_cast<EMChatTextBubbleView*>(received->bubbleView());
  ASSERT_TRUE(bubble);
  EXPECT_EQ(bubble->frame().size, (CGSize{200, height}));
  EXPECT_EQ(EMChatTextBubbleView::heightForBubbleWithObject(*received->messageModel()), height);
  EXPECT_EQ(EMChatViewCell::heightForMessageModel(*received->messageModel()),
            std::max<CGFloat>(std::floor(height), 40) + 21);
  TransmitInfoView& card = bubble->transmitView();
  EXPECT_FALSE(card.isHidden());
  // The body text, the course card and the forwarded card share one bubble, so showing one of them
  // has to hide the other two.
  EXPECT_TRUE(bubble->textLabel().isHidden());
  EXPECT_TRUE(bubble->chatCourseView().isHidden());
  EXPECT_EQ(card.frame(), CGRectMake(6.5, 0, 193.5, height)) << "a received card starts after the tail";
  EXPECT_TRUE(card.cancelBorder());
  EXPECT_EQ(card.attachmentType(), TransmitAttachment::kTopic);

  auto own = row(textModel(hint, true, {{"attachment", topic}}));
  EXPECT_EQ(dynamic_cast<EMChatTextBubbleView*>(own->bubbleView())->transmitView().frame(),
            CGRectMake(0, 0, 193.5, height));

  // A code that does not fit its payload key gives no card: the body text shows.
  auto misfit = row(textModel(hint, false, {{"attachment", {{"attachmentType", 2}, {"att_topic", topic["att_topic"]}}}}));
  auto* text = dynamic_cast<EMChatTextBubbleView*>(misfit->bubbleView());
  // A height of 0 is how the bubble learns that there is no card. Here type 2 comes with a topic
  // payload, so the two do not match.
  EXPECT_EQ(EMChatTextBubbleView::forwardedCardHeight(*misfit->messageModel()), 0);
  EXPECT_TRUE(text->transmitView().isHidden());
  EXPECT_FALSE(text->textLabel().isHidden());
  EXPECT_EQ(text->textLabel().attributedText().string(), hint);

  // Taps on the card's source line and its text reach the row's owner.
  own->removeFromSuperview();
  // These rows lie over the received one at the same origin and would catch its taps.
  misfit->removeFromSuperview();
  CardActionRecorder screen;
  received->delegate = &screen;
  ui.advance(0.1);
  ui.tap(card.sourceButton());
  ui.advance(0.5);
  list_->events.clear();
  ui.tap(card.contentLabel());
  ui.advance(0.5);
  // The 1 is the topic type and the title comes from the quoted topic, so the delegate gets what
  // it needs to open either target.
  EXPECT_EQ(screen.taps, (std::vector<std::string>{"source 1 读书会", "content 1 读书会"}));
  EXPECT_TRUE(list_->events.empty()) << "the card's own views keep their taps";
  // The tail beside the card is the bubble's.
  ui.tap(bubble->convertPointToView(CGPoint{3, height / 2}, nullptr));
  ui.advance(0.5);
  ASSERT_EQ(list_->events.size(), 1u);
  EXPECT_EQ(list_->events[0].name, "kRouteEventTransmitTap");
  // The list belongs to the fixture and outlives the local driver, so it is taken out of the
  // driver's window first.
  list_->removeFromSuperview();
}

TEST_F(ChatRowsTest, TimeAndHintRowsSitOnACentredPlate) {
  EMChatTimeCell empty("MessageCellTime");
  empty.setFrame(CGRectMake(0, 0, kRowsScreenWidth, EMChatTimeCell::kRowHeight));
  empty.setTime("");
  empty.layoutIfNeeded();
  // With no text only the padding of 12 is left, and centring it on 320 points gives x = 154.
  EXPECT_EQ(empty.bgView().frame(), CGRectMake(154, 9, 12, 20));
  EXPECT_EQ(empty.timeLabel().textColor(), UIColor::whiteColor());

  EMChatTimeCell hint("MessageCellHint");
  hint.setFrame(CGRectMake(0, 0, kRowsScreenWidth, EMChatTimeCell::kRowHeight));
  hint.setHint("对方未安装客户端，已发送邀请", UIColor::colorWithRed(0.6, 0.6, 0.6));
  hint.layoutIfNeeded();
  const CGRect plate = hint.bgView().frame();
  // The plate follows the measured text: its width plus the same 12 points.
  EXPECT_EQ(plate.size.width, hint.timeSize().width + 12);
  EXPECT_EQ(plate.origin.x + plate.size.width / 2, kRowsScreenWidth / 2);
  EXPECT_EQ(hint.timeLabel().textColor(), UIColor::colorWithRed(0.6, 0.6, 0.6));
}

// The rows of one conversation, oldest first, as the chat screen stacks them.
TEST_F(ChatRowsTest, Screenshot) {
  // The height of 10 is provisional; the real one is known only after the last row is stacked and
  // is set at the end.
  auto page = std::make_shared<UIView>(CGRectMake(0, 0, kRowsScreenWidth, 10));
  page->setBackgroundColor(UIColor::colorWithRGB255(236, 238, 241));
  CGFloat y = 8;
  // Places a view at the current y and moves y on by its height, so the order of the calls is the
  // order on the page.
  const auto stack = [&](const std::shared_ptr<UIView>& view, CGFloat height) {
    view->setFrame(CGRectMake(0, y, kRowsScreenWidth, height));
    page->addSubview(view);
    view->layoutIfNeeded();
    y += height;
  };
  auto time = std::make_shared<EMChatTimeCell>("MessageCellTime");
  time->setTime("昨天 09:41");
  stack(time, EMChatTimeCell::kRowHeight);
  const auto message = [&](const std::shared_ptr<MessageModel>& m, int state = EMMessageDeliveryStateDelivered,
                           bool acked = false) {
    // Voice and picture models made by model() have no message, so there is no state to set on
    // them.
    if (m->message) {
      m->message->setDeliveryState(state);
      m->message->setIsReadAcked(acked);
    }
    auto cell = std::make_shared<EMChatViewCell>(m, EMChatViewBaseCell::cellIdentifierForMessageModel(*m));
    // Only a first frame to fill the cell in; stack() gives it the real position and height before
    // the layout runs.
    cell->setFrame(CGRectMake(0, 0, kRowsScreenWidth, 10));
    cell->setMessageModel(m);
    stack(cell, EMChatViewCell::heightForMessageModel(*m));
  };
  message(textModel("早上好 [):] 今天的作业在这里 [(D)]", false));
  message(textModel("收到 [:D]，请看 https://a.example/one 和 www.b.example", true), EMMessageDeliveryStateDelivered, true);
  message(textModel("这条没有发出去", true), EMMessageDeliveryStateFailure);
  auto picture = model(2, false);
  picture->size = {400, 300};
  picture->thumbnailImage = UIImage::imageNamed("imageDownloadFail.png");
  message(picture);
  auto voice = model(5, false);
  voice->time = 12;
  message(voice);
  // Begins as a text model because that one has a message, which the read mark of an own row
  // needs; then its type is turned into a voice.
  auto ownVoice = textModel("", true);
  ownVoice->type = 5;
  ownVoice->time = 40;
  message(ownVoice, EMMessageDeliveryStateDelivered, false);
  message(textModel("", false, {{"attachment", courseItem({{"title", "第三章作业"}, {"subTitle", "周五前交"},
                                                           {"url", "https://127.0.0.1/hw"}})}}));
  message(textModel("", true, {{"attachment", TransmitAttachment::record(
                                                  TransmitAttachment::kTopic,
                                                  {{"title", "读书会"}, {"content", "本周读第三章，周五交读书笔记"},
                                                   {"att_group", {{"name", "读书小组"}}}})}}));
  auto hint = std::make_shared<EMChatTimeCell>("MessageCellHint");
  hint->setHint("对方未安装客户端，已发送邀请", UIColor::colorWithRed(0.6, 0.6, 0.6));
  stack(hint, EMChatTimeCell::kRowHeight);
  page->setFrame(CGRectMake(0, 0, kRowsScreenWidth, y + 8));
  // Checks only that the picture could be written; how the rows look is left to whoever opens it.
  EXPECT_TRUE(UIViewWriteSnapshotPNG(*page, screenshotPath("chat-rows.png")));
}

}  // namespace chat_rows_test
