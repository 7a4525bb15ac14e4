#pragma once
#include <text/CQEXBaseStringAnalyse.h>
#include <text/CQEXFunctionCall.h>

#include <cstddef>

// The analyser with four functions over the host's current drawing and its
// system variables: dwgfile(), dwgival(name), dwgdval(name), dwgsval(name).
class CQEXAutoCADStringAnalyse : public CQEXBaseStringAnalyse
{
public:
    CQEXAutoCADStringAnalyse() = default;
    ~CQEXAutoCADStringAnalyse() override = default;

protected:
    int GetExtendFunValue(CQEXOperateVar& cell) override;

    // One function of a subclass's table; Owner is the class whose fields
    // the function may read.
    template <class Owner>
    struct ExtendFunction
    {
        const wchar_t* m_szName;
        int m_nParamCount;
        int (*m_pfnValue)(const Owner& owner, CQEXFunctionCall& call);
    };

    // Looks the cell's (lower-case) name up in the table: 2 when it is not
    // there, 3 with the count text when the argument count is wrong, else
    // the value is stored in the cell and the result is 0.
    template <class Owner, std::size_t N>
    int CallExtendFunction(const Owner& owner, const ExtendFunction<Owner> (&table)[N],
                           CQEXOperateVar& cell)
    {
        for (const ExtendFunction<Owner>& row : table)
        {
            if (cell.m_strOperate != row.m_szName)
                continue;
            if (!CheckParamSize(cell.m_strOperate, cell.GetParamSize(), row.m_nParamCount))
                return ErrorParamCount;
            CQEXFunctionCall call(*this, cell);
            return row.m_pfnValue(owner, call);
        }
        return ErrorNoFunction;
    }
};
