// Request building: the query every signed request encodes, and the cookie
// lookup every request makes.
#include <benchmark/benchmark.h>

#include "platform/net/HttpCookieStorage.h"
#include "platform/net/QueryBuilder.h"

// The keyword mixes Chinese text, spaces, an ampersand and plus signs, so it needs escaping: a
// bare ampersand would end the value early. The builder is new in each iteration, otherwise the
// query would keep growing.
static void BM_QueryBuilder(benchmark::State& state) {
  for (auto _ : state) {
    QueryBuilder q;
    q.add("token", "0123456789abcdef0123456789abcdef")
        .add("_time", "1767225600000")
        .add("uid", "10293847")
        .add("keyword", "数据结构 与 算法 & C++")
        .add("page", "1");
    benchmark::DoNotOptimize(q.text());
  }
}
BENCHMARK(BM_QueryBuilder);

static void BM_CookieHeaderForURL(benchmark::State& state) {
  HttpCookieStorage cookies;
  for (int d = 0; d < 20; ++d) {
    for (int i = 0; i < 10; ++i) {
      HttpCookie c;
      c.name = "c" + std::to_string(i);
      c.value = "value";
      c.domain = "host" + std::to_string(d) + ".school.test";
      // Of the 200 cookies, the request below matches the ten of host7: five under / and five
      // under /api.
      c.path = i % 2 ? "/" : "/api";
      cookies.setCookie(c);
    }
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(
        cookies.cookieHeaderForURL("http://host7.school.test/api/list?page=2"));
}
BENCHMARK(BM_CookieHeaderForURL);
