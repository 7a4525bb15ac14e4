#pragma once
#include <archive/CPlotLayoutInfo.h>

#include <string>
#include <vector>

// The plot list "QUTPlot.tmp" that the plot preparation command writes for
// the program: the layout count, then per layout its key, its sheet count
// and its sheets (four doubles and the file name), in archive form.
class CPlotList
{
public:
    virtual ~CPlotList() = default;

    static const wchar_t* FileName() { return L"QUTPlot.tmp"; }

    // The list's bytes; wide writes the names in the UTF-16 form. False,
    // with the reason, when a narrow name has no GBK form.
    static bool Write(const std::vector<CPlotLayoutInfo>& layouts, bool wide, std::string& bytes,
                      std::wstring& error);
    // The list from its bytes, layouts empty on failure. A count of 0 or below
    // reads no records; a list that ends before its counts are met, or whose
    // counts the bytes left could not hold, is refused as a whole.
    static bool Read(const std::string& bytes, std::vector<CPlotLayoutInfo>& layouts, std::wstring& error);
    // The list from a regular file, not through a link.
    static bool ReadFile(const std::wstring& path, std::vector<CPlotLayoutInfo>& layouts, std::wstring& error);

private:
    // Far beyond any real list; a larger file is not one.
    static constexpr long long kMaxFileSize = 64LL << 20;
    // The least bytes a layout record and a sheet record take.
    static constexpr std::size_t kMinLayoutSize = 8;
    static constexpr std::size_t kMinFrameSize = 33;
};
