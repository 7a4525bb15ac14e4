#pragma once
#include <base/BaseTypes.h>

// What the list settings dialog holds to, without a window: how many recent
// lists its drop-down can show, and the tie between registering list files
// with the file manager and offering its two path conversions there.
class CListSettingsRules
{
public:
    // The drop-down offers "0" to "15".
    static constexpr int MaxRecentShown = 15;

    // The item a stored count shows: the nearest one, so a count written by
    // hand outside the items never leaves the drop-down without a choice.
    static int RecentShownItem(int stored);

    // The conversions are offered only with the registration; without it
    // their box is disabled and cleared.
    static bool PathVerbsEnabled(BOOL shellRegister);
    static BOOL PathVerbs(BOOL shellRegister, BOOL pathVerbs);
};
