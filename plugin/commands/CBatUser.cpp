/*
 * Runs one command of a companion module. ReadParam reads the file name, command index, file
 * position and frame flag from the add-in profile and puts the drawing path into m_CmdInfo.
 * GetAllFrames can append every frame's corners and layout name. DoCommand then finds
 * ZRB_OnCommandMessage in a module the host has already loaded and calls it with m_CmdInfo. Every
 * exit of DoCommand goes through Finish, which writes CmdInfo and CmdMark, so each drawing's row
 * is rewritten.
 */
#include <commands/CBatUser.h>

#include <cadhost/AcApDocManager.h>
#include <cadhost/AcEdApi.h>
#include <cadhost/AcRxDynamicLinker.h>
#include <base/CStrUtil.h>
#include <shared/CQEXRegeditBase.h>

#include <cwchar>

#include <new>

namespace
{
#if RUNVALE_ARX_RELEASE == 16
// The companion suffix is picked at compile time by RUNVALE_ARX_RELEASE. Any value other than 16
// or 15 takes the last branch.
const wchar_t* const kCompanionSuffix = L"2004.arx";
#elif RUNVALE_ARX_RELEASE == 15
const wchar_t* const kCompanionSuffix = L".arx";
#else
const wchar_t* const kCompanionSuffix = L"2007.arx";
#endif
}

std::wstring CBatUser::GetCompanionName(const std::wstring& addinFile)
{
    return AddinCompanionName(addinFile, kCompanionSuffix);
}

std::span<const CProfileBinding<CBatUser>> CBatUser::Bindings()
{
    static constexpr CProfileBinding<CBatUser> bindings[] = {
        {kAddinProfile.Field(L"FileName"), &CBatUser::FileName},
        {kAddinProfile.Field(L"CmdIndex"), &CBatUser::CmdIndex},
        {kAddinProfile.Field(L"FileIndex"), &CBatUser::m_nFileIndex},
        {kAddinProfile.Field(L"FileCount"), &CBatUser::m_nFileCount},
        {kAddinProfile.Field(L"HasFrameInfo"), &CBatUser::HasFrameInfo},
    };
    static_assert(CProfileBinding<CBatUser>::Covers(kAddinProfile, bindings));
    return bindings;
}

// -1 is passed through, 1 becomes 3, and every other value becomes 2: for example, 0 and 3 both
// become 2.
int CBatUser::MapStatus(int status)
{
    if (status == -1)
        return -1;
    return status == 1 ? 3 : 2;
}

BOOL CBatUser::ReadParam()
{
    SetCommandKey(kAddinProfile);
    ReadProfileBindings(*this, Bindings());
    // The file index and count are copied before the FileName check, so they are set even when
    // ReadParam returns FALSE.
    m_CmdInfo.m_nFileIndex = m_nFileIndex;
    m_CmdInfo.m_nFileCount = m_nFileCount;
    // With no document manager or no current document, the drawing path is empty.
    const AcApDocument* document = acDocManager ? acDocManager->curDocument() : nullptr;
    m_CmdInfo.m_strDrawingFile = document ? document->fileName() : std::wstring();
    // An empty add-in file name or a negative command index stops the command before any frame
    // parameters are read.
    if (FileName.empty() || CmdIndex < 0)
        return FALSE;
    ReadFrameParameters(AddinCommandKey(FileName, CmdIndex));
    // Cleared so that a lookup that fails in DoCommand leaves no earlier companion or function
    // pointer behind.
    m_strCompanion.clear();
    m_pOnCommandMessage = nullptr;
    return TRUE;
}

BOOL CBatUser::GetAllFrames()
{
    m_CmdInfo.m_nFrameType = FrameType;
    // For each layout, its frames' corners are appended, and its name is appended once per lower
    // corner. A layout with 3 frames adds 3 names, which keeps the three vectors aligned index by
    // index.
    const bool listed = WalkLayouts([this](int index) {
        m_CmdInfo.m_LowerCorners.insert(m_CmdInfo.m_LowerCorners.end(), m_LowerCorners.begin(), m_LowerCorners.end());
        m_CmdInfo.m_UpperCorners.insert(m_CmdInfo.m_UpperCorners.end(), m_UpperCorners.begin(), m_UpperCorners.end());
        m_CmdInfo.m_LayoutNames.insert(m_CmdInfo.m_LayoutNames.end(), m_LowerCorners.size(), m_LayoutNames[index]);
    });
    return listed ? TRUE : FALSE;
}

int CBatUser::Finish(const std::wstring& info, int mark, int result)
{
    // A text the profile cannot hold must not leave the previous drawing's in place.
    const CProfileField& cmdInfo = kAddinProfile.Field(L"CmdInfo");
    if (!WriteResult(cmdInfo, info))
    {
        acutPrintf(L"附加命令返回的文字（%d 个字符）无法写入，CmdInfo 留空。\n", static_cast<int>(info.size()));
        WriteResult(cmdInfo, std::wstring());
    }
    // The mark is written whether or not the text fitted. The result is passed straight back so
    // callers can return Finish(...).
    WriteResult(kAddinProfile.Field(L"CmdMark"), mark);
    return result;
}

std::wstring CBatUser::ReadableText(const wchar_t* text)
{
    if (!text)
        return {};
    // Only what the program reads is looked at: a text of any length costs no more.
    const size_t limit = CQEXRegeditBase::MaxReadChars;
    // At most limit + 1 characters are scanned, which is enough to tell whether the text is longer
    // than the limit. A longer text keeps limit - 1 characters plus "…": with a limit of 10, a
    // 15-character text becomes 9 characters and the ellipsis.
    const size_t length = wcsnlen(text, limit + 1);
    if (length <= limit)
        return std::wstring(text, length);
    return std::wstring(text, limit - 1) + L"…";
}

std::wstring CBatUser::MissingCompanionText() const
{
    // The directory is cut at the last slash of either kind.
    const size_t slash = m_strCompanion.find_last_of(L"\\/");
    const std::wstring name = slash == std::wstring::npos ? m_strCompanion : m_strCompanion.substr(slash + 1);
    // A loaded module that lacks the symbol gets its own message. Otherwise the companion is
    // reported as not loaded.
    if (acrxDynamicLinker && acrxDynamicLinker->FindModule(m_strCompanion))
        return L"配套插件" + name + L"没有导出ZRB_OnCommandMessage，命令没有执行";
    return L"没有加载配套插件" + name + L"，命令没有执行";
}

int CBatUser::DoCommand()
{
    if (!ReadParam())
        return Finish(L"", 2, 0);
    // Only a module the host has loaded: looking it up must never map a file.
    m_strCompanion = GetCompanionName(FileName);
    if (acrxDynamicLinker)
        m_pOnCommandMessage = reinterpret_cast<ZRB_OnCommandMessageFunc>(
            acrxDynamicLinker->getSymbolAddress(m_strCompanion, "ZRB_OnCommandMessage"));
    // Nothing ran: the row must fail and say why, never pass as done.
    if (!m_pOnCommandMessage)
        return Finish(MissingCompanionText(), 2, 0);
    if (HasFrameInfo && !GetAllFrames())
        return Finish(L"没有找到指定格式的图框", 2, 0);
    // A companion that throws ends the command here; its row must then read
    // as failed, not as the previous drawing's answer.
    Finish(L"", 2, 0);
    wchar_t* text = nullptr;
    // Starts at 3: a companion that leaves the status unset maps to 2.
    int status = 3;
    m_pOnCommandMessage(CmdIndex, &m_CmdInfo, &text, &status);
    const std::wstring info = ReadableText(text);
    ::operator delete(text);
    return Finish(info, MapStatus(status), 1);
}
