/*
 * Asks the mobile site for a time and stores it as text in the user defaults, unless something is
 * stored already. The answer is handled asynchronously, so record returns before the value is
 * there.
 */
#include "app/shell/root/RootInstallTime.h"

#include <string>

#include "app/foundation/ConfigUtil.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"
#include "platform/core/JsonValues.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/net/HttpClient.h"

void RootInstallTime::record() {
  // An empty text counts as stored too, since the test is for null.
  if (!NSUserDefaults::standardUserDefaults().objectForKey(kKey).is_null()) return;
  HttpRequest request("http://" + ConfigUtil::StringWithKey("wapDomain", OpacUserConfigInfo::kDomainsParentKey) + "/" +
                      kPath);
  request.setTimeout(kTimeout);
  HttpClient::shared().sendAsync(std::move(request), [](HttpResponse response) {
    std::string time;
    if (!response.failed() && response.statusCode == 200) {
      const auto reply = parseJsonLenient(response.bodyText());
      const Json* msg = reply && reply->is_object() ? DictionaryValues::member(*reply, "msg") : nullptr;
      // The time is expected as {"msg": {"time": ...}}. A number such as 1700000000 becomes
      // "1700000000"; a missing member leaves the text empty.
      const Json* value = msg && msg->is_object() ? DictionaryValues::member(*msg, "time") : nullptr;
      if (value && value->is_number()) time = std::to_string(JsonValues::integer(*value));
      else if (value) time = JsonValues::text(*value).value_or("");
    }
    NSUserDefaults::standardUserDefaults().setString(time, kKey);
  });
}
