#pragma once
#include <base/AcGePoint3d.h>

#include <string>

// One argument of a synchronous command call, or one answer read from typed
// input: a text (empty for Enter) or a point.
struct AcEdCommandItem
{
    enum Kind
    {
        kText,
        kPoint
    };

    AcEdCommandItem() = default;
    AcEdCommandItem(const wchar_t* text) : m_strText(text ? text : L"") {}
    AcEdCommandItem(std::wstring text) : m_strText(std::move(text)) {}
    AcEdCommandItem(const AcGePoint3d& point) : m_nKind(kPoint), m_point(point) {}

    bool IsEnter() const { return m_nKind == kText && m_strText.empty(); }

    Kind m_nKind = kText;
    std::wstring m_strText;
    AcGePoint3d m_point;
};
