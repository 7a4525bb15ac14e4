#pragma once
#include <string>
#include <vector>

// A virtual plot device of the host's catalogue, read from its file
// "<name>.pc3" in the support folder: what kind of file it plots to and the
// media it offers. The file is UTF-8 text of "key=value" lines, ';' starting
// a comment:
//   driver=PDF
//   media=<canonical name>|<local name>|<width>|<height>|mm
// Layouts name a device by its file name ("PDF.pc3").
class CHostPlotDevice
{
public:
    struct Media
    {
        std::wstring m_strCanonical;
        std::wstring m_strLocale;
        double m_dWidth = 0.0;
        double m_dHeight = 0.0;
        std::wstring m_strUnits;   // "mm" or "px"
    };

    virtual ~CHostPlotDevice() = default;

    // False, with the reason, for a file that cannot be read or holds a line
    // it does not understand: a device half read would plot wrongly.
    bool Read(const std::wstring& path, std::wstring& error);

    const std::wstring& GetName() const { return m_strName; }
    const std::wstring& GetDriver() const { return m_strDriver; }
    const std::vector<Media>& GetMedia() const { return m_media; }
    // By canonical name, without case; null when the device has none such.
    const Media* FindMedia(const std::wstring& canonical) const;

private:
    bool ReadLine(const std::wstring& line, std::wstring& error);
    bool ReadMedia(const std::wstring& value, std::wstring& error);

    std::wstring m_strName;
    std::wstring m_strDriver;
    std::vector<Media> m_media;
};
