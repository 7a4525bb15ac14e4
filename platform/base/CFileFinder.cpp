/*
 * Finds a file by a folder and a wildcard name, reading the folder with readdir. FindFirst splits
 * the pattern into its folder and last part, and tests each entry with MatchName. MatchName adds
 * the ".*" rule on top of MatchGlob, which does the '*' and '?' matching with letters compared
 * through CStrUtil::ToLower. Of all matching entries, the smallest by wide-string comparison is
 * returned.
 */
#include <base/CFileFinder.h>

#include <base/CFilePath.h>
#include <base/CStrUtil.h>

#include <dirent.h>

namespace
{
bool SameLetter(wchar_t a, wchar_t b)
{
    return CStrUtil::ToLower(a) == CStrUtil::ToLower(b);
}

// Closes the folder on every way out of the search.
class CDirCloser
{
public:
    explicit CDirCloser(DIR* dir) : m_dir(dir) {}
    // Only ever built after opendir succeeded, so the handle is never null here.
    ~CDirCloser() { closedir(m_dir); }
    CDirCloser(const CDirCloser&) = delete;
    CDirCloser& operator=(const CDirCloser&) = delete;

private:
    DIR* m_dir;
};
}

bool CFileFinder::FindFirst(const std::wstring& pattern, std::wstring& path)
{
    const std::wstring namePattern = CFilePath::GetFileName(pattern);
    const std::wstring folder = CFilePath::GetFolder(pattern);
    if (namePattern.empty())
        return false;
    // An empty folder part reads the current folder, and the result is then the bare name.
    DIR* dir = opendir(folder.empty() ? "." : CFilePath::Native(folder).c_str());
    if (!dir)
        return false;
    CDirCloser closer(dir);
    // Keeping only the best name so far bounds the memory whatever the
    // folder holds.
    std::wstring best;
    while (const dirent* entry = readdir(dir))
    {
        const std::wstring name = CFilePath::FromNative(entry->d_name);
        if (name == L"." || name == L".." || !MatchName(name, namePattern))
            continue;
        // Plain code-point order, so "B.txt" wins over "a.txt" even though the matching ignores
        // case.
        if (best.empty() || name < best)
            best = name;
    }
    if (best.empty())
        return false;
    path = folder.empty() ? best : CFilePath::Join(folder, best);
    return true;
}

bool CFileFinder::MatchName(const std::wstring& name, const std::wstring& pattern)
{
    if (MatchGlob(name, pattern))
        return true;
    const size_t size = pattern.size();
    // Example: with "*.*", the name "README" fails MatchGlob for lack of a point, but has no
    // point, so "*" is tried and matches.
    return size >= 2 && pattern.compare(size - 2, 2, L".*") == 0 &&
           name.find(L'.') == std::wstring::npos && MatchGlob(name, pattern.substr(0, size - 2));
}

// Greedy matching that backtracks only to the last '*': linear in practice
// and never exponential, whatever pattern a formula brings.
bool CFileFinder::MatchGlob(const std::wstring& name, const std::wstring& pattern)
{
    size_t n = 0;
    size_t p = 0;
    size_t starP = std::wstring::npos;
    size_t starN = 0;
    // Trace of "abc" against "a*c": 'a' matches, '*' records starP=1 and starN=1, then 'c' fails
    // against 'b'. The match retries with n=2, and 'c' matches 'c'. Leftover stars are skipped, so
    // "ab*" matches "ab".
    while (n < name.size())
    {
        if (p < pattern.size() && pattern[p] == L'*')
        {
            starP = p++;
            starN = n;
        }
        else if (p < pattern.size() && (pattern[p] == L'?' || SameLetter(pattern[p], name[n])))
        {
            ++p;
            ++n;
        }
        else if (starP != std::wstring::npos)
        {
            p = starP + 1;
            n = ++starN;
        }
        else
        {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}
