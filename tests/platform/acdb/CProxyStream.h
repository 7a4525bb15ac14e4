#pragma once
#include "CAcDbFixture.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Proxy graphics written by a test as an application writes them: each
// primitive as its size, its type code and its data (little-endian, texts
// padded to four bytes), behind a header of the stream's size and count.
class CProxyStream
{
public:
    using F = CAcDbFixture;

    static std::string Long(uint32_t value)
    {
        std::string bytes(4, '\0');
        for (int k = 0; k < 4; ++k)
            bytes[k] = static_cast<char>((value >> (8 * k)) & 0xFF);
        return bytes;
    }
    static std::string Real(double value)
    {
        std::string bytes(8, '\0');
        std::memcpy(bytes.data(), &value, 8);
        return bytes;
    }
    static std::string Point(double x, double y, double z = 0) { return Real(x) + Real(y) + Real(z); }
    static std::string Padded(std::string bytes)
    {
        bytes.push_back('\0');
        bytes.resize((bytes.size() + 3) / 4 * 4, '\0');
        return bytes;
    }
    static std::string Wide(const std::u16string& text)
    {
        std::string bytes;
        for (char16_t unit : text + u'\0')
            bytes += std::string{static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        bytes.resize((bytes.size() + 3) / 4 * 4, '\0');
        return bytes;
    }

    // A primitive of any type with its data as given.
    CProxyStream& Add(uint32_t type, const std::string& data)
    {
        m_body += Long(static_cast<uint32_t>(8 + data.size())) + Long(type) + data;
        ++m_nCount;
        return *this;
    }
    CProxyStream& Attribute(uint32_t type, uint32_t value) { return Add(type, Long(value)); }
    CProxyStream& Color(uint32_t index) { return Attribute(14, index); }
    CProxyStream& Layer(uint32_t index) { return Attribute(16, index); }
    CProxyStream& Fill(bool on) { return Attribute(20, on ? 1 : 0); }
    CProxyStream& Lines(const std::vector<std::pair<double, double>>& points, bool polygon = false)
    {
        std::string data = Long(static_cast<uint32_t>(points.size()));
        for (const auto& [x, y] : points)
            data += Point(x, y);
        return Add(polygon ? 7 : 6, data);
    }
    CProxyStream& Circle(double x, double y, double r) { return Add(2, Point(x, y) + Real(r) + Point(0, 0, 1)); }
    // From the direction (dx, dy) through sweep radians, counter-clockwise
    // seen from the side the normal (0, 0, nz) points to.
    CProxyStream& Arc(double x, double y, double r, double dx, double dy, double sweep, double nz = 1)
    {
        return Add(4, Point(x, y) + Real(r) + Point(0, 0, nz) + Point(dx, dy) + Real(sweep) + Long(0));
    }
    // A shell: its vertices, then each face as its count of corners
    // (negative for a hole) and their places, then no edge, face or vertex
    // data (their flags 0).
    CProxyStream& Shell(const std::vector<std::pair<double, double>>& vertices, const std::vector<std::vector<int>>& faces)
    {
        std::string data = Long(static_cast<uint32_t>(vertices.size()));
        for (const auto& [x, y] : vertices)
            data += Point(x, y);
        std::string list;
        uint32_t entries = 0;
        for (const std::vector<int>& face : faces)
            for (int entry : face)
            {
                list += Long(static_cast<uint32_t>(entry));
                ++entries;
            }
        return Add(9, data + Long(entries) + list + Long(0) + Long(0) + Long(0));
    }
    // A mesh of rows times columns vertices, row by row.
    CProxyStream& Mesh(uint32_t rows, uint32_t columns, const std::vector<std::pair<double, double>>& vertices)
    {
        std::string data = Long(rows) + Long(columns);
        for (const auto& [x, y] : vertices)
            data += Point(x, y);
        return Add(8, data + Long(0) + Long(0) + Long(0));
    }
    // The second kind of text, in the drawing's code page, along x.
    CProxyStream& Text(double x, double y, double height, const std::string& text)
    {
        std::string data = Point(x, y) + Point(0, 0, 1) + Point(1, 0) + Padded(text) + Long(0) + Long(0) +
                           Real(height) + Real(1) + Real(0) + Real(0);
        for (int k = 0; k < 5; ++k)
            data += Long(0);
        return Add(11, data + Padded("txt.shx") + Padded(""));
    }
    CProxyStream& UnicodeText(double x, double y, double height, const std::u16string& text)
    {
        return Add(36, Point(x, y) + Point(0, 0, 1) + Point(1, 0) + Real(height) + Real(1) + Real(0) + Wide(text));
    }

    // A light polyline as the drawing format codes it: flags, counts,
    // the first vertex whole and each other as a whole new value (code 3),
    // the bulges (x, y, bulge each).
    CProxyStream& LightPolyline(const std::vector<std::vector<double>>& vertices, bool closed)
    {
        Bits bits;
        const unsigned flags = (closed ? 512 : 0) | 16;
        bits.Put(0, 2);
        bits.Raw(Long(flags).substr(0, 2));
        bits.Put(0, 2);
        bits.Raw(Long(static_cast<uint32_t>(vertices.size())));
        bits.Put(0, 2);
        bits.Raw(Long(static_cast<uint32_t>(vertices.size())));
        for (size_t k = 0; k < vertices.size(); ++k)
            for (int axis = 0; axis < 2; ++axis)
            {
                if (k > 0)
                    bits.Put(3, 2);
                bits.Raw(Real(vertices[k][axis]));
            }
        for (const std::vector<double>& vertex : vertices)
        {
            bits.Put(0, 2);
            bits.Raw(Real(vertex[2]));
        }
        const std::string data = bits.Bytes();
        return Add(33, Long(static_cast<uint32_t>(data.size())) + data);
    }

    // The stream; a header's size or count of the test's own when given.
    std::string Bytes(int64_t size = -1, int64_t count = -1) const
    {
        return Long(static_cast<uint32_t>(size >= 0 ? size : 8 + m_body.size())) +
               Long(static_cast<uint32_t>(count >= 0 ? count : m_nCount)) + m_body;
    }

    // An ACAD_PROXY_ENTITY carrying bytes as its pictures, in chunks of at
    // most 127 bytes, with no data of its own.
    static F::Tags Entity(const std::string& bytes, const std::string& layer = "0")
    {
        F::Tags tags = {{0, "ACAD_PROXY_ENTITY"}, {100, "AcDbEntity"}, {8, layer},
                        {100, "AcDbProxyEntity"}, {90, "498"},        {91, "500"},
                        {92, std::to_string(bytes.size())}};
        for (size_t at = 0; at < bytes.size(); at += 127)
            tags.push_back({310, Hex(bytes.substr(at, 127))});
        tags.insert(tags.end(), {{93, "0"}, {94, "0"}, {95, "54"}, {70, "0"}});
        return tags;
    }
    static std::string Hex(const std::string& bytes)
    {
        static const char digits[] = "0123456789ABCDEF";
        std::string hex;
        for (unsigned char c : bytes)
            hex += std::string{digits[c >> 4], digits[c & 15]};
        return hex;
    }

private:
    // Bits most significant first.
    struct Bits
    {
        std::vector<int> bits;
        void Put(unsigned value, int count)
        {
            for (int k = count - 1; k >= 0; --k)
                bits.push_back((value >> k) & 1);
        }
        void Raw(const std::string& bytes)
        {
            for (unsigned char c : bytes)
                Put(c, 8);
        }
        std::string Bytes() const
        {
            std::string bytes((bits.size() + 7) / 8, '\0');
            for (size_t k = 0; k < bits.size(); ++k)
                if (bits[k])
                    bytes[k / 8] = static_cast<char>(bytes[k / 8] | (0x80 >> (k % 8)));
            return bytes;
        }
    };

    std::string m_body;
    uint32_t m_nCount = 0;
};
