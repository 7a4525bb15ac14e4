#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbLayerTableRecord.h>
#include <acdb/AcDbLine.h>
#include <cadhost/AcEdApi.h>
#include <cadhost/CHostPicker.h>
#include "CHostTestBase.h"

#include <functional>
#include <vector>

namespace
{
using Fixture = CAcDbFixture;

std::vector<AcDbObjectId> ModelSpace(const AcDbDatabase& db)
{
    std::vector<AcDbObjectId> ids;
    AcDbBlockTableRecord* model = nullptr;
    EXPECT_EQ(acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    for (auto it = model ? model->newIterator() : nullptr; it && !it->done(); it->step())
        ids.push_back(it->objectId());
    if (model)
        model->close();
    return ids;
}

// Model space in drawing order: text A inside the window, a line that
// leaves it, a line inside it, text B outside, text C inside; paper space
// holds a text inside the window too, which model space never selects.
class HostSelectionTest : public CHostTestBase
{
protected:
    void SetUp() override
    {
        CHostTestBase::SetUp();
        Fixture::Drawing drawing;
        drawing.model = Fixture::Join({Fixture::Text(1, 1, 0.5, "A"), Fixture::Line(0, 0, 10, 10),
                                       Fixture::Line(0.5, 3, 3, 3), Fixture::Text(6, 6, 0.5, "B"),
                                       Fixture::Text(2, 0.5, 0.5, "C")});
        drawing.paper = Fixture::Text(1, 2, 0.5, "P");
        m_pDb = OpenBlank(L"/tmp/select.dxf", drawing)->database();
        m_ids = ModelSpace(*m_pDb);
        ASSERT_EQ(m_ids.size(), 5u);
    }

    static std::wstring Hex(AcDbObjectId id) { return CStrUtil::Format(L"%X", static_cast<unsigned>(id.handle())); }

    // The ids of a set, which is freed.
    static std::vector<AcDbObjectId> Take(ads_name ss)
    {
        std::vector<AcDbObjectId> ids;
        int length = 0;
        EXPECT_EQ(acedSSLength(ss, &length), RTNORM);
        for (int i = 0; i < length; ++i)
        {
            ads_name entity;
            AcDbObjectId id;
            EXPECT_EQ(acedSSName(ss, i, entity), RTNORM);
            EXPECT_EQ(acdbGetObjectId(id, entity), RTNORM);
            ids.push_back(id);
        }
        ads_name entity;
        EXPECT_EQ(acedSSName(ss, length, entity), RTERROR);
        EXPECT_EQ(acedSSFree(ss), RTNORM);
        EXPECT_EQ(acedSSLength(ss, &length), RTERROR);
        return ids;
    }

    void Answer(std::initializer_list<const wchar_t*> answers)
    {
        for (const wchar_t* answer : answers)
            Editor().GetResponder().Add(answer);
    }

    AcDbDatabase* m_pDb = nullptr;
    std::vector<AcDbObjectId> m_ids;
};

TEST_F(HostSelectionTest, AWindowTakesWhatItHoldsWhollyOfTheFilteredTypesInDrawingOrder)
{
    struct Case
    {
        const wchar_t* types;   // null: no filter
        std::vector<size_t> expected;
    };
    const Case cases[] = {
        {L"TEXT", {0, 4}},
        {L"text, LINE", {0, 2, 4}},
        {nullptr, {0, 2, 4}},
        {L"CIRCLE", {}},
    };
    ads_point first = {0, 0, 0};
    ads_point second = {4, 4, 0};
    for (const Case& c : cases)
    {
        resbuf* filter = c.types ? acutNewRb(RTDXF0) : nullptr;
        if (filter)
        {
            delete[] filter->resval.rstring;
            filter->resval.rstring = acutNewString(c.types);
        }
        ads_name ss;
        int status = acedSSGet(L"W", first, second, filter, ss);
        acutRelRb(filter);
        std::vector<AcDbObjectId> expected;
        for (size_t i : c.expected)
            expected.push_back(m_ids[i]);
        EXPECT_EQ(status, expected.empty() ? RTERROR : RTNORM) << (c.types ? c.types : L"all");
        if (status == RTNORM)
        {
            EXPECT_EQ(Take(ss), expected) << (c.types ? c.types : L"all");
        }
    }
}

// A drawing that closes takes its selection sets and entity names with it:
// both are refused afterwards (never followed into a drawing that is gone),
// and the host keeps nothing of them however many drawings it runs
// through; another drawing's keep working.
TEST_F(HostSelectionTest, SetsAndNamesGoWithTheirDrawing)
{
    ads_point first = {0, 0, 0};
    ads_point second = {4, 4, 0};
    ads_name kept;
    ASSERT_EQ(acedSSGet(L"W", first, second, nullptr, kept), RTNORM);
    ads_name keptName;
    ASSERT_EQ(acedSSName(kept, 0, keptName), RTNORM);
    AcApDocument* keptDocument = Host().GetDocuments().curDocument();
    for (int i = 0; i < 3; ++i)
    {
        Fixture::Drawing drawing;
        drawing.model = Fixture::Line(0.5, 0.5, 1, 1);
        AcApDocument* document = OpenBlank(L"/tmp/other" + std::to_wstring(i) + L".dxf", drawing);
        ads_name ss;
        ASSERT_EQ(acedSSGet(L"W", first, second, nullptr, ss), RTNORM);
        ads_name entity;
        ASSERT_EQ(acedSSName(ss, 0, entity), RTNORM);
        AcDbObjectId id;
        ASSERT_EQ(acdbGetObjectId(id, entity), RTNORM);
        Host().GetDocuments().CloseDocument(document);
        int length = 0;
        EXPECT_EQ(acedSSLength(ss, &length), RTERROR);
        EXPECT_EQ(acdbGetObjectId(id, entity), RTERROR);
        EXPECT_TRUE(id.isNull());
    }
    ASSERT_TRUE(Host().GetDocuments().setCurDocument(keptDocument));
    AcDbObjectId id;
    EXPECT_EQ(acdbGetObjectId(id, keptName), RTNORM);
    EXPECT_EQ(id, m_ids[0]);
    EXPECT_EQ(Take(kept), (std::vector<AcDbObjectId>{m_ids[0], m_ids[2], m_ids[4]}));
}

TEST_F(HostSelectionTest, FiltersOnOtherCodesAndUnknownModesAreNotUnderstood)
{
    resbuf* filter = acutNewRb(8);
    delete[] filter->resval.rstring;
    filter->resval.rstring = acutNewString(L"0");
    ads_point first = {0, 0, 0};
    ads_point second = {4, 4, 0};
    ads_name ss;
    EXPECT_EQ(acedSSGet(L"W", first, second, filter, ss), RTERROR);
    acutRelRb(filter);
    EXPECT_EQ(acedSSGet(L"Q", first, second, nullptr, ss), RTERROR);
    EXPECT_EQ(acedSSGet(L"W", nullptr, nullptr, nullptr, ss), RTERROR);
    ads_name made = {987654, 0};
    AcDbObjectId id;
    EXPECT_EQ(acdbGetObjectId(id, made), RTERROR);
    EXPECT_EQ(acedSSFree(made), RTERROR);
}

TEST_F(HostSelectionTest, APersonSelectsByHandlePointAndWindowUntilEnter)
{
    // B by its handle, the line inside the window by a point on it, then a
    // window that adds A and C (the line is there already), a handle of
    // paper space that is not picked, then Enter.
    AcDbObjectId paper;
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, m_pDb->paperSpaceId(), AcDb::kForRead), Acad::eOk);
    paper = space->newIterator()->objectId();
    space->close();
    std::wstring b = Hex(m_ids[3]);
    std::wstring p = Hex(paper);
    Answer({b.c_str(), L"2,3", L"W", L"0,0", L"4,4", p.c_str(), L""});
    ads_name ss;
    ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTNORM);
    EXPECT_EQ(Take(ss), (std::vector<AcDbObjectId>{m_ids[3], m_ids[2], m_ids[0], m_ids[4]}));
    EXPECT_NE(Editor().GetLog().find(L"未找到对象"), std::wstring::npos);

    // Nothing selected, and nobody answering.
    Answer({L""});
    EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTERROR);
    const wchar_t* prompts[2] = {L"选择图框: ", L"删除: "};
    EXPECT_EQ(acedSSGet(L":$", prompts, nullptr, nullptr, ss), RTCAN);
    EXPECT_NE(Editor().GetLog().find(L"选择图框: "), std::wstring::npos);
}

TEST_F(HostSelectionTest, OnePickFindsTheSmallestBoxAtThePointOrTheHandle)
{
    struct Case
    {
        std::wstring answer;
        int status;
        int expected;   // index into m_ids, -1 for none
    };
    const Case cases[] = {
        {L"1.1,1.1", RTNORM, 0},         // text A, inside the long line's box too
        {L"9,9", RTNORM, 1},             // only the long line
        {Hex(m_ids[4]), RTNORM, 4},
        {L"20,20", RTERROR, -1},
        {L"FFFFF", RTERROR, -1},
        {L"", RTERROR, -1},
    };
    for (const Case& c : cases)
    {
        Answer({c.answer.c_str()});
        ads_name entity;
        ads_point point;
        AcDbObjectId id;
        EXPECT_EQ(acedEntSel(L"选择对象: ", entity, point), c.status) << c.answer;
        if (c.status == RTNORM)
        {
            EXPECT_EQ(acdbGetObjectId(id, entity), RTNORM) << c.answer;
            EXPECT_EQ(id, m_ids[static_cast<size_t>(c.expected)]) << c.answer;
        }
    }
    ads_name entity;
    ads_point point;
    EXPECT_EQ(acedEntSel(L"选择对象: ", entity, point), RTCAN);
}

// Model space: one line on each layer, all inside the window (0,0)-(4,4).
class HostPickerTest : public CHostTestBase
{
protected:
    void SetUp() override
    {
        CHostTestBase::SetUp();
        Fixture::Drawing drawing;
        drawing.layers = {{"SHOWN", 7, 0}, {"OFF", -7, 0}, {"FROZEN", 7, 1}, {"OFFANDFROZEN", -1, 1}};
        drawing.model = Fixture::Join({Fixture::Line(1, 1, 2, 1, "SHOWN"), Fixture::Line(1, 2, 2, 2, "OFF"),
                                       Fixture::Line(1, 3, 2, 3, "FROZEN"), Fixture::Line(2, 1, 3, 1, "OFFANDFROZEN"),
                                       Fixture::Line(1, 1.5, 3, 1.5, "0")});
        m_pDocument = OpenBlank(L"/tmp/picker.dxf", drawing);
        m_pDb = m_pDocument->database();
        m_ids = ModelSpace(*m_pDb);
        ASSERT_EQ(m_ids.size(), 5u);
    }

    std::vector<AcDbObjectId> Window() const
    {
        return m_pDocument->GetPicker()->Window(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 4, 0), {});
    }

    AcApDocument* m_pDocument = nullptr;
    AcDbDatabase* m_pDb = nullptr;
    std::vector<AcDbObjectId> m_ids;
};

TEST_F(HostPickerTest, LayersThatAreOffOrFrozenHideTheirEntitiesFromWindowsAndPicks)
{
    EXPECT_EQ(Window(), (std::vector<AcDbObjectId>{m_ids[0], m_ids[4]}));
    struct Case
    {
        AcGePoint3d point;
        int expected;   // index into m_ids, -1 for none
    };
    const Case cases[] = {
        {AcGePoint3d(1.5, 1, 0), 0},     // the shown line
        {AcGePoint3d(1.5, 2, 0), -1},    // only the line on the layer that is off
        {AcGePoint3d(1.5, 3, 0), -1},    // frozen
        {AcGePoint3d(2.5, 1, 0), -1},    // both; the line of layer 0 lies above
        {AcGePoint3d(2.5, 1.5, 0), 4},
    };
    for (const Case& c : cases)
    {
        AcDbObjectId expected = c.expected < 0 ? AcDbObjectId() : m_ids[static_cast<size_t>(c.expected)];
        EXPECT_EQ(m_pDocument->GetPicker()->AtPoint(c.point, 0.1), expected) << c.point.x << "," << c.point.y;
    }
}

TEST_F(HostPickerTest, WhatThePickerKeptIsDroppedWhenTheDrawingChanges)
{
    auto moveFirstLine = [&] {
        AcDbLine* line = nullptr;
        ASSERT_EQ(acdbOpenObject(line, m_ids[0], AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(line->setEndPoint(AcGePoint3d(9, 9, 0)), Acad::eOk);
        line->close();
    };
    auto turnOn = [&] {
        AcDbLayerTableRecord* layer = nullptr;
        ASSERT_EQ(acdbOpenObject(layer, m_pDb->getRecordId(AcDb::kLayerTable, L"OFF"), AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(layer->setIsOff(false), Acad::eOk);
        layer->close();
    };
    auto eraseLayerZeroLine = [&] {
        AcDbEntity* line = nullptr;
        ASSERT_EQ(acdbOpenObject(line, m_ids[4], AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(line->erase(), Acad::eOk);
        line->close();
    };
    AcDbObjectId added;
    auto addLine = [&] {
        AcDbBlockTableRecord* model = nullptr;
        ASSERT_EQ(acdbOpenObject(model, m_pDb->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* line = new AcDbLine(AcGePoint3d(0.5, 0.5, 0), AcGePoint3d(1, 0.5, 0));
        EXPECT_EQ(model->appendAcDbEntity(added, line), Acad::eOk);
        line->close();
        model->close();
    };
    auto paperSpace = [&] { EXPECT_EQ(m_pDb->layoutManager().setCurrentLayout(L"Layout1"), Acad::eOk); };
    struct Step
    {
        const char* what;
        std::function<void()> edit;
        std::function<std::vector<AcDbObjectId>()> expected;
    };
    const Step steps[] = {
        {"as read", [] {}, [&] { return std::vector<AcDbObjectId>{m_ids[0], m_ids[4]}; }},
        {"a line moved out", moveFirstLine, [&] { return std::vector<AcDbObjectId>{m_ids[4]}; }},
        {"a layer turned on", turnOn, [&] { return std::vector<AcDbObjectId>{m_ids[1], m_ids[4]}; }},
        {"a line erased", eraseLayerZeroLine, [&] { return std::vector<AcDbObjectId>{m_ids[1]}; }},
        {"a line added", addLine, [&] { return std::vector<AcDbObjectId>{m_ids[1], added}; }},
        {"paper space made current", paperSpace, [] { return std::vector<AcDbObjectId>{}; }},
    };
    for (const Step& step : steps)
    {
        step.edit();
        EXPECT_EQ(Window(), step.expected()) << step.what;
        // Asked again unchanged, the kept boxes give the same answer.
        EXPECT_EQ(Window(), step.expected()) << step.what;
    }
}
}

namespace
{
// Paragraph texts one unit tall, hung from their location by their top left
// corner: one with an enlarged last character, one all shrunk to half.
class HostPickerSizeCodeTest : public CHostTestBase
{
protected:
    void SetUp() override
    {
        CHostTestBase::SetUp();
        auto mtext = [](const char* x, const char* contents) {
            return Fixture::Tags{{0, "MTEXT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbMText"}, {10, x},
                                 {20, "10"},   {30, "0"},           {40, "1"}, {71, "1"},         {1, contents}};
        };
        Fixture::Drawing drawing;
        drawing.model = Fixture::Join({mtext("0", "A{\\H3x;B}"), mtext("10", "{\\H0.5x;AB}")});
        m_pDocument = OpenBlank(L"/tmp/sizecodes.dxf", drawing);
        m_ids = ModelSpace(*m_pDocument->database());
        ASSERT_EQ(m_ids.size(), 2u);
    }

    AcApDocument* m_pDocument = nullptr;
    std::vector<AcDbObjectId> m_ids;
};

// A window around what is drawn takes a text, its size codes counted: the
// enlarged character reaches two units below the line the text's height
// makes, and the shrunk text fills half of it.
TEST_F(HostPickerSizeCodeTest, WindowsAndPicksFindTextsByTheCharactersTheirSizeCodesMake)
{
    const struct
    {
        const char* what;
        AcGePoint3d first, second;
        std::vector<size_t> expected;
    } cases[] = {
        {"around the enlarged text as drawn", {-0.1, 6.9, 0}, {4.1, 10.1, 0}, {0}},
        {"around its two characters at the text's height", {-0.1, 8.9, 0}, {2.1, 10.1, 0}, {}},
        {"around the shrunk text as drawn", {9.9, 8.9, 0}, {11.1, 9.6, 0}, {1}},
        {"around both", {-1, 5, 0}, {20, 11, 0}, {0, 1}},
    };
    for (const auto& c : cases)
    {
        std::vector<AcDbObjectId> expected;
        for (size_t i : c.expected)
            expected.push_back(m_ids[i]);
        EXPECT_EQ(m_pDocument->GetPicker()->Window(c.first, c.second, {L"MTEXT"}), expected) << c.what;
    }
    // Below the line of the text's height, only the enlarged character lies.
    EXPECT_EQ(m_pDocument->GetPicker()->AtPoint(AcGePoint3d(3, 7.5, 0), 0.01), m_ids[0]);
}
}
