// Block replacement through a real cadhost, started as the program starts
// it, against the floor of the same cycle:
//   floor     Open, "ZOOM E", Save and Close of the drawing
//   command   Open, "qut_plthtk " with the attribute rule by tag (block OLD
//             of tags A, B replaced by block NEW of tags B, A), Close with
//             save
// The drawing: block OLD referenced 20,000 times in model space, each
// reference with its two attributes. Every iteration starts from the same
// file. Goal: the command within five times the floor.
#include <autocad/AcadApplication.h>
#include "CBenchHostProcess.h"
#include <acdb/AcDbAttribute.h>
#include <acdb/AcDbAttributeDefinition.h>
#include <acdb/AcDbBlockReference.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbLine.h>
#include <acdb/AcDbSymbolTable.h>
#include <base/CFilePath.h>
#include <base/CSafeFile.h>
#include <cadhost/CHostBlankDrawing.h>
#include <shared/BlockReplaceProfile.h>
#include <shared/CProductKey.h>
#include <shared/CQEXRegeditBase.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Number of OLD references in the drawing, and also the Total that BM_ReplaceByTag requires the
// command to report; raising it grows both the drawing and the expected count.
const int kReferences = 20000;

// Adds a block record named name with one attribute definition per tag, each 5 units above the
// last (tags A, B put A at y 0 and B at y 5), and one line from the origin to (10, 10), then
// returns the record's id. The table is closed right after the add while the record stays open for
// its entities; a failed table open, name or add aborts the run.
AcDbObjectId AddBlock(AcDbDatabase& db, const std::wstring& name, const std::vector<std::wstring>& tags)
{
    AcDbSymbolTable* table = nullptr;
    AcDbObjectId blockId;
    auto* block = new AcDbBlockTableRecord();
    if (db.getBlockTable(table, AcDb::kForWrite) != Acad::eOk || block->setName(name) != Acad::eOk ||
        table->add(blockId, block) != Acad::eOk)
        std::abort();
    table->close();
    for (size_t k = 0; k < tags.size(); ++k)
    {
        auto* definition = new AcDbAttributeDefinition();
        definition->setTag(tags[k]);
        definition->setPosition(AcGePoint3d(0, 5.0 * k, 0));
        definition->setHeight(2.5);
        block->appendAcDbEntity(definition);
        definition->close();
    }
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0));
    block->appendAcDbEntity(line);
    line->close();
    block->close();
    return blockId;
}

// Builds drawing bytes from the blank DXF: the block, then references of it in model space, each
// with one attribute per tag whose text is the tag followed by the reference's index. With
// references 0 the result holds only the block definition, which is how the source drawing of NEW
// is made.
std::string Drawing(const std::wstring& block, const std::vector<std::wstring>& tags, int references)
{
    AcDbDatabase db;
    if (db.readDxfBytes(CHostBlankDrawing::Bytes(), L"blank.dxf") != Acad::eOk)
        std::abort();
    const AcDbObjectId blockId = AddBlock(db, block, tags);
    AcDbBlockTableRecord* model = nullptr;
    if (acdbOpenObject(model, db.modelSpaceId(), AcDb::kForWrite) != Acad::eOk)
        std::abort();
    for (int k = 0; k < references; ++k)
    {
        // A grid of 200 per row, 20 apart: reference 201 sits at (20, 20), and its attributes at y
        // + 5t line up with the definitions' offsets.
        const AcGePoint3d at((k % 200) * 20.0, (k / 200) * 20.0, 0);
        auto* reference = new AcDbBlockReference(at, blockId);
        model->appendAcDbEntity(reference);
        for (size_t t = 0; t < tags.size(); ++t)
        {
            auto* attribute = new AcDbAttribute();
            attribute->setTag(tags[t]);
            attribute->setTextString(tags[t] + std::to_wstring(k));
            attribute->setPosition(AcGePoint3d(at.x, at.y + 5.0 * t, 0));
            attribute->setHeight(2.5);
            AcDbObjectId id;
            reference->appendAttribute(id, attribute);
            attribute->close();
        }
        reference->close();
    }
    model->close();
    return db.toBytes();
}

// Writes the fields the command reads from its profile key: the name to find, the replacing name,
// the file that holds it, and the two operator numbers. It runs untimed before every iteration, so
// each iteration starts from these values.
void WriteProfile(const std::wstring& source)
{
    const std::wstring key = CProductKey::ProfileKey(kBlockReplaceProfile.Key());
    auto text = [&](const CProfileField& field, const std::wstring& value) {
        CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, key, field.Name(), CQEXRegeditBase::TypeString, &value, TRUE);
    };
    auto number = [&](const CProfileField& field, int value) {
        CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, key, field.Name(), CQEXRegeditBase::TypeInt, &value, TRUE);
    };
    number(kBlockReplaceProfile.Field(L"AttribOperator"), 5);
    number(kBlockReplaceProfile.Field(L"NameOperate"), 1);
    text(kBlockReplaceProfile.Field(L"FindName"), L"OLD");
    text(kBlockReplaceProfile.Field(L"BlockName"), L"NEW");
    text(kBlockReplaceProfile.Field(L"FileName"), source);
}

class CBenchHost : public CBenchHostProcess
{
public:
    // Generates the 20,000-reference drawing once in memory, to be written over blocks.dxf before
    // each iteration, and writes source.dxf once with block NEW, whose tags come in the reverse
    // order B, A, and no references.
    CBenchHost() : CBenchHostProcess(RUNVALE2007)
    {
        m_strOriginal = Drawing(L"OLD", {L"A", L"B"}, kReferences);
        m_strDrawing = CFilePath::FromNative(m_strFolder + "/blocks.dxf");
        m_strSource = CFilePath::FromNative(m_strFolder + "/source.dxf");
        std::wstring error;
        if (!CSafeFile::WriteAll(m_strSource, Drawing(L"NEW", {L"B", L"A"}, 0), error))
            std::abort();
    }

    // Function-local static: the host starts at the first benchmark that needs it, both benchmarks
    // share it, and it is quit and its folder removed at exit.
    static CBenchHost& Get()
    {
        static CBenchHost host;
        return host;
    }

    std::string m_strOriginal;
    std::wstring m_strDrawing;
    std::wstring m_strSource;
};

void Cycle(benchmark::State& state, const std::wstring& command)
{
    CBenchHost& host = CBenchHost::Get();
    host.Cycle(state, host.m_strDrawing, host.m_strOriginal, [&host] { WriteProfile(host.m_strSource); }, command);
}

void BM_OpenZoomSaveFloor(benchmark::State& state)
{
    Cycle(state, L"ZOOM E ");
}
BENCHMARK(BM_OpenZoomSaveFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ReplaceByTag(benchmark::State& state)
{
    Cycle(state, kBlockReplaceProfile.CommandText());
    // A run that replaced nothing would measure nothing.
    const std::wstring key = CProductKey::ProfileKey(kBlockReplaceProfile.Key());
    int count = 0;
    int total = 0;
    // Count and Total are read after the last iteration, defaulting to 0 when absent; one replaced
    // block name and all kReferences references are required, otherwise the benchmark is reported
    // with an error.
    CQEXRegeditBase::ReadWithDefault(HKEY_LOCAL_MACHINE, key, kBlockReplaceProfile.Field(L"Count").Name(),
                                     CQEXRegeditBase::TypeInt, count, 0);
    CQEXRegeditBase::ReadWithDefault(HKEY_LOCAL_MACHINE, key, kBlockReplaceProfile.Field(L"Total").Name(),
                                     CQEXRegeditBase::TypeInt, total, 0);
    state.counters["references"] = total;
    if (count != 1 || total != kReferences)
        state.SkipWithError("the block was not replaced");
}
BENCHMARK(BM_ReplaceByTag)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}

BENCHMARK_MAIN();
