#include <list/CPathHelper.h>

#include <algorithm>

namespace
{
const std::wstring kUp = L"../";
}

std::wstring CPathHelper::NormalizeFolder(const std::wstring& path, bool withSlash)
{
    const bool endsWithSlash = !path.empty() && path.back() == L'/';
    if (withSlash && !endsWithSlash)
        return path + L'/';
    if (!withSlash && endsWithSlash)
        return path.substr(0, path.size() - 1);
    return path;
}

std::wstring CPathHelper::GetFileFolder(const std::wstring& path, bool withSlash)
{
    const size_t slash = path.rfind(L'/');
    return NormalizeFolder(slash == std::wstring::npos ? path : path.substr(0, slash), withSlash);
}

// The shared folder is cut at a separator, so that "/Proj" and "/ProjX",
// which agree in five characters, share only the root.
std::wstring CPathHelper::MakeRelativePath(const std::wstring& path, const std::wstring& baseFolder)
{
    const std::wstring base = NormalizeFolder(baseFolder, true);
    const auto mismatch = std::mismatch(path.begin(), path.end(), base.begin(), base.end());
    const size_t agree = static_cast<size_t>(mismatch.first - path.begin());
    if (agree == 0)
        return path;
    const size_t shared = path.rfind(L'/', agree - 1);
    const size_t restFrom = shared == std::wstring::npos ? 0 : shared + 1;
    const size_t steps = static_cast<size_t>(std::count(base.begin() + restFrom, base.end(), L'/'));
    std::wstring result;
    result.reserve(steps * kUp.size() + path.size() - restFrom);
    for (size_t k = 0; k < steps; ++k)
        result += kUp;
    result.append(path, restFrom, std::wstring::npos);
    return result;
}

std::wstring CPathHelper::MakeAbsolutePath(const std::wstring& line, const std::wstring& baseFolder)
{
    return MakeAbsoluteInFolder(line, NormalizeFolder(baseFolder, false));
}

std::wstring CPathHelper::MakeAbsoluteInFolder(const std::wstring& line, const std::wstring& folder)
{
    if (line.size() < 4)
        return L"";
    // Only a Windows line is copied to be converted; the rest are read as
    // they are.
    return IsWindowsLine(line) ? ResolveInFolder(FromWindowsLine(line), folder) : ResolveInFolder(line, folder);
}

std::wstring CPathHelper::ResolveInFolder(const std::wstring& path, const std::wstring& folder)
{
    // A full path (a line from a drive's root is one here), or a line with a
    // drive letter, which stays as it is.
    if (path[0] == L'/' || IsDriveLine(path))
        return path;
    size_t from = 0;
    size_t up = 0;
    for (; path.compare(from, kUp.size(), kUp) == 0; from += kUp.size())
        ++up;
    // Each "../" cuts the folder at its last separator; a folder with fewer
    // separators than steps is gone altogether.
    size_t keep = folder.size();
    for (; up > 0 && keep > 0; --up)
    {
        const size_t slash = folder.rfind(L'/', keep - 1);
        keep = slash == std::wstring::npos ? 0 : slash;
    }
    std::wstring result;
    result.reserve(keep + 1 + path.size() - from);
    result.append(folder, 0, keep);
    result += L'/';
    result.append(path, from, std::wstring::npos);
    return result;
}

bool CPathHelper::IsForeignPath(const std::wstring& line)
{
    return IsDriveLine(line) || line.starts_with(L"\\\\");
}

// "1:100总图.dxf" is a legal name here: only a letter, ':' and a separator or
// nothing more is a drive.
bool CPathHelper::IsDriveLine(const std::wstring& line)
{
    const wchar_t letter = line.empty() ? 0 : (line[0] | 0x20);
    return line.size() >= 2 && letter >= L'a' && letter <= L'z' && line[1] == L':' &&
           (line.size() == 2 || line[2] == L'\\' || line[2] == L'/');
}

bool CPathHelper::IsWindowsLine(const std::wstring& line)
{
    return line.find(L'/') == std::wstring::npos && line.find(L'\\') != std::wstring::npos;
}

bool CPathHelper::ToForeignLine(const std::wstring& path, std::wstring& line)
{
    const bool drive = IsDriveLine(path);
    const bool share = path.size() > 2 && path.starts_with(L"//") && path[2] != L'/';
    if (!drive && !share)
        return false;
    line = path;
    std::replace(line.begin(), line.end(), L'/', L'\\');
    return true;
}

std::wstring CPathHelper::FromWindowsLine(const std::wstring& line)
{
    if (!IsWindowsLine(line))
        return line;
    std::wstring path = line;
    std::replace(path.begin(), path.end(), L'\\', L'/');
    return path;
}
