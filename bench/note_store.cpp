// The notes list of one notebook: 500 notes with five picture markers each read
// through the note store, the pictures of the list looked up at once as the list
// screen does, then each note's display dictionary (content without markers) and
// its summary as its cell makes them, against one plain
// SQLite connection reading the same rows and looking up the same pictures, in one
// run. The files live in $QM_BENCH_DIR (default /dev/shm, a tmpfs).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/notes/data/NoteSqlite.h"
#include "app/notes/screens/NoteTool.h"
#include "app/notes/data/records/NoteImageInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "bench/support/ScratchFolders.h"
#include "platform/core/AppHome.h"
#include "platform/core/Strings.h"

namespace {

constexpr int kNoteBenchNotes = 500;
constexpr int kNoteBenchMarkers = 5;
constexpr size_t kNoteBenchSummary = 20;
constexpr const char* kNoteBenchNotebook = "book-1";

std::string noteBenchPictureId(int note, int marker) {
  return "pic-" + std::to_string(note) + "-" + std::to_string(marker);
}

void useNoteBenchHome() {
  static std::string root;
  if (root.empty()) {
    root = bench_support::ScratchFolders::make("qm-bench-notes");
    AppHome::use(root);
    std::filesystem::create_directories(sqliteObject::storeFolder());
    NoteSqlite store;
    store.createNoteSqlite();
    store.createNoteTables();
    for (int i = 0; i < kNoteBenchNotes; ++i) {
      NoteInfo note;
      note.noteCid = "note-" + std::to_string(i);
      note.fileCid = kNoteBenchNotebook;
      note.title = i % 2 == 0 ? "" : "读书笔记" + std::to_string(i);
      note.updateTime = 1766000000000 + i * 60000;
      note.createTime = note.updateTime;
      std::string content;
      for (int m = 0; m < kNoteBenchMarkers; ++m) {
        content += "第" + std::to_string(m + 1) + "段：渡口、白塔和溪水，翠翠在岸边等了一个夏天。\n";
        content += std::string(NoteTool::kMarkerOpen) + noteBenchPictureId(i, m) + NoteTool::kMarkerClose;
        NoteImageInfo picture;
        picture.imageId = noteBenchPictureId(i, m);
        picture.urlStr = "http://img.test/notes/" + picture.imageId + ".jpg";
        picture.width = 1200;
        picture.height = 800;
        store.insertNoteImageInfo(picture);
      }
      note.content = content + "\n完";
      store.insertNoteInfo(note);
    }
  }
  AppHome::use(root);
}

void BM_NoteList_ours(benchmark::State& state) {
  useNoteBenchHome();
  size_t pictures = 0;
  for (auto _ : state) {
    NoteSqlite store;
    store.selectNoteInfoList(std::string(kNoteBenchNotebook));
    NoteTool::noteDictionariesWithNoteInfos(store.noteArray());  // as the list screen does
    for (const auto& note : store.noteArray()) {
      const NoteTool::NoteDisplay display = NoteTool::noteDictionaryWithNoteInfo(*note);
      benchmark::DoNotOptimize(NoteTool::titleByNoteInfo(*note, kNoteBenchSummary));
      if (display.imageInfos) pictures += display.imageInfos->size();
    }
  }
  if (pictures != static_cast<size_t>(state.iterations()) * kNoteBenchNotes * kNoteBenchMarkers) {
    state.SkipWithError("pictures missing");
  }
  state.SetItemsProcessed(state.iterations() * kNoteBenchNotes);
}
BENCHMARK(BM_NoteList_ours)->Name("NoteList/ours")->UseRealTime()->Unit(benchmark::kMillisecond);

struct NoteBenchPicture {
  std::string imageId, urlStr, asserturlStr;
  double width = 0, height = 0;
};

// The plain program: one connection, the same note query, each marker's picture by
// one prepared look-up, the content without markers and the summary made by hand.
void BM_NoteList_reference(benchmark::State& state) {
  useNoteBenchHome();
  const std::string path = sqliteObject::storeFolder() + "/" + NoteSqlite::kFileName;
  const std::string user = NoteSqlite::getCurrentUserID();
  const std::string open = NoteTool::kMarkerOpen;
  const std::string close = NoteTool::kMarkerClose;
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_busy_timeout(db, sqliteObject::kBusyTimeoutMs);
  size_t pictures = 0;
  for (auto _ : state) {
    sqlite3_stmt* notes = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT noteId, fileId, noteCid, fileCid, version, state, files_url, title, content, "
                       "updateTime, createTime, open, top, quoteInfo FROM noteInfoTable WHERE userID = ? AND "
                       "fileCid = ? AND state != 2 ORDER BY updateTime DESC",
                       -1, &notes, nullptr);
    sqlite3_bind_text(notes, 1, user.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(notes, 2, kNoteBenchNotebook, -1, SQLITE_STATIC);
    sqlite3_stmt* lookup = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT imageId, urlStr, asserturlStr, width, height FROM noteImageInfoTable WHERE imageId = ? "
                       "ORDER BY ID LIMIT 1",
                       -1, &lookup, nullptr);
    auto text = [](sqlite3_stmt* statement, int column) {
      const unsigned char* value = sqlite3_column_text(statement, column);
      return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
    };
    while (sqlite3_step(notes) == SQLITE_ROW) {
      const std::string noteCid = text(notes, 2);
      const std::string title = text(notes, 7);
      const std::string content = text(notes, 8);
      benchmark::DoNotOptimize(text(notes, 0) + text(notes, 1) + text(notes, 3) + text(notes, 4) + text(notes, 6) +
                               text(notes, 9) + text(notes, 10) + text(notes, 13));
      const std::string shareUrl = "http://group.test/share/note/" + noteCid + "/note_detail";
      std::string plain;
      std::vector<NoteBenchPicture> found;
      size_t position = 0;
      while (true) {
        const size_t start = content.find(open, position);
        const size_t end = start == std::string::npos ? std::string::npos : content.find(close, start + open.size());
        if (end == std::string::npos) break;
        plain += content.substr(position, start - position);
        const std::string id = content.substr(start + open.size(), end - start - open.size());
        sqlite3_reset(lookup);
        sqlite3_bind_text(lookup, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(lookup) == SQLITE_ROW) {
          found.push_back({text(lookup, 0), text(lookup, 1), text(lookup, 2), sqlite3_column_double(lookup, 3),
                           sqlite3_column_double(lookup, 4)});
        }
        position = end + close.size();
      }
      plain += content.substr(position);
      std::string summary;
      if (!title.empty()) {
        summary = title + NoteTool::kPictureMark;
      } else {
        const std::string line = plain.substr(0, plain.find('\n'));
        summary = Strings::prefixUtf16(line, kNoteBenchSummary) +
                  (Strings::utf16Length(line) > kNoteBenchSummary ? "...【图】" : "【图】");
      }
      benchmark::DoNotOptimize(summary);
      benchmark::DoNotOptimize(shareUrl);
      pictures += found.size();
    }
    sqlite3_finalize(lookup);
    sqlite3_finalize(notes);
  }
  sqlite3_close(db);
  if (pictures != static_cast<size_t>(state.iterations()) * kNoteBenchNotes * kNoteBenchMarkers) {
    state.SkipWithError("pictures missing");
  }
  state.SetItemsProcessed(state.iterations() * kNoteBenchNotes);
}
BENCHMARK(BM_NoteList_reference)->Name("NoteList/reference")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
