/*
 * Reads a plot device's description file into its name, driver and media, replacing whatever an
 * earlier Read left. Read converts the whole file from UTF-8, then hands each trimmed line to
 * ReadLine, which passes "media" values on to ReadMedia. The first line that fails stops the read,
 * and its error is prefixed with the path. A file whose lines all parse still fails when no driver
 * line gave a driver.
 */
#include <cadhost/CHostPlotDevice.h>

#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <base/CNumText.h>
#include <base/CStrUtil.h>

#include <fstream>
#include <sstream>

bool CHostPlotDevice::Read(const std::wstring& path, std::wstring& error)
{
    std::ifstream in(CFilePath::Native(path), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::wstring text;
    // A file that would not open leaves in false. A conversion failure may fill error itself;
    // otherwise a generic message is used.
    if (!in || !CCodePage::FromUtf8(bytes.str(), text, &error))
    {
        error = path + L"：" + (error.empty() ? L"无法读取" : error);
        return false;
    }
    // The name comes from the path alone, never from the contents. Driver and media are cleared so
    // a second Read does not add to the first.
    m_strName = CFilePath::GetFileName(path);
    m_strDriver.clear();
    m_media.clear();
    std::wstringstream lines(text);
    std::wstring line;
    while (std::getline(lines, line))
        if (!ReadLine(CStrUtil::Trim(line), error))
        {
            error = path + L"：" + error;
            return false;
        }
    if (m_strDriver.empty())
        error = path + L"：没有 driver 行";
    return !m_strDriver.empty();
}

bool CHostPlotDevice::ReadLine(const std::wstring& line, std::wstring& error)
{
    // Blank lines and ';' comments are skipped. Because the line was trimmed first, indented
    // comments are skipped too.
    if (line.empty() || line[0] == L';')
        return true;
    size_t equal = line.find(L'=');
    std::wstring key = line.substr(0, equal);
    // The key is not trimmed, so "driver = PDF" is not recognised. A line with no '=' keeps its
    // whole text as the key and an empty value: "driver" alone is rejected here, while "media"
    // alone reaches ReadMedia and fails there.
    std::wstring value = equal == std::wstring::npos ? L"" : line.substr(equal + 1);
    if (key == L"driver" && !value.empty())
    {
        m_strDriver = value;
        return true;
    }
    if (key == L"media")
        return ReadMedia(value, error);
    error = L"无法识别的行“" + line + L"”";
    return false;
}

bool CHostPlotDevice::ReadMedia(const std::wstring& value, std::wstring& error)
{
    std::vector<std::wstring> fields;
    std::wstringstream parts(value);
    std::wstring field;
    // "A|B|210|297|mm" gives five fields. A trailing '|' adds no empty field, so "A|B|210|297|"
    // gives four.
    while (std::getline(parts, field, L'|'))
        fields.push_back(field);
    Media media;
    // Any other field count leaves the defaults: an empty canonical name and zero sizes, which the
    // check below rejects.
    if (fields.size() == 5)
    {
        media = {fields[0], fields[1], CNumText::ParseDouble(fields[2]), CNumText::ParseDouble(fields[3]), fields[4]};
    }
    if (media.m_strCanonical.empty() || media.m_dWidth <= 0 || media.m_dHeight <= 0 ||
        (media.m_strUnits != L"mm" && media.m_strUnits != L"px"))
    {
        error = L"无效的图纸“" + value + L"”";
        return false;
    }
    m_media.push_back(media);
    return true;
}

// Search is in file order, so with duplicate canonical names the first one wins.
const CHostPlotDevice::Media* CHostPlotDevice::FindMedia(const std::wstring& canonical) const
{
    for (const Media& media : m_media)
        if (CStrUtil::EqualNoCase(media.m_strCanonical, canonical))
            return &media;
    return nullptr;
}
