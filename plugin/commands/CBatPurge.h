#pragma once
#include <framework/CMOTCmdBase.h>
#include <shared/PurgeProfile.h>

#include <span>

// QUT_QLTXWJ: removes the named objects nothing uses (blocks, dimension
// styles, layers, linetypes, plot styles, shapes, text styles, multiline
// styles) through the host's command-line purge. The purge job saves the
// drawing and measures the file itself, so the command leaves no result.
class CBatPurge : public CMOTCmdBase
{
public:
    CBatPurge();
    ~CBatPurge() override = default;

    // Always 1: what the purge cannot remove simply stays.
    int DoCommand();

    // More passes than kinds cannot remove more: each pass only reaches one
    // more level of blocks nested in unused blocks.
    static constexpr int kMaxPurgeCount = 8;

    static std::span<const CProfileBinding<CBatPurge>> Bindings();

private:
    // One "-PURGE" call per ticked kind, in the table's order.
    void PurgeTicked() const;

    int m_nHasBlock = 0;
    int m_nHasDimStyle = 0;
    int m_nHasLayer = 0;
    int m_nHasLineType = 0;
    int m_nHasPlotType = 0;
    int m_nHasShape = 0;
    int m_nHasTextStyle = 0;
    int m_nHasMLineType = 0;
    int m_nPurgeCount = 0;
};
