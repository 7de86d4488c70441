/*
 * Supplies the pieces that the discussion screens and their rows share: title bar, table, alert,
 * captcha pages, labels, row header and avatar loading. The functions keep no state; what they
 * build goes into the view passed in or back to the caller. The row helpers work in two steps:
 * rowHeader creates the views once per cell, and fillRowHeader puts a user's data into them each
 * time the row is shown.
 */
#include "app/course/screens/older/DiscussScreenParts.h"

#include "app/course/screens/pages/VerificationCodeViewController.h"
#include "app/course/data/records/User.h"
#include "app/course/data/records/VerificationModel.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/course/data/records/CourseScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/Strings.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "app/foundation/GlobalEncoder.h"

std::shared_ptr<ToolbarWithTitle> DiscussScreenParts::addTitleBar(UIView& root, const std::string& title,
                                                                  std::function<void()> back) {
  const CGFloat barHeight = ScreenParts::barHeight();
  auto bar = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, root.bounds().size.width, barHeight));
  bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  bar->setTitle(title);
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  // The button is 40 points high and sits 2 points from the bar's bottom in both cases: 22 + 40 +
  // 2 = 64 and 2 + 40 + 2 = 44.
  button->setFrame(CGRectMake(0, barHeight > 44 ? 22 : 2, 65, 40));
  // A picture wider than the 28-point area left of the inset would be centred on
  // it and lose its tip at the screen's edge: it is drawn at a finer scale instead,
  // so it fits whole.
  UIImagePtr picture = UIImage::imageNamed(kBackImage);
  // Button width minus the right inset set below; the two have to change together.
  constexpr CGFloat kBackPictureArea = 65 - 37;
  if (picture && picture->size().width > kBackPictureArea) {
    // A higher scale makes the same pixels cover fewer points. A picture 40 points wide at scale 2
    // gets 2 * 40 / 28, about 2.86, and its 80 pixels then span 28 points.
    picture = UIImage::imageWithImage(*picture, picture->scale() * picture->size().width / kBackPictureArea,
                                      picture->imageOrientation());
  }
  button->setImage(picture, UIControlStateNormal);
  button->setImageEdgeInsets(UIEdgeInsetsMake(0, 0, 0, 37));
  button->addTarget([back = std::move(back)](UIControl&, UIEvent*) {
    // An empty std::function would throw when called, so a bar without a back action ignores the
    // tap.
    if (back) back();
  }, UIControlEventTouchUpInside);
  bar->addSubview(button);
  root.addSubview(bar);
  return bar;
}

std::shared_ptr<UITableView> DiscussScreenParts::addTable(UIView& root, CGRect frame,
                                                          std::weak_ptr<UITableViewDataSource> source,
                                                          std::weak_ptr<UITableViewDelegate> delegate) {
  auto table = std::make_shared<UITableView>(frame);
  table->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table->setSeparatorInset(UIEdgeInsetsZero);
  table->setSeparatorColor(UIColor::colorWithRGB255(229, 229, 229));
  // A table with a footer view draws no separator lines for empty rows below the last cell; the
  // zero frame keeps the footer itself invisible.
  auto clear = std::make_shared<UIView>(CGRectZero);
  clear->setBackgroundColor(UIColor::clearColor());
  table->setTableFooterView(clear);
  // Both are weak pointers, so a screen can own the table and also be its source and delegate
  // without a cycle.
  table->setDataSource(std::move(source));
  table->setDelegate(std::move(delegate));
  root.addSubview(table);
  return table;
}

void DiscussScreenParts::alert(const std::string& message) {
  UIAlertView::create("", message, {}, std::string("确定"))->show();
}

bool DiscussScreenParts::presentCaptcha(UIViewController& screen, const VerificationModel& demand) {
  // A controller can present only one other at a time. False tells the caller that something is
  // already up and no captcha was shown.
  if (screen.presentedViewController()) return false;
  auto page = ScreenMakers::make(VerificationCodeRequest{demand});
  screen.presentViewController(page, true);
  return true;
}

// Differs from presentCaptcha in needing a navigation controller and in passing on a delegate.
// False means that there was none or that no page came up.
bool DiscussScreenParts::presentCaptchaPage(UIViewController& screen, const VerificationModel& demand,
                                            std::weak_ptr<VerificationCodeGoBackDelegate> delegate) {
  if (!screen.navigationController()) return false;
  return VerificationCodeViewController::presentOnTop(screen, demand, std::move(delegate)) != nullptr;
}

// A one-line rowLabel that also stretches with its parent's width.
std::shared_ptr<UILabel> DiscussScreenParts::label(CGRect frame, CGFloat size, const UIColor& colour) {
  auto label = rowLabel(frame, size, colour, 1);
  label->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  return label;
}

// UILabel takes a line count of 0 as no limit, for texts that wrap freely.
std::shared_ptr<UILabel> DiscussScreenParts::rowLabel(CGRect frame, CGFloat size, const UIColor& colour, int lines) {
  auto label = std::make_shared<UILabel>(frame);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(colour);
  label->setNumberOfLines(lines);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

// Returns the header and hands its three views back through the reference parameters, replacing
// whatever they held, so the cell can fill them later.
std::shared_ptr<UIView> DiscussScreenParts::rowHeader(CGFloat width, std::shared_ptr<UIImageView>& avatar,
                                                      std::shared_ptr<UILabel>& name, std::shared_ptr<UILabel>& floor) {
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, width, 55));
  header->setBackgroundColor(UIColor::clearColor());
  avatar = std::make_shared<UIImageView>(CGRectMake(15, 15, 30, 30));
  // Half of the 30-point side, which makes the picture a circle; clipping is needed for the image
  // to follow the rounded edge.
  avatar->layer().setCornerRadius(15);
  avatar->setClipsToBounds(true);
  header->addSubview(avatar);
  name = rowLabel(CGRectMake(55, 20, 200, 20), 12, UIColor::blackColor(), 1);
  header->addSubview(name);
  // Ends 15 points from the right edge, matching the avatar's left margin: at width 320 it spans
  // 245 to 305.
  floor = rowLabel(CGRectMake(width - 75, 20, 60, 20), 12, UIColor::blackColor(), 1);
  floor->setTextAlignment(NSTextAlignmentRight);
  header->addSubview(floor);
  return header;
}

// Writes all three views each time, with blanks and the default picture for a null user, so a
// reused row keeps nothing of the previous one.
void DiscussScreenParts::fillRowHeader(UIImageView& avatar, UILabel& name, UILabel& floorLabel,
                                       const std::shared_ptr<User>& user, int64_t floor) {
  loadAvatar(avatar, user ? user->imageUrl : "");
  name.setText(user ? user->realName : "");
  // Floors are counted from 0 in the code and from 1 on screen: floor 0 reads "#1".
  floorLabel.setText("#" + std::to_string(floor + 1));
}

// Gives the button a picture for each state; switching the selected state is left to the caller.
std::shared_ptr<UIButton> DiscussScreenParts::essenceButton(CGFloat height) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(CGRectMake(0, 0, 100, height));
  button->setImage(UIImage::imageNamed("Course.bundle/unSelect_essence.png"), UIControlStateNormal);
  button->setImage(UIImage::imageNamed("Course.bundle/select_essence.png"), UIControlStateSelected);
  button->setImageEdgeInsets(UIEdgeInsetsMake(0, 10, 0, 5));
  button->setTitle("显示精华", UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(16));
  button->setTitleEdgeInsets(UIEdgeInsetsMake(0, 15, 0, 0));
  button->setTitleColor(UIColor::colorWithRGB255(51, 51, 51), UIControlStateNormal);
  return button;
}

// The lines are joined with nothing between them: "a\nb" becomes "ab".
std::string DiscussScreenParts::withoutLineFeeds(const std::string& text) { return Strings::replaceAll(text, "\n", ""); }

// Measures wrapped text at a fixed width; the height limit of 1e6 is large enough not to cut it.
// The result fits only a label with the same font size and width. Empty text takes no height.
CGFloat DiscussScreenParts::textHeight(const std::string& text, CGFloat fontSize, CGFloat width) {
  if (text.empty()) return 0;
  return boundingRectWithSize(text, CGSizeMake(width, 1e6), NSStringDrawingUsesLineFragmentOrigin,
                              {{NSFontAttributeName, getDefaultFontWithSize(fontSize)}})
      .size.height;
}

void DiscussScreenParts::loadAvatar(UIImageView& view, const std::string& address) {
  const UIImagePtr placeholder = UIImage::imageNamed(kDefaultAvatar);
  // With no address the default picture is set directly and no request is made; otherwise it
  // stands in as the placeholder.
  if (address.empty()) {
    view.setImage(placeholder);
    return;
  }
  setImageWithURL(view, GlobalEncoder::URLEscapedAddress(address), placeholder);
}
