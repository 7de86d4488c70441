// The person-list engine on a list of 20,000 persons: each person's sort key from
// its name and pinyin, the sort by key, the letter sections and the index titles,
// against a plain std::stable_sort of keys already turned into UTF-16 plus one pass
// that cuts the sections.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/contacts/data/PersonListEngine.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "platform/core/Strings.h"

namespace {

// Both benchmark names below spell this count out as 20000, so a change here has to be made there
// too.
constexpr int kPersonListBenchPersons = 20000;

struct PersonListBenchSyllable {
  const char* character;
  const char* pinyin;
};

// 42 entries, some sharing a pinyin (李 and 丽, or 杨, 阳 and 洋), so different names can get equal
// pinyin. Whole names repeat as well: the 10,000 two-character persons have only 42 × 42 = 1,764
// names to share.
constexpr PersonListBenchSyllable kPersonListBenchSyllables[] = {
    {"张", "zhang"}, {"王", "wang"},  {"李", "li"},   {"赵", "zhao"}, {"陈", "chen"}, {"刘", "liu"},
    {"杨", "yang"},  {"黄", "huang"}, {"周", "zhou"}, {"吴", "wu"},   {"徐", "xu"},   {"孙", "sun"},
    {"马", "ma"},    {"朱", "zhu"},   {"胡", "hu"},   {"郭", "guo"},  {"何", "he"},   {"高", "gao"},
    {"林", "lin"},   {"罗", "luo"},   {"欧", "ou"},   {"阳", "yang"}, {"修", "xiu"},  {"明", "ming"},
    {"伟", "wei"},   {"芳", "fang"},  {"娜", "na"},   {"敏", "min"},  {"静", "jing"}, {"丽", "li"},
    {"强", "qiang"}, {"磊", "lei"},   {"军", "jun"},  {"洋", "yang"}, {"勇", "yong"}, {"艳", "yan"},
    {"杰", "jie"},   {"涛", "tao"},   {"超", "chao"}, {"秀", "xiu"},  {"霞", "xia"},  {"平", "ping"},
};

// The persons as the service delivers them, in the service's order.
const std::vector<std::shared_ptr<PersonInfo>>& personListBenchPersons() {
  // Built once, on the first call. Both benchmarks work on these same PersonInfo objects, so a
  // change made to one through its pointer is seen by the other.
  static const auto persons = [] {
    std::vector<std::shared_ptr<PersonInfo>> list;
    const size_t pool = std::size(kPersonListBenchSyllables);
    // A fixed seed gives the same names in each run, which keeps timings comparable.
    unsigned seed = 12345;
    for (int i = 0; i < kPersonListBenchPersons; ++i) {
      auto person = std::make_shared<PersonInfo>();
      person->uid = std::to_string(810000 + i);
      // Even positions get two characters, odd ones three.
      const int length = 2 + static_cast<int>(i % 2);
      for (int k = 0; k < length; ++k) {
        seed = seed * 1103515245u + 12345u;
        // The upper bits pick the syllable, because the low bits of such a generator repeat after
        // short periods.
        const auto& syllable = kPersonListBenchSyllables[(seed >> 16) % pool];
        person->name += syllable.character;
        if (k) person->pinyin += ' ';
        person->pinyin += syllable.pinyin;
      }
      // Positions 0, 97, 194 and so on up to 19,982, 207 persons in all, have "#" in place of
      // their pinyin but keep their name.
      if (i % 97 == 0) person->pinyin.assign(1, '#');
      list.push_back(std::move(person));
    }
    return list;
  }();
  return persons;
}

// A copy of the pinyin as first built. It has to be taken before the engine first sorts, since the
// copy is what each iteration starts from.
const std::vector<std::string>& personListBenchDeliveredPinyin() {
  static const auto pinyin = [] {
    std::vector<std::string> list;
    for (const auto& person : personListBenchPersons()) list.push_back(person->pinyin);
    return list;
  }();
  return pinyin;
}

void BM_PersonListOurs(benchmark::State& state) {
  const auto& persons = personListBenchPersons();
  const auto& delivered = personListBenchDeliveredPinyin();
  PersonListEngine engine;
  for (auto _ : state) {
    // Putting the input back is not timed. The pinyin and the delivered order are both restored,
    // so no iteration gets a list that is already sorted or strings an earlier pass has changed.
    state.PauseTiming();
    for (size_t i = 0; i < persons.size(); ++i) persons[i]->pinyin = delivered[i];
    engine.personListArray = persons;
    state.ResumeTiming();
    engine.startArraySort();
    benchmark::DoNotOptimize(engine.indexArray.data());
    benchmark::DoNotOptimize(engine.personSectionArray.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(persons.size()));
}
BENCHMARK(BM_PersonListOurs)->Name("person_list/ours_20000")->Unit(benchmark::kMillisecond);

void BM_PersonListReference(benchmark::State& state) {
  const auto& persons = personListBenchPersons();
  // The keys, built and turned into UTF-16 before the clock runs.
  using Keyed = std::pair<std::u16string, std::shared_ptr<PersonInfo>>;
  std::vector<Keyed> unsorted;
  for (const auto& person : persons)
    unsorted.emplace_back(Strings::toUtf16(PersonListEngine::getPinYin(person->name, person->pinyin)), person);
  std::vector<Keyed> keyed;
  std::vector<std::vector<std::shared_ptr<PersonInfo>>> sections;
  std::vector<char16_t> titles;
  for (auto _ : state) {
    state.PauseTiming();
    keyed = unsorted;
    state.ResumeTiming();
    // Only the keys are compared, so persons with equal keys stay in delivered order. The pair's
    // own operator< would go on to compare the pointers.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.first < b.first; });
    sections.clear();
    titles.clear();
    for (const auto& [key, person] : keyed) {
      char16_t title = key.empty() ? u'#' : key[0];
      // Lower-case letters are folded, so a key starting with z goes under Z; an empty key goes
      // under #.
      if (title >= u'a' && title <= u'z') title = static_cast<char16_t>(title - u'a' + u'A');
      // Looking at the last title alone is enough because the sort has put keys with the same
      // first character side by side. Titles and sections grow together, so they share an index,
      // and the first person always opens a section before back() is used.
      if (titles.empty() || titles.back() != title) {
        titles.push_back(title);
        sections.emplace_back();
      }
      sections.back().push_back(person);
    }
    benchmark::DoNotOptimize(titles.data());
    benchmark::DoNotOptimize(sections.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(persons.size()));
}
BENCHMARK(BM_PersonListReference)->Name("person_list/reference_20000")->Unit(benchmark::kMillisecond);

}  // namespace
