#pragma once
#include <string>
#include <vector>

// The user's string list behind the format "[用户定义，确定后输入]": one
// text per line of the clipboard or of a text file, each trimmed, empty
// ones kept, so that the plug-in's n-th frame or file takes the n-th line.
// The list stays in memory while the sheet is open; the plug-in's file
// QUTString.txt is written only when the whole sheet is confirmed, so that
// a Cancel anywhere leaves the file of the last run as it was.
//
// The file holds each text followed by "*" (no line is empty, and the
// plug-in stops at an empty one) and CR LF, in GBK.
class CUserStringList
{
public:
    static constexpr size_t PreviewCount = 20;
    // A preview row shows no more of its text than this many characters: a
    // line of a file's megabytes would hold the toolkit for as long as it
    // lays the line out, for a row nobody can read to its end.
    static constexpr size_t PreviewLength = 256;
    static const wchar_t* const FileName;
    static const wchar_t* const CannotOpenMessage;
    // The refusal of a file that cannot be read: the message, then the
    // file and why.
    static std::wstring CannotOpen(const std::wstring& path, const std::wstring& why);

    // The clipboard's text: a line ends at LF, and a CR before the LF
    // belongs to the line end; a rest after the last line end counts when it
    // is not empty.
    void FromText(const std::wstring& text);
    // A text file: a regular file within the reader's size bound, read as
    // UTF-8 when it is valid UTF-8 (a byte order mark dropped), else as GBK,
    // as CTextFileReader::ReadText reads it. False with why, the list left
    // as it was, when it cannot be read as such.
    bool FromFile(const std::wstring& path, std::wstring& why);
    void Clear();

    const std::vector<std::wstring>& Texts() const { return m_texts; }
    int GetCount() const { return static_cast<int>(m_texts.size()); }
    int GetEmptyCount() const;
    int GetPreviewCount() const;
    // What the preview's row of text i shows: the text, or its beginning
    // and "…" when it is longer than PreviewLength.
    std::wstring PreviewText(int i) const;
    // The caption above the preview; the clipboard's ends with a colon.
    std::wstring Caption(bool colon) const;

    // The file's bytes; false with a message naming the entry and the
    // character GBK cannot hold.
    bool Encode(std::string& bytes, std::wstring& error) const;
    // Writes QUTString.txt into the temporary folder; false with why.
    bool Write(std::wstring& error) const;

private:
    void Add(std::wstring text);

    std::vector<std::wstring> m_texts;
};
