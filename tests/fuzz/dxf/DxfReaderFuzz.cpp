// Any bytes: the reader refuses them with a placed message, or reads them and
// writes them back as the same bytes; decoding every text, changing a value
// and reading the result again must hold up too.
#include <dxf/CDxfDocument.h>
#include <dxf/CDxfReader.h>
#include <dxf/CDxfWriter.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void TouchEveryValue(CDxfDocument& doc)
{
    std::wstring text;
    std::string bytes;
    for (size_t s = 0; s < doc.GetSectionCount(); ++s)
        for (CDxfObject* obj : doc.GetSection(s).GetObjects())
        {
            for (size_t i = 0; i < obj->GetCount(); ++i)
            {
                obj->GetString(i, text);
                obj->GetReal(i);
                obj->GetInt(i);
                obj->GetHandle(i);
                obj->GetBinary(i, bytes);
            }
            obj->GetOwnerHandle();
            obj->GetXDataEnd(obj->GetXDataStart());
        }
}

// Changes the first text and the first real it finds, adds an object with a
// new handle, and reads what that writes.
void ChangeAndReread(CDxfDocument& doc)
{
    CDxfSection* target = nullptr;
    for (size_t s = 0; s < doc.GetSectionCount() && !target; ++s)
        for (CDxfObject* obj : doc.GetSection(s).GetObjects())
        {
            target = &doc.GetSection(s);
            size_t text = obj->Find(1), real = obj->Find(10);
            if (text != CDxfObject::npos)
                obj->SetString(text, L"图纸 \U0001F600 é");
            if (real != CDxfObject::npos)
                obj->SetReal(real, 0.1);
        }
    if (target && target->GetName() != "HEADER")
    {
        CDxfObject* line = doc.CreateObject("LINE");
        Require(line->SetObjectHandle(doc.NewHandle()));
        Require(line->AppendTag(10) && line->SetReal(line->GetCount() - 1, 1.5));
        Require(target->Insert(0, *line));
    }
    std::string written = CDxfWriter::ToBytes(doc);
    CDxfDocument again;
    CDxfError error;
    Require(CDxfReader::ReadBytes(written, L"again.dxf", again, error));
    Require(CDxfWriter::ToBytes(again) == written);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    CDxfDocument doc;
    CDxfError error;
    if (!CDxfReader::ReadBytes(bytes, L"fuzz.dxf", doc, error))
    {
        Require(!doc.IsComplete() && !error.GetMessage().empty());
        return 0;
    }
    Require(CDxfWriter::ToBytes(doc) == bytes);
    TouchEveryValue(doc);
    ChangeAndReread(doc);
    return 0;
}
