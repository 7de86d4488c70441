/*
 * Keeps the per-platform posting switches in the user defaults and builds the short texts that go
 * with them. The key lookup guards both reading and writing: a kind that has no key reads as off,
 * and saving it does nothing.
 */
#include "app/forwarding/screens/share/ShareEnableStates.h"

#include <algorithm>

#include "app/forwarding/screens/share/weiboCommom.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/Strings.h"

std::string ShareEnableStates::shareStateKey(int weiboType) {
  switch (weiboType) {
    case weiboCommom::kSina: return "SinaWeibo_Share_State";
    case weiboCommom::kTencent: return "Tencent_Share_State";
    case weiboCommom::kNetease: return "Netease_Share_State";
    case weiboCommom::kRenRen: return "RenRen_Share_State";
    default: return "";
  }
}

bool ShareEnableStates::enableShareStateForWeibo(int weiboType) {
  const std::string key = shareStateKey(weiboType);
  if (key.empty()) return false;
  auto& defaults = NSUserDefaults::standardUserDefaults();
  // Asking for the object tells a switch never stored from one stored as off; boolForKey answers
  // false for both.
  if (defaults.objectForKey(key).is_null()) {
    defaults.setBool(true, key);
    defaults.synchronize();
    return true;
  }
  return defaults.boolForKey(key);
}

void ShareEnableStates::saveEnableShareState(bool on, int weiboType) {
  const std::string key = shareStateKey(weiboType);
  if (key.empty()) return;
  auto& defaults = NSUserDefaults::standardUserDefaults();
  defaults.setBool(on, key);
  defaults.synchronize();
}

std::string ShareEnableStates::platformName(int weiboType) {
  switch (weiboType) {
    case weiboCommom::kSina: return kSinaName;
    case weiboCommom::kTencent: return kTencentName;
    case weiboCommom::kRenRen: return kRenRenName;
    default: return "";
  }
}

std::string ShareEnableStates::expiredNames(const std::vector<int>& kinds) {
  std::string names;
  // Walking the fixed list instead of the argument makes the input's order and duplicates
  // irrelevant: RenRen, Sina, Sina gives "新浪微博、人人网".
  for (const int kind : {weiboCommom::kSina, weiboCommom::kTencent, weiboCommom::kRenRen}) {
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) continue;
    if (!names.empty()) names += "、";
    names += platformName(kind);
  }
  return names;
}

std::string ShareEnableStates::tencentTextWithAddress(const std::string& text, const std::string& address) {
  const size_t addressLength = Strings::utf16Length(address);
  std::string kept = text;
  if (Strings::utf16Length(text) + addressLength > kMaxPostLength) {
    // A text of 130 units with an address of 20 is cut to 120. The comparison keeps the unsigned
    // subtraction from wrapping when the address alone exceeds the limit.
    kept = Strings::prefixUtf16(text, addressLength < kMaxPostLength ? kMaxPostLength - addressLength : 0);
  }
  return kept + address;
}
