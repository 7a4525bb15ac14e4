// -XREF on the drawings tests/data/xref/make_xref.py makes: one whole name
// per answer, BINDTYPE read when the bind runs, a refusal that leaves the
// drawing as it was and says why.
#include <acdb/AcDbBlockTableRecord.h>
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <cadhost/CHostDrawingFile.h>
#include <cadhost/CHostSysVarTable.h>
#include "CHostTestBase.h"
#include "CTestEnv.h"

#include <filesystem>

namespace
{
using F = CAcDbFixture;

// Each test gets its own folder of drawings, made by running tests/data/xref/make_xref.py through
// ezdxf. The test is skipped, not failed, when ezdxf cannot run.
class CHostXrefTest : public CHostTestBase
{
protected:
    void SetUp() override
    {
        CHostTestBase::SetUp();
        m_strDir = CTestEnv::NewFolder("xref");
        // The drawings land under m_strDir, and Open reads them from its "a" subfolder. GTEST_SKIP
        // here stops the test before its body runs.
        if (!F::EzdxfMake(CTestEnv::ReadFile(CTestEnv::DataFile("xref/make_xref.py")), m_strDir))
            GTEST_SKIP() << "python3-ezdxf is not installed";
    }

    // Opens the drawing through the host, so it becomes one of the host's documents. It answers
    // that document's database, which lives until the next Restart or the end of the test. If the
    // drawing cannot be opened, it records a failure with the host's error text and answers null.
    AcDbDatabase* Open(const std::string& name)
    {
        std::wstring error;
        AcApDocument* document =
            CHostDrawingFile::Open(Host(), CFilePath::FromNative(m_strDir + "/a/" + name), error);
        EXPECT_NE(document, nullptr) << CCodePage::Utf8(error);
        return document ? document->database() : nullptr;
    }

    // "xref <path>" for a reference, "block" for a plain one, "" for none.
    static std::string Block(const AcDbDatabase& db, const std::wstring& name)
    {
        AcDbBlockTableRecord* block = nullptr;
        // A name the block table lacks gives an id that cannot be opened, so a block that was
        // detached or never existed reads as "".
        if (acdbOpenObject(block, db.getRecordId(AcDb::kBlockTable, name), AcDb::kForRead) != Acad::eOk)
            return "";
        // The path is compared as the record stores it, so "..\\xref\\x.dxf" and "../xref/x.dxf"
        // count as different.
        std::string kind = block->isFromExternalReference() ? "xref " + CCodePage::Utf8(block->pathName()) : "block";
        block->close();
        return kind;
    }

    std::string m_strDir;
};
}

// Each case opens a drawing in a fresh host, sets BINDTYPE, types one -XREF answer and checks the
// log and the kind of each named block. With BINDTYPE 0 a bound reference's blocks keep their
// "X$0$" names, and with 1 they keep their own names.
TEST_F(CHostXrefTest, OptionsChangeTheNamedReferenceOnly)
{
    const struct
    {
        const char* drawing;
        short bindType;
        const wchar_t* input;
        const wchar_t* said;
        // Each entry pairs a block name with what Block must answer for it afterwards; "" means
        // the name must be gone.
        std::vector<std::pair<const wchar_t*, std::string>> blocks;
    } cases[] = {
        {"host.dxf", 0, L"-XREF\nB\nx\n", L"已绑定外部参照“X”",
         {{L"X", "block"}, {L"X$0$B", "block"}, {L"X$0$Y", "block"}, {L"B", ""}}},
        {"host.dxf", 1, L"-xref\nbind\nX\n", L"已绑定外部参照“X”", {{L"X", "block"}, {L"B", "block"}, {L"Y", "block"}}},
        {"host.dxf", 0, L"-XREF\nD\nX\n", L"已拆离外部参照“X”", {{L"X", ""}, {L"HOLDER", "block"}}},
        {"host.dxf", 0, L"-XREF\nP\nX\n../xref/x.dxf\n", L"已修改路径外部参照“X”", {{L"X", "xref ../xref/x.dxf"}}},
        {"host.dxf", 0, L"-XREF\nR\nX\n", L"已重载外部参照“X”", {{L"X", "xref ..\\xref\\x.dxf"}}},
        // One whole name, no patterns, no lists.
        {"host.dxf", 0, L"-XREF\nB\nX*\n", L"未找到外部参照“X*”", {{L"X", "xref ..\\xref\\x.dxf"}}},
        {"host.dxf", 0, L"-XREF\nD\nX,HOLDER\n", L"未找到外部参照“X,HOLDER”", {{L"X", "xref ..\\xref\\x.dxf"}}},
        {"host.dxf", 0, L"-XREF\nD\nHOLDER\n", L"未找到外部参照“HOLDER”", {{L"HOLDER", "block"}}},
        {"lost.dxf", 0, L"-XREF\nB\nX\n", L"无法绑定外部参照“X”，图形没有改变", {{L"X", "xref ..\\missing\\x.dxf"}}},
        {"lost.dxf", 0, L"-XREF\nR\nX\n", L"图形没有找到或无法读取", {{L"X", "xref ..\\missing\\x.dxf"}}},
        // A ring names every drawing in it, itself or through another.
        {"self.dxf", 0, L"-XREF\nR\nX\n", L"self.dxf -> ", {{L"X", "xref self.dxf"}}},
        {"ring.dxf", 0, L"-XREF\nR\nX\n", L"ring.dxf -> ", {{L"X", "xref ring2.dxf"}}},
        {"self.dxf", 0, L"-XREF\nB\nX\n", L"is not loaded (reference cycle ", {{L"X", "xref self.dxf"}}},
        {"ring.dxf", 0, L"-XREF\nB\nX\n", L"is not loaded (reference cycle ", {{L"X", "xref ring2.dxf"}}},
        {"nested.dxf", 0, L"-XREF\nD\nX|Y\n", L"无法拆离外部参照“X|Y”，图形没有改变",
         {{L"X|Y", "xref ..\\common\\y.dxf"}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CCodePage::Utf8(c.input));
        // A bind or detach in one case must not change the drawing the next case opens, so every
        // case gets a new host.
        Restart();
        AcDbDatabase* db = Open(c.drawing);
        ASSERT_NE(db, nullptr);
        // These bytes are what the drawing must still be when the command refuses.
        std::string before = db->toBytes();
        // The variable is set after opening and before the command, since the bind reads it when
        // it runs.
        ASSERT_TRUE(Host().GetSysVars().Set(L"BINDTYPE", c.bindType));
        std::wstring log = Run(c.input);
        EXPECT_NE(log.find(c.said), std::wstring::npos) << CCodePage::Utf8(log);
        for (const auto& [name, kind] : c.blocks)
            EXPECT_EQ(Block(*db, name), kind) << CCodePage::Utf8(name);
        // Reloads on self.dxf and ring.dxf must report a cycle, and on lost.dxf a drawing not
        // found; each log must hold exactly one of the two messages.
        if (std::string(c.drawing) != "host.dxf" && CCodePage::Utf8(c.input).find("\nR\n") != std::string::npos)
        {
            const std::string shown = CCodePage::Utf8(log);
            bool ring = std::string(c.drawing) != "lost.dxf";
            EXPECT_EQ(shown.find("循环引用，闭合循环的参照没有加载") != std::string::npos, ring) << shown;
            EXPECT_EQ(shown.find("没有找到或无法读取") != std::string::npos, !ring) << shown;
        }
        // The success messages all begin with "已". When the log has none, the command refused, and
        // the drawing must be byte for byte as before.
        if (log.find(L"已") == std::wstring::npos)
        {
            EXPECT_EQ(db->toBytes(), before);
        }
    }
}
