#include "AcApDocManager.h"
#include "CAutoCADDlgUI.h"
#include "CAutoCADVar.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
TEST(CAutoCADVarTest, AnUnknownVariableOrAnotherKindGivesTheKindsZero)
{
    EXPECT_EQ(CAutoCADVar::GetStringVar(L"NOSUCHVAR"), L"");
    EXPECT_EQ(CAutoCADVar::GetShortVar(L"NOSUCHVAR"), 0);
    EXPECT_EQ(CAutoCADVar::GetRealVar(L"NOSUCHVAR"), 0.0);
    EXPECT_EQ(CAutoCADVar::GetPointVar(L"NOSUCHVAR"), AcGePoint3d::kOrigin);
    EXPECT_EQ(CAutoCADVar::GetShortVar(L"CDATE"), 0);
    EXPECT_EQ(CAutoCADVar::GetRealVar(L"FILEDIA"), 0.0);
    EXPECT_EQ(CAutoCADVar::GetStringVar(L"EXTMIN"), L"");
    EXPECT_EQ(CAutoCADVar::GetPointVar(L"CTAB"), AcGePoint3d::kOrigin);
    CAutoCADVar::SetRealVar(L"FILEDIA", 0.0);   // refused quietly
    EXPECT_EQ(CAutoCADVar::GetShortVar(L"FILEDIA"), 1);
}

TEST(CAutoCADVarTest, TypedValuesOfTheDrawing)
{
    AcApDocument* document = acDocManager->AddDocument(std::make_unique<AcApDocument>(L"/w/a.dxf", nullptr));
    document->SetHeaderVar(L"EXTMIN", AcGePoint3d(-1, -2, 0));
    document->SetHeaderVar(L"EXTMAX", AcGePoint3d(10, 20, 0));
    AcGePoint3d minPoint;
    AcGePoint3d maxPoint;
    CAutoCADVar::GetExtents(minPoint, maxPoint);
    EXPECT_EQ(minPoint, AcGePoint3d(-1, -2, 0));
    EXPECT_EQ(maxPoint, AcGePoint3d(10, 20, 0));
    EXPECT_EQ(CAutoCADVar::GetLineWeightDefault(), 25);
    EXPECT_EQ(CAutoCADVar::GetStringVar(L"dwgname"), L"a.dxf");
    EXPECT_GT(CAutoCADVar::GetRealVar(L"CDATE"), 19700101.0);
    CAutoCADVar::SetShortVar(L"BINDTYPE", 1);
    EXPECT_EQ(CAutoCADVar::GetShortVar(L"BINDTYPE"), 1);
    CAutoCADVar::SetShortVar(L"BINDTYPE", 0);
    acDocManager->CloseDocument(document);
}

TEST(CAutoCADDlgUITest, FileDialogsAreOffForTheGuardsLifeAndComeBackAsTheyWere)
{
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
