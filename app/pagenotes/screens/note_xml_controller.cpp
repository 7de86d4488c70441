/*
 * Turns the bytes of an XML note file into a tree of note records and back, and finds, loads and
 * replaces that file on disk. On loading, ParseXML settles the path, read_note_file fetches the
 * bytes and parseNoteData builds pages and shapes through a table of element readers. On saving,
 * save_note_file gets the bytes from noteData and passes them to writeNoteFile. Reader and writer
 * mirror each other in attribute names, page numbering and the placing of highlight bands, so a
 * change on one side needs its match on the other. The book set in the controller supplies the
 * file name, the page numbering and the picture size used for scaling, so it has to be set before
 * loading or saving.
 */
#include "app/pagenotes/screens/note_xml_controller.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cmath>
#include <cstring>
#include <mutex>

#include "app/pagebook/data/records/BookFolders.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/records/pageinfo.h"
#include "app/pagenotes/screens/base_note_object.h"
#include "app/pagenotes/screens/color_palette.h"
#include "app/pagenotes/data/records/note_info.h"
#include "app/pagenotes/data/records/note_page.h"
#include "app/pagenotes/screens/note_types.h"
#include "app/pagenotes/data/NoteFiles.h"
#include "app/pagenotes/data/transPageNum.h"
#include "platform/core/BackupExclusion.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/Format.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/PrivateFile.h"
#include "platform/core/SafePath.h"
#include "platform/core/Strings.h"

namespace {

// Both parseNoteData and noteData call this first, possibly on different threads; call_once makes
// the later callers wait until the library's global state is ready.
void noteXmlInitParser() {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}

// Lets unique_ptr free the whole tree on each return path. Node pointers taken from the document
// become invalid with it, so they must not outlive the function that holds the document.
struct NoteXmlDocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// libxml2 strings are unsigned char; this only changes the pointer type and copies nothing, so
// `name` must stay alive during the call.
const xmlChar* noteXmlName(const char* name) { return reinterpret_cast<const xmlChar*>(name); }

// The type is tested as well as the name because text and comment nodes carry names too. The
// comparison is exact and case-sensitive.
bool noteXmlIsElement(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, noteXmlName(name));
}

// The element children of `parent` with that name, in document order.
std::vector<const xmlNode*> noteXmlChildren(const xmlNode* parent, const char* name) {
  std::vector<const xmlNode*> found;
  for (const xmlNode* child = parent->children; child != nullptr; child = child->next) {
    if (noteXmlIsElement(child, name)) found.push_back(child);
  }
  return found;
}

// Every element of that name in the document, in document order (what "//name"
// selects); walked without recursion so that deep nesting costs no stack.
std::vector<const xmlNode*> noteXmlDescendants(const xmlNode* root, const char* name) {
  std::vector<const xmlNode*> found;
  const xmlNode* node = root;
  while (node != nullptr) {
    if (noteXmlIsElement(node, name)) found.push_back(node);
    // Depth first: children come before siblings. Only elements are entered, since an entity
    // reference's child pointer leads to the entity's declaration, outside this tree.
    if (node->type == XML_ELEMENT_NODE && node->children != nullptr) {
      node = node->children;
      continue;
    }
    while (node != nullptr && node != root && node->next == nullptr) node = node->parent;
    // The climb above stops at the nearest ancestor with a next sibling. In <a><b><c/></b><d/></a>
    // it goes from c up to b and then on to d. Arriving back at the root ends the walk, so
    // comments that follow the root are not visited.
    if (node == nullptr || node == root) break;
    node = node->next;
  }
  return found;
}

// An attribute's text; entity references add nothing (none are expanded).
std::optional<std::string> noteXmlAttribute(const xmlNode* node, const char* name) {
  // No value and an empty value are different answers: nullopt when the attribute is absent, ""
  // when it is there without text.
  for (const xmlAttr* attr = node->properties; attr != nullptr; attr = attr->next) {
    if (!xmlStrEqual(attr->name, noteXmlName(name))) continue;
    std::string value;
    // A value can be split over several text nodes around an entity reference, so the pieces are
    // joined.
    for (const xmlNode* part = attr->children; part != nullptr; part = part->next) {
      if (part->type == XML_TEXT_NODE && part->content != nullptr) {
        value += reinterpret_cast<const char*>(part->content);
      }
    }
    return value;
  }
  return std::nullopt;
}

// The attributes of one element, read the way the note file's numbers are read.
class NoteXmlElement {
 public:
  // Borrows the node; the element must not be used once the document is freed.
  explicit NoteXmlElement(const xmlNode* node) : node_(node) {}

  // True for an attribute that is present but empty; its integer then reads as 0 and replaces the
  // record's default.
  bool has(const char* name) const { return noteXmlAttribute(node_, name).has_value(); }
  std::string text(const char* name) const { return noteXmlAttribute(node_, name).value_or(""); }
  // Decimal prefix, fraction dropped; 0 when missing. Pen widths and page fields
  // are 32-bit in the records; colours stay 64-bit.
  int64_t integer(const char* name) const { return Strings::integerValue(text(name)); }
  // Saturates instead of wrapping, so an oversized pen width becomes INT32_MAX and not an
  // arbitrary small or negative number.
  int32_t integer32(const char* name) const { return clamp32(integer(name)); }
  // The fraction is dropped before scaling: "10.9" at scale 2 gives 20, not 21.8.
  CGPoint point(const char* x, const char* y, double scale = 1) const {
    return CGPoint{scale * static_cast<double>(integer(x)), scale * static_cast<double>(integer(y))};
  }
  CGSize size(const char* width, const char* height, double scale = 1) const {
    return CGSize{scale * static_cast<double>(integer(width)), scale * static_cast<double>(integer(height))};
  }
  // What every shape carries: its colour (when given), "Relative" and "datetime".
  void readStamp(base_note_object& shape) const {
    // Without the attribute the shape keeps the colour it was constructed with, whereas the two
    // texts below are overwritten even when missing and then become "".
    if (has("Color")) shape.m_color = integer("Color");
    shape.m_relative = text("Relative");
    shape.m_date_time = text("datetime");
  }

  // A bare cast would keep only the low 32 bits: 4294967297 would come out as 1 instead of
  // INT32_MAX.
  static int32_t clamp32(int64_t value) {
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
  }

 private:
  const xmlNode* node_;
};

// The parts between commas; "1,2," gives "1", "2" and "".
std::vector<std::string> noteXmlSplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  size_t begin = 0;
  for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', begin)) {
    parts.push_back(text.substr(begin, comma - begin));
    begin = comma + 1;
  }
  // The remainder is added even when empty, so the result has at least one part; an empty text
  // gives a single "".
  parts.push_back(text.substr(begin));
  return parts;
}

// The shapes of the elements, coordinates scaled by `s` where the file's reference
// size asks for it.
std::shared_ptr<base_note_object> noteXmlReadLine(const NoteXmlElement& e, double s) {
  auto line = std::make_shared<note_straightline>();
  line->m_note_shape_id = base_note_object::kStraightLine;
  // Each guard leaves the record's default in place when the attribute is absent. A point or a
  // size is taken only when both of its halves are given.
  if (e.has("PenWidth")) line->m_pen_width = e.integer32("PenWidth");
  if (e.has("X") && e.has("Y")) line->m_start_point = e.point("X", "Y", s);
  if (e.has("Width") && e.has("Height")) line->m_shape_size = e.size("Width", "Height", s);
  e.readStamp(*line);
  return line;
}

// Band heights that read back as highlight bands; other heights are areas.
bool noteXmlIsBandHeight(int64_t height) { return height == 7 || height == 10 || height == 15; }

std::shared_ptr<base_note_object> noteXmlReadHighLight(const NoteXmlElement& e, double s) {
  std::shared_ptr<base_note_object> shape;
  // Bands and areas share the HighLight element, and the height alone tells them apart. A missing
  // height reads as 0 and so gives an area.
  if (noteXmlIsBandHeight(e.integer("Height"))) {
    // A band is kept by its top edge, unscaled; its record holds the centre line.
    shape = std::make_shared<note_highlight_line>();
    shape->m_note_shape_id = base_note_object::kHighlightLine;
    shape->m_pen_width = e.integer32("PenWidth");
    if (e.has("X") && e.has("Y")) {
      shape->m_start_point = e.point("X", "Y");
      // Integer halves, as in noteData, so the centre survives a round trip: centre 100 with
      // height 15 is written as Y 93, and 93 + 7 gives 100 again.
      shape->m_start_point.y += static_cast<double>(e.integer("Height") / 2);
    }
    if (e.has("Width") && e.has("Height")) shape->m_shape_size = e.size("Width", "Height");
  } else {
    // Areas, unlike bands, are scaled, and absent attributes read as 0 here instead of keeping
    // defaults.
    shape = std::make_shared<note_rectangle>();
    shape->m_note_shape_id = base_note_object::kRectangle;
    shape->m_start_point = e.point("X", "Y", s);
    shape->m_shape_size = e.size("Width", "Height", s);
  }
  e.readStamp(*shape);
  return shape;
}

std::shared_ptr<base_note_object> noteXmlReadFreedomLine(const NoteXmlElement& e, double s) {
  auto line = std::make_shared<note_freeline>();
  line->m_note_shape_id = base_note_object::kFreeLine;
  line->m_pen_width = e.integer32("PenWidth");
  line->m_start_point = e.point("X", "Y", s);
  // Offset and size stay unscaled, unlike the start and the points. noteData fills the size with
  // the page picture's dimensions, so it does not measure the line.
  line->m_offset_point = e.point("OffsetX", "OffsetY");
  line->m_shape_size = e.size("Width", "Height");
  e.readStamp(*line);
  // The points pair up to the shorter list; a pair with an empty part is skipped.
  const std::vector<std::string> xs = noteXmlSplitCommas(e.text("POINTX"));
  const std::vector<std::string> ys = noteXmlSplitCommas(e.text("POINTY"));
  for (size_t i = 0; i < xs.size() && i < ys.size(); ++i) {
    // noteData ends both lists with a comma, so the last pair is normally empty and is dropped
    // here. Skipping by index keeps the remaining x and y values matched.
    if (xs[i].empty() || ys[i].empty()) continue;
    // Each part is cut to a whole number before scaling: "12.750000" at scale 2 gives 24.
    line->m_points.push_back(CGPoint{s * static_cast<double>(Strings::integerValue(xs[i])),
                                     s * static_cast<double>(Strings::integerValue(ys[i]))});
  }
  return line;
}

std::shared_ptr<base_note_object> noteXmlReadNote(const NoteXmlElement& e, double s) {
  auto paper = std::make_shared<note_notepaper>();
  paper->m_note_shape_id = base_note_object::kNotePaper;
  paper->m_start_point = e.point("X", "Y", s);
  paper->m_shape_size = e.size("Width", "Height", s);
  paper->m_text = e.text("Text");
  e.readStamp(*paper);
  return paper;
}

using NoteXmlShapeReader = std::shared_ptr<base_note_object> (*)(const NoteXmlElement&, double);
// Four element names cover five shape kinds, because HighLight yields bands and areas. A new shape
// needs an entry here and a case in noteData's switch.
constexpr std::pair<const char*, NoteXmlShapeReader> kNoteShapeReaders[] = {
    {"Line", noteXmlReadLine}, {"HighLight", noteXmlReadHighLight},
    {"FreedomLine", noteXmlReadFreedomLine}, {"Note", noteXmlReadNote}};

// The first "value" under //Notation/<group>/<name>.
std::string noteXmlHeaderValue(const std::vector<const xmlNode*>& notations, const char* group,
                               const char* name) {
  // The search runs over all the given Notation elements, so a group missing from the first can
  // come from a later one. The first matching field ends it, even if that field has no "value" and
  // the answer is "".
  for (const xmlNode* notation : notations) {
    for (const xmlNode* header : noteXmlChildren(notation, group)) {
      for (const xmlNode* field : noteXmlChildren(header, name)) {
        return NoteXmlElement(field).text("value");
      }
    }
  }
  return {};
}

// The band's height as written: the pen width from 4 up, else 10.
int noteXmlBandHeight(int32_t penWidth) { return penWidth < 4 ? 10 : penWidth; }

// Takes raw text: characters such as & and < are escaped when the tree is written out. xmlNewProp
// appends without looking for an existing attribute, so each name may be set only once per node.
void noteXmlSetProp(xmlNode* node, const char* name, const std::string& value) {
  xmlNewProp(node, noteXmlName(name), reinterpret_cast<const xmlChar*>(value.c_str()));
}

// The child is linked into the parent's tree and freed with the document. No content is passed,
// because xmlNewChild would interpret entity references in it; text goes into attributes instead.
xmlNode* noteXmlAddChild(xmlNode* parent, const char* name) {
  return xmlNewChild(parent, nullptr, noteXmlName(name), nullptr);
}

// Gives the form <Author value="..."/>, which noteXmlHeaderValue looks for.
void noteXmlAddValue(xmlNode* parent, const char* name, const std::string& value) {
  noteXmlSetProp(noteXmlAddChild(parent, name), "value", value);
}

// "%.0f" of a coordinate.
std::string noteXmlRound(double value) { return stringWithFormat("%.0f", value); }

// "Relative", "X", "Y", "Width" and "Height" of a shape written by its start and size.
void noteXmlSetPlace(xmlNode* node, const std::string& relative, CGPoint start, CGSize size) {
  noteXmlSetProp(node, "Relative", relative);
  noteXmlSetProp(node, "X", noteXmlRound(start.x));
  noteXmlSetProp(node, "Y", noteXmlRound(start.y));
  noteXmlSetProp(node, "Width", noteXmlRound(size.width));
  noteXmlSetProp(node, "Height", noteXmlRound(size.height));
}

// The colour arrives as text so that a sticky note can pass a fixed value in place of its own.
void noteXmlSetStamp(xmlNode* node, const std::string& color, const std::string& dateTime) {
  noteXmlSetProp(node, "Color", color);
  noteXmlSetProp(node, "datetime", dateTime);
}

}  // namespace

// --- Files ------------------------------------------------------------------------

std::string note_xml_controller::noteFileName(std::string_view fvid, std::string_view userId) {
  return NoteFiles::noteFileName(fvid, userId);
}

std::string note_xml_controller::getNoteFileName() const {
  // Without a book the name is built from an empty id; noteFilePath returns before it could use
  // such a name.
  return noteFileName(m_book_info ? m_book_info->m_fvid : std::string(), userUUID);
}

std::string note_xml_controller::work_dir() const {
  return m_book_info ? BookFolders::workingFolder(*m_book_info) : BookFolders::workingFolder(book_info());
}

std::optional<std::string> note_xml_controller::noteFilePath() const {
  // The id becomes part of a file name, so it is checked as a path component before a path is
  // built from it.
  if (!m_book_info || !SafePath::component(m_book_info->m_fvid)) return std::nullopt;
  return BookFolders::bookFile(*m_book_info, getNoteFileName());
}

bool note_xml_controller::addSkipBackupAttributeToItemAtURL(const std::string& path) {
  return BackupExclusion::setExcluded(path);
}

std::shared_ptr<note_info> note_xml_controller::ParseXML() {
  // Cleared first, so that after a failure noteInfo() is empty and does not still show the
  // previously loaded record.
  m_note_info.reset();
  const std::optional<std::string> path = noteFilePath();
  if (!path) return nullptr;
  NSFileManager& files = NSFileManager::defaultManager();
  if (!files.fileExistsAtPath(*path)) {
    // Reached only when the user's own file is absent, so the rename cannot replace notes already
    // stored under the new name.
    const auto earlier = BookFolders::bookFile(*m_book_info, m_book_info->m_fvid + kNoteFileExtension);
    if (earlier && files.fileExistsAtPath(*earlier)) files.moveItemAtPath(*earlier, *path);
  }
  // Asked again because the rename may just have supplied the file. If there is still none, the
  // new record exists in memory only; nothing is written until a save.
  if (!files.fileExistsAtPath(*path)) {
    m_note_info = create_base_note();
    return m_note_info;
  }
  // Null here means the file exists but could not be read or parsed, which is distinct from an
  // empty record. Passing that null on to save_note_file writes nothing, so the file on disk is
  // kept.
  m_note_info = read_note_file(*path);
  return m_note_info;
}

std::shared_ptr<note_info> note_xml_controller::read_note_file(const std::string& path) {
  std::optional<std::string> bytes = PrivateFile::read(path, kMaxNoteFileBytes);
  if (!bytes) return nullptr;
  // The bytes stay in the controller after parsing; when the read fails, the earlier ones are left
  // untouched.
  m_xml_data = std::move(*bytes);
  return parseNoteData(m_xml_data);
}

// Both header objects are created even without a book, so a caller can reach them without a null
// check; their fields are then at their defaults.
std::shared_ptr<note_info> note_xml_controller::create_base_note() const {
  auto notes = std::make_shared<note_info>();
  notes->m_note_book = std::make_shared<note_book_info>();
  if (m_book_info) {
    notes->m_note_book->m_book_name = m_book_info->m_book_name;
    notes->m_note_book->m_author = m_book_info->m_author;
    notes->m_note_book->m_fvid = m_book_info->m_fvid;
    notes->m_note_book->m_publisher = m_book_info->m_publisher;
    notes->m_note_book->m_publish_time = m_book_info->m_publish_date;
  }
  notes->m_note_creater = std::make_shared<note_creater_info>();
  return notes;
}

void note_xml_controller::save_note_file(const std::shared_ptr<note_info>& notes) {
  if (!notes) return;
  const std::optional<std::string> path = noteFilePath();
  if (!path) return;
  // The bytes are complete before the disk is touched. An empty result means the document could
  // not be built or dumped, and returning then leaves the old file in place.
  const std::string bytes = noteData(*notes);
  if (bytes.empty()) return;
  // writeNoteFile fails when the folder is missing, so the folder has to be made first.
  NSFileManager::defaultManager().createDirectoryAtPath(path->substr(0, path->rfind('/')), true);
  writeNoteFile(*path, bytes);
}

bool note_xml_controller::writeNoteFile(const std::string& path, std::string_view bytes) {
  // One note file write at a time in the process: saves come from the drawing
  // layer's workers and from the main thread.
  return NoteFiles::writeNoteFile(path, bytes);
}

// --- Reading ----------------------------------------------------------------------

std::shared_ptr<note_info> note_xml_controller::parseNoteData(std::string_view bytes) const {
  // The limit is repeated here because this method also accepts bytes that did not come through
  // read_note_file, and the size is narrowed to int below. The encoding is checked because the
  // parser is told to expect UTF-8.
  if (bytes.empty() || bytes.size() > kMaxNoteFileBytes || !Strings::isValidUtf8(bytes)) return nullptr;
  noteXmlInitParser();
  // XML_PARSE_NONET forbids network access. Recovery mode is not requested, so a malformed
  // document gives null and not a partial tree, and without XML_PARSE_NOENT entity references stay
  // unexpanded.
  std::unique_ptr<xmlDoc, NoteXmlDocFree> doc(
      xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "notes.ann", "UTF-8",
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!doc) return nullptr;
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  if (root == nullptr) return nullptr;

  const book_info emptyBook;
  const book_info& book = m_book_info ? *m_book_info : emptyBook;
  const bool pad = DeviceProfile::current().isPad();
  // Coordinates taken on a page shown at another size are scaled to this device's.
  auto scaleOf = [&](const NoteXmlElement& shape) {
    // noteData writes "Relative" as "0,width,height", so the text after the last comma is the
    // height the coordinates refer to. "0,320,460" read for a book with picture height 920, not on
    // a pad, gives 920 / 460 = 2.
    const std::string relative = shape.text("Relative");
    const size_t comma = relative.rfind(',');
    const double reference = Strings::doubleValue(comma == std::string::npos ? relative : relative.substr(comma + 1));
    // Written as a negation so that NaN is caught along with zero, negative and missing values;
    // all of these leave the coordinates unscaled.
    if (!(reference > 0)) return 1.0;
    // 1004 is the same value as note_view's kTabletBaseHeight; on a pad the book's own picture
    // height plays no part.
    if (pad) return 1004.0 / reference;
    if (book.m_n_picture_height < 1) return 460.0 / reference;
    return book.m_n_picture_height / reference;
  };

  auto notes = std::make_shared<note_info>();
  // Collected once at any depth, the root included; headers and pages are both looked up among
  // these elements.
  const std::vector<const xmlNode*> notations = noteXmlDescendants(root, "Notation");
  notes->m_note_book = std::make_shared<note_book_info>();
  notes->m_note_book->m_book_name = noteXmlHeaderValue(notations, "Book", "BookName");
  notes->m_note_book->m_author = noteXmlHeaderValue(notations, "Book", "Author");
  notes->m_note_book->m_publisher = noteXmlHeaderValue(notations, "Book", "Publisher");
  notes->m_note_book->m_publish_time = noteXmlHeaderValue(notations, "Book", "PublishTime");
  notes->m_note_book->m_fvid = noteXmlHeaderValue(notations, "Book", "FVnum");
  notes->m_note_creater = std::make_shared<note_creater_info>();
  notes->m_note_creater->m_user_id = noteXmlHeaderValue(notations, "Noter", "UserID");
  notes->m_note_creater->m_create_time = noteXmlHeaderValue(notations, "Noter", "CreateTime");
  notes->m_note_creater->m_modify_time = noteXmlHeaderValue(notations, "Noter", "ModifyTime");

  const transPageNum numbering;
  for (const xmlNode* notation : notations) {
    for (const xmlNode* pageNode : noteXmlChildren(notation, "Page")) {
      const NoteXmlElement pageElement(pageNode);
      auto page = std::make_shared<note_page>();
      if (pageElement.has("Type")) page->m_page_type = pageElement.integer32("Type");
      if (pageElement.has("PageNum")) {
        // The file stores a page as a type and a number, while the record keeps one index from 0,
        // hence the minus 1. It is widened to 64 bits first so that the subtraction cannot
        // overflow. noteData adds the 1 back before asking for the pair.
        page->m_page_num = NoteXmlElement::clamp32(
            static_cast<int64_t>(numbering.pageInAll(pageElement.integer32("Type"),
                                                     pageElement.integer32("PageNum"), book)) - 1);
      }
      if (pageElement.has("Insert")) page->m_insert = pageElement.integer32("Insert");
      if (pageElement.has("Width")) page->m_page_width = pageElement.integer32("Width");
      if (pageElement.has("Height")) page->m_page_height = pageElement.integer32("Height");

      // By element, in this order: the shapes come back grouped by kind.
      for (const auto& [name, reader] : kNoteShapeReaders) {
        for (const xmlNode* node : noteXmlChildren(pageNode, name)) {
          const NoteXmlElement e(node);
          // The scale is worked out per shape, because shapes on one page may carry different
          // "Relative" values.
          page->m_notes_array.push_back(reader(e, scaleOf(e)));
        }
      }
      // Pages keep the file's order and are added even without shapes; two Page elements with the
      // same number stay two records.
      notes->m_note_page_array.push_back(page);
    }
  }
  return notes;
}

// --- Writing ----------------------------------------------------------------------

std::string note_xml_controller::noteData(const note_info& notes) const {
  noteXmlInitParser();
  const book_info emptyBook;
  const book_info& book = m_book_info ? *m_book_info : emptyBook;
  std::unique_ptr<xmlDoc, NoteXmlDocFree> doc(xmlNewDoc(noteXmlName("1.0")));
  if (!doc) return {};
  xmlNode* root = xmlNewNode(nullptr, noteXmlName("Notation"));
  // From here the document owns the root and everything added below it, so one free releases the
  // whole tree.
  xmlDocSetRootElement(doc.get(), root);
  noteXmlSetProp(root, "Version", "1.0");

  // Stand in for absent header objects, so Book and Noter are still written with all their fields.
  const note_book_info noBook;
  const note_book_info& header = notes.m_note_book ? *notes.m_note_book : noBook;
  xmlNode* bookNode = noteXmlAddChild(root, "Book");
  noteXmlAddValue(bookNode, "BookName", header.m_book_name);
  noteXmlAddValue(bookNode, "Author", header.m_author);
  noteXmlAddValue(bookNode, "Publisher", header.m_publisher);
  noteXmlAddValue(bookNode, "PublishTime", header.m_publish_time);
  noteXmlAddValue(bookNode, "FVnum", header.m_fvid);

  const note_creater_info noCreator;
  const note_creater_info& creator = notes.m_note_creater ? *notes.m_note_creater : noCreator;
  xmlNode* noter = noteXmlAddChild(root, "Noter");
  noteXmlAddValue(noter, "UserID", creator.m_user_id);
  noteXmlAddValue(noter, "CreateTime", creator.m_create_time);
  noteXmlAddValue(noter, "ModifyTime", creator.m_modify_time);

  // parseNoteData does not read this count; it goes by the Page elements themselves.
  noteXmlSetProp(noteXmlAddChild(root, "TotalPage"), "NUM",
                 stringWithFormat("%i", static_cast<int64_t>(notes.m_note_page_array.size())));

  // The height comes last because the reader's scale divides by the number after the last comma.
  const std::string relative =
      stringWithFormat("%i,%i,%i", 0, book.m_n_picture_width, book.m_n_picture_height);
  const transPageNum numbering;
  for (const auto& page : notes.m_note_page_array) {
    if (!page) continue;
    // Reverses the reader's step: index 11 is looked up as page 12, which gives the type and
    // number to store. Widening before the addition keeps INT32_MAX from overflowing; the clamp
    // brings it back into range.
    const auto position = numbering.getPageinfo(
        NoteXmlElement::clamp32(static_cast<int64_t>(page->m_page_num) + 1), book);
    xmlNode* pageNode = noteXmlAddChild(root, "Page");
    noteXmlSetProp(pageNode, "Type", stringWithFormat("%d", position->currentPageType));
    noteXmlSetProp(pageNode, "PageNum", stringWithFormat("%d", position->currentNo));
    noteXmlSetProp(pageNode, "Insert", stringWithFormat("%d", page->m_insert));
    noteXmlSetProp(pageNode, "Width", stringWithFormat("%d", page->m_page_width));
    noteXmlSetProp(pageNode, "Height", stringWithFormat("%d", page->m_page_height));

    for (const auto& shape : page->m_notes_array) {
      if (!shape) continue;
      const int32_t kind = shape->m_note_shape_id;
      // Kinds outside this range are left out of the file, and their m_relative is not touched.
      if (kind < base_note_object::kNotePaper || kind > base_note_object::kRectangle) continue;
      // This changes the caller's shapes although the record is passed as const, so no other
      // thread may use the same shapes meanwhile. The comparison avoids a write when the text
      // already matches.
      if (shape->m_relative != relative) shape->m_relative = relative;
      const CGPoint start = shape->m_start_point;
      const CGSize size = shape->m_shape_size;
      const std::string color = stringWithFormat("%ld", shape->m_color);
      switch (kind) {
        case base_note_object::kStraightLine: {
          xmlNode* n = noteXmlAddChild(pageNode, "Line");
          noteXmlSetProp(n, "PenWidth", stringWithFormat("%d", shape->m_pen_width));
          noteXmlSetPlace(n, relative, start, size);
          noteXmlSetStamp(n, color, shape->m_date_time);
          break;
        }
        case base_note_object::kHighlightLine: {
          // A band is kept by its top edge and its height.
          const int band = noteXmlBandHeight(shape->m_pen_width);
          xmlNode* n = noteXmlAddChild(pageNode, "HighLight");
          noteXmlSetProp(n, "PenWidth", stringWithFormat("%d", shape->m_pen_width));
          noteXmlSetProp(n, "Relative", relative);
          noteXmlSetProp(n, "X", noteXmlRound(start.x));
          // `band / 2` is integer division, matching the reader. A pen width of 3 is written as
          // height 10, so centre 100 gives Y 95; a pen width of 7 keeps height 7 and gives Y 97.
          noteXmlSetProp(n, "Y", noteXmlRound(start.y - band / 2));
          noteXmlSetProp(n, "Width", noteXmlRound(size.width));
          noteXmlSetProp(n, "Height", stringWithFormat("%i", band));
          noteXmlSetStamp(n, color, shape->m_date_time);
          break;
        }
        case base_note_object::kRectangle: {
          // Shares the element name with bands but carries no PenWidth; the reader does not ask
          // for one when the height marks an area.
          xmlNode* n = noteXmlAddChild(pageNode, "HighLight");
          noteXmlSetPlace(n, relative, start, size);
          noteXmlSetStamp(n, color, shape->m_date_time);
          break;
        }
        case base_note_object::kFreeLine: {
          // The kind is a plain field and does not prove the object's class. If the cast fails,
          // the line is still written, with empty point lists and a zero offset.
          const auto* line = dynamic_cast<const note_freeline*>(shape.get());
          std::string xs, ys;
          if (line) {
            for (const CGPoint& p : line->m_points) {
              // Each number is followed by a comma, the last one too: 10 and 20 become
              // "10.000000,20.000000,".
              xs += stringWithFormat("%f,", p.x);
              ys += stringWithFormat("%f,", p.y);
            }
          }
          const CGPoint offset = line ? line->m_offset_point : CGPoint{};
          xmlNode* n = noteXmlAddChild(pageNode, "FreedomLine");
          noteXmlSetProp(n, "PenWidth", stringWithFormat("%d", shape->m_pen_width));
          noteXmlSetProp(n, "Relative", relative);
          noteXmlSetProp(n, "X", noteXmlRound(start.x));
          noteXmlSetProp(n, "Y", noteXmlRound(start.y));
          noteXmlSetProp(n, "OffsetX", noteXmlRound(offset.x));
          noteXmlSetProp(n, "OffsetY", noteXmlRound(offset.y));
          // The page picture's size, not the line's.
          noteXmlSetProp(n, "Width", stringWithFormat("%d", book.m_n_picture_width));
          noteXmlSetProp(n, "Height", stringWithFormat("%d", book.m_n_picture_height));
          noteXmlSetStamp(n, color, shape->m_date_time);
          noteXmlSetProp(n, "POINTX", xs);
          noteXmlSetProp(n, "POINTY", ys);
          break;
        }
        case base_note_object::kNotePaper: {
          // As with free lines, a failed cast does not drop the shape: the note is written with
          // empty text.
          const auto* paper = dynamic_cast<const note_notepaper*>(shape.get());
          xmlNode* n = noteXmlAddChild(pageNode, "Note");
          noteXmlSetPlace(n, relative, start, size);
          noteXmlSetStamp(n, "255", shape->m_date_time);  // a sticky note's colour is always written so
          noteXmlSetProp(n, "Text", paper ? paper->m_text : std::string());
          break;
        }
        default:
          break;
      }
    }
  }

  xmlChar* out = nullptr;
  int length = 0;
  // libxml2 allocates the output buffer, so it has to go back through xmlFree after being copied.
  // If the dump fails, `out` stays null and the empty result tells save_note_file to leave the
  // file alone.
  xmlDocDumpMemory(doc.get(), &out, &length);
  std::string bytes;
  if (out != nullptr && length > 0) bytes.assign(reinterpret_cast<const char*>(out), static_cast<size_t>(length));
  xmlFree(out);
  return bytes;
}
