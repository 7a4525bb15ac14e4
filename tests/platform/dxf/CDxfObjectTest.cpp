// The tag-level interface the drawing database stands on: structure of an
// object, typed setters that refuse what the file cannot hold, tag edits in
// DXF's usual form, handles, owners and header variables.
#include <base/CCodePage.h>
#include <dxf/CDxfDocument.h>
#include "CDxfFixture.h"
#include <dxf/CDxfReader.h>
#include <dxf/CDxfWriter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
// A TEXT as AutoCAD writes it: reactors before the owner, AcDbText twice,
// extended data of two applications.
CDxfFixture::Tags TextEntity()
{
    return {{0, "TEXT"},       {5, "3A"},          {102, "{ACAD_REACTORS"}, {330, "99"},
            {102, "}"},        {330, "1F"},        {100, "AcDbEntity"},     {8, "0"},
            {100, "AcDbText"}, {10, "1.0"},        {20, "2.0"},             {30, "0.0"},
            {40, "2.5"},       {1, "abc"},         {100, "AcDbText"},       {73, "     0"},
            {1001, "APP1"},    {1000, "one"},      {1070, "     5"},        {1001, "APP2"},
            {1040, "1.0"}};
}

class CDxfObjects : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CDxfFixture::Tags entities = TextEntity();
        CDxfFixture::Tags line = CDxfFixture::Line("3B", 0, 0, 1, 1);
        line.insert(line.begin() + 2, {330, "1F"});
        entities.insert(entities.end(), line.begin(), line.end());
        m_bytes = CDxfFixture::Ascii(CDxfFixture::Drawing("AC1015", "ANSI_1252", entities, "40"), "\r\n");
        CDxfError error;
        ASSERT_TRUE(CDxfReader::ReadBytes(m_bytes, L"objects.dxf", m_doc, error));
        m_pText = m_doc.FindObject(0x3A);
        ASSERT_NE(m_pText, nullptr);
    }

    std::string Written() const { return CDxfWriter::ToBytes(m_doc); }

    std::string m_bytes;
    CDxfDocument m_doc;
    CDxfObject* m_pText = nullptr;
};
}

TEST_F(CDxfObjects, StructureOfAnObject)
{
    const CDxfObject& t = *m_pText;
    EXPECT_EQ(t.GetObjectHandle(), 0x3Au);
    EXPECT_EQ(t.GetOwnerHandle(), 0x1Fu);   // not the reactor inside {ACAD_REACTORS
    EXPECT_EQ(t.GetBaseEnd(), 6u);
    size_t first = t.FindSubclass("AcDbText");
    ASSERT_EQ(first, 8u);
    EXPECT_EQ(t.GetSubclassEnd(first), 14u);
    EXPECT_EQ(t.FindSubclass("AcDbText", first + 1), 14u);
    EXPECT_EQ(t.GetSubclassEnd(14), 16u);
    size_t reactors = t.FindAppData("ACAD_REACTORS");
    EXPECT_EQ(reactors, 2u);
    EXPECT_EQ(t.GetAppDataEnd(reactors), 4u);
    EXPECT_EQ(t.GetXDataStart(), 16u);
    EXPECT_EQ(t.FindXData("APP2"), 19u);
    EXPECT_EQ(t.GetXDataEnd(16), 19u);
    EXPECT_EQ(t.GetXDataEnd(19), t.GetCount());
    EXPECT_EQ(t.FindXData("NONE"), CDxfObject::npos);
}

// The parts found once are found again after tags come and go; a marker
// out of place behind the extended data is still found by its code.
TEST_F(CDxfObjects, StructureFollowsInsertedAndRemovedTags)
{
    CDxfObject& t = *m_pText;
    ASSERT_EQ(t.GetSubclassEnd(8), 14u);
    ASSERT_TRUE(t.InsertTag(12, 100) && t.SetString(12, L"AcDbExtra"));
    EXPECT_EQ(t.GetSubclassEnd(8), 12u);
    EXPECT_EQ(t.FindSubclass("AcDbExtra"), 12u);
    EXPECT_EQ(t.FindSubclass("AcDbText", 9), 15u);
    EXPECT_EQ(t.GetXDataStart(), 17u);
    t.RemoveTags(6, 9);   // AcDbEntity and the first AcDbText
    EXPECT_EQ(t.GetBaseEnd(), 9u);
    EXPECT_EQ(t.FindSubclass("AcDbText"), 12u);
    EXPECT_EQ(t.GetXDataStart(), 14u);
    ASSERT_TRUE(t.AppendTag(100));
    EXPECT_EQ(t.Find(100, 13), t.GetCount() - 1);
    EXPECT_EQ(t.FindSubclass("AcDbText", 13), CDxfObject::npos);
    t.RemoveTags(9, t.GetCount());
    EXPECT_EQ(t.GetBaseEnd(), 9u);
    EXPECT_EQ(t.Find(100), CDxfObject::npos);
}

TEST_F(CDxfObjects, SettersRefuseWhatTheTagCannotHold)
{
    CDxfObject& t = *m_pText;
    size_t layer = t.Find(8), x = t.Find(10), flags = t.Find(73), text = t.Find(1), owner = 5;
    EXPECT_FALSE(t.SetReal(layer, 1.0));
    EXPECT_FALSE(t.SetInt(x, 1));
    EXPECT_FALSE(t.SetReal(x, std::nan("")));
    EXPECT_FALSE(t.SetReal(x, INFINITY));
    EXPECT_FALSE(t.SetInt(flags, 40000));   // 16-bit
    EXPECT_FALSE(t.SetString(text, L"two\nlines"));
    EXPECT_FALSE(t.SetString(text, std::wstring(L"nul\0x", 5)));
    EXPECT_FALSE(t.SetString(0, L""));
    EXPECT_FALSE(t.SetString(owner, L"1F"));   // a handle takes SetHandle
    EXPECT_FALSE(t.SetHandle(1, 0x3B));        // another object's handle
    EXPECT_FALSE(t.SetObjectHandle(0x3B));
    EXPECT_FALSE(t.InsertTag(3, 1072));
    EXPECT_FALSE(t.InsertTag(3, 0));
    EXPECT_FALSE(t.IsModified());
    EXPECT_TRUE(Written() == m_bytes);
}

TEST_F(CDxfObjects, ChangedAndNewValuesTakeTheUsualForm)
{
    struct
    {
        int code;
        std::function<bool(CDxfObject&, size_t)> set;
        std::string line;
    } cases[] = {
        {73, [](CDxfObject& o, size_t i) { return o.SetInt(i, 2); }, " 73\r\n     2\r\n"},
        {40, [](CDxfObject& o, size_t i) { return o.SetReal(i, 3.0); }, " 40\r\n3.0\r\n"},
        {10, [](CDxfObject& o, size_t i) { return o.SetReal(i, 1e-10); }, " 10\r\n1.0E-10\r\n"},
        {20, [](CDxfObject& o, size_t i) { return o.SetReal(i, -2.5e20); }, " 20\r\n-2.5E20\r\n"},
        {30, [](CDxfObject& o, size_t i) { return o.SetReal(i, 0.1); }, " 30\r\n0.1\r\n"},
        {1070, [](CDxfObject& o, size_t i) { return o.SetInt(i, -7); }, "1070\r\n    -7\r\n"},
        {1, [](CDxfObject& o, size_t i) { return o.SetString(i, L" x "); }, "  1\r\n x \r\n"},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(c.set(*m_pText, m_pText->Find(c.code)));
        EXPECT_NE(Written().find(c.line), std::string::npos);
    }
    // A new tag: code padded to three columns, the file's line ending.
    ASSERT_TRUE(m_pText->InsertTag(13, 90));
    ASSERT_TRUE(m_pText->SetInt(13, 123));
    EXPECT_NE(Written().find("\r\n 90\r\n      123\r\n  1\r\n x \r\n"), std::string::npos);
    ASSERT_TRUE(m_pText->SetObjectHandle(0xabc));
    EXPECT_NE(Written().find("  0\r\nTEXT\r\n  5\r\nABC\r\n"), std::string::npos);
}

TEST_F(CDxfObjects, RemovingTagsRemovesExactlyTheirLines)
{
    std::string before = Written();
    size_t xdata = m_pText->GetXDataStart();
    m_pText->RemoveTags(xdata, m_pText->GetCount());
    m_pText->RemoveTag(0);   // the type stays
    EXPECT_EQ(m_pText->GetType(), "TEXT");
    std::string expected = before;
    size_t from = expected.find("1001\r\nAPP1");
    size_t to = expected.find("  0\r\nLINE");
    expected.erase(from, to - from);
    EXPECT_TRUE(Written() == expected);
}

// Objects placed before a neighbour, at the end or at a position, and taken
// out from anywhere, against a plain list kept beside the section.
TEST_F(CDxfObjects, PlacingAndTakingOutKeepTheSectionsOrder)
{
    CDxfSection* entities = m_doc.FindSection("ENTITIES");
    std::vector<CDxfObject*> model = entities->GetObjects();
    ASSERT_GE(model.size(), 2u);
    struct Step
    {
        char kind;     // 'b' before model[at], 'e' at the end, 'p' at position at, 'r' remove model[at]
        size_t at;
    };
    const Step steps[] = {{'b', 0}, {'b', 2}, {'e', 0}, {'r', 0}, {'p', 1}, {'r', 2}, {'b', 1}, {'r', 99}, {'e', 0}};
    for (const Step& step : steps)
    {
        size_t at = std::min(step.at, model.size() - 1);
        if (step.kind == 'r')
        {
            EXPECT_TRUE(entities->Remove(*model[at]));
            EXPECT_FALSE(entities->Remove(*model[at]));   // in no section now
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            continue;
        }
        CDxfObject* point = m_doc.CreateObject("POINT");
        bool placed = step.kind == 'p'   ? entities->Insert(at, *point)
                      : step.kind == 'b' ? entities->Insert(*point, model[at])
                                         : entities->Insert(*point, nullptr);
        ASSERT_TRUE(placed);
        model.insert(step.kind == 'e' ? model.end() : model.begin() + static_cast<std::ptrdiff_t>(at), point);
        EXPECT_EQ(entities->GetObjects(), model);
        EXPECT_EQ(entities->GetCount(), model.size());
        for (size_t i = 0; i < model.size(); ++i)
        {
            EXPECT_EQ(entities->IndexOf(model[i]), i);
            EXPECT_EQ(entities->GetNext(*model[i]), i + 1 < model.size() ? model[i + 1] : nullptr);
        }
    }
    EXPECT_EQ(entities->GetObjects(), model);
    CDxfDocument again;
    CDxfError error;
    ASSERT_TRUE(CDxfReader::ReadBytes(Written(), L"again.dxf", again, error));
    EXPECT_EQ(again.FindSection("ENTITIES")->GetCount(), model.size());
    EXPECT_EQ(again.FindSection("ENTITIES")->FindNext("POINT"), entities->FindNext("POINT"));
}

TEST_F(CDxfObjects, HandlesOwnersAndNewObjects)
{
    // A new handle is the seed, and the seed moves on past it.
    EXPECT_EQ(m_doc.NewHandle(), 0x40u);
    EXPECT_EQ(m_doc.GetHeader().GetHandle("$HANDSEED"), 0x41u);

    const std::vector<CDxfObject*>& owned = m_doc.GetOwned(0x1F);
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(owned[0], m_pText);

    CDxfObject* circle = m_doc.CreateObject("CIRCLE");
    ASSERT_TRUE(circle->SetObjectHandle(0x200));   // past the seed
    ASSERT_TRUE(circle->AppendTag(330) && circle->SetHandle(2, 0x1F));
    CDxfSection* entities = m_doc.FindSection("ENTITIES");
    ASSERT_TRUE(entities->Insert(1, *circle));
    EXPECT_EQ(m_doc.FindObject(0x200), circle);
    EXPECT_EQ(m_doc.GetOwned(0x1F).size(), 3u);
    EXPECT_EQ(m_doc.GetHeader().GetHandle("$HANDSEED"), 0x201u);
    EXPECT_EQ(m_doc.NewHandle(), 0x201u);

    CDxfObject* twin = m_doc.CreateObject("CIRCLE");
    ASSERT_TRUE(twin->SetObjectHandle(0x300));
    ASSERT_TRUE(entities->Insert(0, *twin));
    EXPECT_FALSE(entities->Insert(0, *twin));   // already in a section
    EXPECT_EQ(entities->Remove(0), twin);
    EXPECT_EQ(m_doc.FindObject(0x300), nullptr);

    std::string written = Written();
    CDxfDocument again;
    CDxfError error;
    ASSERT_TRUE(CDxfReader::ReadBytes(written, L"again.dxf", again, error));
    ASSERT_NE(again.FindObject(0x200), nullptr);
    EXPECT_EQ(again.FindObject(0x200)->GetOwnerHandle(), 0x1Fu);
    EXPECT_EQ(again.FindObject(0x300), nullptr);
    // A handle once given stays used, even after its object went.
    EXPECT_EQ(again.GetHeader().GetHandle("$HANDSEED"), 0x301u);
}

TEST_F(CDxfObjects, TemplateValuesAreCheckedAndStoredInTheUsualForm)
{
    // A template gives values as DXF text; each is stored as its setter
    // would store it, or refused with nothing appended.
    struct
    {
        int code;
        std::wstring text;
        const char* line;   // nullptr: refused
    } cases[] = {
        {70, L"5", " 70\r\n     5\r\n"},
        {40, L" 2.50 ", " 40\r\n2.5\r\n"},
        {10, L"1e-10", " 10\r\n1.0E-10\r\n"},
        {340, L"1f", "340\r\n1F\r\n"},
        {1, L"\u6587", "  1\r\n\\U+6587\r\n"},   // ANSI_1252 holds no Chinese
        {70, L"x", nullptr},
        {70, L"70000", nullptr},   // 16-bit
        {40, L"nan", nullptr},
        {1, L"two\nlines", nullptr},
        {310, L"00FF", nullptr},   // a chunk has no text form here
        {0, L"LINE", nullptr},
        {1072, L"1", nullptr},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        CDxfObject* obj = m_doc.CreateObject("XRECORD");
        EXPECT_EQ(obj->AppendValue(c.code, c.text), c.line != nullptr);
        ASSERT_EQ(obj->GetCount(), c.line ? 2u : 1u);
        if (c.line)
        {
            std::string_view stored = obj->GetRaw(1);
            EXPECT_NE(std::string(c.line).find(stored), std::string::npos) << stored;
            EXPECT_EQ(obj->GetCode(1), c.code);
        }
    }
    // A handle that would become the object's own must be free.
    CDxfObject* circle = m_doc.CreateObject("CIRCLE");
    EXPECT_FALSE(circle->AppendValue(5, L"3B"));
    EXPECT_EQ(circle->GetCount(), 1u);
    EXPECT_TRUE(circle->AppendValue(5, L"3C"));
    EXPECT_EQ(circle->GetObjectHandle(), 0x3Cu);
}

TEST_F(CDxfObjects, TypedValuesAreStoredAndRefusedAsTheirTextIs)
{
    // A new object's numbers, names and handles skip the text; each must
    // come out as AppendValue gives the same value written as text.
    struct
    {
        int code;
        std::function<bool(CDxfObject&)> typed;
        std::wstring text;
    } cases[] = {
        {40, [](CDxfObject& o) { return o.AppendReal(40, 2.5); }, L"2.5"},
        {10, [](CDxfObject& o) { return o.AppendReal(10, 1e-10); }, L"1e-10"},
        {40, [](CDxfObject& o) { return o.AppendReal(40, HUGE_VAL); }, L"inf"},
        {70, [](CDxfObject& o) { return o.AppendInt(70, -5); }, L"-5"},
        {70, [](CDxfObject& o) { return o.AppendInt(70, 70000); }, L"70000"},
        {290, [](CDxfObject& o) { return o.AppendInt(290, 2); }, L"2"},
        {100, [](CDxfObject& o) { return o.AppendAscii(100, "AcDbEntity"); }, L"AcDbEntity"},
        {1, [](CDxfObject& o) { return o.AppendAscii(1, "a\\b"); }, L"a\\b"},
        {1, [](CDxfObject& o) { return o.AppendAscii(1, "two\nlines"); }, L"two\nlines"},
        {340, [](CDxfObject& o) { return o.AppendHandle(340, 0x1F); }, L"1F"},
        {5, [](CDxfObject& o) { return o.AppendHandle(5, 0x3B); }, L"3B"},   // the drawing's line has it
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        CDxfObject* typed = m_doc.CreateObject("CIRCLE");
        CDxfObject* text = m_doc.CreateObject("CIRCLE");
        bool stored = text->AppendValue(c.code, c.text);
        EXPECT_EQ(c.typed(*typed), stored);
        ASSERT_EQ(typed->GetCount(), text->GetCount());
        if (stored)
        {
            EXPECT_EQ(typed->GetRaw(1), text->GetRaw(1));
        }
    }
    // A value of another kind than the code's is refused, nothing appended.
    CDxfObject* obj = m_doc.CreateObject("XRECORD");
    EXPECT_FALSE(obj->AppendReal(70, 1.0));
    EXPECT_FALSE(obj->AppendInt(40, 1));
    EXPECT_FALSE(obj->AppendAscii(40, "1"));
    EXPECT_FALSE(obj->AppendHandle(1, 1));
    EXPECT_FALSE(obj->AppendAscii(0, "LINE"));
    EXPECT_EQ(obj->GetCount(), 1u);
}

// A copy between drawings of other code pages keeps a plain ASCII text's
// bytes and writes any other text in the target's code page, as decoding and
// encoding it would.
TEST(CDxfCopies, TextsCrossCodePagesAsTheyRead)
{
    CDxfDocument source, target;
    source.HoldTextsAsUtf8();
    CDxfError error;
    std::string bytes = CDxfFixture::Ascii(CDxfFixture::Drawing("AC1015", "ANSI_936", {}, "10"));
    ASSERT_TRUE(CDxfReader::ReadBytes(bytes, L"gbk.dxf", target, error));
    CDxfObject* from = source.CreateObject("TEXT");
    const std::wstring texts[] = {L"JS-12 ", L"结构平面布置图", L"\\U+4E00", L"a\\P b", L""};
    for (const std::wstring& text : texts)
        ASSERT_TRUE(from->AppendValue(1, text));
    ASSERT_TRUE(from->AppendValue(40, L"2.5"));
    CDxfObject* to = target.CreateObject("TEXT");
    for (size_t i = 1; i < from->GetCount(); ++i)
        ASSERT_TRUE(to->AppendCopy(*from, i));
    ASSERT_EQ(to->GetCount(), from->GetCount());
    std::string gbk;
    ASSERT_TRUE(CCodePage::ToGbk(L"结构平面布置图", gbk));
    EXPECT_EQ(to->GetRaw(1), "JS-12 ");
    EXPECT_EQ(to->GetRaw(2), gbk);
    ASSERT_TRUE(CCodePage::ToGbk(L"一", gbk));
    EXPECT_EQ(to->GetRaw(3), gbk);   // an escape is read, then written in the code page
    EXPECT_EQ(to->GetRaw(4), "a\\P b");
    EXPECT_EQ(to->GetRaw(5), "");
    EXPECT_EQ(to->GetRaw(6), "2.5");
    for (size_t i = 1; i <= 4; ++i)
        EXPECT_EQ(to->GetString(i), from->GetString(i)) << i;
}

TEST(CDxfHandles, NewHandleSkipsPastHandlesWhenTheSeedLags)
{
    std::string bytes = CDxfFixture::Ascii(
        CDxfFixture::Drawing("AC1015", "", CDxfFixture::Line("FF", 0, 0, 1, 1), "10"), "\n");
    CDxfDocument doc;
    CDxfError error;
    ASSERT_TRUE(CDxfReader::ReadBytes(bytes, L"seed.dxf", doc, error));
    EXPECT_EQ(doc.NewHandle(), 0x100u);
    EXPECT_EQ(doc.GetHeader().GetRaw("$HANDSEED"), "101");
}

TEST(CDxfHandles, SeedStaysAheadOfEveryHandle)
{
    // The file's seed (10) lags behind its handles (20, 21); an object put in
    // with handle 15 moves the seed past all of them.
    CDxfFixture::Tags entities = CDxfFixture::Line("20", 0, 0, 1, 1);
    CDxfFixture::Tags second = CDxfFixture::Line("21", 0, 0, 1, 1);
    entities.insert(entities.end(), second.begin(), second.end());
    std::string bytes = CDxfFixture::Ascii(CDxfFixture::Drawing("AC1015", "", entities, "10"), "\n");
    CDxfDocument doc;
    CDxfError error;
    ASSERT_TRUE(CDxfReader::ReadBytes(bytes, L"seed.dxf", doc, error));
    CDxfObject* point = doc.CreateObject("POINT");
    ASSERT_TRUE(point->SetObjectHandle(0x15));
    ASSERT_TRUE(doc.FindSection("ENTITIES")->Insert(0, *point));
    EXPECT_EQ(doc.GetHeader().GetHandle("$HANDSEED"), 0x22u);
    EXPECT_EQ(doc.NewHandle(), 0x22u);
}

TEST(CDxfHeaderVars, ReadSetAndAdd)
{
    CDxfFixture::Tags tags = CDxfFixture::Drawing("AC1018", "ANSI_1252", {});
    tags.insert(tags.begin() + 2, {{9, "$EXTMIN"}, {10, "1.0"}, {20, "2.0"}, {30, "3.0"}, {9, "$LUNITS"}, {70, "     2"}});
    std::string bytes = CDxfFixture::Ascii(tags);
    CDxfDocument doc;
    CDxfError error;
    ASSERT_TRUE(CDxfReader::ReadBytes(bytes, L"header.dxf", doc, error));
    CDxfHeader& header = doc.GetHeader();
    EXPECT_EQ(header.GetString("$ACADVER"), L"AC1018");
    EXPECT_EQ(header.GetInt("$LUNITS"), 2);
    size_t extmin = header.Find("$EXTMIN");
    ASSERT_NE(extmin, CDxfHeader::npos);
    EXPECT_EQ(header.GetObject()->GetReal(extmin + 2), 3.0);
    EXPECT_EQ(header.Find("$NOSUCH"), CDxfHeader::npos);
    EXPECT_EQ(header.GetReal("$NOSUCH", 4.5), 4.5);

    EXPECT_TRUE(header.SetInt("$LUNITS", 70, 4));
    EXPECT_TRUE(header.SetReal("$TEXTSIZE", 40, 2.5));
    EXPECT_FALSE(header.SetReal("$BADVAR", 70, 1.0));   // the code holds no real
    EXPECT_EQ(header.Find("$BADVAR"), CDxfHeader::npos);
    std::string written = CDxfWriter::ToBytes(doc);
    EXPECT_NE(written.find("  9\r\n$LUNITS\r\n 70\r\n     4\r\n"), std::string::npos);
    EXPECT_NE(written.find("  9\r\n$TEXTSIZE\r\n 40\r\n2.5\r\n  0\r\nENDSEC"), std::string::npos);
}
