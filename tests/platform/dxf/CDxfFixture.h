#pragma once
#include <string>
#include <utility>
#include <vector>

// Small drawings made by the tests: tags written as ASCII DXF (with chosen
// line endings and group code padding) or as binary DXF (one- or two-byte
// group codes), and a few whole drawings around a list of entities.
class CDxfFixture
{
public:
    using Tags = std::vector<std::pair<int, std::string>>;

    // HEADER ($ACADVER, $DWGCODEPAGE unless empty, $HANDSEED), ENTITIES
    // holding entities, EOF.
    static Tags Drawing(const std::string& version, const std::string& codePage, const Tags& entities,
                        const std::string& handSeed = "100");
    static Tags Line(const std::string& handle, double x1, double y1, double x2, double y2);
    static Tags Text(const std::string& handle, const std::string& text);

    // Group codes right-aligned to three columns when pad, else as plain numbers.
    static std::string Ascii(const Tags& tags, const std::string& eol = "\r\n", bool pad = true);
    static std::string Binary(const Tags& tags, bool twoByteCodes);

    // Runs /usr/bin/python3 with ezdxf on each file; one line per file:
    // "<name> OK <digest of all TEXT strings> <audit errors> first=<first TEXT
    // string as Python's ascii()>" or "<name> FAIL <exception type>".
    // Empty when ezdxf is not there.
    static std::vector<std::string> EzdxfAudit(const std::vector<std::string>& files);

    static std::vector<std::string> SplitLines(const std::string& bytes);
};
