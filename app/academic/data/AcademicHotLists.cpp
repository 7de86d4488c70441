/*
 * Maps a channel number to the address of a hot list and loads that list as AcademicHit records.
 * Hosts::current() takes the settings and unit id into a plain struct, hotUrl() builds the address
 * from it, and load() requests it through the AcademicBrowseFetch it is given. Series have a fetch
 * call of their own, while books, journals and newspapers share one and differ in the record type
 * picked from the reply. Nothing is kept between calls.
 */
#include "app/academic/data/AcademicHotLists.h"

#include "app/academic/data/AcademicBrowseFetch.h"
#include "app/academic/data/records/seriesInfo.h"
#include "app/academic/data/AcademicSearchRequests.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/state/OpacUserConfigInfo.h"

namespace {

std::string hotHostSetting(const char* key, const char* parent) {
  std::string host = ConfigUtil::StringWithKey(key, parent);
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host;
}

}  // namespace

AcademicHotLists::Hosts AcademicHotLists::Hosts::current() {
  Hosts hosts;
  hosts.bookRecommendHost = hotHostSetting("bookRecommendHost", "academicHotHosts");
  hosts.groupHotInfoHost = hotHostSetting("groupHotInfoHost", "academicHotHosts");
  hosts.videoCatalogueHost = hotHostSetting("videoCatalogueHost", "videoHosts");
  hosts.unitId = OpacUserConfigInfo::getFacilityIDString();
  return hosts;
}

// Channels 2 and 3 differ just in the last parameter, "jour" or "np". The unit id is encoded so
// that its characters cannot end the schoolid value early.
std::string AcademicHotLists::hotUrl(int64_t channel, const Hosts& hosts) {
  const std::string unit = AcademicSearchRequests::EncodeUTF8Str(hosts.unitId);
  switch (channel) {
    case 1: return hosts.bookRecommendHost + "/apis/ird/reco.jspx?channel=book&start=&end=";
    case 2: return hosts.groupHotInfoHost + "/api/group/hotinfo/hotInfo.jspx?schoolid=" + unit + "&hot=jour";
    case 3: return hosts.groupHotInfoHost + "/api/group/hotinfo/hotInfo.jspx?schoolid=" + unit + "&hot=np";
    case 5: return hosts.videoCatalogueHost + "/openv/getdata.aspx?action=hot&page=1&count=12&u=&type=2";
    default: return {};
  }
}

// The result has no error flag: an unlisted channel, a failed reply and an empty list look the
// same to the caller.
std::vector<AcademicHit> AcademicHotLists::load(AcademicBrowseFetch& fetch, int64_t channel, const Hosts& hosts) {
  std::vector<AcademicHit> hits;
  const std::string url = hotUrl(channel, hosts);
  // An empty address marks a channel without a hot list, so no request goes out.
  if (url.empty()) return hits;
  if (channel == 5) {
    for (auto& series : fetch.fetchSeries(url)) hits.emplace_back(series);
    return hits;
  }
  const AcademicBrowseFetch::Reply reply = fetch.fetch(url);
  if (!reply.ok) return hits;
  // The record type must match what the channel's address returns. A new channel needs its case in
  // hotUrl and a branch here, otherwise its reply is fetched and yields no hits.
  if (channel == 1)
    for (auto& book : recordsOf<book_info>(reply.items)) hits.emplace_back(book);
  if (channel == 2)
    for (auto& journal : recordsOf<journal_info>(reply.items)) hits.emplace_back(journal);
  if (channel == 3)
    for (auto& paper : recordsOf<newspaper_info>(reply.items)) hits.emplace_back(paper);
  return hits;
}
