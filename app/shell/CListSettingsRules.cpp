/*
 * Window-free rules for the list settings dialog. They clamp a stored count into the drop-down's
 * range and tie the path-conversion box to the registration box.
 */
#include <shell/CListSettingsRules.h>

#include <algorithm>

int CListSettingsRules::RecentShownItem(int stored)
{
    return std::clamp(stored, 0, MaxRecentShown);
}

bool CListSettingsRules::PathVerbsEnabled(BOOL shellRegister)
{
    return shellRegister != FALSE;
}

BOOL CListSettingsRules::PathVerbs(BOOL shellRegister, BOOL pathVerbs)
{
    return PathVerbsEnabled(shellRegister) && pathVerbs ? TRUE : FALSE;
}
