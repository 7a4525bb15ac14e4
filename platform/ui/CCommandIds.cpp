/*
 * Moves the system's large command ids into the block 30000 to 30199 and back; every other id
 * passes through unchanged. The 94 commands 32775 to 32868 take 30000 to 30093, and exit, tool bar
 * and status bar take 30094 to 30096. FromWx undoes exactly what ToWx does.
 */
#include <ui/CCommandIds.h>

#include <array>
#include <cstddef>

namespace
{
constexpr int kWxLimit = 32767;
}

bool CCommandIds::InBlock(int id)
{
    return id >= BlockStart && id < BlockStart + BlockSize;
}

int CCommandIds::ToWx(int id)
{
    // The commands keep their order; the three frame commands follow them.
    if (id >= FirstCommand && id <= LastCommand)
        return BlockStart + (id - FirstCommand);
    const std::array<int, 3> frame = {AppExit, ViewToolBar, ViewStatusBar};
    for (std::size_t i = 0; i < frame.size(); ++i)
    {
        if (id == frame[i])
            return BlockStart + (LastCommand - FirstCommand + 1) + static_cast<int>(i);
    }
    // A small id that already lies in the block gets -1, so that FromWx cannot mistake it for a
    // moved command.
    if (id < 0 || id >= kWxLimit || InBlock(id))
        return -1;
    return id;
}

int CCommandIds::FromWx(int id)
{
    if (!InBlock(id))
        return id < 0 || id >= kWxLimit ? -1 : id;
    const int offset = id - BlockStart;
    const int commands = LastCommand - FirstCommand + 1;
    if (offset < commands)
        return FirstCommand + offset;
    const std::array<int, 3> frame = {AppExit, ViewToolBar, ViewStatusBar};
    // Offsets 97 to 199 of the block are never produced by ToWx.
    if (offset - commands < static_cast<int>(frame.size()))
        return frame[offset - commands];
    return -1;
}
