#pragma once

#include <string>
#include <vector>

// Whether a post goes to a platform's bound account: one switch per platform kind
// (weiboCommom's numbers) in the user defaults, shared by every screen that posts,
// and the texts those screens build around it.
class ShareEnableStates {
 public:
  static constexpr const char* kSinaName = "新浪微博";
  static constexpr const char* kTencentName = "腾讯微博";
  static constexpr const char* kRenRenName = "人人网";
  // The longest post the platforms take, in UTF-16 units.
  static constexpr size_t kMaxPostLength = 140;

  // The user-defaults key of a platform's switch; "" for a kind without one.
  static std::string shareStateKey(int weiboType);
  // The switch: stored on (and answered on) when it was never stored; false for a
  // kind without a key.
  static bool enableShareStateForWeibo(int weiboType);
  static void saveEnableShareState(bool on, int weiboType);
  // The platform's name ("" for a kind that has none).
  static std::string platformName(int weiboType);
  // The names of the given platforms in the fixed order Sina, Tencent, RenRen,
  // joined by "、".
  static std::string expiredNames(const std::vector<int>& kinds);
  // A Tencent Weibo text with a picture address appended, the text cut so that both
  // fit in 140 units (an address of 140 units or more goes alone).
  static std::string tencentTextWithAddress(const std::string& text, const std::string& address);
};
