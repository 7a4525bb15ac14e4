/*
 * A CAD command that builds one catalog line for each drawing frame of the layouts it walks. For
 * each frame it zooms to the frame and reads the texts in two or three rectangles, placed by
 * offsets from a chosen corner. It joins those texts with tabs into a GBK line, then appends all
 * the lines at once to a catalog file in the temp folder. The count, and a note on characters that
 * GBK lacks, go back as results.
 */
#include <commands/BatCatalga.h>

#include <acdb/AcDbMText.h>
#include <acdb/AcDbText.h>
#include <cadhost/AcEdApi.h>
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <base/CNumText.h>
#include <base/CSafeFile.h>
#include <base/CStrUtil.h>
#include <base/CTempFolder.h>
#include <base/CTextFileReader.h>

#include <fcntl.h>

namespace
{
const wchar_t* const kCatalogName = L"QUTCatalog.txt";
}

BatCatalga::BatCatalga()
{
    SetCommandKey(kCatalogProfile);
    ReadFrameParameters();
    ReadProfileBindings(*this, Bindings());
}

// The frame block is the base's to read; these follow it.
std::span<const CProfileBinding<BatCatalga>> BatCatalga::Bindings()
{
    using C = BatCatalga;
    // Each entry ties a profile field to the member it fills; the table is static so that the
    // returned span stays valid.
    static constexpr CProfileBinding<C> bindings[] = {
        {kCatalogProfile.Field(L"PlotArea"), &C::PlotArea},
        {kCatalogProfile.Field(L"SX1"), &C::SX1},
        {kCatalogProfile.Field(L"SY1"), &C::SY1},
        {kCatalogProfile.Field(L"EX1"), &C::EX1},
        {kCatalogProfile.Field(L"EY1"), &C::EY1},
        {kCatalogProfile.Field(L"SX2"), &C::SX2},
        {kCatalogProfile.Field(L"SY2"), &C::SY2},
        {kCatalogProfile.Field(L"EX2"), &C::EX2},
        {kCatalogProfile.Field(L"EY2"), &C::EY2},
        {kCatalogProfile.Field(L"SX3"), &C::SX3},
        {kCatalogProfile.Field(L"SY3"), &C::SY3},
        {kCatalogProfile.Field(L"EX3"), &C::EX3},
        {kCatalogProfile.Field(L"EY3"), &C::EY3},
        {kCatalogProfile.Field(L"AddInfo"), &C::AddInfo},
        {kCatalogProfile.Field(L"Position"), &C::Position},
        {kCatalogProfile.Field(L"Sort"), &C::Sort},
        {kCatalogProfile.Field(L"Merge"), &C::Merge},
        {kCatalogProfile.Field(L"InfoType"), &C::InfoType},
        {kCatalogProfile.Field(L"Code"), &C::Code},
        {kCatalogProfile.Field(L"Index"), &C::Index},
    };
    static_assert(CProfileBinding<C>::Covers(CProfileSchema{L"", kCatalogRows}, bindings));
    return bindings;
}

BatCatalga::~BatCatalga() = default;

int BatCatalga::DoCommand()
{
    // Count starts at 0, so a run that fails below leaves 0 rather than an earlier run's count.
    WriteResult(kCatalogProfile.Field(L"Count"), 0);
    // The note and its tally are members; clearing them keeps one run from reporting another run's
    // characters.
    m_strMessage.clear();
    m_nReplaced = 0;
    std::string lines;
    int count = 0;
    const bool walked = WalkLayouts(
        [&](int index) {
            // Each frame is a pair of corners, as many as the shorter list holds. Lines gather in
            // memory, and nothing is written unless the walk succeeds with at least one line.
            for (size_t k = 0; k < m_LowerCorners.size() && k < m_UpperCorners.size(); ++k)
            {
                std::string line;
                if (ReadFrame(k, m_LayoutNames[index], line))
                {
                    lines += line;
                    ++count;
                }
            }
        },
        true);
    // The note names the first frame only; the tally is added when more than one frame lost
    // characters.
    if (m_nReplaced > 1)
        m_strMessage += CStrUtil::Format(L"（共%d个图框有这样的字符）", m_nReplaced);
    WriteResult(kCatalogProfile.Field(L"BatchInfo"), m_strMessage);
    if (!walked || count == 0 || !AppendLines(lines))
        return 0;
    WriteResult(kCatalogProfile.Field(L"Count"), count);
    return 1;
}

bool BatCatalga::ReadFrame(size_t k, const std::wstring& layout, std::string& line)
{
    AcGePoint3d lower = m_LowerCorners[k];
    AcGePoint3d upper = m_UpperCorners[k];
    AddSideMargins(lower, upper);
    // Window selection picks only what is in view, so the view is zoomed to the frame's corners
    // first.
    acedCommand({L"Zoom", lower, upper});
    const AcGePoint3d anchor = Anchor(Position, lower, upper);
    std::wstring number, name, info;
    // Number and name are both required, or the frame adds no line. Info is not: a third column is
    // added whatever its rectangle gives, and without info a line reads like "A-01\tPlan\r\n".
    if (!ReadRectangle({&SX1, &SY1, &EX1, &EY1}, anchor, number) ||
        !ReadRectangle({&SX2, &SY2, &EX2, &EY2}, anchor, name))
        return false;
    std::wstring text = number + L"\t" + name;
    if (AddInfo)
    {
        ReadRectangle({&SX3, &SY3, &EX3, &EY3}, anchor, info);
        text += L"\t" + info;
    }
    wchar_t missing = 0;
    line = ToGbkLine(text + L"\r\n", missing);
    if (missing)
    {
        const std::wstring what =
            CStrUtil::Format(L"布局%s的第%d个图框的“%s”（U+%04X）在GBK中没有，写成了“?”", layout,
                             static_cast<int>(k + 1), std::wstring(1, missing), static_cast<unsigned>(missing));
        acutPrintf(L"%s。\n", what);
        // Every frame's loss is printed, but only the first is kept as the note.
        if (m_nReplaced++ == 0)
            m_strMessage = what;
    }
    return true;
}

// The catalog is read in the 8-bit code page; a character it lacks becomes
// "?", as a code-page conversion writes it, so that one character never
// costs its sheet's line.
std::string BatCatalga::ToGbkLine(const std::wstring& text, wchar_t& missing)
{
    std::string line;
    // The whole line is converted at once; only when that fails is it converted character by
    // character.
    if (CCodePage::ToGbk(text, line))
        return line;
    line.clear();
    for (wchar_t c : text)
    {
        std::string bytes;
        if (CCodePage::ToGbk(std::wstring(1, c), bytes))
        {
            line += bytes;
            continue;
        }
        line += '?';
        // missing keeps the first character lost, so the caller must pass it in as 0.
        if (!missing)
            missing = c;
    }
    return line;
}

bool BatCatalga::ReadRectangle(const Rectangle& r, const AcGePoint3d& anchor, std::wstring& text)
{
    // Offsets are text fields read as numbers from the anchor: anchor (100, 50) with SX1 "10", SY1
    // "5", EX1 "60" and EY1 "20" gives the window from (110, 55) to (160, 70).
    const AcGePoint3d first(anchor.x + CNumText::ParseDouble(*r.sx), anchor.y + CNumText::ParseDouble(*r.sy), 0);
    const AcGePoint3d second(anchor.x + CNumText::ParseDouble(*r.ex), anchor.y + CNumText::ParseDouble(*r.ey), 0);
    std::wstring found;
    if (!GetTextInWindow(found, first, second))
        return false;
    text = Blanked(found);
    std::wstring trimmed = text;
    return !CStrUtil::Trim(trimmed).empty();
}

bool BatCatalga::GetTextInWindow(std::wstring& text, const AcGePoint3d& first, const AcGePoint3d& second)
{
    const ads_point p1 = {first.x, first.y, 0};
    const ads_point p2 = {second.x, second.y, 0};
    ads_name ss;
    if (acedSSGet(L"W", p1, p2, nullptr, ss) != RTNORM)
        return false;
    int length = 0;
    acedSSLength(ss, &length);
    bool found = false;
    // The first entity in the selection that opens as a single-line or multi-line text gives the
    // text; all others are passed over.
    for (int k = 0; k < length && !found; ++k)
    {
        ads_name entity;
        AcDbObjectId id;
        if (acedSSName(ss, k, entity) != RTNORM || acdbGetObjectId(id, entity) != RTNORM)
            continue;
        AcDbText* single = nullptr;
        AcDbMText* multi = nullptr;
        if (acdbOpenObject(single, id, AcDb::kForRead) == Acad::eOk)
        {
            text = GetTextString(single);
            single->close();
            found = true;
        }
        else if (acdbOpenObject(multi, id, AcDb::kForRead) == Acad::eOk)
        {
            text = multi->contents();
            multi->close();
            found = true;
        }
    }
    acedSSFree(ss);
    return found;
}

std::wstring BatCatalga::Blanked(const std::wstring& text)
{
    std::wstring blanked = text;
    // Control characters become blanks, so a tab or line break inside a drawing's text cannot
    // split the catalog's columns or lines.
    for (wchar_t& c : blanked)
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
            c = L' ';
    return blanked;
}

AcGePoint3d BatCatalga::Anchor(int position, const AcGePoint3d& lower, const AcGePoint3d& upper)
{
    switch (position)
    {
    case 0:
        return AcGePoint3d(lower.x, lower.y, 0);
    case 1:
        return AcGePoint3d(upper.x, lower.y, 0);
    case 2:
        return AcGePoint3d(lower.x, upper.y, 0);
    case 3:
        return AcGePoint3d(upper.x, upper.y, 0);
    default:
        // Any other position anchors at the origin, so the offsets then act as drawing
        // coordinates.
        return AcGePoint3d(0, 0, 0);
    }
}

// The file is never created here: only the job knows when a catalog starts,
// and a missing file means no job is collecting.
bool BatCatalga::AppendLines(const std::string& lines)
{
    std::wstring path, error;
    std::string old;
    // The append reads the whole existing file, which must be a regular file not reached through a
    // link and no larger than MaxSize, then writes it back with the new lines after it.
    bool done = CTempFolder::File(kCatalogName, path, error) &&
                CFilePath::ReadRegular(path, CTextFileReader::MaxSize, old, error, O_NOFOLLOW) &&
                CSafeFile::WriteAll(path, old + lines, error);
    if (!done)
        acutPrintf(L"无法写入%s：%s\n", path.empty() ? std::wstring(kCatalogName) : path, error);
    return done;
}
