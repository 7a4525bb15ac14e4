#pragma once
#include <base/BaseTypes.h>
#include <base/CProfileField.h>

#include <string>
#include <vector>

// A job's parameter sheet. The job hands over its parameters by their
// profile names, as read from the profile; the pages show them and, on OK,
// leave the user's values in them.
class CJobSheet
{
public:
    // One parameter: an integer or a text member of the job (a real is
    // edited as its text), and the profile value it is when it is one.
    struct Value
    {
        std::wstring name;
        int* pInt = nullptr;
        std::wstring* pText = nullptr;
        const CProfileField* field = nullptr;
    };

    virtual ~CJobSheet() = default;

    // TRUE for OK, FALSE for Cancel.
    virtual BOOL DoUI(const std::wstring& caption, const std::vector<Value>& values) = 0;
};
