// An add-in's companion plug-in for the add-in command's tests, built once
// against each build of the plug-in. It reaches the plug-in's class library
// only through the build it links: it copies the record it is handed, writes
// the copy as its text, puts that text on the clipboard and reads it back,
// and has the expression analyser work out a sum.
//
// The command index chooses the answer: its last digit the status (0: 1,
// 1: -1, 2: 0, 3: 2, 4: status left as preset, 5: 1 with a text of 2000
// characters instead, 6: throws, 8: 1 with a text of 260 characters, 9: 1
// with one of 259), a ten or more: no text. A drawing named
// "<name>#<n>.dxf" is answered as command n, so one run meets several answers.
#include <cadhost/AcRx.h>
#include <cadhost/AcRxDynamicLinker.h>
#include <framework/CBatchCommandInfo.h>
#include <text/CQEXBaseStringAnalyse.h>
#include <text/CQEXString.h>

#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace
{
std::wstring Point(const AcGePoint3d& p)
{
    return CQEXString::GetFDoubleString(p.x, 0, 3) + L"," + CQEXString::GetFDoubleString(p.y, 0, 3);
}

// The record as one line: file, index, count, frame type, mark, then each
// frame as layout:lower-upper;.
std::wstring Describe(const CBatchCommandInfo& info)
{
    std::wstring text = info.m_strDrawingFile + L"|" + std::to_wstring(info.m_nFileIndex) + L"|" +
                        std::to_wstring(info.m_nFileCount) + L"|" + std::to_wstring(info.m_nFrameType) + L"|" +
                        std::to_wstring(info.m_nMark) + L"|";
    for (size_t k = 0; k < info.m_LowerCorners.size(); ++k)
        text += info.m_LayoutNames[k] + L":" + Point(info.m_LowerCorners[k]) + L"-" + Point(info.m_UpperCorners[k]) + L";";
    return text;
}

std::wstring Calculate(const std::wstring& formula)
{
    CQEXBaseStringAnalyse analyse;
    analyse.InitParam(1);
    analyse.SetInputString(formula);
    return analyse.DoAnalyse() == CQEXBaseStringAnalyse::AnalyseOk ? analyse.GetOutputString() : L"?";
}

int AnswerIndex(int cmdIndex, const std::wstring& drawing)
{
    const size_t slash = drawing.find_last_of(L"\\/");
    const std::wstring name = slash == std::wstring::npos ? drawing : drawing.substr(slash + 1);
    const size_t hash = name.rfind(L'#');
    const size_t dot = name.rfind(L'.');
    if (hash == std::wstring::npos || dot == std::wstring::npos || dot <= hash + 1)
        return cmdIndex;
    const std::wstring digits = name.substr(hash + 1, dot - hash - 1);
    if (digits.size() > 4 || digits.find_first_not_of(L"0123456789") != std::wstring::npos)
        return cmdIndex;
    return std::stoi(digits);
}

wchar_t* NewText(const std::wstring& text)
{
    auto* copy = static_cast<wchar_t*>(::operator new((text.size() + 1) * sizeof(wchar_t)));
    std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    return copy;
}
}

extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId)
{
    if (message == AcRx::kInitAppMsg)
        acrxDynamicLinker->unlockApplication(appId);
    return AcRx::kRetOK;
}

extern "C" __attribute__((visibility("default"))) int ZRB_OnCommandMessage(int cmdIndex, CBatchCommandInfo* info,
                                                                          wchar_t** text, int* status)
{
    static_assert(std::is_same_v<decltype(&ZRB_OnCommandMessage), ZRB_OnCommandMessageFunc>);
    cmdIndex = AnswerIndex(cmdIndex, info->m_strDrawingFile);
    if (cmdIndex % 10 == 6)
        throw std::runtime_error("companion failed");
    CBatchCommandInfo copy;
    copy.QEXClear();
    copy.QEXCopySet(*info);
    std::wstring answer = Describe(copy) + L"mark=" + std::to_wstring(info->m_nMark) + L"|calc=" + Calculate(L"1+2*3");
    std::wstring clip;
    const bool clipped = CQEXString::SetClipText(answer) && CQEXString::GetClipText(clip) && clip == answer;
    answer += clipped ? L"|clip=ok" : L"|clip=failed";
    if (cmdIndex % 10 == 5)
        answer = std::wstring(2000, L'x');
    if (cmdIndex % 10 == 8 || cmdIndex % 10 == 9)
        answer = std::wstring(cmdIndex % 10 == 8 ? 260 : 259, L'x');
    if (cmdIndex < 10)
        *text = NewText(answer);
    switch (cmdIndex % 10)
    {
    case 0:
    case 5:
    case 8:
    case 9: *status = 1; break;
    case 1: *status = -1; break;
    case 2: *status = 0; break;
    case 3: *status = 2; break;
    default: break;   // the preset stays
    }
    return 0;
}
