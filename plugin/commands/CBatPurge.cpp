#include <commands/CBatPurge.h>

#include <cadhost/AcEdApi.h>

#include <algorithm>

CBatPurge::CBatPurge()
{
    SetCommandKey(L"QUT_QLTXWJ");
    ReadProfileInt(L"HasBlock", m_nHasBlock, 1);
    ReadProfileInt(L"HasDimStyle", m_nHasDimStyle, 1);
    ReadProfileInt(L"HasLineType", m_nHasLineType, 1);
    ReadProfileInt(L"HasLayer", m_nHasLayer, 1);
    ReadProfileInt(L"HasMLineType", m_nHasMLineType, 1);
    ReadProfileInt(L"HasPlotType", m_nHasPlotType, 1);
    ReadProfileInt(L"HasShape", m_nHasShape, 1);
    ReadProfileInt(L"HasTextStyle", m_nHasTextStyle, 1);
    ReadProfileInt(L"PurgeCount", m_nPurgeCount, 0);
}

int CBatPurge::DoCommand()
{
    const bool all = m_nHasBlock && m_nHasDimStyle && m_nHasLayer && m_nHasLineType && m_nHasPlotType && m_nHasShape &&
                     m_nHasTextStyle && m_nHasMLineType;
    if (all)
    {
        acedCommand({L"-PURGE", L"A", L"", L"N"});
        return 1;
    }
    // The page offers up to nine passes; a profile may hold any number.
    const int passes = std::min(m_nPurgeCount, kMaxPurgeCount) + 1;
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
        {m_nHasBlock, L"B"},     {m_nHasDimStyle, L"D"}, {m_nHasLayer, L"LA"},     {m_nHasLineType, L"LT"},
        {m_nHasPlotType, L"P"},  {m_nHasShape, L"SH"},   {m_nHasTextStyle, L"ST"}, {m_nHasMLineType, L"M"},
    };
    for (const auto& kind : kinds)
        if (kind.flag)
            acedCommand({L"-PURGE", kind.type, L"", L"N"});
}
