/*
 * Tests CAutoCADVar's typed system-variable reads and writes and the CAutoCADDlgUI guard, each
 * inside a CHostContext.
 */
#include <cadhost/AcApDocManager.h>
#include <acdb/AcDbDatabase.h>
#include "CAcDbFixture.h"
#include <framework/CAutoCADDlgUI.h>
#include <framework/CAutoCADVar.h>
#include <cadhost/CHostContext.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// An unknown name, or a variable asked for as another type, gives that type's zero: an empty
// string, 0, 0.0 or the origin.
TEST(CAutoCADVarTest, AnUnknownVariableOrAnotherKindGivesTheKindsZero)
{
    CHostContext host;
    EXPECT_EQ(CAutoCADVar::GetStringVar(L"NOSUCHVAR"), L"");
    EXPECT_EQ(CAutoCADVar::GetShortVar(L"NOSUCHVAR"), 0);
    EXPECT_EQ(CAutoCADVar::GetRealVar(L"NOSUCHVAR"), 0.0);
    EXPECT_EQ(CAutoCADVar::GetPointVar(L"NOSUCHVAR"), AcGePoint3d::kOrigin);
    EXPECT_EQ(CAutoCADVar::GetShortVar(L"CDATE"), 0);
    EXPECT_EQ(CAutoCADVar::GetRealVar(L"FILEDIA"), 0.0);
    EXPECT_EQ(CAutoCADVar::GetStringVar(L"EXTMIN"), L"");
    EXPECT_EQ(CAutoCADVar::GetPointVar(L"CTAB"), AcGePoint3d::kOrigin);
    // FILEDIA is a short variable, so writing it as a real is ignored and it keeps 1.
    CAutoCADVar::SetRealVar(L"FILEDIA", 0.0);   // refused quietly
    EXPECT_EQ(CAutoCADVar::GetShortVar(L"FILEDIA"), 1);
}

TEST(CAutoCADVarTest, TypedValuesOfTheDrawing)
{
    CHostContext host;
    auto database = std::make_shared<AcDbDatabase>();
    ASSERT_EQ(database->readDxfBytes(CAcDbFixture::R2000({}), L"/w/a.dxf"), Acad::eOk);
    // Extents are set on the database directly, and GetExtents must return them.
    database->setExtmin(AcGePoint3d(-1, -2, 0));
    database->setExtmax(AcGePoint3d(10, 20, 0));
    host.GetDocuments().AddDocument(std::make_unique<AcApDocument>(L"/w/a.dxf", database));
    AcGePoint3d minPoint;
    AcGePoint3d maxPoint;
    CAutoCADVar::GetExtents(minPoint, maxPoint);
    EXPECT_EQ(minPoint, AcGePoint3d(-1, -2, 0));
    EXPECT_EQ(maxPoint, AcGePoint3d(10, 20, 0));
    EXPECT_EQ(CAutoCADVar::GetLineWeightDefault(), 25);
    // dwgname gives only the file name, without its folder.
    EXPECT_EQ(CAutoCADVar::GetStringVar(L"dwgname"), L"a.dxf");
    EXPECT_GT(CAutoCADVar::GetRealVar(L"CDATE"), 19700101.0);
    CAutoCADVar::SetShortVar(L"BINDTYPE", 1);
    EXPECT_EQ(CAutoCADVar::GetShortVar(L"BINDTYPE"), 1);
}

TEST(CAutoCADDlgUITest, FileDialogsAreOffForTheGuardsLifeAndComeBackAsTheyWere)
{
    CHostContext host;
    // Both starting values are tried: the guard forces FILEDIA to 0 while it lives and restores
    // the value held before it.
    for (short before : {short(0), short(1)})
    {
        CAutoCADVar::SetShortVar(L"FILEDIA", before);
        {
            CAutoCADDlgUI guard;
            EXPECT_EQ(CAutoCADVar::GetShortVar(L"FILEDIA"), 0);
        }
        EXPECT_EQ(CAutoCADVar::GetShortVar(L"FILEDIA"), before);
    }
}
}
