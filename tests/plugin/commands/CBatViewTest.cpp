/*
 * Runs QUT_WJYLBC in the host on drawings built with CAcDbFixture and checks what it leaves
 * behind. For a drawing of lines, an inline ezdxf script reads back the saved extents and the
 * active view; for an empty drawing, the host's messages are checked.
 */
#include "CAcDbFixture.h"
#include "CCommandRun.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using F = CAcDbFixture;

// Prints the audit count, the extents' x and y, and the active viewport's centre and height, each
// formatted by %g so 100.0 prints as 100.
const char* const kView = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("AUDIT", len(auditor.errors) + len(auditor.fixes))
fmt = lambda v: " ".join("%g" % c for c in v)
print("EXT", fmt(doc.header["$EXTMIN"][:2]), fmt(doc.header["$EXTMAX"][:2]))
active = doc.viewports.get("*Active")[0]
print("VIEW", fmt(list(active.dxf.center)[:2]), "%g" % active.dxf.height)
)";

// The preview zoom leaves the drawing's extents and its saved view fitting
// the lines, the view 4:3 as the host's window is.
TEST(CBatViewTest, ThePreviewZoomSavesTheExtentsAndTheViewThatFitsThem)
{
    CTestEnv::NewRegistry();
    F::Drawing drawing;
    // Two lines spanning x 100 to 900 and y 50 to 150, which fixes the extents and puts the view's
    // centre at (500, 100).
    drawing.model = F::Join({F::Line(100, 50, 900, 50), F::Line(900, 50, 900, 150)});
    std::string folder;
    std::string output = CCommandRun::Run(F::R2000(drawing), "QUT_WJYLBC", folder);
    // The command must have issued ZOOM for the view check to mean anything.
    EXPECT_NE(output.find("命令: ZOOM"), std::string::npos) << output;
    const std::string script = folder + "/view.py";
    CTestEnv::WriteFile(script, kView);
    std::vector<std::string> lines = CCommandRun::Python(script, folder + "/drawing.dxf");
    // Width 800 over a 4:3 window needs a height of 600.
    EXPECT_EQ(lines, (std::vector<std::string>{"AUDIT 0", "EXT 100 50 900 150", "VIEW 500 100 600"}));
}

TEST(CBatViewTest, AnEmptyDrawingIsZoomedAsTheHostCanAndStillSaved)
{
    CTestEnv::NewRegistry();
    std::string folder;
    std::string output = CCommandRun::Run(F::R2000({}), "QUT_WJYLBC", folder);
    // An empty drawing may be reported as empty, but must raise no error and must still be saved.
    EXPECT_NE(output.find("图形范围为空"), std::string::npos) << output;
    EXPECT_EQ(output.find("命令出错"), std::string::npos) << output;
    EXPECT_NE(output.find("已保存"), std::string::npos) << output;
}
}
