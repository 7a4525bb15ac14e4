/*
 * Gives character widths from built-in tables of advances for each face, picks the face from a
 * style's typeface or font file name, and tells where lines may break. FaceOfStyle reads a style
 * and hands its names to FaceOf. Width scales what Advance looks up in the face's table from ems
 * to drawing units.
 */
#include <acdb/AcDbTextMetrics.h>

#include <acdb/AcDbTextStyleTableRecord.h>
#include <base/CFilePath.h>
#include <base/CStrUtil.h>

#include <algorithm>
#include <cwchar>
#include <iterator>

namespace
{
// A range of character codes, first to last, that share one advance in thousandths of an em.
struct AdvanceRun
{
    unsigned first;
    unsigned last;
    unsigned advance;
};
#include "AcDbTextMetricsTable.inc"

// Typefaces and the files Windows keeps them in, upper case.
const wchar_t* const kSerifNames[] = {
    L"宋体",      L"新宋体",          L"SIMSUN",     L"NSIMSUN",       L"仿宋",  L"仿宋_GB2312",
    L"FANGSONG", L"FANGSONG_GB2312", L"楷体",       L"楷体_GB2312",   L"KAITI", L"KAITI_GB2312",
    L"TIMES NEW ROMAN", L"SIMFANG",   L"SIMKAI",     L"TIMES",
};

template <size_t N>
double Lookup(const AdvanceRun (&runs)[N], unsigned c)
{
    // The runs must be sorted by first and must not overlap. upper_bound finds the first run
    // starting past c, and the run before it holds c unless it ends short of c.
    const AdvanceRun* at = std::upper_bound(std::begin(runs), std::end(runs), c,
                                            [](unsigned v, const AdvanceRun& run) { return v < run.first; });
    if (at == std::begin(runs) || (--at)->last < c)
        return 1.0;
    return at->advance / 1000.0;
}

bool IsCjk(wchar_t c)
{
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing marks stay with what they close, opening ones with what they open.
bool Closing(wchar_t c)
{
    // The check on c excludes the null, which wcschr would find as the string's end.
    return std::wcschr(L"，。、；：？！）》」』】〕〉”’・…—～,.;:?!)]}%", c) != nullptr && c != 0;
}
bool Opening(wchar_t c)
{
    return std::wcschr(L"（《「『【〔〈“‘([{", c) != nullptr && c != 0;
}
}

AcDbTextMetrics::Face AcDbTextMetrics::FaceOf(const std::wstring& typeface, const std::wstring& fileName)
{
    const std::wstring name =
        CStrUtil::Upper(typeface.empty() ? CFilePath::RemoveExtension(CFilePath::GetFileNameAnySep(fileName)) : typeface);
    for (const wchar_t* serif : kSerifNames)
        if (name == serif)
            return kSerif;
    return kSans;
}

AcDbTextMetrics::Face AcDbTextMetrics::FaceOfStyle(AcDbObjectId style)
{
    AcDbTextStyleTableRecord* record = nullptr;
    if (acdbOpenObject(record, style, AcDb::kForRead) != Acad::eOk)
        return kSans;
    std::wstring typeface;
    bool bold = false, italic = false;
    int charset = 0, pitch = 0;
    if (record->font(typeface, bold, italic, charset, pitch) != Acad::eOk)
        typeface.clear();
    const Face face = FaceOf(typeface, record->fileName());
    record->close();
    return face;
}

double AcDbTextMetrics::Advance(wchar_t c, Face face)
{
    const unsigned code = static_cast<unsigned>(c);
    return face == kSerif ? Lookup(kSerifRuns, code) : Lookup(kSansRuns, code);
}

double AcDbTextMetrics::Width(wchar_t c, Face face, double height, double widthFactor)
{
    // Dividing by kCapHeight makes capitals as tall as height: a one-em character at height 2.5 is
    // about 3.41 units wide.
    return Advance(c, face) * height / kCapHeight * widthFactor;
}

bool AcDbTextMetrics::BreaksBetween(wchar_t before, wchar_t after)
{
    if (after == L' ')
        return false;
    if (before == L' ')
        return true;
    // Between two non-CJK characters only a blank allows a break, so Latin words stay whole.
    if (!IsCjk(before) && !IsCjk(after))
        return false;
    return !Closing(after) && !Opening(before);
}
