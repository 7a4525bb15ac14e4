#pragma once
#include <set>
#include <string>
#include <vector>

class AcDbDatabase;

// Changed drawings saved beside the inputs they came from. Add() saves a
// drawing, reads the file back and expects no pointer to nothing that the
// input lacked; Finish() audits every pair in one ezdxf run and expects no
// finding the input lacked (nothing when ezdxf is not there).
class CAcDbWholeCheck
{
public:
    explicit CAcDbWholeCheck(const std::string& stem);

    // Writes bytes as an input drawing; its path.
    std::string Input(const std::string& name, const std::string& bytes);
    // The path the changed drawing was saved to, empty when saving failed.
    std::string Add(AcDbDatabase& db, const std::string& input, const std::string& name);
    void Finish();

    // The ezdxf audit codes of one line of CAcDbFixture::Ezdxf("audit").
    static std::set<std::string> AuditCodes(const std::string& line);

private:
    std::string m_strDir;
    std::vector<std::string> m_files;
};
