// The page index's one-page files: the walk down the page tree and the writing.

#include <cstdio>
#include <deque>
#include <map>

#include "platform/kits/pdf/internal/PdfKitPageIndex.h"
#include "platform/kits/pdf/internal/PdfKitSyntax.h"

namespace pdf_kit_index {

using namespace pdf_kit_syntax;

namespace {

constexpr size_t kMaxWalk = 4096;  // page-tree nodes and pages looked at for one page
// Bounds the new object numbers given out by pagesFile, and with them its work on a document that
// refers to very many objects.
constexpr size_t kMaxObjects = 100000;
constexpr size_t kMaxBytes = 256u << 20;
// Levels of the page tree walked down; this also ends the walk in a tree whose nodes lead back to
// themselves.
constexpr int kMaxDepth = 32;
// What a page takes from the nodes above it when it does not say it itself.
constexpr std::string_view kInherited[] = {"Resources", "MediaBox", "CropBox", "Rotate"};

std::nullopt_t refuse(std::string* why, const char* text) {
  if (why) *why = text;
  return std::nullopt;
}

// Empty when /Type is missing or is no name, which isPage treats as a case of its own.
std::string_view typeOf(const std::vector<Entry>& entries) {
  const Value* type = find(entries, "Type");
  return type && type->kind == ValueKind::Name ? type->name : std::string_view();
}

}  // namespace

// An object without /Type still counts as a page unless it has /Kids, so files that leave the type
// out can be read.
bool PageIndex::isPage(const Object& object) {
  if (!object.entries) return false;
  const std::string_view type = typeOf(*object.entries);
  return type == "Page" || (type.empty() && !find(*object.entries, "Kids"));
}

// Returns the object number of the page, counted from 1, and collects in `inherited` the values
// its ancestors give. `remaining` is the page's position within the current node and shrinks as
// kids before it are passed.
std::optional<int64_t> PageIndex::locate(int page, std::map<std::string_view, std::string>& inherited,
                                         std::string* why) const {
  // Down the tree: the nodes' counts say which kid holds the page.
  std::vector<std::shared_ptr<const Object>> held;  // what the views above point into
  int64_t node = pagesRoot_, remaining = page, found = 0;
  size_t walked = 0;
  for (int depth = 0; depth < kMaxDepth && !found; ++depth) {
    const auto object = fetch(node);
    const auto* entries = object && object->entries ? &*object->entries : nullptr;
    if (!entries) return refuse(why, "a page-tree node cannot be read");
    held.push_back(object);
    for (std::string_view key : kInherited) {
      // Going from the root downwards, a nearer node overwrites what a farther one said, so the
      // closest ancestor's value remains. The text is copied and may still hold references in the
      // document's numbering.
      if (const Value* value = find(*entries, key)) inherited[key] = std::string(textOf(object->text, *value));
    }
    const Value* kidsValue = find(*entries, "Kids");
    const Value* countValue = find(*entries, "Count");
    const auto count = countValue ? integerOf(countValue->kind == ValueKind::Integer ? countValue->number : -1,
                                              countValue->kind == ValueKind::Reference ? countValue->number : 0)
                                  : std::nullopt;
    if (!kidsValue || !count) return refuse(why, "a page-tree node without kids or count");
    // A node with as many kids as pages holds only pages: the kid is the page, read
    // from the nearer end of the kids.
    size_t kidCount = 0;
    // With 500 kids, a count of 500 and page 120 wanted, this takes the kid at index 119 and
    // fetches no other kid.
    const auto kid = remaining <= *count ? referenceAt(object->text, *kidsValue, static_cast<size_t>(remaining - 1),
                                                       kidCount)
                                         : std::nullopt;
    if (kid && static_cast<int64_t>(kidCount) == *count) {
      const auto leaf = fetch(*kid);
      // Equal numbers do not prove that each kid is a page: an empty node beside a node of two
      // pages also has two kids and a count of 2. The slower walk below then decides.
      if (leaf && isPage(*leaf)) {
        found = *kid;
        break;
      }
    }
    const auto kids = referenceArray(object->text, *kidsValue);
    if (!kids) return refuse(why, "a page-tree node without kids");
    bool descended = false;
    for (const int64_t kid : *kids) {
      // Counted over all levels together, so the limit holds for the whole search and not for each
      // node.
      if (++walked > kMaxWalk) return refuse(why, "a page tree too wide to walk");
      const auto child = fetch(kid);
      if (!child) return refuse(why, "a page-tree kid cannot be read");
      if (isPage(*child)) {
        if (--remaining == 0) {
          found = kid;
          break;
        }
        continue;
      }
      const Value* childCount = child->entries ? find(*child->entries, "Count") : nullptr;
      const auto pages = childCount ? integerOf(childCount->kind == ValueKind::Integer ? childCount->number : -1,
                                                childCount->kind == ValueKind::Reference ? childCount->number : 0)
                                    : std::nullopt;
      if (!pages) return refuse(why, "a page-tree node without a count");
      // With page 12 wanted and kids of 5 pages each, `remaining` goes from 12 to 7 to 2, and the
      // walk enters the third kid looking for its page 2.
      if (remaining <= *pages) {
        node = kid;
        descended = true;
        break;
      }
      remaining -= *pages;
    }
    if (!found && !descended) return refuse(why, "the page tree holds fewer pages than it counts");
  }
  if (!found) return refuse(why, "the page tree is too deep");
  return found;
}

std::optional<std::string> PageIndex::pageFile(int page, std::string* why) const { return pagesFile(page, page, why); }

// Builds a complete PDF in memory in three steps: find the pages, write their dictionaries with
// renumbered references, then copy what those references lead to until nothing is pending. Any
// refusal returns nothing, never a partial file.
std::optional<std::string> PageIndex::pagesFile(int first, int last, std::string* why) const {
  if (first < 1 || last < first || last > pages_) return refuse(why, "no such page");
  // The pages' objects, renumbered: 1 the catalogue, 2 the page tree, 3 on the pages
  // in their order, then what they need (shared objects, such as fonts, once).
  const int64_t count = last - first + 1;
  std::vector<std::pair<int64_t, std::map<std::string_view, std::string>>> found(static_cast<size_t>(count));
  std::map<int64_t, int64_t> numbers;  // 0: read as null
  for (int64_t i = 0; i < count; ++i) {
    const auto object = locate(static_cast<int>(first + i), found[static_cast<size_t>(i)].second, why);
    if (!object) return std::nullopt;
    // Every page gets its number before any reference is replaced, so a reference from one chosen
    // page to another leads to its new copy. One object cannot take two numbers, hence the
    // refusal.
    if (!numbers.emplace(*object, 3 + i).second) return refuse(why, "a page stands twice in the page tree");
    found[static_cast<size_t>(i)].first = *object;
  }
  std::deque<std::pair<std::shared_ptr<const Object>, int64_t>> pending;
  int64_t next = 3 + count;
  bool tooMany = false, damaged = false;
  // Gives the new text for a reference to an old object number. The first time an object is met it
  // gets a number and joins `pending`; later references find it in `numbers`, so shared objects
  // are written once and circular references come to an end.
  auto replace = [&](int64_t number) -> std::string {
    auto it = numbers.find(number);
    if (it == numbers.end()) {
      const auto object = fetch(number);
      int64_t renumbered = 0;
      if (object) {
        const std::string_view type = object->entries ? typeOf(*object->entries) : std::string_view();
        const bool otherPage = type == "Page" || type == "Pages" || type == "Catalog" || type == "Outlines";
        // References to pages outside the range, to tree nodes, the catalogue or the outlines
        // become null. Following them would draw in much of the rest of the document.
        if (!otherPage && static_cast<size_t>(next) < kMaxObjects) {
          renumbered = next++;
          pending.emplace_back(object, renumbered);
        }
        tooMany = tooMany || static_cast<size_t>(next) >= kMaxObjects;
      } else {
        // Listed but not where the cross-references say: the file is damaged. An
        // object not listed at all reads as null.
        damaged = damaged || listed(number);
      }
      it = numbers.emplace(number, renumbered).first;
    }
    return it->second ? std::to_string(it->second) + " 0 R" : std::string("null");
  };

  std::vector<std::string> bodies(static_cast<size_t>(3 + count));
  std::string kids;
  for (int64_t i = 0; i < count; ++i) {
    const auto& [number, inherited] = found[static_cast<size_t>(i)];
    const auto pageObject = fetch(number);
    const auto* pageEntries = pageObject && pageObject->entries ? &*pageObject->entries : nullptr;
    if (!pageEntries) return refuse(why, "the page cannot be read");
    std::string pageDict = "<<";
    for (const Entry& entry : *pageEntries) {
      // The old parent is left out because the page hangs under the new tree, object 2, which is
      // added below.
      if (entry.key == "Parent") continue;
      const auto value = replaceReferences(textOf(pageObject->text, entry.value), replace);
      if (!value) return refuse(why, "the page cannot be read");
      pageDict += " /" + std::string(entry.key) + " " + *value;
    }
    for (const auto& [key, text] : inherited) {
      // The page's own entry takes precedence over an inherited one, and the key must not be
      // written twice.
      if (find(*pageEntries, key)) continue;
      const auto value = replaceReferences(text, replace);
      if (!value) return refuse(why, "a page-tree node cannot be read");
      pageDict += " /" + std::string(key) + " " + *value;
    }
    bodies[static_cast<size_t>(3 + i)] = pageDict + " /Parent 2 0 R >>";
    kids += std::to_string(3 + i) + " 0 R ";
  }
  bodies[2] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " >>";
  bodies[1] = "<< /Type /Catalog /Pages 2 0 R";
  // Optional content is set up in the catalogue, so its settings are carried over. This has to
  // come before the loop over `pending`, since it may add objects there; settings that cannot be
  // rewritten are left out.
  if (const auto catalog = fetch(root_)) {
    const Value* layers = catalog->entries ? find(*catalog->entries, "OCProperties") : nullptr;
    if (layers) {
      const auto value = replaceReferences(textOf(catalog->text, *layers), replace);
      if (value) bodies[1] += " /OCProperties " + *value;
    }
  }
  bodies[1] += " >>";
  size_t total = 0;
  // Rewriting an object can append more to the queue. The loop still ends, as an object is queued
  // only when it gets its number.
  while (!pending.empty()) {
    const auto [object, number] = pending.front();
    pending.pop_front();
    auto body = replaceReferences(object->text, replace);
    if (!body) return refuse(why, "an object of the page cannot be read");
    if (object->stream) {
      *body += "\nstream\n";
      // The data is copied still encoded; the dictionary written before it keeps the entries that
      // say how to decode it.
      body->append(object->data);
      *body += "\nendstream";
    }
    total += body->size();
    // Checked after each object, so copying stops soon after a limit is passed.
    if (tooMany || total > kMaxBytes) return refuse(why, "the page needs too much");
    if (damaged) return refuse(why, "an object of the page cannot be read");
    if (bodies.size() <= static_cast<size_t>(number)) bodies.resize(static_cast<size_t>(number) + 1);
    bodies[static_cast<size_t>(number)] = std::move(*body);
  }

  // Needed besides the check in the loop: damage met while writing the page dictionaries may leave
  // `pending` empty, and the loop then never runs.
  if (damaged) return refuse(why, "an object of the page cannot be read");
  std::string out = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
  out.reserve(total + 1024);
  std::vector<size_t> offsets(bodies.size(), 0);
  for (size_t n = 1; n < bodies.size(); ++n) {
    // Taken just before the object is appended, so it is the byte where its "n 0 obj" begins, as
    // the table must state.
    offsets[n] = out.size();
    out += std::to_string(n) + " 0 obj\n" + bodies[n] + "\nendobj\n";
  }
  const size_t xref = out.size();
  // The count includes entry 0, the head of the free list, so it equals bodies.size(), the same
  // value /Size gets.
  out += "xref\n0 " + std::to_string(bodies.size()) + "\n0000000000 65535 f\r\n";
  for (size_t n = 1; n < bodies.size(); ++n) {
    char line[24];
    // Each line must be exactly 20 bytes, the length inTable also counts on: 10 digits, a space, 5
    // digits, a space, the letter and two bytes of line end. An offset of 17 becomes 0000000017.
    std::snprintf(line, sizeof line, "%010zu 00000 n\r\n", offsets[n]);
    out += line;
  }
  out += "trailer\n<< /Size " + std::to_string(bodies.size()) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return out;
}

}  // namespace pdf_kit_index
