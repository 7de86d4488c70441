// The chapter tree of a course as its profile arrives: 3,000 knowledge points (30
// chapters of 10 sections of 9 points, statuses mixed, in shuffled service order)
// flattened by Course::sortChapter, against a plain program doing the same
// ordering on plain structs through an id -> children map (the same depth-first
// walk, sibling sort and task-point lockers).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/course/data/records/Course.h"

namespace {

struct PlainPoint {
  std::string id;
  std::string parent;
  int64_t order = 0;
  std::string status;
};

// The points of the tree in a fixed shuffled order.
std::vector<PlainPoint> courseBenchPoints() {
  std::vector<PlainPoint> points;
  const char* statuses[] = {"open", "task", "open", "time", "task"};
  int next = 0;
  auto add = [&](const std::string& parent, int64_t order) {
    const std::string id = "k" + std::to_string(next);
    points.push_back({id, parent, order, statuses[next % 5]});
    ++next;
    return id;
  };
  for (int c = 0; c < 30; ++c) {
    const std::string chapter = add("0", 30 - c);
    for (int s = 0; s < 10; ++s) {
      const std::string section = add(chapter, s * 7 % 10);
      for (int p = 0; p < 8; ++p) add(section, p);
    }
  }
  while (points.size() < 3000) add("0", static_cast<int64_t>(points.size()));
  std::mt19937 random(2026);
  std::shuffle(points.begin(), points.end(), random);
  return points;
}

const std::vector<PlainPoint>& courseBenchInput() {
  static const std::vector<PlainPoint> points = courseBenchPoints();
  return points;
}

Course::ChapterList courseBenchChapters() {
  Course::ChapterList chapters;
  for (const PlainPoint& point : courseBenchInput()) {
    auto chapter = std::make_shared<Chapter>();
    chapter->ID = point.id;
    chapter->parentID = point.parent;
    chapter->indexOrder = point.order;
    chapter->status = point.status;
    chapters.push_back(std::move(chapter));
  }
  return chapters;
}

void BM_CourseChapters_ours(benchmark::State& state) {
  const Course::ChapterList shuffled = courseBenchChapters();
  Course course;
  for (auto _ : state) {
    course.chapterList = shuffled;
    course.sortChapter();
    benchmark::DoNotOptimize(course.chapterList.back()->listPosition);
  }
  if (course.chapterList.size() != courseBenchInput().size()) state.SkipWithError("points were lost");
}
BENCHMARK(BM_CourseChapters_ours)->Name("CourseChapters/ours");

// The plain ordering: children lists by parent id, sorted by order, walked depth
// first; each point's position and the nearest task point before it.
struct PlainResult {
  std::vector<size_t> order;
  std::vector<std::optional<std::string>> lockers;
};

void plainSortChapters(const std::vector<PlainPoint>& points, PlainResult& result) {
  std::unordered_map<std::string, std::vector<size_t>> children;
  std::vector<size_t> roots;
  for (size_t i = 0; i < points.size(); ++i) {
    if (points[i].parent == "0") roots.push_back(i);
    else children[points[i].parent].push_back(i);
  }
  const auto byOrder = [&](size_t a, size_t b) { return points[a].order < points[b].order; };
  std::stable_sort(roots.begin(), roots.end(), byOrder);
  for (auto& [parent, list] : children) std::stable_sort(list.begin(), list.end(), byOrder);
  result.order.clear();
  result.lockers.assign(points.size(), std::nullopt);
  std::vector<size_t> pending(roots.rbegin(), roots.rend());
  std::optional<std::string> lastTask;
  while (!pending.empty()) {
    const size_t point = pending.back();
    pending.pop_back();
    result.lockers[point] = lastTask;
    if (points[point].status == "task") lastTask = points[point].id;
    result.order.push_back(point);
    const auto found = children.find(points[point].id);
    if (found != children.end()) pending.insert(pending.end(), found->second.rbegin(), found->second.rend());
  }
}

void BM_CourseChapters_reference(benchmark::State& state) {
  const std::vector<PlainPoint>& points = courseBenchInput();
  PlainResult result;
  for (auto _ : state) {
    plainSortChapters(points, result);
    benchmark::DoNotOptimize(result.order.back());
  }
  // Both give the same flattened order.
  Course course;
  course.chapterList = courseBenchChapters();
  course.sortChapter();
  for (size_t i = 0; i < result.order.size(); ++i) {
    if (course.chapterList[i]->ID != points[result.order[i]].id) state.SkipWithError("the orders differ");
  }
}
BENCHMARK(BM_CourseChapters_reference)->Name("CourseChapters/reference");

}  // namespace
