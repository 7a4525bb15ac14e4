#include <jobs/CDefCmdJob.h>

#include <base/CCodePage.h>
#include <base/CSafeFile.h>
#include <base/CStrUtil.h>
#include <base/CTempFolder.h>
#include <jobs/CJobPrompter.h>
#include <shared/CQEXRegeditBase.h>

CDefCmdJob::CDefCmdJob()
{
    SetCommandName(kDefCmdProfile.Key());
}

BOOL CDefCmdJob::DoUI()
{
    std::wstring body;
    if (!m_pSheet || !m_pSheet->DoUI(L"用户定制命令", {{L"Body", nullptr, &body}}))
        return FALSE;
    // The script lives only in the private temporary folder: never in a
    // folder others can write, never at a fallback.
    std::wstring folder, why;
    if (!CTempFolder::Get(folder, why))
        return Refuse(why);
    std::wstring path = folder + L"/Runvale.lsp";
    // The plug-in reads a profile text of at most 259 characters: a longer
    // path would reach it cut, naming another file.
    if (path.size() > CQEXRegeditBase::MaxReadChars)
        return Refuse(L"用户脚本路径“" + path + L"”超过" + std::to_wstring(CQEXRegeditBase::MaxReadChars) +
                      L"个字符");
    if (!WriteUserScript(path, body, why))
        return Refuse(why);
    const CProfileField& fileName = kDefCmdProfile.Field(L"FileName");
    m_values.Set(fileName, path);
    WriteString(fileName.Name(), path);
    return TRUE;
}

BOOL CDefCmdJob::Run()
{
    if (!DoUI())
        return FALSE;
    // Whatever the script changes stays unsaved unless it saves itself.
    return RunUnknownEffect(kDefCmdProfile.CommandText(), FALSE);
}

BOOL CDefCmdJob::WriteUserScript(const std::wstring& path, const std::wstring& body, std::wstring& why)
{
    // The body's lines reach the file as they are, each ended CR LF.
    std::wstring lines = body;
    CStrUtil::Replace(lines, L"\r\n", L"\n");
    std::wstring text = L"(defun c:JHRunvale()\n" + lines + L"\n)";
    CStrUtil::Replace(text, L"\n", L"\r\n");
    std::string bytes;
    std::wstring error;
    if (!CCodePage::ToGbk(text, bytes, &error) || !CSafeFile::WriteAll(path, bytes, error))
    {
        why = L"用户脚本“" + path + L"”无法写入：" + error;
        return FALSE;
    }
    return TRUE;
}

BOOL CDefCmdJob::Refuse(const std::wstring& why)
{
    if (m_pPrompter)
        m_pPrompter->ShowError(why, L"用户定制命令");
    return FALSE;
}
