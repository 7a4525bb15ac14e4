/*
 * Builds small DXF drawings as ordered lists of group code and value pairs, turns one such list
 * into ASCII or binary DXF bytes, and checks files with ezdxf through a generated Python script.
 * Drawing wraps entity tags from Line or Text in a header and an ENTITIES section, and Ascii or
 * Binary then serialize that same list, so a test can write one drawing both ways. Binary picks
 * each value's byte form from the kind CDxfGroupType gives its code. EzdxfAudit and SplitLines
 * stand apart, reading back files and bytes the tests have produced.
 */
#include "CDxfFixture.h"

#include <dxf/CDxfGroupType.h>
#include <dxf/CDxfValue.h>
#include "CTestEnv.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

// $DWGCODEPAGE is left out when its name is empty, so a test can make a drawing with no code page;
// $HANDSEED defaults to 100.
CDxfFixture::Tags CDxfFixture::Drawing(const std::string& version, const std::string& codePage,
                                       const Tags& entities, const std::string& handSeed)
{
    Tags t = {{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, version}};
    if (!codePage.empty())
        t.insert(t.end(), {{9, "$DWGCODEPAGE"}, {3, codePage}});
    t.insert(t.end(), {{9, "$HANDSEED"}, {5, handSeed}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}});
    t.insert(t.end(), entities.begin(), entities.end());
    t.insert(t.end(), {{0, "ENDSEC"}, {0, "EOF"}});
    return t;
}

CDxfFixture::Tags CDxfFixture::Line(const std::string& handle, double x1, double y1, double x2, double y2)
{
    // The z coordinates are fixed at "0.0", while x and y are formatted by FormatReal.
    return {{0, "LINE"},
            {5, handle},
            {8, "0"},
            {10, CDxfValue::FormatReal(x1)},
            {20, CDxfValue::FormatReal(y1)},
            {30, "0.0"},
            {11, CDxfValue::FormatReal(x2)},
            {21, CDxfValue::FormatReal(y2)},
            {31, "0.0"}};
}

CDxfFixture::Tags CDxfFixture::Text(const std::string& handle, const std::string& text)
{
    return {{0, "TEXT"}, {5, handle}, {8, "0"},    {10, "1.0"}, {20, "2.0"},
            {30, "0.0"}, {40, "2.5"}, {1, text}, {72, "     0"}};
}

std::string CDxfFixture::Ascii(const Tags& tags, const std::string& eol, bool pad)
{
    std::string out;
    for (const auto& [code, value] : tags)
        out += (pad ? CDxfValue::FormatInt(code, 3) : std::to_string(code)) + eol + value + eol;
    return out;
}

std::string CDxfFixture::Binary(const Tags& tags, bool twoByteCodes)
{
    // The sentinel holds a NUL, so its length of 22 is given; built from the literal alone, it
    // would stop at that byte.
    std::string out("AutoCAD Binary DXF\r\n\x1a\0", 22);
    for (const auto& [code, value] : tags)
    {
        // With one-byte codes, codes of 255 and above are written as a 0xFF byte followed by the
        // two-byte code.
        if (twoByteCodes)
            out += CDxfValue::BinaryInt(code, 2);
        else if (code < 255)
            out += static_cast<char>(code);
        else
            out += '\xFF' + CDxfValue::BinaryInt(code, 2);
        CDxfGroupType::Kind kind = CDxfGroupType::Of(code);
        double real = 0;
        long long n = 0;
        // A real or integer value that does not parse falls through to the string form, as does
        // any other kind.
        if (kind == CDxfGroupType::Real && CDxfValue::ParseReal(value, real))
            out += CDxfValue::BinaryReal(real);
        else if (CDxfGroupType::IsInteger(kind) && CDxfValue::ParseInt(value, n))
            out += CDxfValue::BinaryInt(n, CDxfGroupType::BinarySize(kind));
        else if (kind == CDxfGroupType::Binary)
        {
            // A binary chunk is its length in one byte followed by the bytes parsed from hex;
            // {1004, "0102"} gives a 2 and two bytes.
            std::string bytes;
            CDxfValue::ParseHexBytes(value, bytes);
            out += static_cast<char>(bytes.size()) + bytes;
        }
        else
            out += value + '\0';
    }
    return out;
}

std::vector<std::string> CDxfFixture::EzdxfAudit(const std::vector<std::string>& files)
{
    // Probing the import first lets callers tell an ezdxf that is not installed (empty result)
    // from files ezdxf refused (FAIL lines).
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
        return {};
    std::string script = CTestEnv::NewFolder("ezdxf") + "/audit.py";
    CTestEnv::WriteFile(script,
                        "import sys, ezdxf, hashlib\n"
                        "for f in sys.argv[1:]:\n"
                        "    name = f.split('/')[-1]\n"
                        "    try:\n"
                        "        doc = ezdxf.readfile(f)\n"
                        "        texts = [e.dxf.text for e in doc.entitydb.values() if e.dxftype() == 'TEXT']\n"
                        "        digest = hashlib.md5('\\n'.join(texts).encode('utf-8', 'surrogateescape')).hexdigest()\n"
                        "        first = ascii(texts[0]) if texts else '-'\n"
                        "        a = doc.audit()\n"
                        "        errs = sorted('%s:%s' % (e.code, e.message) for e in a.errors)\n"
                        "        print(name, 'OK', digest, len(errs), '|'.join(errs), 'first=' + first)\n"
                        "    except Exception as e:\n"
                        "        print(name, 'FAIL', type(e).__name__)\n");
    std::string command = "/usr/bin/python3 " + script;
    // Each path is single-quoted for the shell. The script prints in argument order, so output
    // lines follow the order of files.
    for (const std::string& f : files)
        command += " '" + f + "'";
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    // A failed popen also gives an empty result, which callers treat as ezdxf not being there.
    if (!pipe)
        return lines;
    std::string output;
    char buf[4096];
    // All output is read before pclose, then cut into lines without their newlines.
    while (size_t n = fread(buf, 1, sizeof buf, pipe))
        output.append(buf, n);
    pclose(pipe);
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Each line keeps its '\n' and any '\r' before it. A last piece without a newline is kept too, and
// empty input gives no lines; "a\r\nb" splits into "a\r\n" and "b".
std::vector<std::string> CDxfFixture::SplitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl = bytes.find('\n'); nl != std::string::npos; nl = bytes.find('\n', start))
    {
        lines.push_back(bytes.substr(start, nl + 1 - start));
        start = nl + 1;
    }
    if (start < bytes.size())
        lines.push_back(bytes.substr(start));
    return lines;
}
