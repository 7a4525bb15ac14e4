#pragma once
#include <archive/CArchive.h>
#include <base/BaseTypes.h>

#include <memory>
#include <string>

// The tip-of-the-day file Tip.dat: a count, then records of a number
// (1 upward) and a GBK text, in the class library's archive form. The
// reader walks it in file order and wraps to the start when a record
// numbered 0 or past the wanted one comes, so the dialog shows the tips in
// turn while it stays open.
class CTipFile
{
public:
    // A tip file larger than this is no tip file.
    static constexpr long long MaxSize = 1LL << 20;
    // The dialog's box holds a few lines; a longer tip is cut to this many
    // characters, "…" last, since laying out a long text one character at a
    // time would hold the start for minutes.
    static constexpr size_t MaxTipLength = 200;

    CTipFile() = default;
    virtual ~CTipFile() = default;

    // FALSE, count 0, when the file cannot be read or holds no count.
    BOOL Open(const std::wstring& path);
    void Close();
    BOOL IsOpen() const { return m_archive != nullptr; }
    int GetCount() const { return m_nCount; }

    // The tip numbered index (1 when index lies outside 1 .. count), and
    // index moved past it. The end of the file, damage or a record 0 or past
    // the wanted number starts the file again, once: a pass from the start
    // without the number finds nothing, and FALSE leaves index and text as
    // they were. The text is cut to MaxTipLength.
    BOOL ReadTip(int& index, std::wstring& text);

private:
    // Back to the first record; FALSE when even the count is missing.
    BOOL Restart();

    std::string m_bytes;
    std::unique_ptr<CArchive> m_archive;
    int m_nCount = 0;
};
