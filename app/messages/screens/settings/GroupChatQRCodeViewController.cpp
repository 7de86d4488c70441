/*
 * Lays out a group's card at once in viewDidLoad, then fills the QR picture later: the text from
 * QRText goes to a background queue, and the pixels come back in a reply that updates the views.
 * The back button's closure and that reply both hold the screen weakly, so neither keeps a closed
 * screen alive. The group has to be set before the view loads, because the name, collage and
 * picture are taken from it only in viewDidLoad.
 */
#include "app/messages/screens/settings/GroupChatQRCodeViewController.h"

#include "app/chat/data/ChatTool.h"
#include "app/chat/screens/GroupChatHeadPicView.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/messages/screens/settings/GroupChatMemberActions.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/media/PixelBuffer.h"
#include "platform/media/QRCodeImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

// A missing group and a group with an empty id both give "", which viewDidLoad takes as the sign
// to draw no picture.
std::string GroupChatQRCodeViewController::QRText() const {
  return group_ && !group_->groupId().empty() ? kLinkPrefix + group_->groupId() : "";
}

void GroupChatQRCodeViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  const CGFloat W = root.bounds().size.width, H = root.bounds().size.height, barHeight = ScreenParts::barHeight();
  // The title bar sits inside this screen's own view, so a strong pointer in its closure would
  // form a cycle and the screen would never be freed.
  std::weak_ptr<GroupChatQRCodeViewController> weak =
      std::static_pointer_cast<GroupChatQRCodeViewController>(sharedController());
  ScreenParts::addTitleBar(root, kTitle, WebAppPageRequest::kBackImageName, [weak] {
    if (auto screen = weak.lock()) screen->goBack();
  });
  auto area = std::make_shared<UIView>(CGRectMake(0, barHeight, W, H - barHeight));
  area->setBackgroundColor(UIColor::colorWithRGB255(70, 70, 71));
  root.addSubview(area);
  const bool wide = Device::isIphone6OrLater();
  auto card = std::make_shared<UIView>(CGRectMake(25, 60, W - 50, wide ? 356 : 340));
  card->setBackgroundColor(UIColor::whiteColor());
  card->layer().setCornerRadius(2);
  area->addSubview(card);

  // The first four occupants as the contacts cache knows them.
  const std::vector<std::string> occupants = group_ ? group_->occupants() : std::vector<std::string>{};
  const auto [heads, names] = GroupChatMemberActions::firstOccupants(occupants);
  heads_ = std::make_shared<GroupChatHeadPicView>(CGRectMake(52, 20, 45, 45));
  // The collage also gets the full occupant count, which the shortened list of heads cannot tell:
  // a group of nine passes 9 here.
  heads_->setGroupHeadPicViewWithPicArray(heads, static_cast<int64_t>(occupants.size()));
  card->addSubview(heads_);
  const CGFloat nameX = wide ? 112 : 107;
  name_ = std::make_shared<UILabel>(CGRectMake(nameX, 20, card->bounds().size.width - nameX - 15, 45));
  name_->setFont(getDefaultFontWithSize(wide ? 19 : 16));
  name_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  name_->setNumberOfLines(1);
  name_->setText(group_ ? ChatTool::groupSubject(group_->groupSubject(), group_->groupId(), names, 3) : "");
  card->addSubview(name_);
  picture_ = std::make_shared<UIImageView>(
      CGRectMake((card->bounds().size.width - kPictureSide) / 2, 88, kPictureSide, kPictureSide));
  card->addSubview(picture_);
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  // Both views are children of the card, so the picture's center can be used for the spinner
  // without converting coordinates.
  spinner_->setCenter(picture_->center());
  spinner_->setHidesWhenStopped(true);
  card->addSubview(spinner_);
  const CGFloat cardWidth = card->bounds().size.width;
  int line = 0;
  for (const char* text : {"扫一扫上面的二维码图案", "加入我们吧！"}) {
    // The two hint lines start at 269 and 291: 22 points apart with labels 20 high, which leaves a
    // gap of 2.
    auto label = std::make_shared<UILabel>(CGRectMake(0, 269 + 22 * line++, cardWidth, 20));
    label->setText(text);
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setFont(getDefaultFontWithSize(14));
    label->setTextColor(UIColor::colorWithRGB255(102, 102, 102));
    card->addSubview(label);
  }

  const std::string text = QRText();
  // The rest of the card is already in place here; without a text the spinner never starts and
  // isDrawing() stays false.
  if (text.empty()) return;
  const CGFloat scale = UIScreen::mainScreen().scale();
  // The picture is drawn in pixels, not points: at scale 3 the 156-point side becomes 468. The
  // reply passes the same scale to UIImage, which brings it back to 156 points.
  const int side = static_cast<int>(kPictureSide * scale);
  spinner_->startAnimating();
  spinner_drawing_ = true;
  // The drawing step captures just copies of the text and the side, so it reads no member or view
  // away from the main thread.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), weak,
      [text, side] {
        QRCodeImage::Style style;
        style.level = QRCodeImage::Style::Level::L;
        style.quietModules = 3;
        style.clearLight = true;
        return QRCodeImage::pictureForText(text, side, style);
      },
      [weak, scale](std::optional<PixelBuffer> pixels) {
        auto screen = weak.lock();
        if (!screen) return;
        // The spinner stops before the result is looked at, so a failed drawing ends the wait too
        // and leaves the picture empty.
        screen->spinner_->stopAnimating();
        screen->spinner_drawing_ = false;
        if (pixels) screen->picture_->setImage(UIImage::imageWithPixels(std::move(*pixels), scale));
      });
}

// The refresh block runs before the pop, while this screen is still on the stack. Either part may
// be absent: without a block it only pops, without a navigation controller it only refreshes.
void GroupChatQRCodeViewController::goBack() {
  if (refresh_) refresh_();
  if (UINavigationController* stack = navigationController()) stack->popViewControllerAnimated(true);
}
