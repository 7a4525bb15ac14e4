#include "BatFrameBase.h"

#include "AcDbDatabase.h"
#include "AcDbDictionary.h"
#include "AcDbLayout.h"
#include "AcDbLayoutManager.h"
#include "CNumText.h"
#include "CStrUtil.h"
#include "CTempFolder.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <utility>

namespace
{
// The tab order of a listed name; false when the entry is gone or is no layout.
bool TabOrderOf(const AcDbDictionary& dictionary, const std::wstring& name, int& order)
{
    AcDbObjectId id;
    if (dictionary.getAt(name, id) != Acad::eOk)
        return false;
    AcDbLayout* layout = nullptr;
    if (acdbOpenObject(layout, id, AcDb::kForRead) != Acad::eOk)
        return false;
    order = layout->getTabOrder();
    layout->close();
    return true;
}

// Strict, so a tie never stays in place.
bool Precedes(double a, double b, bool ascending)
{
    return ascending ? a < b : a > b;
}

const double kRowTolerance = 10.0;
}

BatFrameBase::BatFrameBase()
{
    for (const Parameter& parameter : Parameters())
        if (parameter.number)
            this->*parameter.number = parameter.numberDefault;
}

// The block in the order the program's job and the commands agree on.
const std::vector<BatFrameBase::Parameter>& BatFrameBase::Parameters()
{
    static const std::vector<Parameter> parameters = {
        {L"HasMode", &BatFrameBase::HasMode, nullptr, 1, nullptr},
        {L"HasPaper", &BatFrameBase::HasPaper, nullptr, 0, nullptr},
        {L"PaperPart", &BatFrameBase::PaperPart, nullptr, 0, nullptr},
        {L"FrameType", &BatFrameBase::FrameType, nullptr, 0, nullptr},
        {L"FrameSize", &BatFrameBase::FrameSize, nullptr, 1, nullptr},
        {L"FrameLC", &BatFrameBase::FrameLC, nullptr, 0, nullptr},
        {L"FrameProp", &BatFrameBase::FrameProp, nullptr, 0, nullptr},
        {L"TKWidth", nullptr, &BatFrameBase::TKWidth, 0, L"385"},
        {L"TKHeigh", nullptr, &BatFrameBase::TKHeigh, 0, L"277"},
        {L"Layer", nullptr, &BatFrameBase::Layer, 0, L"*"},
        {L"Block", nullptr, &BatFrameBase::Block, 0, L"*"},
        {L"File", nullptr, &BatFrameBase::File, 0, L"*"},
        {L"Left", nullptr, &BatFrameBase::Left, 0, L"10"},
        {L"Right", nullptr, &BatFrameBase::Right, 0, L"0"},
        {L"Top", nullptr, &BatFrameBase::Top, 0, L"0"},
        {L"Bottom", nullptr, &BatFrameBase::Bottom, 0, L"0"},
        {L"FrameColor", &BatFrameBase::FrameColor, nullptr, 0, nullptr},
        {L"FrameSortType", &BatFrameBase::FrameSortType, nullptr, 0, nullptr},
        {L"LayoutType", &BatFrameBase::LayoutType, nullptr, 1, nullptr},
        {L"LayoutName", nullptr, &BatFrameBase::LayoutName, 0, L""},
        {L"LayoutNameEuqal", &BatFrameBase::LayoutNameEuqal, nullptr, 0, nullptr},
        {L"LayoutNameAlpha", &BatFrameBase::LayoutNameAlpha, nullptr, 1, nullptr},
    };
    return parameters;
}

// The field takes the default first: a value stored with another type is
// read without changing the field, and must count as unreadable.
void BatFrameBase::ReadParameter(const Parameter& parameter, const std::wstring& keyOverride)
{
    if (parameter.number)
    {
        int& field = this->*parameter.number;
        field = parameter.numberDefault;
        ReadProfileInt(parameter.name, field, parameter.numberDefault, keyOverride);
        return;
    }
    std::wstring& field = this->*parameter.text;
    field = parameter.textDefault;
    ReadProfileString(parameter.name, field, parameter.textDefault, keyOverride);
}

void BatFrameBase::ReadFrameParameters(const std::wstring& keyOverride, const std::function<void()>& afterPaperPart)
{
    for (const Parameter& parameter : Parameters())
    {
        ReadParameter(parameter, keyOverride);
        if (parameter.number == &BatFrameBase::PaperPart && afterPaperPart)
            afterPaperPart();
    }
    CStrUtil::MakeUpper(Layer);
    CStrUtil::MakeUpper(Block);
    CStrUtil::MakeUpper(File);
}

bool BatFrameBase::GetLayoutNames()
{
    m_LayoutNames.clear();
    AcDbDictionary* dictionary = nullptr;
    if (!m_pDb || acdbOpenObject(dictionary, m_pDb->layoutDictionaryId(), AcDb::kForRead) != Acad::eOk)
        return false;
    std::unique_ptr<AcDbDictionaryIterator> it = dictionary->newIterator();
    if (!it)
    {
        dictionary->close();
        return false;
    }
    for (; !it->done(); it->step())
        m_LayoutNames.push_back(it->name());

    std::vector<int> orders(m_LayoutNames.size(), 0);
    for (size_t k = m_LayoutNames.size(); k-- > 0;)
    {
        if (!TabOrderOf(*dictionary, m_LayoutNames[k], orders[k]))
        {
            m_LayoutNames.erase(m_LayoutNames.begin() + static_cast<std::ptrdiff_t>(k));
            orders.erase(orders.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
    dictionary->close();

    // A stable order: layouts of equal tab order keep the dictionary's order,
    // as the layout manager shows them. An exchange of each position with
    // every later smaller one would move the first of two equal layouts
    // behind the second when a smaller one follows both.
    std::vector<size_t> positions(orders.size());
    for (size_t k = 0; k < positions.size(); ++k)
        positions[k] = k;
    std::stable_sort(positions.begin(), positions.end(),
                     [&orders](size_t a, size_t b) { return orders[a] < orders[b]; });
    std::vector<std::wstring> names;
    for (size_t k : positions)
        names.push_back(std::move(m_LayoutNames[k]));
    m_LayoutNames = std::move(names);
    return true;
}

std::vector<std::wstring> BatFrameBase::LayoutNameTokens() const
{
    std::wstring list = LayoutNameAlpha ? LayoutName : CStrUtil::Upper(LayoutName);
    std::vector<std::wstring> tokens;
    size_t start = 0;
    while (start <= list.size())
    {
        size_t comma = list.find(L',', start);
        if (comma == std::wstring::npos)
            comma = list.size();
        if (comma > start)
            tokens.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return tokens;
}

bool BatFrameBase::IsLayoutSelected(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_LayoutNames.size())
        return false;
    const std::wstring& stored = m_LayoutNames[static_cast<size_t>(index)];
    std::wstring name = LayoutNameAlpha ? stored : CStrUtil::Upper(stored);
    bool matched = false;
    for (const std::wstring& token : LayoutNameTokens())
    {
        matched = LayoutNameEuqal ? token == name : name.find(token) != std::wstring::npos;
        if (matched)
            break;
    }
    return LayoutType ? !matched : matched;
}

bool BatFrameBase::IsLayoutWalked(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_LayoutNames.size())
        return false;
    if (index == 0)
        return HasMode != 0;
    return HasPaper != 0 && (PaperPart == 0 || IsLayoutSelected(index));
}

void BatFrameBase::SetCurrentLayout(int index)
{
    if (!m_pDb || index < 0 || static_cast<size_t>(index) >= m_LayoutNames.size())
        return;
    m_pDb->layoutManager().setCurrentLayout(m_LayoutNames[static_cast<size_t>(index)]);
}

AcDbObjectId BatFrameBase::GetLayoutBlockId(int index) const
{
    if (!m_pDb || index < 0 || static_cast<size_t>(index) >= m_LayoutNames.size())
        return AcDbObjectId();
    AcDbDictionary* dictionary = nullptr;
    if (acdbOpenObject(dictionary, m_pDb->layoutDictionaryId(), AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId();
    AcDbObjectId layoutId;
    Acad::ErrorStatus found = dictionary->getAt(m_LayoutNames[static_cast<size_t>(index)], layoutId);
    dictionary->close();
    AcDbLayout* layout = nullptr;
    if (found != Acad::eOk || acdbOpenObject(layout, layoutId, AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId();
    AcDbObjectId block = layout->getBlockTableRecordId();
    layout->close();
    return block;
}

void BatFrameBase::AddSideMargins(AcGePoint3d& lower, AcGePoint3d& upper) const
{
    if (FrameType != 2 && FrameType != 3)
        return;
    lower.x -= CNumText::ParseDouble(Left);
    lower.y -= CNumText::ParseDouble(Bottom);
    upper.x += CNumText::ParseDouble(Right);
    upper.y += CNumText::ParseDouble(Top);
}

void BatFrameBase::AddPlotMargin(AcGePoint3d& lower, AcGePoint3d& upper)
{
    const double d = std::fabs(upper.x - lower.x) / 380.0;
    lower.x -= d;
    lower.y -= d;
    upper.x += d;
    upper.y += d;
}

void BatFrameBase::GetFrameWindow(size_t k, AcGePoint3d& lower, AcGePoint3d& upper) const
{
    if (k >= m_LowerCorners.size() || k >= m_UpperCorners.size())
        return;
    lower = m_LowerCorners[k];
    upper = m_UpperCorners[k];
    AddSideMargins(lower, upper);
    AddPlotMargin(lower, upper);
}

// Sort types 0 to 7: rows top down or bottom up, each left or right first;
// then columns left or right first, each top down or bottom up.
const BatFrameBase::FrameOrder* BatFrameBase::FrameOrderOf(int sortType)
{
    static const FrameOrder orders[] = {
        {true, false, true}, {true, false, false}, {true, true, true},   {true, true, false},
        {false, true, false}, {false, true, true}, {false, false, false}, {false, false, true},
    };
    if (sortType < 0 || sortType >= static_cast<int>(std::size(orders)))
        return nullptr;
    return &orders[sortType];
}

bool BatFrameBase::CompareFrames(const AcGePoint3d& a, const AcGePoint3d& b, int sortType)
{
    const FrameOrder* order = FrameOrderOf(sortType);
    if (!order)
        return true;
    // Across groups by one coordinate, within a group by the other.
    const double groupA = order->rows ? a.y : a.x;
    const double groupB = order->rows ? b.y : b.x;
    const double innerA = order->rows ? a.x : a.y;
    const double innerB = order->rows ? b.x : b.y;
    if (std::fabs(groupB - groupA) < kRowTolerance)
        return Precedes(innerA, innerB, order->innerAscending);
    return Precedes(groupA, groupB, order->groupAscending);
}

void BatFrameBase::SortFrames(int sortType)
{
    if (m_LowerCorners.size() != m_UpperCorners.size())
        return;
    const size_t n = m_LowerCorners.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (!CompareFrames(m_LowerCorners[i], m_LowerCorners[j], sortType))
            {
                std::swap(m_LowerCorners[i], m_LowerCorners[j]);
                std::swap(m_UpperCorners[i], m_UpperCorners[j]);
            }
    for (size_t k = n; k-- > 1;)
        if (m_LowerCorners[k] == m_LowerCorners[k - 1])
        {
            m_LowerCorners.erase(m_LowerCorners.begin() + static_cast<std::ptrdiff_t>(k));
            m_UpperCorners.erase(m_UpperCorners.begin() + static_cast<std::ptrdiff_t>(k));
        }
}

bool BatFrameBase::GetTempFolder(std::wstring& folder)
{
    std::wstring path;
    std::wstring error;
    if (!CTempFolder::Get(path, error) || path.empty())
        return false;
    folder = path + L"/";
    return true;
}
