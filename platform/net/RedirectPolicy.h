#pragma once

#include <string>

struct HttpResponse;
struct HttpUrl;

// The client's rules for following a redirect: which answers redirect, what
// method the next hop uses and whether it keeps the body, and which targets
// are refused. Credentials and cookies travel only while a hop stays on the
// original request's origin (see HttpClient).
struct RedirectPolicy {
  // 301, 302, 303, 307 or 308 with a Location field.
  static bool isRedirect(const HttpResponse& head);
  // 303 turns every method but HEAD into GET, 301 and 302 turn POST into GET
  // (what browsers do); 307 and 308 keep the method.
  static std::string methodAfter(int status, const std::string& method);
  // NetError::kNone when `to` may be followed from `from`; an https address
  // never hands over to plain http.
  static int check(const HttpUrl& from, const HttpUrl& to);
};
