#pragma once

#include <string>

#include "platform/net/NetError.h"

struct HttpResponse;

// The one home of what a person reads when an exchange with a server fails: a
// Chinese text per kind of failure. The transport's own (English) text goes to the
// log only.
namespace NetErrorTexts {

inline constexpr const char* kNoNetwork = "亲，您的网络出错了哦";
inline constexpr const char* kTimedOut = "网络超时，请稍后重试";
inline constexpr const char* kServer = "连接服务器出错，请稍后重试";

// The text of a kind; "" for no failure and for a cancelled exchange.
std::string forKind(NetError::Kind kind);
// The text of a response's failure, transport or status (logging the transport's
// own text and code), or "" when it succeeded or was cancelled.
std::string forResponse(const HttpResponse& response);

}  // namespace NetErrorTexts
