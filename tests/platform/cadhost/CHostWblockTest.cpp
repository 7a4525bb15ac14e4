#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbProxyEntity.h>
#include <acdb/AcDbSymbolTable.h>
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include "CHostTestBase.h"
#include "CProxyStream.h"
#include "CTestEnv.h"

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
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

    // ezdxf's audit finds nothing in the copy at path that the source lacked.
    static void ExpectNoNewAuditFinding(const std::string& source, const std::wstring& path)
    {
        const std::string original = CTestEnv::NewFolder("source") + "/a.dxf";
        CTestEnv::WriteFile(original, source);
        std::vector<std::string> lines;
        if (!F::Ezdxf("audit", {original, CFilePath::Native(path)}, lines))
            return;
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1].substr(lines[1].find(' ')), lines[0].substr(lines[0].find(' '))) << lines[1];
    }

    // A line and a reference with an attribute, for every kind of output.
    static F::Drawing LineAndAttributes()
    {
        F::Drawing d;
        d.blocks = {{"SIGN", F::Line(0, 0, 1, 0), 0, 0, 0, ""}};
        d.model = F::Join({F::Line(0, 0, 1, 1), F::Insert("SIGN", 0, 0, 1, 1, 0, {{66, "1"}}), F::Attrib("A", "1"),
                           F::SeqEnd()});
        return d;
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
    EXPECT_NE(log.find(L"文件过大"), std::wstring::npos) << CCodePage::Utf8(log);
    EXPECT_EQ(log.find(L"无法输出"), std::wstring::npos) << CCodePage::Utf8(log);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(CFilePath::Native(m_strFolder)))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{});

    EXPECT_EQ(Run(L"EXPORT\nc.bmp\nW\n-1,-1\n2,2\n\n").find(L"无法"), std::wstring::npos);
    EXPECT_EQ(std::filesystem::file_size(CFilePath::Native(CFilePath::Join(m_strFolder, L"c.bmp"))),
              54u + 4800u * 1200u);
}

// Whatever stands at the output's name stays as it was: a file, a link to a
// file elsewhere, a link to nothing, a FIFO (never opened, so the host does
// not wait on it) and a folder; the log names the file, and no temporary
// file is left beside it.
TEST_F(CHostWblockTest, WhatStandsAtTheNameIsNeitherReplacedNorFollowed)
{
    OpenBlank(CFilePath::Join(m_strFolder, L"a.dxf"), LineAndAttributes());
    const std::string folder = CFilePath::Native(m_strFolder);
    const std::string elsewhere = CTestEnv::NewFolder("elsewhere");
    CTestEnv::WriteFile(elsewhere + "/theirs", "theirs");
    struct Obstacle
    {
        const char* name;
        std::function<void(const std::string&)> make;
        std::function<bool(const std::string&)> unchanged;
    } obstacles[] = {
        {"file", [](const std::string& p) { CTestEnv::WriteFile(p, "mine"); },
         [](const std::string& p) { return CTestEnv::ReadFile(p) == "mine"; }},
        {"link", [&](const std::string& p) { ASSERT_EQ(::symlink((elsewhere + "/theirs").c_str(), p.c_str()), 0); },
         [&](const std::string& p) {
             return std::filesystem::is_symlink(p) && CTestEnv::ReadFile(elsewhere + "/theirs") == "theirs";
         }},
        {"dangling link",
         [&](const std::string& p) { ASSERT_EQ(::symlink((elsewhere + "/none").c_str(), p.c_str()), 0); },
         [&](const std::string& p) {
             return std::filesystem::is_symlink(p) && !std::filesystem::exists(elsewhere + "/none");
         }},
        {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         [](const std::string& p) { return std::filesystem::is_fifo(p); }},
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); },
         [](const std::string& p) { return std::filesystem::is_directory(p) && std::filesystem::is_empty(p); }},
    };
    const struct
    {
        const wchar_t* name;
        const wchar_t* command;   // the name follows
        const wchar_t* rest;
    } outputs[] = {
        {L"w.dxf", L"-WBLOCK", L"\n\n0,0\nW\n-10,-10\n10,10\n\n"}, {L"e.dxf", L"EXPORT", L"\nW\n-10,-10\n10,10\n\n"},
        {L"e.bmp", L"EXPORT", L"\nW\n-10,-10\n10,10\n\n"},         {L"e.wmf", L"EXPORT", L"\nW\n-10,-10\n10,10\n\n"},
        {L"e.eps", L"EXPORT", L"\nW\n-10,-10\n10,10\n\n"},         {L"e.dxx", L"EXPORT", L"\nW\n-10,-10\n10,10\n\n"},
    };
    for (const Obstacle& obstacle : obstacles)
        for (const auto& output : outputs)
        {
            const std::string name = std::string(obstacle.name) + "-" + CCodePage::Utf8(output.name);
            SCOPED_TRACE(name);
            const std::string path = folder + "/" + name;
            obstacle.make(path);
            std::wstring log = Run(std::wstring(output.command) + L"\n" + CCodePage::Wide(name) + output.rest);
            EXPECT_NE(log.find(L"已存在，不替换"), std::wstring::npos) << CCodePage::Utf8(log);
            EXPECT_TRUE(obstacle.unchanged(path));
        }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names.size(), std::size(obstacles) * std::size(outputs));
    names.clear();
    for (const auto& entry : std::filesystem::directory_iterator(elsewhere))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"theirs"});
}

// A folder nobody may write in (a process file system, so that it holds
// for every user): each output says it cannot be written and nothing is
// made; the host goes on.
TEST_F(CHostWblockTest, AFolderThatCannotBeWrittenInIsNamed)
{
    OpenBlank(CFilePath::Join(m_strFolder, L"a.dxf"), LineAndAttributes());
    for (const wchar_t* command :
         {L"-WBLOCK\n/proc/rv.dxf\n\n0,0\nW\n-10,-10\n10,10\n\n", L"EXPORT\n/proc/rv.bmp\nW\n-10,-10\n10,10\n\n",
          L"EXPORT\n/proc/rv.dxx\nW\n-10,-10\n10,10\n\n", L"EXPORT\n/proc/rv.dxf\nW\n-10,-10\n10,10\n\n"})
    {
        std::wstring log = Run(command);
        EXPECT_NE(log.find(L"无法写入“/proc/rv."), std::wstring::npos) << CCodePage::Utf8(log);
    }
    EXPECT_FALSE(std::filesystem::exists("/proc/rv.dxf"));
    EXPECT_EQ(Run(L"EXPORT\nok.dxf\nW\n-10,-10\n10,10\n\n").find(L"无法"), std::wstring::npos);
    EXPECT_TRUE(CFilePath::ExistsNoFollow(CFilePath::Join(m_strFolder, L"ok.dxf")));
}
}


namespace
{
// Reddish pixels (a thin line may be spread over two, half red each) of a
// 24-bit BMP, bottom-up rows padded to four bytes.
int RedPixels(const std::string& bmp)
{
    if (bmp.size() < 54)
        return -1;
    auto word = [&](size_t at) {
        return static_cast<int>(static_cast<unsigned char>(bmp[at]) | static_cast<unsigned char>(bmp[at + 1]) << 8 |
                                static_cast<unsigned char>(bmp[at + 2]) << 16);
    };
    const int width = word(18), height = word(22), offset = word(10);
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    int red = 0;
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
        {
            const size_t at = offset + row * stride + col * 3;
            if (at + 2 >= bmp.size())
                continue;
            const int r = static_cast<unsigned char>(bmp[at + 2]), g = static_cast<unsigned char>(bmp[at + 1]),
                      b = static_cast<unsigned char>(bmp[at]);
            if (r > g + 60 && r > b + 60)
                ++red;
        }
    return red;
}
}

// A proxy entity has the box of its pictures: a window around them takes
// it, so EXPORT and -WBLOCK keep it, its pictures and data as they were
// (ezdxf finds nothing the input lacked), and a picture shows its lines.
TEST_F(CHostWblockTest, ProxiesAreTakenByWindowsAndShownInPictures)
{
    using P = CProxyStream;
    P stream;
    stream.Color(1).Lines({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true).Text(10, 10, 5, "AB");
    F::Drawing d;
    d.model = F::Join({P::Entity(stream.Bytes()), F::Line(500, 500, 600, 600)});
    const std::string source = F::R2000(d);
    OpenBlank(CFilePath::Join(m_strFolder, L"a.dxf"), d);
    std::wstring log = Run(L"EXPORT\ne.dxf\nW\n-1,-1\n101,101\n\n");
    log += Run(L"-WBLOCK\nw\n\n0,0\nW\n-1,-1\n101,101\n\n");
    for (const wchar_t* name : {L"e.dxf", L"w.dxf"})
    {
        const std::wstring path = CFilePath::Join(m_strFolder, name);
        EXPECT_EQ(Contents(path), std::vector<std::wstring>{L"ACAD_PROXY_ENTITY"}) << CCodePage::Utf8(log);
        AcDbDatabase copy;
        ASSERT_EQ(copy.readDwgFile(path), Acad::eOk);
        AcDbProxyEntity* proxy = nullptr;
        ASSERT_EQ(acdbOpenObject(proxy, F::Entities(copy.modelSpaceId()).front(), AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(proxy->graphicsData(), stream.Bytes());
        proxy->close();
        ExpectNoNewAuditFinding(source, path);
    }
    log = Run(L"ZOOM\nW\n-20,-20\n120,120\nEXPORT\np.bmp\nW\n-1,-1\n101,101\n\n");
    EXPECT_EQ(log.find(L"ACAD_PROXY_ENTITY"), std::wstring::npos) << CCodePage::Utf8(log);
    const std::string bmp = CTestEnv::ReadFile(CFilePath::Native(CFilePath::Join(m_strFolder, L"p.bmp")));
    // 8.6 pixels a unit: four sides of about 860 pixels each (about 4,700
    // pixels here, a thin line spread over two), and the text.
    EXPECT_GT(RedPixels(bmp), 3000);

    // Pictures that end at a primitive not read show what came before it,
    // and the log names the primitive once for all the proxies.
    P clipped;
    clipped.Color(1).Lines({{0, 0}, {100, 100}}).Add(27, P::Long(0)).Lines({{0, 100}, {100, 0}});
    d.model = F::Join({P::Entity(clipped.Bytes()), P::Entity(clipped.Bytes())});
    OpenBlank(CFilePath::Join(m_strFolder, L"b.dxf"), d);
    log = Run(L"ZOOM\nW\n-20,-20\n120,120\nEXPORT\nq.bmp\nW\n-1,-1\n101,101\n\n");
    const std::wstring named = L"ACAD_PROXY_ENTITY（无法解读的图元 27 及其后的图形）";
    const size_t first = log.find(named);
    EXPECT_NE(first, std::wstring::npos) << CCodePage::Utf8(log);
    EXPECT_EQ(log.find(named, first + 1), std::wstring::npos) << CCodePage::Utf8(log);
    const int diagonal = RedPixels(CTestEnv::ReadFile(CFilePath::Native(CFilePath::Join(m_strFolder, L"q.bmp"))));
    // One diagonal (about 860 pixels here), not two.
    EXPECT_GT(diagonal, 500);
    EXPECT_LT(diagonal, 1300);
}

// Columns kept as proxies whose pictures are a shell behind layer, colour,
// marker, material and fill changes, then polylines: a window around the
// whole drawing takes every one of them, and ezdxf finds nothing in the copy
// the input lacked. A proxy whose pictures hold nothing has no box, and no
// window takes it.
TEST_F(CHostWblockTest, AWindowAroundTheDrawingTakesEveryProxyWithPictures)
{
    using P = CProxyStream;
    F::Drawing d;
    for (int k = 0; k < 3; ++k)
    {
        const double x = 100.0 * k;
        P column;
        column.Layer(0).Color(8).Attribute(19, 0).Attribute(34, 0).Fill(true)
            .Shell({{x, 0}, {x + 40, 0}, {x + 40, 40}, {x, 40}}, {{4, 0, 1, 2, 3}})
            .Fill(false);
        for (int side = 0; side < 4; ++side)
            column.Lines({{x - side, -side}, {x + 40 + side, -side}});
        d.model = F::Join({d.model, P::Entity(column.Bytes())});
    }
    d.model = F::Join({d.model, P::Entity(P().Bytes()), F::Line(0, 100, 240, 100)});
    const std::string source = F::R2000(d);
    OpenBlank(CFilePath::Join(m_strFolder, L"a.dxf"), d);
    const std::wstring log = Run(L"-WBLOCK\nw\n\n0,0\nW\n-10,-10\n250,110\n\n");
    const std::wstring path = CFilePath::Join(m_strFolder, L"w.dxf");
    EXPECT_EQ(Contents(path), (std::vector<std::wstring>{L"ACAD_PROXY_ENTITY", L"ACAD_PROXY_ENTITY",
                                                         L"ACAD_PROXY_ENTITY", L"LINE"}))
        << CCodePage::Utf8(log);
    ExpectNoNewAuditFinding(source, path);
}
