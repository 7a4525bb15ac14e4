#include <framework/BatFrameTextBase.h>

#include <acdb/AcDbText.h>
#include <cadhost/AcEdApi.h>
#include <framework/CKVWBaseDraw.h>
#include <framework/CMOTGeom.h>
#include <base/CNumText.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string_view>

namespace
{
// Modes 0 and 1 make a new text, which receives every property.
const size_t kWholeMask = 38;
const double kStyleWidthFactor = 0.85;
const wchar_t* const kMainFontFile = L"txt.shx";
// A single-line text holds one line; these would break it or cut it short.
constexpr std::wstring_view kLineBreaks(L"\r\n\0", 3);

struct TextModes
{
    AcDb::TextHorzMode horizontal;
    AcDb::TextVertMode vertical;
};

// Align 0 to 15 in the order of the page's list; 15 centres in the region.
const TextModes kAlignments[] = {
    {AcDb::kTextLeft, AcDb::kTextBase},     {AcDb::kTextCenter, AcDb::kTextBase},
    {AcDb::kTextRight, AcDb::kTextBase},    {AcDb::kTextAlign, AcDb::kTextBase},
    {AcDb::kTextMid, AcDb::kTextBase},      {AcDb::kTextFit, AcDb::kTextBase},
    {AcDb::kTextLeft, AcDb::kTextTop},      {AcDb::kTextCenter, AcDb::kTextTop},
    {AcDb::kTextRight, AcDb::kTextTop},     {AcDb::kTextLeft, AcDb::kTextVertMid},
    {AcDb::kTextCenter, AcDb::kTextVertMid}, {AcDb::kTextRight, AcDb::kTextVertMid},
    {AcDb::kTextLeft, AcDb::kTextBottom},   {AcDb::kTextCenter, AcDb::kTextBottom},
    {AcDb::kTextRight, AcDb::kTextBottom},  {AcDb::kTextCenter, AcDb::kTextVertMid},
};
const int kRegionCentre = 15;

double Number(const std::wstring& text)
{
    return CNumText::ParseDouble(text);
}

bool IsLeftOnBaseline(const AcDbText& text)
{
    return text.horizontalMode() == AcDb::kTextLeft && text.verticalMode() == AcDb::kTextBase;
}
}

std::span<const CProfileBinding<BatFrameTextBase>> BatFrameTextBase::RegionBindings()
{
    using B = BatFrameTextBase;
    static constexpr CProfileBinding<B> bindings[] = {
        {kSheetTextBlock.Field(L"XS"), &B::XS},
        {kSheetTextBlock.Field(L"YS"), &B::YS},
        {kSheetTextBlock.Field(L"XE"), &B::XE},
        {kSheetTextBlock.Field(L"YE"), &B::YE},
        {kSheetTextBlock.Field(L"FrameInfo"), &B::FrameInfo},
    };
    static_assert(CProfileBinding<B>::Covers(CProfileSchema{L"", kSheetRegionRows}, bindings));
    return bindings;
}

std::span<const CProfileBinding<BatFrameTextBase>> BatFrameTextBase::TextBindings()
{
    using B = BatFrameTextBase;
    static constexpr CProfileBinding<B> bindings[] = {
        {kSheetTextBlock.Field(L"AX"), &B::AX},
        {kSheetTextBlock.Field(L"AY"), &B::AY},
        {kSheetTextBlock.Field(L"AZ"), &B::AZ},
        {kSheetTextBlock.Field(L"Fact"), &B::Fact},
        {kSheetTextBlock.Field(L"Font"), &B::Font},
        {kSheetTextBlock.Field(L"High"), &B::High},
        {kSheetTextBlock.Field(L"ELayer"), &B::ELayer},
        {kSheetTextBlock.Field(L"Obql"), &B::Obql},
        {kSheetTextBlock.Field(L"Roat"), &B::Roat},
        {kSheetTextBlock.Field(L"Style"), &B::Style},
        {kSheetTextBlock.Field(L"HasInfo"), &B::HasInfo},
        {kSheetTextBlock.Field(L"EColor"), &B::EColor},
        {kSheetTextBlock.Field(L"Align"), &B::Align},
    };
    static_assert(CProfileBinding<B>::Covers(CProfileSchema{L"", kSheetTextRows}, bindings));
    return bindings;
}

std::span<const CProfileBinding<BatFrameTextBase>> BatFrameTextBase::CounterBindings()
{
    using B = BatFrameTextBase;
    static constexpr CProfileBinding<B> bindings[] = {
        {kSheetCounters.Field(L"FileCount"), &B::FileCount},
        {kSheetCounters.Field(L"FileIndex"), &B::FileIndex},
        {kSheetCounters.Field(L"FrameIndex"), &B::FrameIndex},
    };
    static_assert(CProfileBinding<B>::Covers(kSheetCounters, bindings));
    return bindings;
}

BOOL BatFrameTextBase::DoCommand()
{
    if (!GetLayoutNames())
        return FALSE;
    m_nFilePageIndex = 1;
    int sheets = 0;
    WalkLayouts([&](int) { sheets += static_cast<int>(std::min<size_t>(m_LowerCorners.size(), INT_MAX - sheets)); });
    m_nFilePageCount = sheets;
    BeginSheets();
    // Every region of a layout is searched before any frame is written: the
    // host then boxes the layout's texts once, not again after every change.
    WalkLayouts([&](int) {
        std::vector<SheetFrame> frames;
        for (size_t k = 0; k < m_LowerCorners.size() && k < m_UpperCorners.size(); ++k)
            frames.push_back(FindFrameText(k));
        for (const SheetFrame& frame : frames)
            WorkOnFrame(frame);
    });
    return TRUE;
}

void BatFrameTextBase::Advance(int& counter)
{
    if (counter < INT_MAX)
        ++counter;
}

bool BatFrameTextBase::Flag(size_t index) const
{
    if (TextType == 0 || TextType == 1)
        return index < kWholeMask;
    return index < HasInfo.size() && HasInfo[index] == L'1';
}

BatFrameTextBase::SheetFrame BatFrameTextBase::FindFrameText(size_t k)
{
    AcGePoint3d lower = m_LowerCorners[k];
    AcGePoint3d upper = m_UpperCorners[k];
    AddSideMargins(lower, upper);
    SheetFrame frame;
    if (TextType < 0 || TextType > 3 || !GetFrameCorner(lower, upper, OrginPoint, frame.origin))
        return frame;
    frame.valid = true;
    frame.start = AcGePoint3d(frame.origin.x + Number(XS), frame.origin.y + Number(YS), lower.z);
    frame.end = AcGePoint3d(frame.origin.x + Number(XE), frame.origin.y + Number(YE), upper.z);
    frame.centre = CMOTGeom::MidPoint(frame.start, frame.end);
    frame.found = FindTextAtPoint(frame.start, frame.end);
    return frame;
}

void BatFrameTextBase::WorkOnFrame(SheetFrame frame)
{
    // Where regions overlap, an earlier frame may have replaced or deleted
    // the text this one found (the frame then has none) or changed it (its
    // string is read now).
    if (!frame.found.isNull() && frame.found.isErased())
        frame.found = AcDbObjectId();
    m_strOldString = GetTextString(frame.found);
    // Modifying needs a text; a frame without one is no sheet of this drawing.
    const bool sheet = frame.valid && (TextType != 2 || !frame.found.isNull());
    if (sheet && WriteFrame(frame))
        ++DoCount;
    Advance(FrameIndex);
    if (sheet)
        Advance(m_nFilePageIndex);
}

bool BatFrameTextBase::WriteFrame(const SheetFrame& frame)
{
    switch (TextType)
    {
    case 0: return ReplaceText(frame.found, frame);
    case 1: return ReplaceText(AcDbObjectId(), frame);
    case 2: return ModifyText(frame.found, frame);
    default: return EraseText(frame.found);
    }
}

bool BatFrameTextBase::ComputeString(std::wstring& text)
{
    if (!Flag(0))
        return true;
    if (!MakeFrameString(text))
        return false;
    return text.find_first_of(kLineBreaks) == std::wstring::npos || Fail();
}

bool BatFrameTextBase::Fail()
{
    RecordFailure(ErrorText, ErrorTextInfo);
    return false;
}

// The old text is opened before the new one is made, and erased only after
// the new one stands, so a frame never loses its text to a failure. An old
// text that cannot be opened for erasing (a locked layer) stays where it is,
// and the new one is written all the same.
bool BatFrameTextBase::ReplaceText(AcDbObjectId old, const SheetFrame& frame)
{
    std::wstring string;
    if (!ComputeString(string))
        return false;
    AcDbText* previous = nullptr;
    if (!old.isNull() && acdbOpenObject(previous, old, AcDb::kForWrite) != Acad::eOk)
        previous = nullptr;
    AcDbText* created = CreateText();
    if (!created)
    {
        if (previous)
            previous->close();
        return Fail();
    }
    const bool set = SetFrameText(*created, frame, string, true);
    const bool erased = set && (!previous || previous->erase() == Acad::eOk);
    if (!erased)
        created->erase();
    created->close();
    if (previous)
        previous->close();
    return erased || Fail();
}

bool BatFrameTextBase::ModifyText(AcDbObjectId id, const SheetFrame& frame)
{
    std::wstring string;
    if (!ComputeString(string))
        return false;
    AcDbText* text = nullptr;
    if (acdbOpenObject(text, id, AcDb::kForWrite) != Acad::eOk)
        return Fail();
    const bool set = SetFrameText(*text, frame, string, false);
    text->close();
    return set || Fail();
}

// An empty region has nothing to delete, and a text that cannot be opened
// for erasing (a locked layer) is left as it is; neither is a failure.
bool BatFrameTextBase::EraseText(AcDbObjectId id)
{
    if (id.isNull())
        return false;
    AcDbText* text = nullptr;
    if (acdbOpenObject(text, id, AcDb::kForWrite) != Acad::eOk)
        return false;
    const bool erased = text->erase() == Acad::eOk;
    text->close();
    return erased || Fail();
}

AcDbObjectId BatFrameTextBase::FindTextAtPoint(const AcGePoint3d& start, const AcGePoint3d& end)
{
    acedCommand({L"ZOOM", AcGePoint3d(start.x - 5, start.y - 5, start.z), AcGePoint3d(end.x + 5, end.y + 5, end.z)});
    resbuf* filter = acutNewRb(RTDXF0);
    delete[] filter->resval.rstring;
    filter->resval.rstring = acutNewString(L"TEXT");
    ads_point first = {start.x, start.y, start.z};
    ads_point second = {end.x, end.y, end.z};
    ads_name ss;
    AcDbObjectId id;
    const int status = acedSSGet(L"W", first, second, filter, ss);
    acutRelRb(filter);
    if (status != RTNORM)
        return id;
    int length = 0;
    ads_name entity;
    if (acedSSLength(ss, &length) == RTNORM && length > 0 && acedSSName(ss, 0, entity) == RTNORM)
        acdbGetObjectId(id, entity);
    acedSSFree(ss);
    return id;
}

std::wstring BatFrameTextBase::GetTextString(AcDbObjectId id)
{
    AcDbText* text = nullptr;
    if (acdbOpenObject(text, id, AcDb::kForRead) != Acad::eOk)
        return L"";
    std::wstring string = text->textString();
    text->close();
    return string;
}

AcDbText* BatFrameTextBase::CreateText()
{
    auto text = std::make_unique<AcDbText>();
    CKVWBaseDraw draw;
    draw.SetShowMessage(FALSE);
    AcDbObjectId id;
    if (!draw.AppendEntityGetId(text.get(), id, 1))
        return nullptr;
    return text.release();
}

bool BatFrameTextBase::SetFrameText(AcDbText& text, const SheetFrame& frame, const std::wstring& string,
                                    bool created)
{
    const AcGePoint3d point = text.alignmentPoint();
    if (Flag(0) && text.setTextString(string) != Acad::eOk)
        return false;
    if (Flag(1))
        SetTextStyle(text);
    if (Flag(2))
        SetAlignment(text);
    if (Flag(3) && Number(High) > 0)
        text.setHeight(Number(High));
    if (Flag(4) && Number(Fact) > 0)
        text.setWidthFactor(Number(Fact));
    // The pages take degrees, as the user types them; the text takes radians.
    if (Flag(5))
        text.setRotation(CMOTGeom::DegreeToRadian(Number(Roat)));
    if (Flag(6))
        text.setOblique(CMOTGeom::DegreeToRadian(Number(Obql)));
    if (Flag(7))
        text.setColorIndex(EColor);
    if (Flag(8))
        text.setLayer(ELayer);
    SetTextPoint(text, frame, point, created);
    return true;
}

// The style is looked for, or made, once per command; while it cannot be
// had every text tries again and keeps its own.
void BatFrameTextBase::SetTextStyle(AcDbText& text)
{
    if (m_styleId.isNull())
    {
        const size_t comma = Font.find(L',');
        const std::wstring font = comma == std::wstring::npos ? Font : Font.substr(comma + 1);
        const std::wstring mainFile = comma == std::wstring::npos ? kMainFontFile : Font.substr(0, comma);
        CKVWBaseDraw draw;
        draw.SetShowMessage(FALSE);
        AcDbObjectId id;
        if (draw.CreateTextStyle(Style, font, id, kStyleWidthFactor, mainFile))
            m_styleId = id;
    }
    if (!m_styleId.isNull())
        text.setTextStyle(m_styleId);
}

void BatFrameTextBase::SetAlignment(AcDbText& text) const
{
    if (Align < 0 || Align >= static_cast<int>(std::size(kAlignments)))
        return;
    text.setHorizontalMode(kAlignments[Align].horizontal);
    text.setVerticalMode(kAlignments[Align].vertical);
}

// A text left on its baseline is placed by its position, any other by its
// alignment point. A new aligned or fitted text gets its baseline across
// the region, so it does not start at the drawing's origin.
void BatFrameTextBase::SetTextPoint(AcDbText& text, const SheetFrame& frame, AcGePoint3d point, bool created) const
{
    const AcGePoint3d wanted =
        Align == kRegionCentre
            ? frame.centre
            : AcGePoint3d(frame.origin.x + Number(AX), frame.origin.y + Number(AY), frame.origin.z + Number(AZ));
    double* const coordinates[] = {&point.x, &point.y, &point.z};
    const double values[] = {wanted.x, wanted.y, wanted.z};
    bool moved = false;
    for (size_t i = 0; i < 3; ++i)
    {
        if (!Flag(9 + i))
            continue;
        *coordinates[i] = values[i];
        moved = true;
    }
    if (!moved)
        return;
    const AcDb::TextHorzMode horizontal = text.horizontalMode();
    if (created && (horizontal == AcDb::kTextAlign || horizontal == AcDb::kTextFit))
    {
        text.setPosition(AcGePoint3d(std::min(frame.start.x, frame.end.x), point.y, point.z));
        text.setAlignmentPoint(AcGePoint3d(std::max(frame.start.x, frame.end.x), point.y, point.z));
    }
    else if (IsLeftOnBaseline(text))
        text.setPosition(point);
    else
        text.setAlignmentPoint(point);
}
