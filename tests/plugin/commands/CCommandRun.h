#pragma once
#include <shared/CProfileSchema.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// One batch command run as a job runs it: a drawing of its own folder opened
// in a real cadhost with the built plug-in, the command typed, the drawing
// saved; and what an independent reader (ezdxf) finds in the result.
class CCommandRun
{
public:
    virtual ~CCommandRun() = default;

    // The two everyday kinds of Chinese drawing: GBK (AC1018, ANSI_936) and
    // UTF-8 (AC1024).
    struct Drawing
    {
        const char* name;
        const char* version;
        const char* encoding;
    };
    static constexpr Drawing kDrawings[] = {{"GBK", "AC1018", "gbk"}, {"UTF8", "AC1024", ""}};

    // The drawing of that kind a fixture script of tests/data makes
    // ("texts/make_texts.py"), made once a run.
    static std::string Made(const std::string& script, const Drawing& drawing);
    // A case's name as a test name: letters and digits, the rest "_".
    static std::string TestName(const char* text);

    // Copies the drawing into a new folder as name and runs the command
    // there; the host's output. The host must end by itself with 0.
    static std::string Run(const std::string& drawing, const std::string& command, std::string& folder);
    // Run in a fresh registry whose profile of the command holds the values
    // given (integers as the jobs write flags, texts as they write the rest).
    using Ints = std::vector<std::pair<const char*, int>>;
    using Texts = std::vector<std::pair<const char*, const char*>>;
    static std::string Run(const std::string& drawing, const std::string& command, const Ints& ints,
                           const Texts& texts, std::string& folder);
    // The same for the command of a profile: a name the profile holds no
    // parameter of fails the test, so a case cannot set a misspelt value.
    static std::string Run(const std::string& drawing, const CProfileSchema& profile, const Ints& ints,
                           const Texts& texts, std::string& folder);
    // The lines /usr/bin/python3 prints for the script run on the file.
    static std::vector<std::string> Python(const std::string& script, const std::string& file);
    static std::vector<std::string> Python(const std::string& script, const std::vector<std::string>& files);

private:
    static std::map<std::string, std::string> s_made;
};

inline void PrintTo(const CCommandRun::Drawing& drawing, std::ostream* out) { *out << drawing.name; }
