// The shown view: the active viewport record's centre and height, and the
// header variables of the view and of paper space's extents, written where
// AutoCAD writes them so that ezdxf reads them back.
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbViewportTableRecord.h>
#include "CAcDbFixture.h"
#include <dxf/CDxfObject.h>
#include <base/CFilePath.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

namespace
{
using F = CAcDbFixture;
}

// The default drawing's *ACTIVE record starts at centre 0,0 with height 100; a zero height is
// refused with eInvalidInput and leaves 297 in place, as the two reads after it show.
TEST(AcDbViewTest, ActiveViewportCentreAndHeight)
{
    AcDbDatabase db;
    ASSERT_EQ(db.readDxfBytes(F::R2000(F::Drawing()), L"view.dxf"), Acad::eOk);
    AcDbViewportTableRecord* vport = nullptr;
    ASSERT_EQ(acdbOpenObject(vport, db.getRecordId(AcDb::kVportTable, L"*ACTIVE"), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(vport->centerPoint(), AcGePoint2d(0, 0));
    EXPECT_EQ(vport->height(), 100.0);
    EXPECT_EQ(vport->setCenterPoint(AcGePoint2d(210, 148.5)), Acad::eOk);
    EXPECT_EQ(vport->setHeight(297), Acad::eOk);
    EXPECT_EQ(vport->setHeight(0), Acad::eInvalidInput);
    EXPECT_EQ(vport->centerPoint(), AcGePoint2d(210, 148.5));
    EXPECT_EQ(vport->height(), 297.0);
    const CDxfObject* tags = vport->tags();
    // The centre comes after the corners, and has no z.
    EXPECT_GT(tags->Find(12), tags->Find(11));
    EXPECT_EQ(tags->Find(32), CDxfObject::npos);
    vport->close();
}

TEST(AcDbViewTest, ViewAndPaperExtentsVariablesAreAddedWithTheirCoordinates)
{
    AcDbDatabase db;
    ASSERT_EQ(db.readDxfBytes(F::R2000(F::Drawing()), L"vars.dxf"), Acad::eOk);
    ASSERT_EQ(db.setPointVar("$VIEWCTR", AcGePoint3d(10, 20, 0)), Acad::eOk);
    ASSERT_EQ(db.setRealVar("$VIEWSIZE", 150), Acad::eOk);
    ASSERT_EQ(db.setPointVar("$PEXTMIN", AcGePoint3d(0, 0, 0)), Acad::eOk);
    ASSERT_EQ(db.setPointVar("$PEXTMAX", AcGePoint3d(420, 297, 0)), Acad::eOk);
    std::string bytes = db.toBytes();
    // The match ends at the next "  9" group code right after the 20 value, so the view centre is
    // written with x and y only, although it is set as a 3D point; the paper extents below keep
    // their 30.
    EXPECT_NE(bytes.find("$VIEWCTR\r\n 10\r\n10.0\r\n 20\r\n20.0\r\n  9\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("$PEXTMAX\r\n 10\r\n420.0\r\n 20\r\n297.0\r\n 30\r\n0.0\r\n"), std::string::npos);
    EXPECT_EQ(db.getRealVar("$VIEWSIZE"), 150.0);

    std::string path = CTestEnv::NewFolder("vars") + "/vars.dxf";
    ASSERT_EQ(db.saveAs(CFilePath::FromNative(path), false), Acad::eOk);
    std::vector<std::string> lines;
    // When F::Ezdxf returns false, the audit is skipped and the test ends without failing.
    if (!F::Ezdxf("audit", {path}, lines))
        return;
    // The one audit line must carry OK and a count of 0, the second and third fields as AuditCodes
    // reads them.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" OK 0"), std::string::npos) << lines[0];
}
