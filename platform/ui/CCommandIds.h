#pragma once

// The system's command ids as wxWidgets ids. The menu and tool-bar commands
// of the system lie at 32775 to 32868, 57665 (exit), 59392 (tool bar) and
// 59393 (status bar); wxWidgets takes only ids below 32767 and asserts on
// larger ones, so these move into a block of their own. Every other id (the
// controls, add-in and recent-list commands) is the same on both sides.
class CCommandIds
{
public:
    static constexpr int FirstCommand = 32775;
    static constexpr int LastCommand = 32868;
    static constexpr int AppExit = 57665;
    static constexpr int ViewToolBar = 59392;
    static constexpr int ViewStatusBar = 59393;

    // The wx id of a system id; -1 for an id that has none (a negative one,
    // one of 32767 or more that is not one of the system's commands, or a
    // small id lying in the block the commands move to).
    static int ToWx(int id);
    // The system id of a wx id; -1 for one that ToWx never gives (wx's own
    // automatic ids are negative).
    static int FromWx(int id);

private:
    // The block the large ids move to: below 32767, clear of every id the
    // system uses and of wxWidgets' stock ids.
    static constexpr int BlockStart = 30000;
    static constexpr int BlockSize = 200;
    static bool InBlock(int id);
};
