/*
 * Drives one command of a loaded add-in over the listed drawings. The frame parameters are read
 * under the add-in command's own key; the add-in may prepare, and its sheet is shown. The chosen
 * frame values are then written under that key, and the add-in's file and command index under the
 * shared add-in profile. Its companion module is loaded into the host, and the batch loop runs,
 * calling the add-in's message entry at four stages per row. Each row's status and text come from
 * the values the command leaves and from the add-in's messages.
 */
#include <jobsui/CAddinCmdJob.h>

#include <jobs/CJobPrompter.h>
#include <jobs/CJobRowSink.h>
#include <shared/AddinProfile.h>
#include <shared/FrameProfile.h>
#include <kit/CAddinInfo.h>

#include <automation/CAutoException.h>

#include <wx/string.h>

#include <cstdio>

namespace
{
// An exception leaving the add-in counts as its FALSE.
template <class F, class... A>
BOOL CallEntry(const char* entry, F fn, A... args)
{
    // Catches every exception so that none crosses the add-in's entry; the entry name goes to
    // stderr.
    try
    {
        return fn(args...);
    }
    catch (...)
    {
        std::fprintf(stderr, "runvale: an exception left the add-in's %s\n", entry);
        return FALSE;
    }
}
}

CAddinCmdJob::CAddinCmdJob() = default;

std::vector<CJobSheet::Value> CAddinCmdJob::FrameValues(BOOL withPlotArea)
{
    // Written in this order; PlotArea is no field of the frame page.
    std::vector<CJobSheet::Value> values = {
        {L"HasMode", &m_nHasMode, nullptr, &kFrameBlock.Field(L"HasMode")},
        {L"HasPaper", &m_nHasPaper, nullptr, &kFrameBlock.Field(L"HasPaper")},
        {L"PaperPart", &m_nPaperPart, nullptr, &kFrameBlock.Field(L"PaperPart")},
        {L"PlotArea", &m_nPlotArea, nullptr, nullptr},
        {L"FrameType", &m_nFrameType, nullptr, &kFrameBlock.Field(L"FrameType")},
        {L"FrameSize", &m_nFrameSize, nullptr, &kFrameBlock.Field(L"FrameSize")},
        {L"FrameLC", &m_nFrameLC, nullptr, &kFrameBlock.Field(L"FrameLC")},
        {L"FrameProp", &m_nFrameProp, nullptr, &kFrameBlock.Field(L"FrameProp")},
        {L"FrameSortType", &m_nFrameSortType, nullptr, &kFrameBlock.Field(L"FrameSortType")},
        {L"TKWidth", nullptr, &m_strTKWidth, &kFrameBlock.Field(L"TKWidth")},
        {L"TKHeigh", nullptr, &m_strTKHeigh, &kFrameBlock.Field(L"TKHeigh")},
        {L"Layer", nullptr, &m_strLayer, &kFrameBlock.Field(L"Layer")},
        {L"Block", nullptr, &m_strBlock, &kFrameBlock.Field(L"Block")},
        {L"File", nullptr, &m_strFile, &kFrameBlock.Field(L"File")},
        {L"Left", nullptr, &m_strLeft, &kFrameBlock.Field(L"Left")},
        {L"Right", nullptr, &m_strRight, &kFrameBlock.Field(L"Right")},
        {L"Top", nullptr, &m_strTop, &kFrameBlock.Field(L"Top")},
        {L"Bottom", nullptr, &m_strBottom, &kFrameBlock.Field(L"Bottom")},
        {L"FrameColor", &m_nFrameColor, nullptr, &kFrameBlock.Field(L"FrameColor")},
        {L"LayoutType", &m_nLayoutType, nullptr, &kFrameBlock.Field(L"LayoutType")},
        {L"LayoutName", nullptr, &m_strLayoutName, &kFrameBlock.Field(L"LayoutName")},
        {L"LayoutNameEuqal", &m_nLayoutNameEuqal, nullptr, &kFrameBlock.Field(L"LayoutNameEuqal")},
        {L"LayoutNameAlpha", &m_nLayoutNameAlpha, nullptr, &kFrameBlock.Field(L"LayoutNameAlpha")},
    };
    // Index 3 is PlotArea: the sheet gets the list without it, while reading and writing use the
    // full list.
    if (!withPlotArea)
        values.erase(values.begin() + 3);
    return values;
}

BOOL CAddinCmdJob::LoadFrameParams()
{
    if (!m_pAddin)
        return FALSE;
    // Parameters are read under the key of this add-in and command, and DoUI writes the frame
    // values back under the same key before switching to the shared profile key.
    SetCommandName(AddinCommandKey(m_pAddin->m_strPath, m_nCmdIndex));
    ReadValues(FrameValues(TRUE));
    return TRUE;
}

BOOL CAddinCmdJob::DoUI()
{
    if (!m_pAddin)
        return FALSE;
    // A missing prep entry is skipped; a prep that returns FALSE or throws cancels before the
    // sheet appears.
    if (m_pAddin->m_pGetCommandPrep &&
        !CallEntry("QEXA_GetCommandPrep", m_pAddin->m_pGetCommandPrep, m_nCmdIndex))
        return FALSE;
    if (!m_pAddinSheet || !m_pAddinSheet->DoUI(CaptionOf(m_strMenuText), FrameValues(FALSE)))
        return FALSE;
    // Frame values are written back only when PageShown reports TRUE; otherwise the stored ones
    // stay.
    m_bHasFrameInfo = m_pAddinSheet->PageShown();
    if (m_bHasFrameInfo)
    {
        for (const CJobSheet::Value& value : FrameValues(TRUE))
        {
            if (value.pInt)
                WriteInt(value.name, *value.pInt);
            else
                WriteString(value.name, *value.pText);
        }
        WriteInt(L"PageIndex", 0);
    }
    SetCommandName(kAddinProfile.Key());
    WriteString(L"FileName", m_pAddin->m_strPath);
    WriteInt(L"CmdIndex", m_nCmdIndex);
    return TRUE;
}

std::wstring CAddinCmdJob::CompanionName(const std::wstring& addinPath, const std::wstring& hostVersion)
{
    // The first three characters of the host version pick the companion: 15. gives .arx, 16. gives
    // 2004.arx, and anything else, including a version shorter than three characters, gives
    // 2007.arx.
    const std::wstring release = hostVersion.substr(0, 3);
    const wchar_t* suffix = release == L"15." ? L".arx" : release == L"16." ? L"2004.arx" : L"2007.arx";
    return AddinCompanionName(addinPath, suffix);
}

std::wstring CAddinCmdJob::CaptionOf(const std::wstring& menuText)
{
    // Drops everything from the last opening bracket, e.g. "Plot(P)" gives "Plot"; text without a
    // bracket is kept whole.
    const size_t bracket = menuText.rfind(L'(');
    return bracket == std::wstring::npos ? menuText : menuText.substr(0, bracket);
}

BOOL CAddinCmdJob::LoadAddinArx()
{
    try
    {
        m_pAcadApp->LoadArx(CompanionName(m_pAddin->m_strPath, m_pAcadApp->GetVersion()));
        return TRUE;
    }
    catch (const CAutoException& error)
    {
        // Only a CAutoException is turned into FALSE, shown with the menu caption when a prompter
        // exists; other exceptions propagate.
        if (m_pPrompter)
            m_pPrompter->ShowError(error.GetMessage(), CaptionOf(m_strMenuText));
        return FALSE;
    }
}

BOOL CAddinCmdJob::CallStage(int stage, Row& row, BOOL takeMessage)
{
    // Without the message entry every stage succeeds and the row is left as it is.
    if (!m_pAddin->m_pOnCommandMessage)
        return TRUE;
    wxString path(row.path);
    char* message = nullptr;
    const BOOL result =
        CallEntry("QEXA_OnCommandMessage", m_pAddin->m_pOnCommandMessage, stage, row.index, &path, &m_nMark, &message);
    // The add-in gets the path as a wxString it can change, and the row takes back whatever that
    // string holds afterwards.
    row.path = path.ToStdWstring();
    // Whether a message came is recorded before TakeText is called on it.
    const bool told = message != nullptr;
    const std::wstring text = CAddinInfo::TakeText(message);
    if (told && takeMessage)
    {
        row.text = text;
        // With a message taken, a nonzero mark makes the row done and zero makes it failed;
        // m_bStatusSet then keeps judge from resetting the row to working.
        row.status = m_nMark != 0 ? JOB_ROW_DONE : JOB_ROW_FAILED;
        m_bStatusSet = TRUE;
    }
    return result;
}

CBatchJob::Rules CAddinCmdJob::MakeRules()
{
    Rules rules(kAddinProfile);
    rules.title = CaptionOf(m_strMenuText);
    rules.mayOpen = [this](Row& row) {
        // Reset per row so that a status set by the previous row's message does not carry over.
        m_bStatusSet = FALSE;
        // FileIndex is one-based: row 0 writes 1.
        WriteInt(L"FileIndex", row.index + 1);
        row.text.clear();
        return CallStage(1, row);
    };
    rules.maySend = [this](Row& row) { return CallStage(2, row); };
    rules.judge = [this](Row& row) {
        // The command ran: the row is at work until a mark or a stage tells
        // its status.
        if (!m_bStatusSet)
            row.status = JOB_ROW_WORKING;
        // CmdMark defaults to 3 when it cannot be read; a positive mark becomes the row's status
        // directly, while zero or a negative mark keeps the status set so far.
        ReadInt(L"CmdMark", m_nMark, 3);
        std::wstring info;
        ReadString(L"CmdInfo", info, L"");
        if (m_nMark > 0)
            row.status = m_nMark;
        if (!info.empty())
            row.text = info;
        // Stage 3 runs after the mark is read, so the add-in receives this row's CmdMark through
        // m_nMark.
        if (!CallStage(3, row))
            row.closeOnly = TRUE;
    };
    rules.afterClose = [this](Row& row) {
        // Stage 4 may change text and status through its message; when it returns TRUE the values
        // from before it are put back, so only a FALSE stage keeps its changes.
        const std::wstring text = row.text;
        const int status = row.status;
        if (CallStage(4, row))
        {
            row.text = text;
            row.status = status;
        }
    };
    return rules;
}

BOOL CAddinCmdJob::Run()
{
    // LoadFrameParams sets the add-in command's key before DoUI shows the sheet and switches the
    // key; both need m_pAddin.
    if (!LoadFrameParams() || !DoUI())
        return FALSE;
    const int count = m_pFiles ? static_cast<int>(m_pFiles->size()) : 0;
    // No file list, an empty one, or no host application ends the run with FALSE after DoUI has
    // already written its values.
    if (count == 0 || !m_pAcadApp)
        return FALSE;
    // These go under the shared profile key that DoUI set.
    WriteInt(L"HasFrameInfo", m_bHasFrameInfo ? 1 : 0);
    WriteInt(L"FileCount", count);
    WriteInt(L"FrameIndex", 1);
    // A companion that cannot load ends the run before any row changes.
    if (!LoadAddinArx())
        return FALSE;
    // Zeroed once per run: each row after the first begins with the mark the previous row left.
    m_nMark = 0;
    const BOOL ran = RunLoop(MakeRules());
    wchar_t summary[64];
    // The summary counts m_nRowsReached and is set even when the loop returns FALSE; Run passes
    // that result on.
    std::swprintf(summary, 64, L"执行自定义命令文件有%d个", m_nRowsReached);
    m_strSummary = summary;
    return ran;
}
