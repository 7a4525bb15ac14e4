#pragma once
#include <map>
#include <string>
#include <vector>

// Drawings of title-block frames for the sheet-information tests: block
// references of a 385 x 277 frame in a row, 500 apart, with old texts in
// their information regions (100 to 5 left of the lower right corner, 5 to
// 40 above it).
class CFrameTextFixture
{
public:
    virtual ~CFrameTextFixture() = default;

    // One frame per entry. Old texts: "" none, "L" on a locked layer, "P"
    // partly outside the region, "=" none in a frame 10 right of the one
    // before, so their regions overlap; one starting with '@' is the rest's
    // text in a frame of the paper layout. The fixture writes no code page, so
    // its names are ASCII.
    static std::string FrameDrawing(const std::vector<std::string>& olds);
    // The ezdxf script that lists a drawing's audit, styles and texts
    // (tests/data/frametext/frame_texts.py).
    static std::string Script();
    // Writes values into the command profile key as the jobs do, each of
    // the kind the profile or the run's counters declare; a name neither
    // declares fails the test.
    static void WriteProfile(const std::string& key, const std::map<std::string, std::string>& values);
    // An integer of the command profile; -12345 when it cannot be read.
    static int ReadInt(const std::string& key, const wchar_t* name);
    // "layout:string" of every text the script listed, in its order.
    static std::string Texts(const std::vector<std::string>& lines);
};
