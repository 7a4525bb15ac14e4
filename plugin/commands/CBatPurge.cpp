#include "CBatPurge.h"

#include "AcEdApi.h"

#include <algorithm>

CBatPurge::CBatPurge()
{
    SetCommandKey(L"QUT_QLTXWJ");
    ReadProfileInt(L"HasBlock", m_HasBlock, 1);
    ReadProfileInt(L"HasDimStyle", m_HasDimStyle, 1);
    ReadProfileInt(L"HasLineType", m_HasLineType, 1);
    ReadProfileInt(L"HasLayer", m_HasLayer, 1);
    ReadProfileInt(L"HasMLineType", m_HasMLineType, 1);
    ReadProfileInt(L"HasPlotType", m_HasPlotType, 1);
    ReadProfileInt(L"HasShape", m_HasShape, 1);
    ReadProfileInt(L"HasTextStyle", m_HasTextStyle, 1);
    ReadProfileInt(L"PurgeCount", m_PurgeCount, 0);
}

int CBatPurge::DoCommand()
{
    const bool all = m_HasBlock && m_HasDimStyle && m_HasLayer && m_HasLineType && m_HasPlotType && m_HasShape &&
                     m_HasTextStyle && m_HasMLineType;
    if (all)
    {
        acedCommand({L"-PURGE", L"A", L"", L"N"});
        return 1;
    }
    // The page offers up to nine passes; a profile may hold any number.
    const int passes = std::min(m_PurgeCount, kMaxPurgeCount) + 1;
    for (int pass = 0; pass < passes; ++pass)
        PurgeTicked();
    return 1;
}

void CBatPurge::PurgeTicked() const
{
    const struct
    {
        int flag;
        const wchar_t* type;
    } kinds[] = {
        {m_HasBlock, L"B"},     {m_HasDimStyle, L"D"}, {m_HasLayer, L"LA"},     {m_HasLineType, L"LT"},
        {m_HasPlotType, L"P"},  {m_HasShape, L"SH"},   {m_HasTextStyle, L"ST"}, {m_HasMLineType, L"M"},
    };
    for (const auto& kind : kinds)
        if (kind.flag)
            acedCommand({L"-PURGE", kind.type, L"", L"N"});
}
