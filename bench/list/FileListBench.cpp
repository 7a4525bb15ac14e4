// The drawing list at 100,000 rows: opening a list file, adding 100,000
// paths of which half are listed already (the duplicates refused), sorting
// by each mode, and saving the list. Each is set against its floor measured
// in the same run: the bounded text reader over the same file, the safe
// write of the same bytes, a hash set of the listed paths asked for every
// new one, and std::stable_sort of keys made beforehand. The goal: each
// within 3 times its floor.
#include <list/CFileList.h>
#include <list/CListFile.h>

#include <base/CFilePath.h>
#include <base/CSafeFile.h>
#include <base/CStrUtil.h>
#include <base/CTextFileReader.h>
#include <jobs/CJobPrompter.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
// The list saved, relative or absolute, against the safe write of the bytes
// that save wrote; then opened again (rows made), against the bounded reader
// taking the same file line by line.
void BenchListFile(const std::wstring& folder, BOOL relative)
{
    const CFileList base = MakeList(0, kRows);
    const std::wstring path = folder + (relative ? L"/relative.mop" : L"/absolute.mop");
    const char* form = relative ? "relative" : "absolute";
    CListFile file(path);
    double saveMs = Best([] {}, [&] {
        if (!file.WriteListFile(base.GetFileArray(), relative))
            std::printf("save failed: %ls\n", file.GetError().c_str());
    });

    std::string bytes;
    {
        CTextFileReader reader;
        reader.Open(path, false, true);
        std::string line;
        while (reader.ReadLine(line))
            bytes += line + "\r\n";
        if (static_cast<long long>(bytes.size()) != reader.GetSize())
            std::printf("unexpected floor bytes %zu of %lld\n", bytes.size(), reader.GetSize());
    }
    const std::wstring copy = folder + L"/copy.mop";
    std::wstring error;
    double saveFloorMs = Best([] {}, [&] {
        if (!CSafeFile::WriteAll(copy, bytes, error))
            std::printf("floor write failed: %ls\n", error.c_str());
    });
    Report((std::string("save 100,000, ") + form).c_str(), saveMs, saveFloorMs);

    CFileList list;
    double openMs = Best([&] { list.NewList(); }, [&] {
        CFileEntryArray entries;
        if (!file.ReadListFile(entries))
            std::printf("open failed: %ls\n", file.GetError().c_str());
        list.SetFiles(std::move(entries));
    });
    if (list.GetCount() != kRows)
        std::printf("unexpected count %d\n", list.GetCount());

    size_t lines = 0;
    double openFloorMs = Best([] {}, [&] {
        CTextFileReader reader;
        reader.Open(path, false, true);
        std::wstring line;
        for (lines = 0; reader.ReadLine(line); ++lines)
        {
        }
    });
    if (lines != static_cast<size_t>(kRows))
        std::printf("unexpected floor %zu\n", lines);
    Report((std::string("open 100,000, ") + form).c_str(), openMs, openFloorMs);
}

// A folder of its own for the list files, removed at the end.
std::string MakeFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench_list.XXXXXX";
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}
} // namespace

int main()
{
    const std::string folder = MakeFolder();
    if (folder.empty())
    {
        std::perror("mkdtemp");
        return 1;
    }
    BenchListFile(CFilePath::FromNative(folder), FALSE);
    BenchListFile(CFilePath::FromNative(folder), TRUE);
    std::filesystem::remove_all(folder);
    BenchInsert();
    for (int mode = CFileList::SORT_FOLDER_NAME; mode <= CFileList::SORT_STATUS; ++mode)
        BenchSort(mode);
    return 0;
}
