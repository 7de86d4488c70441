#include <map>
#include <string>

#include "service/PageAssets.h"
#include "service/PageBridgeScript.h"
#include "service/ServiceRoutes.h"

namespace {

struct PageAsset {
  const char* type;
  std::string body;
};

const std::map<std::string, PageAsset>& pageAssets() {
  static const std::map<std::string, PageAsset> assets = {
      {"bridge.js", {"application/javascript; charset=utf-8", pageBridgeScript()}},
      {"home.css",
       {"text/css; charset=utf-8",
        "body{margin:0;font-family:sans-serif;background:#f4f4f4;color:#222}"
        "h1{margin:0;padding:14px 16px;font-size:18px;background:#fff;border-bottom:1px solid #ddd}"
        "h1 img{width:20px;height:20px;vertical-align:-3px;margin-right:8px}"
        "ul{list-style:none;margin:0;padding:0}"
        ".home-item{background:#fff;margin:8px 0;padding:12px 16px;border-bottom:1px solid #e4e4e4}"
        ".home-item .title{font-size:16px;color:#145abe}"
        ".home-item .category{font-size:12px;color:#888}.home-item .description{font-size:12px;color:#666}"}},
      {"webapp.css",
       {"text/css; charset=utf-8",
        "body{margin:0;font-family:sans-serif;background:#eef2f7;color:#223}"
        "header{background:linear-gradient(#2f7ad8,#1c5fb8);color:#fff;padding:18px 16px}"
        "header h1{margin:0;font-size:20px}header h1 img{width:22px;height:22px;vertical-align:-3px;margin-right:8px}"
        "header p{margin:6px 0 0;font-size:13px;opacity:.85}"
        ".card{background:#fff;margin:12px;border-radius:8px;padding:14px;box-shadow:0 1px 3px rgba(0,0,0,.15)}"
        ".card img{display:block;margin:0 auto 10px}.card p{margin:0;font-size:14px;line-height:1.5}"
        "h2{font-size:15px;color:#667;margin:16px 16px 6px}ul{list-style:none;margin:0 12px;padding:0}"
        "li{background:#fff;border-radius:8px;padding:12px;margin-bottom:8px;box-shadow:0 1px 3px rgba(0,0,0,.12)}"
        "li b{display:block;font-size:16px}li span{font-size:13px;color:#889}"
        ".actions{margin:18px 12px}.actions button{width:100%;border:0;border-radius:20px;background:#009cfa;"
        "color:#fff;font-size:17px;padding:11px}"}},
      {"home-emblem.svg",
       {"image/svg+xml",
        "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20' viewBox='0 0 20 20'><rect width='20' height='20' rx='4' "
        "fill='#145abe'/><path d='M4 6h12v2H4zM4 10h12v2H4zM4 14h8v2H4z' fill='#fff'/></svg>"}},
      {"webapp-card.svg",
       {"image/svg+xml",
        "<svg xmlns='http://www.w3.org/2000/svg' width='96' height='96' viewBox='0 0 96 96'><rect x='8' y='14' width='80' height='74' "
        "rx='10' fill='#2f7ad8'/><rect x='8' y='14' width='80' height='20' rx='10' fill='#1c5fb8'/>"
        "<circle cx='30' cy='56' r='7' fill='#fff'/><circle cx='52' cy='56' r='7' fill='#fff'/>"
        "<circle cx='74' cy='56' r='7' fill='#ffd24a'/></svg>"}},
      {"course.svg",
       {"image/svg+xml",
        "<svg xmlns='http://www.w3.org/2000/svg' width='22' height='22' viewBox='0 0 22 22'><path d='M11 3 1 8l10 5 10-5z' fill='#fff'/>"
        "<path d='M5 11v5c3 2 9 2 12 0v-5l-6 3z' fill='#ffd24a'/></svg>"}},
  };
  return assets;
}

}  // namespace

std::string pageAssetPath(const std::string& name) { return std::string(kPageAssetFolder) + name; }

// The script, style sheets and pictures the service's pages load from their own
// host, as separate files (the home page, the web apps' start pages, the teacher's
// course page).
void addPageAssetRoutes(ServiceRoutes& routes) {
  for (const char* role : {"home", "webapps"}) {
    routes.add(role, kPageAssetFolder, ServiceRoutes::Signing::None, [](const ServiceRequest& request, ServiceContext&) {
      const auto found = pageAssets().find(request.path.substr(std::string(kPageAssetFolder).size()));
      if (found == pageAssets().end()) return ServiceAnswer::refusal(404, "no such file");
      ServiceAnswer answer = ServiceAnswer::html(found->second.body);
      answer.contentType = found->second.type;
      return answer;
    });
  }
}
