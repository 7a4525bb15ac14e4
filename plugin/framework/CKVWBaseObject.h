#pragma once
#include <base/BaseTypes.h>

#include <string>

class CHostMainFrame;

// The reporting state that the drawing operations share: the last error
// text, the title and switch of message boxes and the window they belong to.
// The host has no screen, so the owner window is the host's main frame
// object; the host's message boxes take no parent, and the field is kept
// for callers that hand a window on.
class CKVWBaseObject
{
public:
    CKVWBaseObject();
    virtual ~CKVWBaseObject() = default;

    CHostMainFrame* SetOwnerWnd(CHostMainFrame* owner);
    BOOL SetShowMessage(BOOL show);
    void SetTitle(const std::wstring& title) { m_strTitle = title; }
    BOOL GetShowMessage() const { return m_bShowMessage; }
    CHostMainFrame* GetOwnerWnd() const { return m_pOwner; }
    const std::wstring& GetTitle() const { return m_strTitle; }

    // Copies the last error text; its length in characters.
    int GetLastErrorText(std::wstring& text) const;
    std::wstring GetLastErrorString() const { return m_strLastError; }

    // Stores the text when asked and shows it only while messages are on.
    void ReportError(const std::wstring& text, BOOL store);
    void SetSuccess();

    static const wchar_t* const kSuccessText;

private:
    CHostMainFrame* m_pOwner;
    std::wstring m_strLastError;
    std::wstring m_strTitle;
    BOOL m_bShowMessage;
};
