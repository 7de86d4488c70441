// The group market and the groups home's own requests (role "group", signed): the
// categories, the groups of a category or of a keyword (most active or newest first,
// 20 a page), the user's pins of joined groups, and the user's folders of groups
// named, renamed and deleted (their groups go back to the top level). The market's
// sample groups: an open one, one that asks for a verification message and one that
// refuses every join with its own text.
#include <algorithm>
#include <string>

#include "platform/core/JsonValues.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Strings.h"
#include "service/ServiceRoutes.h"
#include "service/routes/GroupMarketRoutes.h"
#include "service/routes/GroupSampleData.h"

namespace {

constexpr const char* kMarketRole = "group";

// The ids are text, and each group has "members" and "createTime", which the membership test and
// the sorting read without checking. Groups 1102 and 1103 share category 4, 1101 is in category 2,
// and the other categories have no sample group.
const char* groupMarketSampleText() {
  return R"json({
  "categories": [{"id": "1", "name": "学习交流"}, {"id": "2", "name": "兴趣爱好"}, {"id": "3", "name": "运动健身"},
                 {"id": "4", "name": "社团活动"}, {"id": "5", "name": "校友联络"}],
  "groups": [
    {"id": "1101", "bbsid": "bbs-1101", "name": "古典音乐欣赏", "createrId": "80002", "createTime": 1765400000000,
     "isCheck": 0, "ispublic": 0, "showQrcode": 0, "categoryId": "2", "introduce": "每周一首，一起听一起聊。",
     "members": [{"uid": "80002", "manager": 5}, {"uid": "80003", "manager": 0}]},
    {"id": "1102", "bbsid": "bbs-1102", "name": "辩论社", "createrId": "80003", "createTime": 1765410000000,
     "isCheck": 1, "ispublic": 0, "showQrcode": 0, "categoryId": "4", "introduce": "入社请写明年级和专业。",
     "members": [{"uid": "80003", "manager": 5}]},
    {"id": "1103", "bbsid": "bbs-1103", "name": "校史研究会", "createrId": "80002", "createTime": 1765420000000,
     "isCheck": 0, "ispublic": 0, "showQrcode": 0, "categoryId": "4", "introduce": "本学期名额已满。",
     "joinRefusal": "该小组暂不接受新成员",
     "members": [{"uid": "80002", "manager": 5}]}]
})json";
}

// A missing key and a value that gives no text both read as "", so callers can compare directly.
std::string marketText(const Json& object, const char* key) {
  const Json* value = DictionaryValues::member(object, key);
  return value ? JsonValues::text(*value).value_or("") : "";
}

// Missing, zero and negative values give the fallback, so the page and its size are at least 1 and
// the division in marketGroups never has a zero divisor.
int64_t marketNumber(const std::string& text, int64_t fallback) {
  const int64_t value = text.empty() ? 0 : Strings::integerValue(text);
  return value > 0 ? value : fallback;
}

// The text is sent under both keys, so a client that reads either one can show it.
ServiceAnswer marketRefusal(const std::string& text) {
  return ServiceAnswer::json({{"result", 0}, {"msg", text}, {"errorMsg", text}});
}

// Needs a group that has "members": reading a missing key of a const object is not defined.
bool marketIsMember(const Json& group, const std::string& uid) {
  for (const Json& member : group["members"])
    if (marketText(member, "uid") == uid) return true;
  return false;
}

// The pointer is into the array of groups and is no longer good once a group is added or removed.
// Null means there is no such group.
Json* marketGroup(Json& groups, const std::string& id) {
  for (Json& group : groups)
    if (marketText(group, "id") == id) return &group;
  return nullptr;
}

// The latest activity of a group as the service writes it, else its creation.
int64_t marketActivity(const Json& object) {
  // A group with neither time counts as 0 and sorts last among the most active.
  const Json* last = DictionaryValues::member(object, "lastUpdateTime");
  const Json* created = DictionaryValues::member(object, "createTime");
  return last ? JsonValues::integer(*last) : (created ? JsonValues::integer(*created) : 0);
}

using MarketHandler =
    std::function<ServiceAnswer(const ServiceRequest&, ServiceContext&, GroupMarketData&, const std::string& uid)>;

// Each category with a logo of its own: one of the group service's drawn scenes.
ServiceAnswer categories(const Json& sample, const std::string& host) {
  Json list = Json::array();
  // The picture follows the position in the list: the first category gets scene 0, the second
  // scene 1. The address uses the host the request came to.
  int scene = 0;
  for (const Json& category : sample["categories"])
    list.push_back({{"id", marketText(category, "id")},
                    {"name", marketText(category, "name")},
                    {"logo", "http://" + host + groupSamplePicturePath(scene++)},
                    {"photoList", Json::array()}});
  return ServiceAnswer::json({{"result", 1}, {"data", list}});
}

// Groups of a category ("categoryId") whose name holds "kw"; "order" 2 newest
// created first, else most active first.
ServiceAnswer marketGroups(const ServiceRequest& request, ServiceContext& context, GroupMarketData& data,
                           const std::string& uid) {
  // Both filters are optional, and a group has to pass each one given. The keyword is searched as
  // plain bytes, so upper and lower case differ.
  const std::string category = request.queryValue("categoryId"), words = request.queryValue("kw");
  Json items = Json::array();
  for (const Json& group : data.groups) {
    if (!category.empty() && marketText(group, "categoryId") != category) continue;
    if (!words.empty() && marketText(group, "name").find(words) == std::string::npos) continue;
    // The sorting below works on these objects made for the user, not on the stored groups, so
    // they have to carry the times it reads.
    items.push_back(data.groupObject(group, uid, context, request.host));
  }
  const bool newest = request.queryValue("order") == "2";
  // By their stored "createTime" the samples come newest first as 1103, 1102, 1101. The stable
  // sort keeps ties in stored order, so a group does not move between pages while the data stays
  // the same.
  std::stable_sort(items.begin(), items.end(), [newest](const Json& a, const Json& b) {
    if (newest) return JsonValues::integer(a["createTime"]) > JsonValues::integer(b["createTime"]);
    return marketActivity(a) > marketActivity(b);
  });
  const int64_t size = marketNumber(request.queryValue("pageSize"), 20);
  const int64_t page = marketNumber(request.queryValue("page"), 1);
  const auto count = static_cast<int64_t>(items.size());
  Json list = Json::array();
  // With 45 groups and 20 a page, page 3 covers 40 to 44. A page past the end gives an empty list,
  // not a refusal.
  for (int64_t i = (page - 1) * size; i >= 0 && i < count && i < page * size; ++i)
    list.push_back(items[static_cast<size_t>(i)]);
  // Rounded up: 40 groups give 1 + 39 / 20 = 2 pages and 41 give 3. No groups still count as one
  // page.
  const int64_t pages = count == 0 ? 1 : 1 + (count - 1) / size;
  return ServiceAnswer::json(
      {{"result", 1},
       {"data", {{"pageCount", pages}, {"allCount", count}, {"page", page}, {"pageSize", size}, {"list", list}}}});
}

// A joined group pinned (1) or unpinned (0) on the user's home.
ServiceAnswer pinGroup(const ServiceRequest& request, GroupMarketData& data, const std::string& uid, bool pin) {
  Json* group = marketGroup(data.groups, request.queryValue("circleId"));
  // An unknown group and one the user has not joined get the same refusal.
  if (!group || !marketIsMember(*group, uid)) return marketRefusal("你不是小组成员");
  // Indexing adds a null when nobody has pinned the group yet, and the next line turns it into an
  // array.
  Json& pinnedBy = (*group)["pinnedBy"];
  if (!pinnedBy.is_array()) pinnedBy = Json::array();
  // Removed first in both cases, so pinning twice leaves one entry, and unpinning a group that was
  // not pinned still succeeds.
  pinnedBy.erase(std::remove(pinnedBy.begin(), pinnedBy.end(), Json(uid)), pinnedBy.end());
  if (pin) pinnedBy.push_back(uid);
  return ServiceAnswer::json({{"result", 1}, {"msg", pin ? "置顶成功" : "已取消置顶"}});
}

ServiceAnswer deleteFolder(const ServiceRequest& request, GroupMarketData& data, const std::string& uid) {
  const std::string id = request.queryValue("id");
  auto& folders = data.folders;
  // Both the id and the owner must match, so another user's folder is reported as not existing.
  const auto found = std::find_if(folders.begin(), folders.end(), [&](const Json& folder) {
    return marketText(folder, "id") == id && marketText(folder, "uid") == uid;
  });
  if (found == folders.end()) return marketRefusal("文件夹不存在");
  // The folder's own list of groups goes with it, while the groups in data.groups are not touched.
  folders.erase(found);
  return ServiceAnswer::json({{"result", 1}, {"msg", "删除成功"}});
}

// A new folder ("name"), or a new name for the folder "id".
ServiceAnswer nameFolder(const ServiceRequest& request, GroupMarketData& data, const std::string& uid, bool rename) {
  // Trimmed before the test, so a name of spaces alone is refused, for a new folder and a renamed
  // one.
  const std::string name = Strings::trimWhitespace(request.queryValue("name"));
  if (name.empty()) return marketRefusal("名称不能为空！");
  if (rename) {
    for (Json& folder : data.folders) {
      if (marketText(folder, "id") != request.queryValue("id") || marketText(folder, "uid") != uid) continue;
      folder["name"] = name;
      return ServiceAnswer::json({{"result", 1}, {"msg", "修改成功"}});
    }
    return marketRefusal("文件夹不存在");
  }
  // The highest id among all users' folders plus one, so ids are unique across users: the first is
  // 501, and after 503 comes 504.
  int64_t next = 500;
  for (const Json& folder : data.folders) next = std::max(next, Strings::integerValue(marketText(folder, "id")));
  const std::string id = std::to_string(next + 1);
  data.folders.push_back({{"id", id}, {"uid", uid}, {"name", name}, {"groups", Json::array()}});
  return ServiceAnswer::json({{"result", 1}, {"msg", "创建成功"}, {"data", {{"id", id}, {"name", name}}}});
}

}  // namespace

// Has to be called once for each set of group data, since every call adds the sample groups again.
void addGroupMarketRoutes(ServiceRoutes& routes, const GroupMarketAccess& access) {
  const auto sample = std::make_shared<Json>(parseJsonLenient(groupMarketSampleText()).value_or(Json::object()));
  // The function given to access uses local variables by reference, here and in the routes below,
  // so access has to run it before it returns.
  access([&sample](GroupMarketData& data) {
    // Found in the market, never recommended.
    for (Json group : (*sample)["groups"]) {
      // Set on a copy, so the parsed sample that the categories are read from stays unchanged.
      group["marketOnly"] = true;
      data.groups.push_back(std::move(group));
    }
    return ServiceAnswer::json(Json::object());
  });
  const auto add = [&](const char* path, MarketHandler handler) {
    // The session is checked before access is entered, so a request without a user never reaches
    // the group data. Each route keeps its own copies of access and the handler, which outlive
    // this call.
    routes.add(kMarketRole, path, ServiceRoutes::Signing::Required,
               [access, handler](const ServiceRequest& request, ServiceContext& context) {
                 const std::string uid = context.sessionUser(request);
                 if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录", 2);
                 return access([&](GroupMarketData& data) { return handler(request, context, data, uid); });
               });
  };
  // Captures the shared pointer by value, which keeps the parsed sample alive after this function
  // has returned.
  add("/apis/circle_category/getCircleCategoryList",
      [sample](const ServiceRequest& request, ServiceContext&, GroupMarketData&, const std::string&) {
        return categories(*sample, request.host);
      });
  add("/apis/circle/getCircleList", marketGroups);
  add("/apis/circle/topSet", [](const ServiceRequest& r, ServiceContext&, GroupMarketData& d, const std::string& u) {
    return pinGroup(r, d, u, true);
  });
  add("/apis/circle/topCancel", [](const ServiceRequest& r, ServiceContext&, GroupMarketData& d, const std::string& u) {
    return pinGroup(r, d, u, false);
  });
  add("/apis/circle_folder/deleteCircleFolder",
      [](const ServiceRequest& r, ServiceContext&, GroupMarketData& d, const std::string& u) {
        return deleteFolder(r, d, u);
      });
  add("/apis/circle_folder/addCircleFolder",
      [](const ServiceRequest& r, ServiceContext&, GroupMarketData& d, const std::string& u) {
        return nameFolder(r, d, u, false);
      });
  add("/apis/circle_folder/updateCircleFolder",
      [](const ServiceRequest& r, ServiceContext&, GroupMarketData& d, const std::string& u) {
        return nameFolder(r, d, u, true);
      });
}
