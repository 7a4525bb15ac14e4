#pragma once
#include <framework/BatFrameBase.h>
#include <shared/CatalogProfile.h>

#include <span>
#include <string>
#include <vector>

// QUT_TQTZML: reads the sheet number, the sheet name and, when asked, an
// additional text from rectangles placed off a corner of every frame, and
// appends one line per frame to QUTCatalog.txt in the temporary folder. The
// catalog job creates that file before its first drawing and reads it after
// its last; Count tells it how many lines this drawing gave, BatchInfo
// which frame had a character the file cannot hold.
class BatCatalga : public BatFrameBase
{
public:
    BatCatalga();
    ~BatCatalga() override;

    // 1 when lines were appended, 0 otherwise; Count says how many.
    int DoCommand();
    // The first single-line or multiline text that the window between the
    // corners selects, in the set's order; text is left alone when there is none.
    static bool GetTextInWindow(std::wstring& text, const AcGePoint3d& first, const AcGePoint3d& second);

    // The line in GBK, each character GBK lacks written as "?"; missing is
    // the first of them, left alone when there is none.
    static std::string ToGbkLine(const std::wstring& text, wchar_t& missing);
    // Control characters would break the file's TAB-separated columns and
    // its lines, so each becomes a blank.
    static std::wstring Blanked(const std::wstring& text);
    // The corner the rectangles are measured from; the origin for a Position
    // outside 0 to 3.
    static AcGePoint3d Anchor(int position, const AcGePoint3d& lower, const AcGePoint3d& upper);

    int AddInfo = 0;
    std::wstring EX1, EX2, EX3;
    std::wstring EY1, EY2, EY3;
    int Merge = 0;
    int Position = 0;
    int Sort = 0;
    std::wstring SX1, SX2, SX3;
    std::wstring SY1, SY2, SY3;
    int InfoType = 0;
    // Read with the rest of the profile; the program's alone.
    int PlotArea = 0;
    std::wstring Code;
    std::wstring Index;

    static std::span<const CProfileBinding<BatCatalga>> Bindings();

private:
    struct Rectangle
    {
        const std::wstring* sx;
        const std::wstring* sy;
        const std::wstring* ex;
        const std::wstring* ey;
    };

    // The frame's line of the catalog, GBK-encoded and with its line end;
    // false when its number or name is not found. A character GBK lacks is
    // named on the command line and in BatchInfo.
    bool ReadFrame(size_t k, const std::wstring& layout, std::string& line);
    // The rectangle's text with its control characters blanked; false when
    // none is found or it holds only white space.
    static bool ReadRectangle(const Rectangle& r, const AcGePoint3d& anchor, std::wstring& text);
    // Appends the lines to the catalog file as one write: the old contents
    // and the new lines, or nothing.
    bool AppendLines(const std::string& lines);

    int m_nReplaced = 0;   // frames whose line had a character GBK lacks
};
