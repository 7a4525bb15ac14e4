#include <jobs/CFileNumberJob.h>

#include <base/CFileLock.h>
#include <base/CFilePath.h>
#include <base/CSafeFile.h>
#include <jobs/CJobProgress.h>
#include <jobs/CJobPrompter.h>
#include <jobs/CJobRowSink.h>
#include <pages/CNumberedName.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace
{
const wchar_t* const kCaption = L"增加文件序号";
}

CFileNumberJob::CFileNumberJob()
{
    SetCommandName(L"QUT_ZJWJXH");
    SetCaption(kCaption);
}

BOOL CFileNumberJob::DoUI()
{
    ReadInt(L"Type", m_nType, 0);
    ReadString(L"Temp", m_strTemp, L"*");
    ReadInt(L"Len", m_nLen, 0);
    ReadString(L"Start", m_strStart, L"0");
    ReadString(L"NVal", m_strNVal, L"");
    m_nPDType = 0;
    // The preview's sample goes along but is never written back.
    std::wstring sample = m_pEntries && !m_pEntries->empty() ? m_pEntries->front().m_strName : std::wstring();
    const std::vector<CJobSheet::Value> values = {
        {L"Type", &m_nType},           {L"Temp", nullptr, &m_strTemp}, {L"Len", &m_nLen},
        {L"Start", nullptr, &m_strStart}, {L"PDType", &m_nPDType},      {L"NVal", nullptr, &m_strNVal},
        {L"Sample", nullptr, &sample},
    };
    if (m_pSheet && !m_pSheet->DoUI(kCaption, values))
        return FALSE;
    // The dialog refuses such a template; a saved one taken without it is
    // refused here, before any file is touched.
    if (!CNumberedName::IsValidTemplate(m_strTemp))
    {
        if (m_pPrompter)
            m_pPrompter->ShowError(std::wstring(L"文件名称中含有非法字符，文件名称中不能包括以下字符：\n") +
                                       CNumberedName::kIllegalChars,
                                   L"文件名称错误");
        return FALSE;
    }
    // Renaming a whole list cannot be taken back: without someone to ask,
    // nothing is renamed.
    if (!m_pPrompter ||
        !m_pPrompter->AskYesNo(L"确实需要批量修改文件名称，在文件名称中增加序号吗（强烈建议修改前备份）？", L"确认继续"))
        return FALSE;
    WriteValues();
    return TRUE;
}

void CFileNumberJob::WriteValues()
{
    WriteInt(L"Type", m_nType);
    WriteString(L"Temp", m_strTemp);
    WriteInt(L"Len", m_nLen);
    WriteString(L"Start", m_strStart);
    WriteInt(L"PDType", m_nPDType);
    WriteString(L"NVal", m_strNVal);
}

BOOL CFileNumberJob::Run()
{
    if (!DoUI())
        return FALSE;
    int count = m_pEntries ? static_cast<int>(m_pEntries->size()) : 0;
    if (count == 0 || !m_pProgress || !m_pProgress->Create())
        return FALSE;
    m_pProgress->SetCaption(kCaption);
    m_pProgress->SetRange(0, count);
    if (m_pView)
        m_pView->OnJobStatus(0, JOB_ROW_RESET);
    for (int i = 0; i < count; ++i)
    {
        CFileEntry& entry = (*m_pEntries)[i];
        m_pProgress->SetPos(i);
        m_pProgress->SetFileText(entry.GetFullPath());
        if (m_pProgress->IsCancelled())
            break;
        if (m_pView)
            m_pView->OnJobStatus(i, JOB_ROW_WORKING);
        Outcome outcome = NumberFile(i, entry);
        if (m_pView)
        {
            if (outcome.renamed)
                m_pView->OnJobRenamed(i);
            m_pView->OnJobStatus(i, outcome.status);
            m_pView->OnJobResult(i, outcome.text);
        }
    }
    m_pProgress->DestroyWindow();
    return TRUE;
}

CFileNumberJob::Outcome CFileNumberJob::NumberFile(int index, CFileEntry& entry)
{
    const std::wstring path = entry.GetFullPath();
    // A FIFO, a device or a folder is never opened, not even to lock it.
    if (!IsDrawingFile(path))
        return {JOB_ROW_FAILED, L"找不到文件"};
    // The host holds an exclusive lock on every drawing it has open; ours
    // is held up to the rename, so none opens it meanwhile.
    CFileLock lock;
    std::wstring why;
    if (!IsWritableFile(path) || !lock.Lock(path, CFileLock::kExclusive, why))
        return {JOB_ROW_FAILED, L"文件正在使用"};
    return RenameFile(entry, NewName(index, entry.m_strName));
}

std::wstring CFileNumberJob::NewName(int index, const std::wstring& name) const
{
    // Len comes from the registry: any value, kept to the dialog's widths.
    int width = std::clamp(m_nLen, 0, CNumberedName::kMaxWidth - 1) + 1;
    return CNumberedName::MakeNumberedName(name, m_strTemp, CNumberedName::NumberAt(m_strStart, index), width,
                                           m_nType, m_nPDType, m_strNVal);
}

CFileNumberJob::Outcome CFileNumberJob::RenameFile(CFileEntry& entry, const std::wstring& name)
{
    const std::wstring from = entry.GetFullPath();
    const std::wstring to = CFileEntry(entry.m_strFolder, name).GetFullPath();
    if (PathExists(to))
        return {JOB_ROW_FAILED, L"目标文件存在"};
    BeforeRename(from, to);
    std::wstring error;
    if (!CSafeFile::RenameNoReplace(from, to, error))
    {
        // A target made after the check is refused by the rename itself.
        if (PathExists(to))
            return {JOB_ROW_FAILED, L"目标文件存在"};
        return {JOB_ROW_FAILED, L"文件改名失败：" + error};
    }
    entry.m_strName = name;
    return {JOB_ROW_DONE, L"文件改名成功", true};
}

BOOL CFileNumberJob::IsWritableFile(const std::wstring& path)
{
    const std::string native = CFilePath::Native(path);
    struct stat st;
    if (::stat(native.c_str(), &st) != 0)
        return FALSE;
    return (st.st_mode & S_IWUSR) && ::access(native.c_str(), W_OK) == 0;
}

BOOL CFileNumberJob::PathExists(const std::wstring& path)
{
    struct stat st;
    return ::lstat(CFilePath::Native(path).c_str(), &st) == 0;
}
