// The notes store at 1k, 10k and 100k notes (two pictures each): saving them
// (each note and its pictures, as a sync does) and reading one notebook's list with
// every note's display record (content without markers, its pictures looked up for
// the whole list at once), as the notes list does. Per-item rates should stay flat as the store grows. The
// files live in $QM_BENCH_DIR (default /dev/shm, a tmpfs).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "app/notes/data/NoteSqlite.h"
#include "app/notes/screens/NoteTool.h"
#include "app/notes/data/records/NoteImageInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "bench/support/ScratchFolders.h"
#include "platform/core/AppHome.h"

namespace {

constexpr int kGrowthMarkers = 2;
constexpr const char* kGrowthNotebook = "book-1";

// Saves notes [from, to) with their pictures into the store of the current home.
void saveGrowthNotes(int from, int to) {
  NoteSqlite store;
  for (int i = from; i < to; ++i) {
    NoteInfo note;
    note.noteCid = "note-" + std::to_string(i);
    note.fileCid = kGrowthNotebook;
    note.title = i % 2 == 0 ? "" : "读书笔记" + std::to_string(i);
    note.updateTime = 1766000000000 + int64_t{i} * 60000;
    note.createTime = note.updateTime;
    for (int m = 0; m < kGrowthMarkers; ++m) {
      NoteImageInfo picture;
      picture.imageId = "pic-" + std::to_string(i) + "-" + std::to_string(m);
      picture.urlStr = "http://img.test/notes/" + picture.imageId + ".jpg";
      picture.width = 1200;
      picture.height = 800;
      store.insertNoteImageInfo(picture);
      note.content += "第" + std::to_string(m + 1) + "段：渡口、白塔和溪水。\n" + NoteTool::kMarkerOpen +
                      picture.imageId + NoteTool::kMarkerClose;
    }
    store.insertNoteInfo(note);
  }
}

// A home whose store holds `notes` notes, made once per size and use (the saving
// benchmark adds notes to its stores).
void useGrowthHome(int notes, const std::string& use) {
  static std::map<std::pair<int, std::string>, std::string> homes;
  std::string& root = homes[{notes, use}];
  if (root.empty()) {
    root = bench_support::ScratchFolders::make("qm-bench-note-growth");
    AppHome::use(root);
    std::filesystem::create_directories(sqliteObject::storeFolder());
    NoteSqlite store;
    store.createNoteSqlite();
    store.createNoteTables();
    saveGrowthNotes(0, notes);
  }
  AppHome::use(root);
}

// Saving 500 more notes into a store of that size.
void BM_NoteSave(benchmark::State& state) {
  const int notes = static_cast<int>(state.range(0));
  useGrowthHome(notes, "save");
  constexpr int kSaved = 500;
  int next = notes;
  for (auto _ : state) {
    saveGrowthNotes(next, next + kSaved);
    next += kSaved;
  }
  state.SetItemsProcessed(state.iterations() * kSaved);
}
BENCHMARK(BM_NoteSave)->Name("NoteGrowth/save")->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(3)->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_NoteList(benchmark::State& state) {
  const int notes = static_cast<int>(state.range(0));
  useGrowthHome(notes, "list");
  size_t listed = 0;
  size_t pictures = 0;
  for (auto _ : state) {
    NoteSqlite store;
    store.selectNoteInfoList(std::string(kGrowthNotebook));
    for (const NoteTool::NoteDisplay& display : NoteTool::noteDictionariesWithNoteInfos(store.noteArray()))
      if (display.imageInfos) pictures += display.imageInfos->size();
    listed += store.noteArray().size();
  }
  if (listed != static_cast<size_t>(state.iterations()) * static_cast<size_t>(notes) ||
      pictures != listed * kGrowthMarkers)
    state.SkipWithError("notes or pictures missing");
  state.SetItemsProcessed(static_cast<int64_t>(listed));
}
BENCHMARK(BM_NoteList)->Name("NoteGrowth/list")->Arg(1000)->Arg(10000)->Arg(100000)->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
