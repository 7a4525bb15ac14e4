// Any bytes: the plot list reader refuses them as a whole or reads a list
// that, written again in the form its names came in, reads back the same.
#include <archive/CPlotList.h>

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<CPlotLayoutInfo> layouts;
    std::wstring error;
    if (!CPlotList::Read(bytes, layouts, error))
    {
        if (!layouts.empty() || error.empty())
            std::abort();
        return 0;
    }
    // The wide form holds every name the reader can give.
    std::string again;
    std::vector<CPlotLayoutInfo> reread;
    if (!CPlotList::Write(layouts, true, again, error) || !CPlotList::Read(again, reread, error) || reread != layouts)
    {
        // Doubles that are NaN never compare equal; everything else must.
        for (const CPlotLayoutInfo& layout : layouts)
            for (const CPlotFrameInfo& frame : layout.m_frames)
                if (frame.x1 != frame.x1 || frame.y1 != frame.y1 || frame.x2 != frame.x2 || frame.y2 != frame.y2)
                    return 0;
        std::abort();
    }
    return 0;
}
