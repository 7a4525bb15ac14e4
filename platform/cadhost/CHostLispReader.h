#pragma once
#include <cadhost/CHostLispValue.h>

#include <string>
#include <vector>

// Reads AutoLISP text into forms: lists, 'quoted forms, texts with their
// escapes, integers, reals and symbols (upper-cased); ";" starts a comment.
class CHostLispReader
{
public:
    explicit CHostLispReader(const std::wstring& text) : m_strText(text) {}
    virtual ~CHostLispReader() = default;

    // Every form of the text; false with a message on malformed text.
    bool ReadAll(std::vector<CHostLispValue>& forms, std::wstring& error);

private:
    bool ReadForm(CHostLispValue& form);
    bool ReadList(CHostLispValue& form);
    bool ReadText(CHostLispValue& form);
    CHostLispValue ReadAtom();
    void SkipBlank();
    bool Fail(const std::wstring& message);

    static constexpr int kMaxNesting = 200;

    const std::wstring& m_strText;
    size_t m_nPos = 0;
    int m_nNesting = 0;
    std::wstring m_strError;
};
