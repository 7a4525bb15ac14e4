#pragma once
#include <functional>
#include <string>

// Generated drawings for the render benchmarks: the host's blank drawing
// with model space entities put in as DXF text (model space's record is 12),
// and the wall clock of one run.
class CBenchDrawing
{
public:
    virtual ~CBenchDrawing() = default;

    // Handles of the entities put in start here.
    static constexpr unsigned kFirstHandle = 0x100;

    static std::string Line(unsigned handle, int color, double x1, double y1, double x2, double y2);
    static std::string Text(unsigned handle, double x, double y, double height, const std::string& text);
    // The blank drawing holding entities, its $HANDSEED at nextHandle.
    static std::string Drawing(const std::string& entities, unsigned nextHandle);
    static double Seconds(const std::function<void()>& run);
};
