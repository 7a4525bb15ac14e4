#include <list/CFileList.h>

#include <list/CListFile.h>

#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <base/CStrUtil.h>
#include <jobs/CJobPrompter.h>
#include <jobs/CJobRowSink.h>

#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cerrno>
#include <iterator>
#include <numeric>
#include <unordered_set>

namespace
{
const wchar_t kCaptionNoSelection[] = L"没有选择文件";
const wchar_t kSubFolderQuestion[] = L"是否需要将子目录中文件加入到当前列表？";
const wchar_t kSubFolderCaption[] = L"是否需要包含子目录";

// A name of a folder entry as the list orders it: letters without case
// first, then exactly, so the order never depends on the file system's.
// Sorting a folder of thousands asks this millions of times: one pass over
// the names, the case looked at only where the letters differ.
bool FolderNameLess(const std::wstring& a, const std::wstring& b)
{
    const size_t n = std::min(a.size(), b.size());
    int exact = 0;
    for (size_t i = 0; i < n; ++i)
    {
        const wchar_t ca = a[i], cb = b[i];
        if (ca == cb)
            continue;
        const wchar_t la = CStrUtil::ToLower(ca), lb = CStrUtil::ToLower(cb);
        if (la != lb)
            return la < lb;
        if (exact == 0)
            exact = ca < cb ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return exact < 0;
}

// The entry names of an open folder with the type the folder tells for
// each (DT_UNKNOWN where it tells none); false with errno when it cannot be
// read.
bool ReadFolderNames(int fd, std::vector<std::pair<std::wstring, unsigned char>>& names)
{
    DIR* dir = fdopendir(fd);
    if (!dir)
    {
        int err = errno;
        close(fd);
        errno = err;
        return false;
    }
    errno = 0;
    while (dirent* entry = readdir(dir))
    {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
            names.emplace_back(CFilePath::FromNative(name), entry->d_type);
        errno = 0;
    }
    int err = errno;
    closedir(dir);
    errno = err;
    return err == 0;
}
} // namespace

int CFileList::GetImage(int row) const
{
    return row >= 0 && row < GetCount() ? m_arrRows[row].m_nImage : IMAGE_NEW;
}

const std::wstring& CFileList::GetResult(int row) const
{
    static const std::wstring none;
    return row >= 0 && row < GetCount() ? m_arrRows[row].m_strResult : none;
}

std::vector<std::wstring> CFileList::CollectListedPaths() const
{
    std::vector<std::wstring> paths;
    paths.reserve(m_arrFiles.size());
    for (const CFileEntry& entry : m_arrFiles)
        paths.push_back(entry.GetFullPath());
    return paths;
}

void CFileList::NewList()
{
    // The memory of a long list goes with it, not kept for the next.
    CFileEntryArray().swap(m_arrFiles);
    std::vector<Row>().swap(m_arrRows);
    m_strListPath.clear();
    m_bModified = FALSE;
}

void CFileList::SetFiles(const CFileEntryArray& files)
{
    SetFiles(CFileEntryArray(files));
}

void CFileList::SetFiles(CFileEntryArray&& files)
{
    m_arrFiles = std::move(files);
    m_arrRows.assign(m_arrFiles.size(), Row());
    m_bModified = FALSE;
}

BOOL CFileList::AllFilesHaveResult() const
{
    return std::none_of(m_arrRows.begin(), m_arrRows.end(), [](const Row& row) { return row.m_strResult.empty(); });
}

// ---------------------------------------------------------------- adding

std::vector<bool> CFileList::DropControlPaths(const CFileEntryArray& entries)
{
    std::vector<bool> kept(entries.size(), true);
    std::vector<std::wstring> dropped;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        if (CListFile::HasControlChar(entries[i].m_strFolder) || CListFile::HasControlChar(entries[i].m_strName))
        {
            kept[i] = false;
            dropped.push_back(entries[i].GetFullPath());
        }
    }
    if (!dropped.empty())
        Tell(CListFile::SkippedMessage(dropped), L"无法添加文件");
    return kept;
}

BOOL CFileList::DropDuplicates(const CFileEntryArray& entries, std::vector<bool>& kept)
{
    // Nothing listed, nothing twice: an opened or new list asks nothing.
    if (m_arrFiles.empty())
        return TRUE;
    // Paths are compared exactly: the file system tells letter cases apart,
    // so a.dxf and A.DXF are two drawings.
    std::unordered_set<std::wstring> listed;
    listed.reserve(m_arrFiles.size());
    for (const CFileEntry& entry : m_arrFiles)
        listed.insert(entry.GetFullPath());
    std::vector<size_t> twice;
    for (size_t i = 0; i < entries.size(); ++i)
        if (kept[i] && listed.count(entries[i].GetFullPath()))
            twice.push_back(i);
    if (twice.empty())
        return TRUE;
    int answer = Ask(L"部分文件在列表中已经存在，是否需要多次添加？", L"确认重复添加");
    if (answer == CJobPrompter::IDCANCEL)
        return FALSE;
    if (answer == CJobPrompter::IDNO)
        for (size_t i : twice)
            kept[i] = false;
    return TRUE;
}

BOOL CFileList::GetInsertPosition(int& position)
{
    int count = GetCount();
    if (count == 0)
    {
        position = 0;
        return TRUE;
    }
    // New rows go before the last row, unless exactly one row is selected:
    // then before that one, and for the last row the user says where.
    position = count - 1;
    if (GetSelectedCount() != 1)
        return TRUE;
    int selected = GetSelectedRows().front();
    if (selected != count - 1)
    {
        position = selected;
        return TRUE;
    }
    int answer = Ask(L"是否需要将文件添加到列表最后面，否表示插入到最后一个文件前面？", L"选择插入位置");
    if (answer == CJobPrompter::IDCANCEL)
        return FALSE;
    position = answer == CJobPrompter::IDYES ? count : count - 1;
    return TRUE;
}

BOOL CFileList::InsertFiles(const std::vector<std::wstring>& paths)
{
    CFileEntryArray entries;
    entries.reserve(paths.size());
    for (const std::wstring& path : paths)
        if (int slash = CStrUtil::ReverseFind(path, L'/'); slash >= 0)
            entries.emplace_back(path.substr(0, slash), path.substr(slash + 1));
    return InsertEntries(std::move(entries));
}

// Only what a person picked or dropped is looked at: a list's names and a
// folder's files (already only files) come in by the thousand.
BOOL CFileList::InsertChosenFiles(const std::vector<std::wstring>& paths)
{
    std::vector<std::wstring> files;
    std::vector<std::wstring> notFiles;
    for (const std::wstring& path : paths)
        if (!IsOtherKind(path, notFiles))
            files.push_back(path);
    TellOtherKinds(notFiles);
    return InsertFiles(files);
}

void CFileList::TellOtherKinds(const std::vector<std::wstring>& notFiles)
{
    if (!notFiles.empty())
        Tell(L"以下路径不是普通文件，已被跳过：\n" + CListFile::ListForMessage(notFiles), L"无法添加文件");
}

bool CFileList::IsOtherKind(const std::wstring& path, std::vector<std::wstring>& notFiles)
{
    // A pipe or a device named like a drawing would hold up whoever opens it;
    // a path that names nothing yet stays listed, to be reported when run.
    struct stat st = {};
    if (stat(CFilePath::Native(path).c_str(), &st) != 0 || S_ISREG(st.st_mode))
        return false;
    notFiles.push_back(CListFile::ShownPath(path) + L"（" + CFilePath::KindText(st.st_mode) + L"）");
    return true;
}

BOOL CFileList::InsertEntries(CFileEntryArray&& entries)
{
    std::vector<bool> kept = DropControlPaths(entries);
    if (!DropDuplicates(entries, kept))
        return FALSE;
    int position = 0;
    if (!GetInsertPosition(position))
        return FALSE;
    if (std::find(kept.begin(), kept.end(), false) != kept.end())
    {
        size_t i = 0;
        std::erase_if(entries, [&kept, &i](const CFileEntry&) { return !kept[i++]; });
    }
    const bool inserted = !entries.empty();
    InsertRows(position, std::move(entries));
    if (inserted)
        SetModified();
    return TRUE;
}

void CFileList::InsertRows(int position, const CFileEntryArray& entries)
{
    InsertRows(position, CFileEntryArray(entries));
}

void CFileList::InsertRows(int position, CFileEntryArray&& entries)
{
    position = std::clamp(position, 0, GetCount());
    m_arrFiles.insert(m_arrFiles.begin() + position, std::make_move_iterator(entries.begin()),
                      std::make_move_iterator(entries.end()));
    m_arrRows.insert(m_arrRows.begin() + position, entries.size(), Row());
}

BOOL CFileList::IsDrawingName(const std::wstring& name)
{
    // Asked for every file of a folder searched: no copy of the name.
    if (name.size() < 4)
        return FALSE;
    const wchar_t* ext = name.c_str() + name.size() - 4;
    const wchar_t a = CStrUtil::ToLower(ext[2]), b = CStrUtil::ToLower(ext[3]);
    return ext[0] == L'.' && CStrUtil::ToLower(ext[1]) == L'd' && ((a == L'x' && b == L'f') || (a == L'w' && b == L'g'));
}

BOOL CFileList::AddFolderFiles(const std::wstring& folder, BOOL bRecursive, std::vector<std::wstring>& paths)
{
    CFileEntryArray found;
    const BOOL bRead = FindFolderFiles(folder, bRecursive, found);
    paths.reserve(paths.size() + found.size());
    for (const CFileEntry& entry : found)
        paths.push_back(entry.GetFullPath());
    return bRead;
}

BOOL CFileList::FindFolderFiles(const std::wstring& folder, BOOL bRecursive, CFileEntryArray& found)
{
    Visited visited;
    std::vector<std::wstring> failed;
    std::wstring start = folder;
    while (start.size() > 1 && start.back() == L'/')
        start.pop_back();
    BOOL bRead = SearchFolder(start, bRecursive, visited, found, failed);
    if (!failed.empty())
        Tell(L"以下目录无法读取，其中的图形文件没有加入列表：\n" + CListFile::ListForMessage(failed), L"无法读取目录");
    return bRead;
}

BOOL CFileList::AddFolder(const std::wstring& folder)
{
    int answer = Ask(kSubFolderQuestion, kSubFolderCaption);
    if (answer == CJobPrompter::IDCANCEL)
        return FALSE;
    // Found as rows, not as paths split again: a folder of 100,000 drawings
    // is mostly the cost of its strings.
    CFileEntryArray found;
    if (!FindFolderFiles(folder, answer == CJobPrompter::IDYES, found))
        return FALSE;
    return InsertEntries(std::move(found));
}

BOOL CFileList::DropFiles(const std::vector<std::wstring>& items, std::vector<std::wstring>& listsRead)
{
    std::vector<std::wstring> drawings;
    std::vector<std::wstring> notFiles;
    std::vector<std::wstring> lists;
    int answer = 0;
    for (const std::wstring& item : items)
    {
        if (CFilePath::IsFolder(item))
        {
            // One question for every folder of the drop; Cancel drops it all.
            if (answer == 0)
                answer = Ask(kSubFolderQuestion, kSubFolderCaption);
            if (answer == CJobPrompter::IDCANCEL)
                return FALSE;
            AddFolderFiles(item, answer == CJobPrompter::IDYES, drawings);
        }
        else if (IsDrawingName(item) && !IsOtherKind(item, notFiles))
            drawings.push_back(item);
        else if (CStrUtil::Upper(CStrUtil::Right(item, 4)) == L".MOP")
            lists.push_back(item);
    }
    TellOtherKinds(notFiles);
    if (drawings.empty())
        ReadDroppedLists(lists, drawings, listsRead);
    return InsertFiles(drawings);
}

void CFileList::ReadDroppedLists(const std::vector<std::wstring>& lists, std::vector<std::wstring>& paths,
                                 std::vector<std::wstring>& listsRead)
{
    std::wstring errors;
    std::vector<std::wstring> skipped, tooLong;
    for (const std::wstring& list : lists)
    {
        CListFile file(list);
        std::vector<std::wstring> read;
        if (!file.ReadPaths(read))
        {
            errors += (errors.empty() ? L"" : L"\n") + file.GetError();
            continue;
        }
        paths.insert(paths.end(), read.begin(), read.end());
        skipped.insert(skipped.end(), file.GetSkipped().begin(), file.GetSkipped().end());
        tooLong.insert(tooLong.end(), file.GetTooLong().begin(), file.GetTooLong().end());
        listsRead.push_back(file.GetPath());
    }
    if (!errors.empty())
        Tell(errors, L"无法读取列表文件");
    if (const std::wstring text = CListFile::SkippedText(skipped, tooLong); !text.empty())
        Tell(text, L"无法添加文件");
}

BOOL CFileList::SearchFolder(const std::wstring& folder, BOOL bRecursive, Visited& visited, CFileEntryArray& found,
                             std::vector<std::wstring>& failed)
{
    // O_NONBLOCK: a FIFO given as the folder must not hold the search up.
    int fd = open(CFilePath::Native(folder).c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    struct stat st = {};
    if (fd < 0 || fstat(fd, &st) != 0)
    {
        failed.push_back(CListFile::ShownPath(folder) + L"（" + CFilePath::ErrnoText(errno) + L"）");
        if (fd >= 0)
            close(fd);
        return FALSE;
    }
    if (!visited.insert({static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)}).second)
    {
        close(fd);
        return TRUE;
    }
    std::vector<std::pair<std::wstring, unsigned char>> names;
    if (!ReadFolderNames(fd, names))
    {
        failed.push_back(CListFile::ShownPath(folder) + L"（" + CFilePath::ErrnoText(errno) + L"）");
        return FALSE;
    }
    // The type the folder tells saves looking at each entry, which took most
    // of the time of a large folder; it is trusted only where every entry
    // could be looked at too, and a link is always followed.
    const bool typed = access(CFilePath::Native(folder).c_str(), X_OK) == 0;
    // The names are all read and the folder closed before going deeper, so a
    // deep tree holds one open folder at a time.
    std::sort(names.begin(), names.end(),
              [](const auto& a, const auto& b) { return FolderNameLess(a.first, b.first); });
    // A row's folder has no trailing separator: the root's drawings are in "".
    const std::wstring rowFolder = folder == L"/" ? std::wstring() : folder;
    for (auto& [name, type] : names)
    {
        if (typed && ((type == DT_REG && !IsDrawingName(name)) || (type == DT_DIR && !bRecursive)))
            continue;
        if (typed && type == DT_REG)
        {
            found.emplace_back(rowFolder, std::move(name));
            continue;
        }
        std::wstring path = CFilePath::Join(folder, name);
        if (typed && type == DT_DIR)
        {
            SearchFolder(path, bRecursive, visited, found, failed);
            continue;
        }
        struct stat target = {};
        // What a link leads to decides; a link leading nowhere (or round in
        // a circle) is nothing. A path too long to name, or one that cannot
        // be looked at, hides what may be a folder, so it is named.
        if (stat(CFilePath::Native(path).c_str(), &target) != 0)
        {
            if (errno == ENAMETOOLONG || errno == EACCES)
                failed.push_back(CListFile::ShownPath(path) + L"（" + CFilePath::ErrnoText(errno) + L"）");
            continue;
        }
        if (S_ISDIR(target.st_mode))
        {
            if (bRecursive)
                SearchFolder(path, bRecursive, visited, found, failed);
        }
        else if (S_ISREG(target.st_mode) && IsDrawingName(name))
            found.emplace_back(rowFolder, std::move(name));
    }
    return TRUE;
}

// ---------------------------------------------------------------- row reports

void CFileList::SetRowStatus(int row, int status)
{
    if (status == JOB_ROW_RESET)
    {
        for (Row& each : m_arrRows)
        {
            each.m_nImage = IMAGE_NEW;
            each.m_strResult.clear();
        }
        return;
    }
    if (row < 0 || row >= GetCount())
        return;
    switch (status)
    {
    case JOB_ROW_WORKING:
        m_arrRows[row].m_nImage = IMAGE_WORKING;
        break;
    case JOB_ROW_FAILED:
        m_arrRows[row].m_nImage = IMAGE_FAILED;
        break;
    case JOB_ROW_DONE:
        m_arrRows[row].m_nImage = IMAGE_DONE;
        break;
    default:
        break;
    }
}

void CFileList::SetRowResult(int row, const std::wstring& text)
{
    if (row >= 0 && row < GetCount())
        m_arrRows[row].m_strResult = text;
}

int CFileList::GetRowToShow(int row, int status) const
{
    if ((status != JOB_ROW_WORKING && status != JOB_ROW_FAILED) || row < 0)
        return -1;
    for (int ahead = 3; ahead >= 0; --ahead)
    {
        if (row + ahead < GetCount())
            return row + ahead;
    }
    return -1;
}

// ---------------------------------------------------------------- selection

BOOL CFileList::IsSelected(int row) const
{
    return row >= 0 && row < GetCount() && m_arrRows[row].m_bSelected;
}

void CFileList::SetSelected(int row, BOOL bSelected)
{
    if (row >= 0 && row < GetCount())
        m_arrRows[row].m_bSelected = bSelected != FALSE;
}

void CFileList::ClearSelection()
{
    for (Row& row : m_arrRows)
        row.m_bSelected = false;
}

int CFileList::GetSelectedCount() const
{
    return static_cast<int>(
        std::count_if(m_arrRows.begin(), m_arrRows.end(), [](const Row& row) { return row.m_bSelected; }));
}

std::vector<int> CFileList::GetSelectedRows() const
{
    std::vector<int> rows;
    for (int row = 0; row < GetCount(); ++row)
    {
        if (m_arrRows[row].m_bSelected)
            rows.push_back(row);
    }
    return rows;
}

void CFileList::SelectAll()
{
    for (Row& row : m_arrRows)
        row.m_bSelected = true;
}

void CFileList::InvertSelection()
{
    for (Row& row : m_arrRows)
        row.m_bSelected = !row.m_bSelected;
}

BOOL CFileList::SelectSameName()
{
    if (GetSelectedCount() == 0)
    {
        Tell(L"请先选择一个文件然后执行本命令，系统自动将所有与本文件同名的文件全部选中！", kCaptionNoSelection);
        return FALSE;
    }
    std::unordered_set<std::wstring> names;
    for (int row : GetSelectedRows())
        names.insert(CStrUtil::Upper(m_arrFiles[row].m_strName));
    for (int row = 0; row < GetCount(); ++row)
    {
        if (names.count(CStrUtil::Upper(m_arrFiles[row].m_strName)))
            m_arrRows[row].m_bSelected = true;
    }
    return TRUE;
}

BOOL CFileList::SelectSameStatus()
{
    if (GetSelectedCount() == 0)
    {
        Tell(L"请先选择一个文件然后执行本命令，系统自动将所有与本文件状态图标相同的文件全部选中！", kCaptionNoSelection);
        return FALSE;
    }
    std::vector<bool> images(IMAGE_NEW + 1, false);
    for (int row : GetSelectedRows())
        images[m_arrRows[row].m_nImage] = true;
    for (Row& row : m_arrRows)
    {
        if (images[row.m_nImage])
            row.m_bSelected = true;
    }
    return TRUE;
}

BOOL CFileList::MatchText(const std::wstring& text, const std::wstring& find, int type)
{
    switch (type)
    {
    case MATCH_CONTAINS:
        return text.find(find) != std::wstring::npos;
    case MATCH_ENDS:
        return text.size() >= find.size() && text.compare(text.size() - find.size(), find.size(), find) == 0;
    case MATCH_BEGINS:
        return text.compare(0, find.size(), find) == 0;
    case MATCH_EQUALS:
        return text == find;
    default:
        return TRUE;
    }
}

void CFileList::SelectFiles(const FindParam& param)
{
    std::wstring name = CStrUtil::Upper(param.m_strFindFileName);
    std::wstring folder = CStrUtil::Upper(param.m_strFindFilePath);
    std::wstring info = CStrUtil::Upper(param.m_strFindInfoText);
    for (int row = 0; row < GetCount(); ++row)
    {
        if (param.m_bFindHasFileName &&
            !MatchText(CStrUtil::Upper(m_arrFiles[row].m_strName), name, param.m_nFindNameType))
            continue;
        if (param.m_bFindHasFilePath &&
            !MatchText(CStrUtil::Upper(m_arrFiles[row].m_strFolder), folder, param.m_nFindPathType))
            continue;
        if (param.m_bFindHasInfoText &&
            !MatchText(CStrUtil::Upper(m_arrRows[row].m_strResult), info, param.m_nFindInfoTextType))
            continue;
        m_arrRows[row].m_bSelected = true;
    }
}

// ---------------------------------------------------------------- deleting and moving

BOOL CFileList::DeleteSelected()
{
    if (GetSelectedCount() == 0)
    {
        Tell(L"请先选择需要删除的文件（本操作只删除列表中文件名称，并不真正删除该文件）", kCaptionNoSelection);
        return FALSE;
    }
    if (m_pPrompter &&
        !m_pPrompter->AskYesNo(L"确实需要从列表中删除选中文件吗？（本操作只删除列表中文件名称，并不真正删除该文件）",
                               L"确认删除"))
        return FALSE;
    // One pass keeps the rest in order, also when most of a long list goes.
    size_t kept = 0;
    for (size_t row = 0; row < m_arrRows.size(); ++row)
    {
        if (m_arrRows[row].m_bSelected)
            continue;
        if (kept != row)
            SwapRows(static_cast<int>(kept), static_cast<int>(row));
        ++kept;
    }
    m_arrFiles.resize(kept);
    m_arrRows.resize(kept);
    // Rows removed from a long list give their room back.
    if (kept < m_arrFiles.capacity() / 2)
    {
        m_arrFiles.shrink_to_fit();
        m_arrRows.shrink_to_fit();
        // The heap keeps the freed names' pages otherwise, for a list that
        // may never come back.
        ::malloc_trim(0);
    }
    SetModified();
    return TRUE;
}

BOOL CFileList::GetSelectedBlock(int& first, int& last)
{
    std::vector<int> rows = GetSelectedRows();
    if (rows.empty())
    {
        Tell(L"当前没有选择文件，请先选择需要移动的文件！", kCaptionNoSelection);
        return FALSE;
    }
    first = rows.front();
    last = rows.back();
    if (last - first + 1 != static_cast<int>(rows.size()))
    {
        Tell(L"文件上下移操作时，只能连续选择文件！", L"文件选择不连续");
        return FALSE;
    }
    return TRUE;
}

void CFileList::SwapRows(int a, int b)
{
    // Member by member: an entry has no move of its own, so swapping whole
    // entries would copy their texts.
    m_arrFiles[a].m_strFolder.swap(m_arrFiles[b].m_strFolder);
    m_arrFiles[a].m_strName.swap(m_arrFiles[b].m_strName);
    std::swap(m_arrRows[a], m_arrRows[b]);
}

void CFileList::MoveRow(int from, int to)
{
    // The row takes its entry, image, result and selection along; the rows
    // between move one place towards where it was.
    for (int at = from; at < to; ++at)
        SwapRows(at, at + 1);
    for (int at = from; at > to; --at)
        SwapRows(at, at - 1);
    SetModified();
}

BOOL CFileList::MoveUp()
{
    int first = 0;
    int last = 0;
    if (!GetSelectedBlock(first, last) || first == 0)
        return FALSE;
    MoveRow(first - 1, last);
    return TRUE;
}

BOOL CFileList::MoveDown()
{
    int first = 0;
    int last = 0;
    if (!GetSelectedBlock(first, last) || last == GetCount() - 1)
        return FALSE;
    MoveRow(last + 1, first);
    return TRUE;
}

// ---------------------------------------------------------------- sorting

std::string CFileList::TextSortKey(const std::wstring& text)
{
    std::string key;
    AppendTextSortKey(text, key);
    return key;
}

void CFileList::AppendTextSortKey(const std::wstring& text, std::string& key)
{
    if (std::all_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x80; }))
    {
        for (wchar_t c : text)
            key += static_cast<char>(CStrUtil::ToUpper(c));
        return;
    }
    // Upper-cased before encoding: a GBK trail byte may look like a letter.
    std::wstring upper = CStrUtil::Upper(text);
    std::string bytes;
    if (CCodePage::ToGbk(upper, bytes))
    {
        key += bytes;
        return;
    }
    for (wchar_t c : upper)
    {
        if (c < 0x80)
            key += static_cast<char>(c);
        else if (CCodePage::ToGbk(std::wstring(1, c), bytes))
            key += bytes;
        else
        {
            // No GBK lead byte is 0xFF, so these come after every character
            // GBK holds, in the order of their code points: three groups of
            // seven bits, each one up so that no key byte is 0.
            unsigned long code = static_cast<unsigned long>(c) & 0x1FFFFF;
            key += static_cast<char>(0xFF);
            key += static_cast<char>((code >> 14) + 1);
            key += static_cast<char>(((code >> 7) & 0x7F) + 1);
            key += static_cast<char>((code & 0x7F) + 1);
        }
    }
}

std::string CFileList::NumberSortKey(const std::wstring& text)
{
    std::string digits;
    for (wchar_t c : text)
    {
        if (c >= L'0' && c <= L'9' && !(digits.empty() && c == L'0'))
            digits += static_cast<char>(c);
    }
    return digits;
}

std::string CFileList::FolderSortKey(const std::wstring& folder, FolderKeys* pFolderKeys)
{
    if (!pFolderKeys)
        return TextSortKey(folder);
    auto found = pFolderKeys->find(folder);
    if (found == pFolderKeys->end())
        found = pFolderKeys->emplace(folder, TextSortKey(folder)).first;
    return found->second;
}

std::string CFileList::MakeSortKey(int mode, int row, FolderKeys* pFolderKeys) const
{
    // One text per row, compared as bytes: the folder and name modes join
    // their two keys at a 0 byte, which no key holds, so the first key
    // decides before the second.
    const CFileEntry& entry = m_arrFiles[row];
    std::string key;
    switch (mode)
    {
    case SORT_FOLDER_NAME:
        key = FolderSortKey(entry.m_strFolder, pFolderKeys);
        key += '\0';
        AppendTextSortKey(entry.m_strName, key);
        return key;
    case SORT_NAME_FOLDER:
        AppendTextSortKey(entry.m_strName, key);
        key += '\0';
        key += FolderSortKey(entry.m_strFolder, pFolderKeys);
        return key;
    case SORT_RESULT_TEXT:
        return TextSortKey(m_arrRows[row].m_strResult);
    case SORT_RESULT_NUMBER:
    {
        // The count of digits first, so a longer number sorts after.
        std::string key(4, '\0');
        key += NumberSortKey(m_arrRows[row].m_strResult);
        unsigned long size = static_cast<unsigned long>(key.size() - 4);
        for (int i = 0; i < 4; ++i)
            key[i] = static_cast<char>((size >> (8 * (3 - i))) & 0xFF);
        return key;
    }
    case SORT_STATUS:
        return std::string(1, static_cast<char>(m_arrRows[row].m_nImage));
    default:
        return std::string();
    }
}

int CFileList::CompareItems(int mode, int first, int second) const
{
    if (first < 0 || first >= GetCount() || second < 0 || second >= GetCount())
        return 0;
    int order = MakeSortKey(mode, first).compare(MakeSortKey(mode, second));
    return (order > 0) - (order < 0);
}

void CFileList::SortList(int mode, BOOL bDescending)
{
    // Keys are made once per row, not once per comparison.
    // Many rows share a folder: its key is made once.
    FolderKeys folderKeys;
    std::vector<std::string> keys;
    keys.reserve(m_arrFiles.size());
    for (int row = 0; row < GetCount(); ++row)
        keys.push_back(MakeSortKey(mode, row, &folderKeys));
    std::vector<int> order(m_arrFiles.size());
    std::iota(order.begin(), order.end(), 0);
    // Equal keys keep their order in both directions.
    if (bDescending)
        std::stable_sort(order.begin(), order.end(), [&keys](int x, int y) { return keys[y] < keys[x]; });
    else
        std::stable_sort(order.begin(), order.end(), [&keys](int x, int y) { return keys[x] < keys[y]; });

    // Gathered into new arrays in the new order: written in sequence, which
    // is cheaper than following the permutation's cycles through the rows.
    CFileEntryArray files;
    std::vector<Row> rows;
    files.reserve(order.size());
    rows.reserve(order.size());
    for (int row : order)
    {
        // Member by member: an entry has no move of its own.
        files.emplace_back(std::move(m_arrFiles[row].m_strFolder), std::move(m_arrFiles[row].m_strName));
        rows.push_back(std::move(m_arrRows[row]));
        // The rows are made anew, so none stays selected.
        rows.back().m_bSelected = false;
    }
    m_arrFiles = std::move(files);
    m_arrRows = std::move(rows);
    if (!m_arrFiles.empty())
        SetModified();
    m_nSortColumn = SortColumnOfMode(mode);
    m_bSortDescending = bDescending;
}

int CFileList::SortColumnOfMode(int mode)
{
    switch (mode)
    {
    case SORT_FOLDER_NAME:
        return COLUMN_FOLDER;
    case SORT_NAME_FOLDER:
        return COLUMN_NAME;
    case SORT_RESULT_NUMBER:
        return COLUMN_RESULT;
    default:
        return -1;
    }
}

BOOL CFileList::SortByColumn(int column)
{
    int mode = 0;
    switch (column)
    {
    case COLUMN_NAME:
        mode = SORT_NAME_FOLDER;
        break;
    case COLUMN_FOLDER:
        mode = SORT_FOLDER_NAME;
        break;
    case COLUMN_RESULT:
        mode = SORT_RESULT_NUMBER;
        break;
    default:
        return FALSE;
    }
    BOOL bDescending = column == m_nSortColumn ? !m_bSortDescending : FALSE;
    SortList(mode, bDescending);
    return TRUE;
}

// ---------------------------------------------------------------- texts and enabling

std::wstring CFileList::GetStepHint(const std::wstring& summary) const
{
    if (!summary.empty())
        return L"第三步：批处理完成，" + summary;
    if (GetCount() > 0)
        return L"第二步：图形文件已经添加，可以执行操作菜单下的批处理命令";
    return L"第一步：请先添加图形文件，或打开以前保存的文件名称列表";
}

std::wstring CFileList::GetFileCountText() const
{
    return CStrUtil::Format(L"文件个数：%d", GetCount());
}

std::wstring CFileList::GetSelectionText() const
{
    return CStrUtil::Format(L"当前选择：%d", GetSelectedCount());
}

BOOL CFileList::NeedSelection() const
{
    return m_bMenuEnable || GetSelectedCount() > 0;
}

BOOL CFileList::NeedFiles() const
{
    return m_bMenuEnable || GetCount() > 0;
}

BOOL CFileList::NeedTwoFiles() const
{
    return m_bMenuEnable || GetCount() > 1;
}

BOOL CFileList::IsCommandEnabled(UINT id) const
{
    switch (id)
    {
    case 32778: // delete
    case 32779: // up
    case 32780: // down
    case 32844: // same name
    case 32856: // same status
        return NeedSelection();
    case 32821: // output results
    case 32776: // invert
    case 32781: // select all
    case 32839: // select files
    case 32813: // file numbering
        return NeedFiles();
    case 32811: // automatic sort
    case 32831:
    case 32832:
    case 32833:
    case 32834:
    case 32835:
    case 32836:
    case 32837:
    case 32838:
    case 32857:
    case 32858:
        return NeedTwoFiles();
    default:
        return TRUE;
    }
}

// ---------------------------------------------------------------- messages

int CFileList::Ask(const std::wstring& text, const std::wstring& caption)
{
    return m_pPrompter ? m_pPrompter->AskYesNoCancel(text, caption) : CJobPrompter::IDYES;
}

void CFileList::Tell(const std::wstring& text, const std::wstring& caption)
{
    if (m_pPrompter)
        m_pPrompter->ShowError(text, caption);
}
