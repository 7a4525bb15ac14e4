#pragma once
#include <cadhost/CHostLispValue.h>

#include <map>
#include <string>
#include <vector>

// The AutoLISP functions and variables of one drawing: as in AutoCAD, what a
// drawing's scripts define is seen in that drawing alone and goes when it
// closes.
class CHostLispScope
{
public:
    struct Function
    {
        std::vector<std::wstring> m_params;
        std::vector<std::wstring> m_locals;
        std::vector<CHostLispValue> m_body;
    };

    virtual ~CHostLispScope() = default;

    std::map<std::wstring, CHostLispValue> m_variables;
    std::map<std::wstring, Function> m_functions;
};
