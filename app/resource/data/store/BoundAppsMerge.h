#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class RssAppInfo;

// The apps server's list of bound apps ("binded_app_new") merged into the stored
// rows of one category, as the launcher home and the media shelf both do it.
namespace BoundAppsMerge {

// The reply's apps of `category`; nothing when the reply lists none ("msg" is no
// list), which keeps every stored row.
std::optional<std::vector<std::shared_ptr<RssAppInfo>>> listedApps(const Json& reply, const std::string& category);

// Where an app the list adds goes among the table's orders.
enum class Place { kFirst, kLast };

// An app both listed and stored is rewritten when it changed; a stored web app the
// list leaves out goes for a registered user, and for a guest only when it is a
// fixed app (`focusState` 1); a listed app not stored is added at `place`. True when
// a row changed.
bool merge(const std::vector<std::shared_ptr<RssAppInfo>>& stored, std::vector<std::shared_ptr<RssAppInfo>> listed,
           Place place);

}  // namespace BoundAppsMerge
