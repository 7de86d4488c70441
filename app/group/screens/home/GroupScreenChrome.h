#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/core/CGGeometry.h"

class LoadView;
class MemberInfo;
class UIActivityIndicatorView;
class UIButton;
class UITableView;
class UIView;
class UIViewController;

// What the screens of the groups home share in their title bars and in the way
// they close.
namespace GroupScreenChrome {

constexpr double kBarHeight = 64;

// Closes a screen: popped when its navigation stack holds more than one screen,
// else dismissed.
void close(UIViewController& screen);
// The grey spinner, `side` points square, in the middle of `root`, added to it,
// hidden while stopped.
std::shared_ptr<UIActivityIndicatorView> addSpinner(UIView& root, CGFloat side);
// The hidden view at `frame` that asks for a tap to load again, added to `root`: a tap
// hides it and runs `reload`.
std::shared_ptr<LoadView> addReloadView(UIView& root, CGRect frame, std::function<void()> reload);
// The same view, clear, from `top` to the foot of `root`, asking with `text`.
std::shared_ptr<LoadView> addReloadView(UIView& root, CGFloat top, const std::string& text,
                                        std::function<void()> reload);
// A plain table at `frame` with grey rules `separatorInset` in from its sides and none
// past the last row, `screen` its data source and delegate; not yet added.
std::shared_ptr<UITableView> groupTable(UIViewController& screen, CGRect frame, UIEdgeInsets separatorInset);
// A screen's grey page: the navigation bar hidden and the screen's view in the grey
// of grouped lists; the view.
UIView& greyPage(UIViewController& screen);
// The 65 × 25 point back button at the left of the title bar.
std::shared_ptr<UIButton> backButton(std::function<void()> action);
// The 45 × 25 point text button "完成" at the right end of a bar `barWidth` wide.
std::shared_ptr<UIButton> doneButton(double barWidth, std::function<void()> action);

// The footer of a screen that leaves or dismisses its group: 160 clear points with a
// red button titled `title` (35 points in from each side and from the top, 40 high),
// which is handed back through `button`.
std::shared_ptr<UIView> leaveFooter(double width, const char* title, std::function<void()> action,
                                    std::shared_ptr<UIButton>* button);
// After a group was left or dismissed: back to the screen under the one that opened
// `screen` (the third from the top), or to the root with fewer than three screens.
void returnPastOpener(UIViewController& screen);
// A screen pushed over `from` with the bottom bar hidden (nothing without a
// navigation stack or a screen).
void push(UIViewController& from, const std::shared_ptr<UIViewController>& screen);
// The member's personal page, pushed with the bottom bar hidden (the user's own page
// for the current user), its edit and logout buttons hidden.
void openPersonPage(UIViewController& from, const MemberInfo& member);
// A friend request the person must confirm: the validation screen for the "friendid"
// of the reply's "data" (a number or a text), pushed with the bottom bar hidden.
void openFriendCheck(UIViewController& from, const Json& reply);

}  // namespace GroupScreenChrome
