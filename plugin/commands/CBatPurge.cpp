/*
 * Reads the purge switches and pass count from the profile when constructed; DoCommand then sends
 * command-line purges to the host. With every kind ticked it sends one purge of all kinds and
 * ignores the pass count; otherwise it runs the clamped number of passes, each sending one purge
 * per ticked kind.
 */
#include <commands/CBatPurge.h>

#include <cadhost/AcEdApi.h>

#include <algorithm>

CBatPurge::CBatPurge()
{
    SetCommandKey(kPurgeProfile);
    ReadProfileBindings(*this, Bindings());
}

std::span<const CProfileBinding<CBatPurge>> CBatPurge::Bindings()
{
    static constexpr CProfileBinding<CBatPurge> bindings[] = {
        {kPurgeProfile.Field(L"HasBlock"), &CBatPurge::m_nHasBlock},
        {kPurgeProfile.Field(L"HasDimStyle"), &CBatPurge::m_nHasDimStyle},
        {kPurgeProfile.Field(L"HasLineType"), &CBatPurge::m_nHasLineType},
        {kPurgeProfile.Field(L"HasLayer"), &CBatPurge::m_nHasLayer},
        {kPurgeProfile.Field(L"HasMLineType"), &CBatPurge::m_nHasMLineType},
        {kPurgeProfile.Field(L"HasPlotType"), &CBatPurge::m_nHasPlotType},
        {kPurgeProfile.Field(L"HasShape"), &CBatPurge::m_nHasShape},
        {kPurgeProfile.Field(L"HasTextStyle"), &CBatPurge::m_nHasTextStyle},
        {kPurgeProfile.Field(L"PurgeCount"), &CBatPurge::m_nPurgeCount},
    };
    // The build fails here whenever Covers rejects this table for kPurgeProfile.
    static_assert(CProfileBinding<CBatPurge>::Covers(kPurgeProfile, bindings));
    return bindings;
}

int CBatPurge::DoCommand()
{
    const bool all = m_nHasBlock && m_nHasDimStyle && m_nHasLayer && m_nHasLineType && m_nHasPlotType && m_nHasShape &&
                     m_nHasTextStyle && m_nHasMLineType;
    if (all)
    {
        // Answers to the purge prompts: A for all kinds, an empty reply accepting the default name
        // pattern, and N for no confirmation of each name.
        acedCommand({L"-PURGE", L"A", L"", L"N"});
        return 1;
    }
    // The page offers one to nine passes; a hand-edited profile may hold any
    // number, and it gets the nearest the page would show rather than none.
    const int passes = std::clamp(m_nPurgeCount, 0, kMaxPurgeCount) + 1;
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
