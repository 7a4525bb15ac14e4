/*
 * Writes the benchmark's synthetic DXF drawing through one FILE as pairs of lines, group code then
 * value, each ending in CRLF. Write creates a private writer on the stream and emits the header,
 * tables, blocks, entities and objects in file order, then EOF. Every record takes its handle from
 * the running m_nHandle counter, so the order of calls fixes each handle. Chinese strings are
 * converted to GBK to fit the ANSI_936 code page the header declares.
 */
#include "CDxfBenchDrawing.h"

#include <base/CCodePage.h>
#include <dxf/CDxfValue.h>

namespace
{
const int kLines = 100000;
const int kTexts = 20000;
const int kInserts = 2000;
const unsigned long long kModelSpace = 0x1F;

std::string Gbk(const std::wstring& text)
{
    std::string bytes;
    CCodePage::ToGbk(text, bytes);
    return bytes;
}
}

bool CDxfBenchDrawing::Write(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    CDxfBenchDrawing drawing(file);
    drawing.Header();
    drawing.Tables();
    drawing.Blocks();
    drawing.Entities();
    drawing.Objects();
    drawing.Tag(0, "EOF");
    // Tag ignores fwrite's result, so a failed write is caught once here through the stream's
    // error flag; a failing fclose also fails the whole write.
    bool ok = std::ferror(file) == 0;
    return std::fclose(file) == 0 && ok;
}

void CDxfBenchDrawing::Tag(int code, const std::string& value)
{
    // m_strLine is reused for every tag, so its capacity carries over across the hundreds of
    // thousands of writes.
    m_strLine = CDxfValue::FormatInt(code, 3);
    m_strLine += "\r\n";
    m_strLine += value;
    m_strLine += "\r\n";
    std::fwrite(m_strLine.data(), 1, m_strLine.size(), m_pFile);
}

void CDxfBenchDrawing::Real(int code, double value)
{
    Tag(code, CDxfValue::FormatReal(value));
}

void CDxfBenchDrawing::Int(int code, long long value, int width)
{
    Tag(code, CDxfValue::FormatInt(value, width));
}

void CDxfBenchDrawing::Handle(int code, unsigned long long value)
{
    Tag(code, CDxfValue::FormatHex(value));
}

void CDxfBenchDrawing::Header()
{
    Tag(0, "SECTION");
    Tag(2, "HEADER");
    Tag(9, "$ACADVER");
    Tag(1, "AC1015");
    Tag(9, "$DWGCODEPAGE");
    Tag(3, "ANSI_936");
    Tag(9, "$INSBASE");
    Real(10, 0.0);
    Real(20, 0.0);
    Real(30, 0.0);
    Tag(9, "$HANDSEED");
    // The seed must exceed every handle used: 0x100 + 4 × 128,000 entity records + 64 lies well
    // above the 0x100 + 128,004 that the layers, block and entities reach.
    Handle(5, 0x100 + 4 * (kLines + kTexts + kInserts * 4) + 64);
    Tag(0, "ENDSEC");
}

void CDxfBenchDrawing::Tables()
{
    Tag(0, "SECTION");
    Tag(2, "TABLES");
    Tag(0, "TABLE");
    Tag(2, "LAYER");
    Handle(5, 2);
    Handle(330, 0);
    Tag(100, "AcDbSymbolTable");
    // The count 2 matches the two layer records written below.
    Int(70, 2);
    for (const char* name : {"0", "图框"})
    {
        Tag(0, "LAYER");
        Handle(5, m_nHandle++);
        Handle(330, 2);
        Tag(100, "AcDbSymbolTableRecord");
        Tag(100, "AcDbLayerTableRecord");
        Tag(2, Gbk(CCodePage::Wide(name)));
        Int(70, 0);
        Int(62, 7);
        Tag(6, "Continuous");
    }
    Tag(0, "ENDTAB");
    Tag(0, "ENDSEC");
}

void CDxfBenchDrawing::Blocks()
{
    Tag(0, "SECTION");
    Tag(2, "BLOCKS");
    Tag(0, "BLOCK");
    Handle(5, m_nHandle++);
    Handle(330, 0x20);
    Tag(100, "AcDbEntity");
    Tag(8, "0");
    Tag(100, "AcDbBlockBegin");
    Tag(2, "TITLE");
    Int(70, 2);
    Real(10, 0.0);
    Real(20, 0.0);
    Real(30, 0.0);
    Tag(3, "TITLE");
    Tag(0, "ENDBLK");
    Handle(5, m_nHandle++);
    Handle(330, 0x20);
    Tag(100, "AcDbEntity");
    Tag(8, "0");
    Tag(100, "AcDbBlockEnd");
    Tag(0, "ENDSEC");
}

void CDxfBenchDrawing::EntityBase(const char* type, const char* subclass)
{
    Tag(0, type);
    Handle(5, m_nHandle++);
    Handle(330, kModelSpace);
    Tag(100, "AcDbEntity");
    Tag(8, "0");
    Tag(100, subclass);
}

void CDxfBenchDrawing::Entities()
{
    Tag(0, "SECTION");
    Tag(2, "ENTITIES");
    for (int i = 0; i < kLines; ++i)
        Line(i);
    for (int i = 0; i < kTexts; ++i)
        Text(i);
    for (int i = 0; i < kInserts; ++i)
        Insert(i);
    Tag(0, "ENDSEC");
}

void CDxfBenchDrawing::Line(int i)
{
    EntityBase("LINE", "AcDbLine");
    Real(10, i * 0.25 + 1000.125);
    // Wrapping by 977 keeps y between 0.3125 and 1,464.3125, while x steps 0.25 per line.
    Real(20, (i % 977) * 1.5 + 0.3125);
    Real(30, 0.0);
    Real(11, i * 0.25 + 1003.625);
    Real(21, (i % 977) * 1.5 + 40.5);
    Real(31, 0.0);
}

void CDxfBenchDrawing::Text(int i)
{
    static const wchar_t* const kTextsCn[] = {L"图纸目录", L"结构设计说明", L"钢筋混凝土柱配筋图",
                                              L"第一层平面图", L"楼梯详图"};
    EntityBase("TEXT", "AcDbText");
    // Texts fill rows of 200: i = 450 lands at x = 625, y = 15.
    Real(10, (i % 200) * 12.5);
    Real(20, (i / 200) * 7.5);
    Real(30, 0.0);
    Real(40, 3.5);
    // The five captions come in turn, each followed by its sheet number i + 1.
    Tag(1, Gbk(kTextsCn[i % 5] + std::wstring(L" 第") + std::to_wstring(i + 1) + L"张"));
    Tag(100, "AcDbText");
}

void CDxfBenchDrawing::Insert(int i)
{
    EntityBase("INSERT", "AcDbBlockReference");
    // Group 66 set to 1 announces the attribute records that follow, closed by SEQEND.
    Int(66, 1);
    Tag(2, "TITLE");
    Real(10, (i % 50) * 900.0);
    Real(20, (i / 50) * 600.0);
    Real(30, 0.0);
    // The attributes sit 10 and 20 units above the insert's row.
    Attrib("SHEETNO", std::to_string(i + 1), (i / 50) * 600.0 + 10);
    Attrib("TITLE", Gbk(L"建筑平面图 " + std::to_wstring(i + 1)), (i / 50) * 600.0 + 20);
    Tag(0, "SEQEND");
    Handle(5, m_nHandle++);
    // The insert, its two attributes and the SEQEND take four handles in turn, so m_nHandle − 4 is
    // the INSERT's handle: with the INSERT at 0x200, the SEQEND is 0x203 and points back to 0x200.
    Handle(330, m_nHandle - 4);
    Tag(100, "AcDbEntity");
    Tag(8, "0");
}

void CDxfBenchDrawing::Attrib(const std::string& tag, const std::string& text, double y)
{
    EntityBase("ATTRIB", "AcDbText");
    Real(10, 100.0);
    Real(20, y);
    Real(30, 0.0);
    Real(40, 2.5);
    Tag(1, text);
    Tag(100, "AcDbAttribute");
    Tag(2, tag);
    Int(70, 0);
}

void CDxfBenchDrawing::Objects()
{
    Tag(0, "SECTION");
    Tag(2, "OBJECTS");
    Tag(0, "DICTIONARY");
    Handle(5, 0xC);
    Handle(330, 0);
    Tag(100, "AcDbDictionary");
    Int(281, 1);
    Tag(0, "ENDSEC");
}
