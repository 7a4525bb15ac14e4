#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbSymbolTable.h>
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include "CHostTestBase.h"
#include "CTestEnv.h"

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using F = CAcDbFixture;

// -WBLOCK and EXPORT to a drawing, typed as the plug-in sends them, on a
// drawing saved in a folder of its own.
class CHostWblockTest : public CHostTestBase
{
protected:
    void SetUp() override
    {
        CHostTestBase::SetUp();
        m_strFolder = CFilePath::FromNative(CTestEnv::NewFolder("wblock"));
    }

    // The drawing's entity types in model space and its references' paths.
    static std::vector<std::wstring> Contents(const std::wstring& path)
    {
        AcDbDatabase db;
        EXPECT_EQ(db.readDwgFile(path), Acad::eOk) << CCodePage::Utf8(path);
        std::vector<std::wstring> contents;
        for (AcDbObjectId id : F::Entities(db.modelSpaceId()))
            contents.push_back(CCodePage::Wide(F::Type(id)));
        AcDbSymbolTable* table = nullptr;
        if (db.getBlockTable(table, AcDb::kForRead) != Acad::eOk)
            return contents;
        for (auto it = table->newIterator(); !it->done(); it->step())
        {
            AcDbBlockTableRecord* block = nullptr;
            if (acdbOpenObject(block, it->objectId(), AcDb::kForRead) != Acad::eOk)
                continue;
            if (block->isFromExternalReference())
                contents.push_back(block->getName() + L"=" + block->pathName());
            block->close();
        }
        table->close();
        return contents;
    }

    std::wstring m_strFolder;
};

// Paper space entities come to model space without the viewport, and a
// reference named relative to the source's folder still finds its drawing.
TEST_F(CHostWblockTest, PaperEntitiesAndRelativeReferencesComeAlong)
{
    std::filesystem::create_directories(CFilePath::Native(m_strFolder) + "/sub");
    std::filesystem::create_directories(CFilePath::Native(m_strFolder) + "/out");
    F::Drawing x;
    x.model = F::Line(0, 0, 5, 5);
    CTestEnv::WriteFile(CFilePath::Native(m_strFolder) + "/sub/x.dxf", F::R2000(x));
    F::Drawing d;
    F::Block reference;
    reference.name = "X";
    reference.flags = 4;
    reference.path = "sub\\x.dxf";
    d.blocks.push_back(reference);
    d.model = F::Insert("X", 10, 10);
    d.paper = F::Join({F::Line(1, 1, 2, 2),
                       {{0, "VIEWPORT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbViewport"}, {10, "5"}, {20, "5"},
                        {30, "0"}, {40, "4"}, {41, "4"}, {69, "2"}}});
    AcApDocument* doc = OpenBlank(CFilePath::Join(m_strFolder, L"a.dxf"), d);
    Run(L"-WBLOCK\nout/model\n\n0,0\nW\n0,0\n100,100\n\n");
    EXPECT_EQ(Contents(CFilePath::Join(m_strFolder, L"out/model.dxf")),
              (std::vector<std::wstring>{L"INSERT", L"X=..\\sub\\x.dxf"}));
    doc->database()->layoutManager().setCurrentLayout(L"Layout1");
    std::wstring log = Run(L"-WBLOCK\n" + m_strFolder + L"/paper.DWG\n\n0,0\nW\n0,0\n100,100\n\n");
    EXPECT_EQ(Contents(CFilePath::Join(m_strFolder, L"paper.DWG")), std::vector<std::wstring>{L"LINE"})
        << CCodePage::Utf8(log);
}

// Every answer is read before a refusal, so none is run as a command.
TEST_F(CHostWblockTest, RefusalsLeaveNoFileAndRunNoAnswer)
{
    F::Drawing d;
    d.model = F::Line(0, 0, 1, 1);
    OpenBlank(CFilePath::Join(m_strFolder, L"a.dxf"), d);
    const struct
    {
        const wchar_t* input;
        const wchar_t* message;
    } cases[] = {
        {L"-WBLOCK\nb\nSOMEBLOCK\n0,0\nW\n-1,-1\n2,2\n\n", L"只能把选择的对象写成新图形"},
        {L"-WBLOCK\nb\n\n0,0\nW\n5,5\n6,6\n\n", L"没有选择对象"},
        {L"EXPORT\nb.sat\nW\n-1,-1\n2,2\n\n", L"没有选择三维实体"},
        {L"EXPORT\nb.xyz\nW\n-1,-1\n2,2\n\n", L"无法识别"},
    };
    for (const auto& c : cases)
    {
        std::wstring log = Run(c.input);
        EXPECT_NE(log.find(c.message), std::wstring::npos) << CCodePage::Utf8(log);
        EXPECT_EQ(log.find(L"未知命令"), std::wstring::npos) << CCodePage::Utf8(log);
    }
    for (const wchar_t* name : {L"b.dxf", L"b", L"b.sat", L"b.xyz"})
        EXPECT_FALSE(CFilePath::ExistsNoFollow(CFilePath::Join(m_strFolder, name)));
}

// A picture goes to its file as it is made; a write that fails part way
// (a file size limit under the bitmap's size) is reported as a write
// failure, and neither the file nor its temporary file is left.
TEST_F(CHostWblockTest, APictureThatCannotBeWrittenWholeLeavesNothing)
{
    F::Drawing d;
    d.model = F::Line(0, 0, 1, 1);
    OpenBlank(CFilePath::Join(m_strFolder, L"a.dxf"), d);
    std::wstring log;
    CTestEnv::WithFileSizeLimit(3 << 20, [&] { log = Run(L"ZOOM\nE\nEXPORT\nb.bmp\nW\n-1,-1\n2,2\n\n"); });
    EXPECT_NE(log.find(L"无法写入"), std::wstring::npos) << CCodePage::Utf8(log);
    EXPECT_NE(log.find(L"File too large"), std::wstring::npos) << CCodePage::Utf8(log);
    EXPECT_EQ(log.find(L"无法输出"), std::wstring::npos) << CCodePage::Utf8(log);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(CFilePath::Native(m_strFolder)))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{});

    EXPECT_EQ(Run(L"EXPORT\nc.bmp\nW\n-1,-1\n2,2\n\n").find(L"无法"), std::wstring::npos);
    EXPECT_EQ(std::filesystem::file_size(CFilePath::Native(CFilePath::Join(m_strFolder, L"c.bmp"))),
              54u + 4800u * 1200u);
}
}
