#pragma once
#include <wx/testing.h>

#include <functional>
#include <utility>

// Answers a modal dialog of the given class with code, after setting its
// members as its user would.
template <class Dialog>
class CFillDialog : public wxExpectModalBase<Dialog, CFillDialog<Dialog>>
{
public:
    CFillDialog(int code, std::function<void(Dialog&)> fill) : m_code(code), m_fill(std::move(fill)) {}

protected:
    int OnInvoked(Dialog* dialog) const override
    {
        m_fill(*dialog);
        return m_code;
    }

private:
    int m_code;
    std::function<void(Dialog&)> m_fill;
};
