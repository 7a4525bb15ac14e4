/*
 * Tests the host's system variable table through the host fixture. Names are matched
 * case-insensitively, and each variable keeps one alternative of CHostSysVarValue. Sets are
 * refused for unknown names, read-only variables, wrong types and values outside what the variable
 * accepts. Drawing variables belong to the current document and are stored in its database, and
 * CTAB and TILEMODE move together between layouts. The acedGetVar and acedSetVar calls carry the
 * same checks through result buffers.
 */
#include <cadhost/AcEdApi.h>
#include <cadhost/CHostSysVarTable.h>
#include "CHostTestBase.h"

#include <memory>

namespace
{
class HostSysVarTest : public CHostTestBase
{
protected:
    // The table belongs to the host the fixture creates, so each test starts from that host's
    // values.
    CHostSysVarTable* Vars() { return &Host().GetSysVars(); }
};

TEST_F(HostSysVarTest, EveryVariableHasItsTypeAndNamesIgnoreCase)
{
    struct Case
    {
        const wchar_t* name;
        // The expected type is compared with value.index(), so kShort, kPoint, kText and kReal are
        // alternative positions in the variant.
        size_t type;
    };
    const Case cases[] = {
        {L"FILEDIA", CHostSysVarTable::kShort},  {L"cmdecho", CHostSysVarTable::kShort},
        {L"TileMode", CHostSysVarTable::kShort}, {L"BINDTYPE", CHostSysVarTable::kShort},
        {L"ISAVEBAK", CHostSysVarTable::kShort}, {L"LWDEFAULT", CHostSysVarTable::kShort},
        {L"EXTMIN", CHostSysVarTable::kPoint},   {L"extmax", CHostSysVarTable::kPoint},
        {L"CTAB", CHostSysVarTable::kText},      {L"CPROFILE", CHostSysVarTable::kText},
        {L"DWGNAME", CHostSysVarTable::kText},   {L"DWGPREFIX", CHostSysVarTable::kText},
        {L"ACADVER", CHostSysVarTable::kText},   {L"CDATE", CHostSysVarTable::kReal},
    };
    for (const Case& c : cases)
    {
        CHostSysVarValue value;
        ASSERT_TRUE(Vars()->Get(c.name, value)) << c.name;
        EXPECT_EQ(value.index(), c.type) << c.name;
    }
    CHostSysVarValue value;
    EXPECT_FALSE(Vars()->Get(L"NOSUCHVAR", value));
}

TEST_F(HostSysVarTest, SetsAreRefusedForUnknownReadOnlyMistypedOrOutOfRangeValues)
{
    // This name is unknown to the table.
    EXPECT_FALSE(Vars()->Set(L"NOSUCHVAR", short(1)));
    // ACADVER is text and is given text, so this refusal comes from the variable being read-only,
    // not from the type; CDATE below is refused the same way.
    EXPECT_FALSE(Vars()->Set(L"ACADVER", std::wstring(L"99")));
    EXPECT_FALSE(Vars()->Set(L"CDATE", 1.0));
    // FILEDIA holds a short, so a double is refused even though its value would fit.
    EXPECT_FALSE(Vars()->Set(L"FILEDIA", 1.0));
    EXPECT_FALSE(Vars()->Set(L"FILEDIA", short(2)));
    // A value of 26 is refused while 25 and 35 are taken, so acceptance is not a plain numeric
    // bound.
    EXPECT_FALSE(Vars()->Set(L"LWDEFAULT", short(26)));
    EXPECT_TRUE(Vars()->Set(L"LWDEFAULT", short(35)));
    CHostSysVarValue value;
    ASSERT_TRUE(Vars()->Get(L"lwdefault", value));
    EXPECT_EQ(std::get<short>(value), 35);
    EXPECT_TRUE(Vars()->Set(L"LWDEFAULT", short(25)));
}

TEST_F(HostSysVarTest, DrawingVariablesBelongToTheirDrawing)
{
    CHostSysVarValue value;
    // Drawing variables need a current document, so they cannot be set before one is open.
    EXPECT_FALSE(Vars()->Set(L"TILEMODE", short(0)));   // no drawing
    AcApDocument* a = OpenBlank(L"/work/a/one.dxf");
    EXPECT_TRUE(Vars()->Set(L"TILEMODE", short(0)));
    EXPECT_TRUE(Vars()->Set(L"EXTMIN", AcGePoint3d(1, 2, 3)));
    ASSERT_TRUE(Vars()->Get(L"DWGNAME", value));
    EXPECT_EQ(std::get<std::wstring>(value), L"one.dxf");
    ASSERT_TRUE(Vars()->Get(L"DWGPREFIX", value));
    EXPECT_EQ(std::get<std::wstring>(value), L"/work/a/");
    // Opening a second drawing makes it current. It shows fresh values (TILEMODE 1 and EXTMIN at
    // 1e20), so the first drawing's settings did not carry over.
    OpenBlank(L"/work/b/two.dxf");
    ASSERT_TRUE(Vars()->Get(L"TILEMODE", value));
    EXPECT_EQ(std::get<short>(value), 1);
    ASSERT_TRUE(Vars()->Get(L"EXTMIN", value));
    EXPECT_EQ(std::get<AcGePoint3d>(value), AcGePoint3d(1e20, 1e20, 1e20));
    // Switching back brings back the first drawing's own TILEMODE of 0.
    acDocManager->setCurDocument(a);
    ASSERT_TRUE(Vars()->Get(L"TILEMODE", value));
    EXPECT_EQ(std::get<short>(value), 0);
}

TEST_F(HostSysVarTest, TheDrawingsVariablesLiveInItsDatabaseAndCtabSwitchesLayouts)
{
    AcDbDatabase* db = OpenBlank(L"/work/a/layouts.dxf")->database();
    EXPECT_TRUE(Vars()->Set(L"EXTMAX", AcGePoint3d(7, 8, 0)));
    // The value set through the table is visible in the database itself.
    EXPECT_EQ(db->extmax(), AcGePoint3d(7, 8, 0));
    CHostSysVarValue value;
    struct Case
    {
        const wchar_t* name;
        CHostSysVarValue value;
        bool accepted;
        const wchar_t* layout;   // then current
        short tilemode;
    };
    // The cases run in order, each starting from the state the previous one left. Layout names
    // match regardless of case, a refused name leaves the layout unchanged, and TILEMODE 0 returns
    // to Layout1.
    const Case cases[] = {
        {L"CTAB", std::wstring(L"layout1"), true, L"Layout1", 0},
        {L"CTAB", std::wstring(L"NoSuchLayout"), false, L"Layout1", 0},
        {L"TILEMODE", short(1), true, L"Model", 1},
        {L"TILEMODE", short(0), true, L"Layout1", 0},
        {L"CTAB", std::wstring(L"MODEL"), true, L"Model", 1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Vars()->Set(c.name, c.value), c.accepted) << c.name;
        ASSERT_TRUE(Vars()->Get(L"CTAB", value));
        EXPECT_EQ(std::get<std::wstring>(value), c.layout) << c.name;
        // The database is checked alongside the table so the two cannot drift apart.
        EXPECT_EQ(db->layoutManager().getActiveLayoutName(), c.layout) << c.name;
        ASSERT_TRUE(Vars()->Get(L"TILEMODE", value));
        EXPECT_EQ(std::get<short>(value), c.tilemode) << c.name;
        EXPECT_EQ(db->getIntVar("$TILEMODE"), c.tilemode) << c.name;
    }
}

TEST_F(HostSysVarTest, ResultBuffersCarryTheVariablesType)
{
    resbuf* rb = acutNewRb(RTSHORT);
    // The buffer is created as a short, but the get replaces its type with the variable's own,
    // which is text here.
    EXPECT_EQ(acedGetVar(L"ACADVER", rb), RTNORM);
    ASSERT_EQ(rb->restype, RTSTR);
    EXPECT_EQ(std::wstring(rb->resval.rstring), L"17.0");
    EXPECT_EQ(acedGetVar(L"NOSUCHVAR", rb), RTERROR);
    rb->restype = RTSTR;
    rb->resval.rstring = acutNewString(L"x");
    // A string buffer for the short variable FILEDIA is refused.
    EXPECT_EQ(acedSetVar(L"FILEDIA", rb), RTERROR);
    acutRelRb(rb);
    rb = acutNewRb(RTSHORT);
    rb->resval.rint = 0;
    EXPECT_EQ(acedSetVar(L"CMDECHO", rb), RTNORM);
    rb->resval.rint = 1;
    // CMDECHO accepts both 0 and 1 given as a short in resval.rint.
    EXPECT_EQ(acedSetVar(L"CMDECHO", rb), RTNORM);
    acutRelRb(rb);
}
}
