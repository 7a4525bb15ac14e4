#pragma once
#include <jobs/CJobSheet.h>

class wxWindow;

// The sheet of an operation whose parameter pages this version does not
// have yet: it says so, naming the operation, and answers Cancel, so the job
// never runs on stored parameters the user has not seen.
class CPendingSheet : public CJobSheet
{
public:
    // menuText: the operation's menu text; its mnemonic is dropped.
    CPendingSheet(wxWindow* parent, const std::wstring& menuText);
    ~CPendingSheet() override = default;

    BOOL DoUI(const std::wstring& caption, const std::vector<Value>& values) override;

    // The operation's name as the message gives it.
    const std::wstring& GetName() const { return m_strName; }
    static std::wstring Message(const std::wstring& name);

private:
    wxWindow* m_pParent;
    std::wstring m_strName;
};
