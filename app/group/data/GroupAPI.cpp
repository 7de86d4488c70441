/*
 * Reads single values out of a result's `values` by key and passes the text formatting, measuring
 * and link lookups on to inherited helpers. The readers hold no copy, so they follow whatever an
 * operation last stored in `values`.
 */
#include "app/group/data/GroupAPI.h"

#include "app/foundation/ServiceHosts.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Strings.h"
#include "platform/kits/ImageCache.h"

bool GroupAPIResult::result() const { return DictionaryValues::flag(values, "result"); }

std::string GroupAPIResult::msg() const { return DictionaryValues::text(values, "msg"); }

bool GroupAPIResult::hasAll() const { return DictionaryValues::flag(values, "hasAll"); }

int64_t GroupAPIResult::number(const std::string& key) const { return DictionaryValues::integer(values, key); }

std::string GroupAPI::getTimeByGroupTimeForm(const Json& timeStamp) { return getTimeRecnetTimeForm(timeStamp); }

double GroupAPI::getStringHeight(const std::string& text, double fontSize, bool fontBold, double viewWidth) {
  // The class name is needed: an unqualified call with these arguments would find this method
  // again and recurse without end.
  return BaseApi::getStringHeight(text, fontSize, fontBold, viewWidth);
}

double GroupAPI::getStringWidth(const std::string& text, double fontSize, bool fontBold, double viewHeight) {
  return BaseApi::getStringWidth(text, fontSize, fontBold, viewHeight);
}

std::string GroupAPI::getKeyValueFormUrl(const std::string& key, const std::string& url) {
  return getKeyValueWithKey(key, url);
}

void GroupAPI::clearGroupMemberPicDiskCache() { ImageCache::named(kMemberPicCache).clearDisk(); }
