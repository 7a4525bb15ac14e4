/*
 * Runs the -PURGE command: it asks for the kinds, the name patterns and whether to confirm each
 * name, lets one CHostPurge choose for every kind, and only then applies. The kind table ties each
 * enum value to its keyword, word and shown name. A cancel at any question, per-name confirmations
 * included, ends the command with the drawing unchanged.
 */
#include <cadhost/CHostPurgeCommand.h>

#include <cadhost/CHostContext.h>
#include <cadhost/resbuf.h>
#include <base/CStrUtil.h>
#include <base/CWcMatch.h>

#include <array>

namespace
{
struct KindText
{
    CHostPurge::Kind kind;
    const wchar_t* keyword;   // the letters to type, upper case in the word
    const wchar_t* word;
    const wchar_t* name;
};

// Must stay in the enum's order: KindName indexes it by the enum value, and "all" yields the kinds
// in this order.
const std::array<KindText, CHostPurge::kKindCount> kKinds = {{
    {CHostPurge::kBlocks, L"B", L"BLOCKS", L"块"},
    {CHostPurge::kDimStyles, L"D", L"DIMSTYLES", L"标注样式"},
    {CHostPurge::kLayers, L"LA", L"LAYERS", L"图层"},
    {CHostPurge::kLinetypes, L"LT", L"LTYPES", L"线型"},
    {CHostPurge::kPlotStyles, L"P", L"PLOTSTYLES", L"打印样式"},
    {CHostPurge::kShapes, L"SH", L"SHAPES", L"形文件"},
    {CHostPurge::kTextStyles, L"ST", L"TEXTSTYLES", L"文字样式"},
    {CHostPurge::kMlineStyles, L"M", L"MLINESTYLES", L"多线样式"},
}};

const wchar_t* KindName(CHostPurge::Kind kind)
{
    return kKinds[static_cast<size_t>(kind)].name;
}
}

void CHostPurgeCommand::Register(CHostContext& host)
{
    host.GetCommandStack().addCommand(L"ACAD_MAIN", L"-PURGE", L"-PURGE", 0, [&host] { Purge(host); });
}

bool CHostPurgeCommand::ParseKinds(const std::wstring& answer, std::vector<CHostPurge::Kind>& kinds)
{
    kinds.clear();
    if (CStrUtil::EqualNoCase(answer, L"A") || CStrUtil::EqualNoCase(answer, L"ALL"))
    {
        for (const KindText& kind : kKinds)
            kinds.push_back(kind.kind);
        return true;
    }
    // Case is ignored and either form counts, so "lt" or "LTYPES" gives kLinetypes; false when
    // nothing matched, and the caller then asks again.
    for (const KindText& kind : kKinds)
        if (CStrUtil::EqualNoCase(answer, kind.keyword) || CStrUtil::EqualNoCase(answer, kind.word))
            kinds.push_back(kind.kind);
    return !kinds.empty();
}

std::vector<std::wstring> CHostPurgeCommand::ParsePatterns(const std::wstring& answer)
{
    std::vector<std::wstring> patterns;
    for (std::wstring pattern : CWcMatch::Split(answer))
    {
        CStrUtil::Trim(pattern);
        // A "*" anywhere means every name and overrides the other patterns, so "A*, *" gives none;
        // empty pieces are dropped, so "L1 ,, X" gives L1 and X.
        if (pattern == L"*")
            return {};
        if (!pattern.empty())
            patterns.push_back(pattern);
    }
    return patterns;
}

bool CHostPurgeCommand::AskKinds(CHostContext& host, std::vector<CHostPurge::Kind>& kinds)
{
    // Asks again after an unknown keyword; only a failed or cancelled answer gives false.
    for (;;)
    {
        std::wstring answer;
        if (host.GetProcessor().GetString(L"输入要清理的未使用对象的类型 [块(B)/标注样式(D)/图层(LA)/线型(LT)/"
                                          L"打印样式(P)/形(SH)/文字样式(ST)/多线样式(M)/全部(A)]: ",
                                          CHostInput::kWord, answer) != RTNORM)
            return false;
        if (ParseKinds(answer, kinds))
            return true;
        host.GetEditor().Printf(L"无效的选项关键字。\n");
    }
}

bool CHostPurgeCommand::AskVerify(CHostContext& host, bool& verify)
{
    for (;;)
    {
        std::wstring answer;
        if (host.GetProcessor().GetString(L"是否确认每个要清理的名称? [是(Y)/否(N)] <Y>: ", CHostInput::kWord,
                                          answer) != RTNORM)
            return false;
        // Enter takes the default yes; other unknown words ask again.
        verify = answer.empty() || CStrUtil::EqualNoCase(answer, L"Y") || CStrUtil::EqualNoCase(answer, L"YES");
        if (verify || CStrUtil::EqualNoCase(answer, L"N") || CStrUtil::EqualNoCase(answer, L"NO"))
            return true;
        host.GetEditor().Printf(L"无效的选项关键字。\n");
    }
}

void CHostPurgeCommand::Purge(CHostContext& host)
{
    AcApDocument* document = host.GetDocuments().curDocument();
    if (!document || !document->database())
    {
        host.GetEditor().Printf(L"没有打开的图形。\n");
        return;
    }
    std::vector<CHostPurge::Kind> kinds;
    std::wstring names;
    bool verify = true;
    if (!AskKinds(host, kinds) ||
        host.GetProcessor().GetString(L"输入要清理的名称 <*>: ", CHostInput::kWord, names) != RTNORM ||
        !AskVerify(host, verify))
        return;
    // Every question is answered before the drawing changes; a cancelled
    // one leaves it as it was.
    bool cancelled = false;
    CHostPurge::Confirm confirm;
    // Without verification confirm stays empty, and Choose then takes every unused name.
    if (verify)
        confirm = [&host, &cancelled](CHostPurge::Kind kind, const std::wstring& name) {
            std::wstring answer;
            std::wstring prompt = CStrUtil::Format(L"清理%s“%s”吗? [是(Y)/否(N)] <N>: ", KindName(kind), name);
            // After the first cancel every later confirmation answers no without asking, so the
            // remaining kinds pass quickly and the cancel is caught after the loop.
            if (cancelled || host.GetProcessor().GetString(prompt, CHostInput::kWord, answer) != RTNORM)
                cancelled = true;
            return !cancelled && (CStrUtil::EqualNoCase(answer, L"Y") || CStrUtil::EqualNoCase(answer, L"YES"));
        };
    CHostPurge purge(*document->database());
    std::vector<std::vector<CHostPurge::Item>> chosen;
    std::vector<std::wstring> patterns = ParsePatterns(names);
    for (CHostPurge::Kind kind : kinds)
        chosen.push_back(purge.Choose(kind, patterns, confirm));
    // A cancel drops all choices before Apply, so nothing is erased.
    if (cancelled)
        return;
    if (Acad::ErrorStatus es = purge.Apply(); es != Acad::eOk)
    {
        // A failed Apply leaves the drawing whole, so only the error code is shown, with no
        // report.
        host.GetEditor().Printf(L"无法清理，图形没有改变（错误 %d）。\n", static_cast<int>(es));
        return;
    }
    for (size_t i = 0; i < kinds.size(); ++i)
        Report(host, kinds[i], chosen[i]);
}

void CHostPurgeCommand::Report(CHostContext& host, CHostPurge::Kind kind, const std::vector<CHostPurge::Item>& items)
{
    for (const CHostPurge::Item& item : items)
        host.GetEditor().Printf(L"正在删除%s“%s”。\n", KindName(kind), item.name);
    // After the names are listed comes a count, or a not-found line for a kind with none.
    if (items.empty())
        host.GetEditor().Printf(L"未找到未使用的%s。\n", KindName(kind));
    else
        host.GetEditor().Printf(L"已删除 %d 个%s。\n", static_cast<int>(items.size()), KindName(kind));
}
