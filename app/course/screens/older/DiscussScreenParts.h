#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/CGGeometry.h"

class ToolbarWithTitle;
class UIButton;
class UIColor;
class UILabel;
class UIImageView;
class UITableView;
class UITableViewDataSource;
class UITableViewDelegate;
class User;
class UIView;
class UIViewController;
class VerificationCodeGoBackDelegate;
class VerificationModel;

// What the class discussion screens and rows build alike: the title bar with the
// dark back button, the one-button alerts, the captcha page opened by name, text
// measuring in the app font and the avatar load.
class DiscussScreenParts {
 public:
  static constexpr const char* kBackImage = "Course.bundle/go_back_dark.png";
  static constexpr const char* kDefaultAvatar = "Course.bundle/default_avatar.png";
  static constexpr const char* kServerError = "连接服务器出错，请稍后重试";
  static constexpr const char* kWaitText = "请稍等";

  // The bar across the top of `root` titled `title`, with the back button
  // (65 x 40 at (0, 22), (0, 2) before system version 7) running `back`. Its
  // picture is made to fit whole into the button's 28-point picture area.
  static std::shared_ptr<ToolbarWithTitle> addTitleBar(UIView& root, const std::string& title,
                                                       std::function<void()> back);
  // The discussion list added to `root` at `frame`, growing with it: grey hairlines
  // from edge to edge, no lines below the last row, and the source and delegate.
  static std::shared_ptr<UITableView> addTable(UIView& root, CGRect frame, std::weak_ptr<UITableViewDataSource> source,
                                               std::weak_ptr<UITableViewDelegate> delegate);
  // An alert with an empty title, the message and the one button "确定".
  static void alert(const std::string& message);
  // Presents the captcha page with the demand over `screen`, animated, when the
  // screen presents nothing yet; false when it did not.
  static bool presentCaptcha(UIViewController& screen, const VerificationModel& demand);
  // The course screens' captcha rule: the page opens over `screen` only when the
  // screen presents nothing, is the top of its navigation stack, that stack is the
  // selected tab where the window's root is a tab bar, and no captcha page is up;
  // `delegate` hears how it closed. False when it did not open.
  static bool presentCaptchaPage(UIViewController& screen, const VerificationModel& demand,
                                 std::weak_ptr<VerificationCodeGoBackDelegate> delegate = {});
  // A one-line label in the app font of the size and the colour, on a clear
  // background, growing with its parent's width.
  static std::shared_ptr<UILabel> label(CGRect frame, CGFloat size, const UIColor& colour);
  // A label of the rows: the app font of the size, the colour, `lines` lines (0: no
  // limit), on a clear background.
  static std::shared_ptr<UILabel> rowLabel(CGRect frame, CGFloat size, const UIColor& colour, int lines);
  // The top strip of a discussion row, `width` wide and 55 high: the round 30-point
  // avatar at (15, 15), the name at (55, 20) and the floor right-aligned at the
  // right edge, both in black at 12; `fillRowHeader` fills them for a person and a
  // floor (shown "#floor + 1").
  static std::shared_ptr<UIView> rowHeader(CGFloat width, std::shared_ptr<UIImageView>& avatar,
                                           std::shared_ptr<UILabel>& name, std::shared_ptr<UILabel>& floor);
  static void fillRowHeader(UIImageView& avatar, UILabel& name, UILabel& floorLabel, const std::shared_ptr<User>& user,
                            int64_t floor);
  // The bottom bars' "显示精华" switch, 100 wide and `height` high: its unselected and
  // selected marks before the dark title.
  static std::shared_ptr<UIButton> essenceButton(CGFloat height);
  // The text without its line feeds.
  static std::string withoutLineFeeds(const std::string& text);
  // The height of a text in the app font of the size, word-wrapped in the width,
  // no limit, not rounded; 0 for the empty text.
  static CGFloat textHeight(const std::string& text, CGFloat fontSize, CGFloat width);
  // The avatar of a person: the address percent-escaped over the default avatar,
  // or the default avatar alone for no address.
  static void loadAvatar(UIImageView& view, const std::string& address);
};
