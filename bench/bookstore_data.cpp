// The book store's readers against plain programs on the same libraries, side by
// side: a 500-entry OPDS feed page read by VevAvovXmlPaser and by a plain libxml2
// XPath walk of the same queries, and a 1,000-book list reply mapped to book
// records and only parsed as JSON by the client's JSON reader (parseJsonLenient,
// the reader every reply goes through), so the ratio is the cost of the mapping.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <string>
#include <vector>

#include "app/bookstore/data/BookStoreDataHelper.h"
#include "app/bookstore/data/VevAvovXmlPaser.h"
#include "platform/core/Json.h"

namespace {

// Each entry has three links, to a thumbnail, an EPUB and a web page, and the feed itself has one
// to a next page. The text depends only on the index, so both sides read identical bytes.
std::string benchFeed(int entries) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<feed xmlns=\"http://www.w3.org/2005/Atom\" "
                    "xmlns:dcterms=\"http://purl.org/dc/terms/\"><title>书目</title>"
                    "<link rel=\"next\" type=\"application/atom+xml\" href=\"root.xml?page=2\"/>";
  for (int i = 0; i < entries; ++i) {
    const std::string n = std::to_string(i);
    xml += "<entry><title>书名 " + n + "</title><author><name>作者 " + n + "</name></author><category term=\"c\">文学</category>"
           "<dcterms:publisher>青川出版社</dcterms:publisher><dcterms:issued>2014</dcterms:issued>"
           "<content>内容简介，第 " + n + " 本。</content><updated>2014-01-01T00:00:00Z</updated>"
           "<link rel=\"http://opds-spec.org/image/thumbnail\" type=\"image/jpeg\" href=\"/covers/" + n + ".jpg\"/>"
           "<link rel=\"http://opds-spec.org/acquisition\" type=\"application/epub+zip\" href=\"/books/" + n + ".epub\"/>"
           "<link rel=\"alternate\" type=\"text/html\" href=\"/web/" + n + "\"/></entry>";
  }
  return xml + "</feed>\n";
}

// The feed is built before the loop and so not timed. A new reader each round keeps entries of an
// earlier round out of the count.
void BM_OpdsFeed_ours(benchmark::State& state) {
  const std::string feed = benchFeed(500);
  for (auto _ : state) {
    VevAvovXmlPaser reader;
    reader.setCurrentLink("http://opds.test/opds/root.xml");
    reader.setXmlContent(feed);
    if (!reader.parserXml()) state.SkipWithError("feed not read");
    benchmark::DoNotOptimize(reader.infoArray().size());
  }
  // Bytes over all rounds, reported as throughput; the reference uses the same sum, so the two
  // rates compare directly.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * feed.size()));
}
BENCHMARK(BM_OpdsFeed_ours)->Name("OpdsFeed500/ours")->Unit(benchmark::kMillisecond);

// The same document, the same entry queries and attributes, with libxml2 alone.
std::string plainFirstText(xmlXPathContextPtr context, xmlNodePtr from, const char* expression) {
  // Relative expressions start from this node. The context is shared and keeps the change, so
  // callers set the node themselves before a query of their own.
  context->node = from;
  xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression), context);
  std::string text;
  // A query that matches nothing may come back without a node set at all, so that is tested before
  // the count; the text then stays empty and adds nothing to the total.
  if (result && result->nodesetval && result->nodesetval->nodeNr > 0) {
    // Gives a newly allocated copy of all the text beneath the node, which has to be released with
    // xmlFree. Only the first match is read.
    xmlChar* content = xmlNodeGetContent(result->nodesetval->nodeTab[0]);
    if (content) text = reinterpret_cast<const char*>(content);
    xmlFree(content);
  }
  // Frees the result and its node list, but not the nodes, which belong to the document.
  xmlXPathFreeObject(result);
  return text;
}

void BM_OpdsFeed_reference(benchmark::State& state) {
  const std::string feed = benchFeed(500);
  // The prefixes are those registered below, not the feed's own. The feed has no a:summary, so
  // that query measures a search without a match.
  static const char* kQueries[] = {"a:title", "a:author/a:name", "a:category", "d:publisher", "d:issued", "a:content",
                                   "a:summary", "a:updated"};
  for (auto _ : state) {
    // Parsing sits inside the loop because the client's reader also starts from text each round.
    // The option forbids fetching anything over the network.
    xmlDocPtr doc = xmlReadMemory(feed.data(), static_cast<int>(feed.size()), "feed.xml", "UTF-8", XML_PARSE_NONET);
    xmlXPathContextPtr context = xmlXPathNewContext(doc);
    // In XPath 1.0 a name without a prefix means no namespace, so the feed's default namespace
    // needs a prefix here or no entry would match.
    xmlXPathRegisterNs(context, BAD_CAST "a", BAD_CAST "http://www.w3.org/2005/Atom");
    xmlXPathRegisterNs(context, BAD_CAST "d", BAD_CAST "http://purl.org/dc/terms/");
    xmlXPathObjectPtr entries = xmlXPathEvalExpression(BAD_CAST "//a:feed/a:entry", context);
    size_t total = 0;
    for (int i = 0; entries && entries->nodesetval && i < entries->nodesetval->nodeNr; ++i) {
      xmlNodePtr entry = entries->nodesetval->nodeTab[i];
      for (const char* query : kQueries) total += plainFirstText(context, entry, query).size();
      // Set again so that a:link is looked up under this entry, whatever the helper's queries left
      // in the context.
      context->node = entry;
      xmlXPathObjectPtr links = xmlXPathEvalExpression(BAD_CAST "a:link", context);
      for (int j = 0; links && links->nodesetval && j < links->nodesetval->nodeNr; ++j) {
        for (const char* name : {"rel", "type", "href"}) {
          // Returns a copy to be freed, or null when the attribute is absent, hence the test
          // before its length in bytes is added.
          xmlChar* value = xmlGetProp(links->nodesetval->nodeTab[j], BAD_CAST name);
          if (value) total += static_cast<size_t>(xmlStrlen(value));
          xmlFree(value);
        }
      }
      xmlXPathFreeObject(links);
    }
    // The results point into the document's nodes, so the document is freed last.
    xmlXPathFreeObject(entries);
    xmlXPathFreeContext(context);
    xmlFreeDoc(doc);
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * feed.size()));
}
BENCHMARK(BM_OpdsFeed_reference)->Name("OpdsFeed500/reference")->Unit(benchmark::kMillisecond);

// Builds a one-page reply whose allCount matches the list. Books with an odd index get an rzid
// made from it, so book 3 has r3.
std::string benchBookList(int count) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    list.push_back(Json{{"title", "书名 " + n}, {"author", "作者"}, {"bookCover", "http://img.test/" + n + ".jpg"},
                        {"downloadUrl", "http://books.test/" + n + ".epub"}, {"rzid", i % 2 ? "r" + n : ""},
                        {"summary", "内容简介，第 " + n + " 本。"}, {"issued", "2014"}, {"bookType", "1"},
                        {"fileType", "epub"}, {"source", 1}, {"owner", "上传者"}});
  }
  return jsonCompact(Json{{"result", 1}, {"msg", {{"allCount", count}, {"pageCount", 1}, {"list", list}}}});
}

void BM_BookList_ours(benchmark::State& state) {
  const std::string reply = benchBookList(1000);
  for (auto _ : state) {
    BookStoreDataHelper helper;
    const auto books = helper.readBookList(reply);
    // Guards the timing: a reader that dropped records would look faster than it is.
    if (books.size() != 1000) state.SkipWithError("reply not mapped");
    benchmark::DoNotOptimize(books.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(BM_BookList_ours)->Name("BookList1000/ours")->Unit(benchmark::kMillisecond);

// Parses the same reply without making book records, so the time beyond this in the other
// benchmark is the mapping.
void BM_BookList_reference(benchmark::State& state) {
  const std::string reply = benchBookList(1000);
  for (auto _ : state) {
    const auto parsed = parseJsonLenient(reply);
    // Uses the parsed value so that the work is not optimised away; the size is that of the outer
    // object, not the number of books.
    benchmark::DoNotOptimize(parsed->size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(BM_BookList_reference)->Name("BookList1000/reference")->Unit(benchmark::kMillisecond);

}  // namespace
