#pragma once

#include <functional>
#include <memory>

class FunctionAccessGate;
class MoveToFolderViewDelegate;
class ScreenDispatchHost;
class rssSiteInfo;

// The subscribe and unsubscribe steps the source screens share (the source list, the
// markets). None of them tells the server: they write the device's subscription
// store and broadcast the change (`RssSiteNotice`); the screens that listen do.
class SourceSubscribing {
 public:
  static constexpr const char* kSubscribedText = "订阅成功";
  static constexpr const char* kSubscribeFailedText = "订阅失败";

  // Whether "subscription_rss" holds the source for the current user and unit.
  static bool isSubscribed(const rssSiteInfo& site);

  // Before the folder choice: a logged-in user gets `openPicker` at once; while a
  // login runs, `redrawMarks` and the toast "正在登录，请稍候..."; a stored user (not
  // "Guest", last error not 601) is logged in again first (the gate's spinner hint,
  // then `openPicker`, or "登录失败！"; the gate posts "AutoLoginThreadOver" either
  // way); anyone else gets `redrawMarks` and the login screen (login id 0).
  static void confirmLoginStatusWithEventData(ScreenDispatchHost& host, FunctionAccessGate& gate,
                                              const std::function<void()>& redrawMarks,
                                              std::function<void()> openPicker);
  // Pushes the folder picker (event type 1, subscribe) for the source.
  static void pushFolderPicker(ScreenDispatchHost& host, const std::shared_ptr<rssSiteInfo>& site,
                               const std::shared_ptr<MoveToFolderViewDelegate>& delegate);
  // After the folder choice: "订阅失败" when the store holds the source already (nothing
  // stored or posted); else it is stored first on the shelf, "订阅成功" shows and
  // "didAddRssSite" is posted. Answers whether it was stored.
  static bool store(ScreenDispatchHost& host, const std::shared_ptr<rssSiteInfo>& site);
  // Deletes the source's row and its cached news, and posts "didRemoveRssSite" (even
  // when there was no row). No question, no toast.
  static void removeRssSiteFromCollections(const std::shared_ptr<rssSiteInfo>& site);
};
