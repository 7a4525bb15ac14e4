#pragma once
#include <cstdio>
#include <string>

// The large drawing of the DXF benchmark, written as AutoCAD writes an R2000
// drawing in code page ANSI_936: 100,000 LINE, 20,000 TEXT with Chinese
// strings, 2,000 INSERT of a title block with 2 ATTRIB each; about 20 MB.
class CDxfBenchDrawing
{
public:
    // False when the file cannot be written.
    static bool Write(const std::string& path);

private:
    explicit CDxfBenchDrawing(FILE* file) : m_pFile(file) {}

    void Tag(int code, const std::string& value);
    void Real(int code, double value);
    void Int(int code, long long value, int width = 6);
    void Handle(int code, unsigned long long value);
    void Header();
    void Tables();
    void Blocks();
    void Entities();
    void Line(int i);
    void Text(int i);
    void Insert(int i);
    void Attrib(const std::string& tag, const std::string& text, double y);
    void EntityBase(const char* type, const char* subclass);
    void Objects();

    FILE* m_pFile;
    unsigned long long m_nHandle = 0x100;
    std::string m_strLine;
};
