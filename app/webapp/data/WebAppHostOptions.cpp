#include "app/webapp/data/WebAppHostOptions.h"

#include "platform/core/Strings.h"

void WebAppHostOptions::setWebAppHomeLink(const std::string& link) {
  appHomeLink_ = Strings::trimWhitespaceAndNewlines(link);
}
