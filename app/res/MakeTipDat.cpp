// Builds the tip file Tip.dat from Tip.txt at build time: each non-empty
// UTF-8 line of the text is one tip, numbered from 1 in order, written as
// the archive's GBK string; a record 0 closes the file, where the tip
// dialog wraps to the first tip.
// Usage: MakeTipDat <Tip.txt> <Tip.dat>
#include <archive/CArchive.h>
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <base/CSafeFile.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
int Fail(const std::string& message)
{
    std::fprintf(stderr, "MakeTipDat: %s\n", message.c_str());
    return 1;
}
}

int main(int argc, char** argv)
{
    if (argc != 3)
        return Fail("usage: MakeTipDat <Tip.txt> <Tip.dat>");
    std::string text;
    std::wstring error;
    if (!CFilePath::ReadRegular(CFilePath::FromNative(argv[1]), 1 << 20, text, error))
        return Fail(argv[1] + std::string(": ") + CCodePage::Utf8(error));
    std::vector<std::wstring> tips;
    size_t start = 0;
    for (int line = 1; start < text.size(); ++line)
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string bytes = text.substr(start, end - start);
        start = end + 1;
        if (!bytes.empty() && bytes.back() == '\r')
            bytes.pop_back();
        std::wstring tip;
        if (!CCodePage::FromUtf8(bytes, tip))
            return Fail("line " + std::to_string(line) + " is not UTF-8");
        if (!tip.empty())
            tips.push_back(tip);
    }
    CArchive archive;
    archive.WriteInt(static_cast<std::int32_t>(tips.size()));
    for (size_t i = 0; i < tips.size(); ++i)
    {
        archive.WriteInt(static_cast<std::int32_t>(i + 1));
        if (!archive.WriteString(tips[i], false))
            return Fail("tip " + std::to_string(i + 1) + " holds a character GBK has not");
    }
    archive.WriteInt(0);
    if (!CSafeFile::WriteAll(CFilePath::FromNative(argv[2]), archive.GetBytes(), error))
        return Fail(argv[2] + std::string(": ") + CCodePage::Utf8(error));
    return 0;
}
