#pragma once
#include <acdb/AcDbObjectId.h>

#include <string>

// How wide characters are in the faces pictures draw texts with (Noto Sans
// and Serif CJK SC, DejaVu for what they lack), from a table made from
// those faces (scripts/make-text-metrics): no font file is read, so a
// paragraph text wraps and is boxed alike on every machine, and as it is
// drawn. Capitals are as tall as the text's height.
class AcDbTextMetrics
{
public:
    virtual ~AcDbTextMetrics() = default;

    enum Face
    {
        kSans,
        kSerif,
    };

    // By a style's typeface, else by its font file's name: serif typefaces
    // (宋体, 仿宋, 楷体, Times New Roman ...) are drawn serif, shape fonts and
    // every other typeface sans.
    static Face FaceOf(const std::wstring& typeface, const std::wstring& fileName);
    static Face FaceOfStyle(AcDbObjectId style);

    // In ems; a character not in the table is one em wide, as CJK ones are.
    static double Advance(wchar_t c, Face face);
    // In drawing units, of a character height tall (its capitals).
    static double Width(wchar_t c, Face face, double height, double widthFactor = 1.0);

    // Where a line may break between two characters as AutoCAD breaks
    // paragraph texts: after a run of blanks, or beside a CJK character
    // (not before closing punctuation nor after opening).
    static bool BreaksBetween(wchar_t before, wchar_t after);

    // Capitals are this part of the em in the faces drawn.
    static constexpr double kCapHeight = 0.733;
};
