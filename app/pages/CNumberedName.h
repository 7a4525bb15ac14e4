#pragma once
#include <string>

// The numbered file name the numbering dialog previews and the numbering job
// gives each file, built in one place so that the preview and the result
// agree. Lengths count as the user's label says: an ASCII character 1, any
// other character 2; a cut never takes half a character.
class CNumberedName
{
public:
    enum Operation
    {
        InsertFront = 0,
        ReplaceName = 1,
        AppendBack = 2,
    };

    enum Mode
    {
        None = 0,
        DeleteFirstN,
        DeleteLastN,
        KeepFirstN,
        KeepLastN,
        DeleteToFirstText,
        DeleteFromLastText,
        KeepBeforeFirstText,
        KeepAfterLastText,
    };

    static constexpr int kMaxWidth = 9;

    virtual ~CNumberedName() = default;

    // The new name for name: the template with every '*' replaced by the
    // number text, put before, in place of or behind the (pre-processed)
    // base; the extension (from the last '.') stays.
    static std::wstring MakeNumberedName(const std::wstring& name, const std::wstring& templ,
                                         long long number, int width, int operation, int mode,
                                         const std::wstring& parameter);
    // The number of the file at index of the list: the first number's text
    // read as the system reads integers (clamped), plus index, never wrapping.
    static long long NumberAt(const std::wstring& start, int index);
    // The decimal number with zeros after its sign until the text has width
    // characters (width clamped to 1..kMaxWidth); never shortened.
    static std::wstring NumberText(long long number, int width);
    // The base after the pre-processing mode with its parameter.
    static std::wstring PreProcess(const std::wstring& base, int mode, const std::wstring& parameter);

    // A template that can name a file: not empty, none of kIllegalChars
    // (what a file name cannot hold here or on the drawings' home system),
    // no control character.
    static bool IsValidTemplate(const std::wstring& templ);

    static const wchar_t* const kIllegalChars;

private:
    static int Units(wchar_t ch);
    static int Units(const std::wstring& text);
    static size_t FrontChars(const std::wstring& text, int units);
    static size_t BackChars(const std::wstring& text, int units);
    static std::wstring CutByUnits(const std::wstring& base, int mode, int n);
    static std::wstring CutByText(const std::wstring& base, int mode, const std::wstring& text);
    static size_t LastMatch(const std::wstring& base, const std::wstring& text);
    static std::wstring ReplaceStars(const std::wstring& templ, const std::wstring& number);
};
