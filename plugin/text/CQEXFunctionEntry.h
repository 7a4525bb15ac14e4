#pragma once

class CQEXFunctionCall;

// One row of a function table of the expression language: the name (lower
// case), how many arguments the function takes, and the code that computes
// it. The dispatch checks the count before it runs the row.
struct CQEXFunctionEntry
{
    // Argument count of the functions that take one or more.
    static constexpr int AtLeastOne = -1;

    const wchar_t* m_szName;
    int m_nParamCount;
    // Result code of the dispatch: 0, or 4 for a refused value.
    int (*m_pfnRun)(CQEXFunctionCall& call);
};
