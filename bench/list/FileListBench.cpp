// The drawing list at 100,000 rows: adding 100,000 paths of which half are
// listed already (the duplicates refused), and sorting by each mode. Each
// is set against its floor measured in the same run: a hash set of the
// listed paths asked for every new one, and std::stable_sort of keys made
// beforehand. The goal: each within 3 times its floor.
#include <shell/CFileList.h>

#include <base/CStrUtil.h>
#include <jobs/CJobPrompter.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <numeric>
#include <string>
#include <unordered_set>
#include <vector>

namespace
{
const int kRows = 100000;
const int kRuns = 5;

// Refuses every duplicate and appends at the end.
class CNoDuplicates : public CJobPrompter
{
public:
    void ShowError(const std::wstring&, const std::wstring&) override {}
    BOOL AskYesNo(const std::wstring&, const std::wstring&) override { return TRUE; }
    int AskYesNoCancel(const std::wstring&, const std::wstring&) override { return IDNO; }
};

// Drawing paths as projects hold them: half in Chinese folders, names with
// numbers, some letters in either case.
std::wstring PathOf(int i)
{
    std::wstring folder = i % 2 ? CStrUtil::Format(L"/home/user/项目%d/图纸", i % 97)
                                : CStrUtil::Format(L"/home/user/Project%d/Drawings", i % 89);
    return folder + CStrUtil::Format(L"/%s%d.dxf", i % 3 ? L"plan" : L"PLAN", i);
}

std::wstring ResultOf(int i)
{
    return CStrUtil::Format(L"处理%d个（块引用%d个）", static_cast<int>((i * 7919LL) % 1000), static_cast<int>((i * 104729LL) % 100));
}

CFileList MakeList(int first, int count)
{
    CFileList list;
    std::vector<std::wstring> paths;
    for (int i = first; i < first + count; ++i)
        paths.push_back(PathOf(i));
    list.InsertFiles(paths);
    for (int row = 0; row < list.GetCount(); ++row)
    {
        list.SetRowResult(row, ResultOf(row));
        list.SetRowStatus(row, 1 + row % 3);
    }
    return list;
}

// The best of a few runs, in milliseconds; prepare runs untimed before each.
double Best(const std::function<void()>& prepare, const std::function<void()>& run)
{
    double best = 1e30;
    for (int i = 0; i < kRuns; ++i)
    {
        prepare();
        auto start = std::chrono::steady_clock::now();
        run();
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

void Report(const char* what, double ms, double floorMs)
{
    std::printf("%-34s %9.1f ms   floor %8.1f ms   %5.2fx %s\n", what, ms, floorMs, ms / floorMs,
                ms <= 3 * floorMs ? "" : "  over the goal");
}

void BenchInsert()
{
    CNoDuplicates prompter;
    CFileList base = MakeList(0, kRows);
    std::vector<std::wstring> added;
    for (int i = kRows / 2; i < kRows + kRows / 2; ++i)
        added.push_back(PathOf(i));

    CFileList list;
    double ms = Best(
        [&] {
            list = base;
            list.SetPrompter(&prompter);
        },
        [&] { list.InsertFiles(added); });
    if (list.GetCount() != kRows + kRows / 2)
        std::printf("unexpected count %d\n", list.GetCount());

    std::vector<std::wstring> listed = base.CollectListedPaths();
    size_t kept = 0;
    double floorMs = Best([] {},
                          [&] {
                              std::unordered_set<std::wstring> set(listed.begin(), listed.end());
                              kept = std::count_if(added.begin(), added.end(),
                                                   [&set](const std::wstring& p) { return !set.count(p); });
                          });
    if (kept != static_cast<size_t>(kRows / 2))
        std::printf("unexpected floor %zu\n", kept);
    Report("add 100,000, half listed", ms, floorMs);
}

// The keys a mode compares, made beforehand for the floor.
std::vector<std::string> FloorKeys(const CFileList& list, int mode)
{
    std::vector<std::string> keys;
    for (int row = 0; row < list.GetCount(); ++row)
    {
        const CFileEntry& entry = list.GetEntry(row);
        switch (mode)
        {
        case CFileList::SORT_FOLDER_NAME:
            keys.push_back(CFileList::TextSortKey(entry.m_strFolder) + '\0' + CFileList::TextSortKey(entry.m_strName));
            break;
        case CFileList::SORT_NAME_FOLDER:
            keys.push_back(CFileList::TextSortKey(entry.m_strName) + '\0' + CFileList::TextSortKey(entry.m_strFolder));
            break;
        case CFileList::SORT_RESULT_TEXT:
            keys.push_back(CFileList::TextSortKey(list.GetResult(row)));
            break;
        case CFileList::SORT_RESULT_NUMBER:
        {
            std::string digits = CFileList::NumberSortKey(list.GetResult(row));
            keys.push_back(std::string(1, static_cast<char>(digits.size())) + digits);
            break;
        }
        default:
            keys.push_back(std::string(1, static_cast<char>(list.GetImage(row))));
            break;
        }
    }
    return keys;
}

void BenchSort(int mode)
{
    CFileList base = MakeList(0, kRows);
    CFileList list;
    double ms = Best([&] { list = base; }, [&] { list.SortList(mode, FALSE); });

    std::vector<std::string> keys = FloorKeys(base, mode);
    std::vector<int> order(keys.size());
    double floorMs = Best([&] { std::iota(order.begin(), order.end(), 0); },
                          [&] {
                              std::stable_sort(order.begin(), order.end(),
                                               [&keys](int a, int b) { return keys[a] < keys[b]; });
                          });
    std::string what = "sort mode " + std::to_string(mode);
    Report(what.c_str(), ms, floorMs);
}
} // namespace

int main()
{
    BenchInsert();
    for (int mode = CFileList::SORT_FOLDER_NAME; mode <= CFileList::SORT_STATUS; ++mode)
        BenchSort(mode);
    return 0;
}
