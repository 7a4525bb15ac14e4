/*
 * Builds and reads what the sheet-information command tests need. FrameDrawing writes an R2000
 * drawing of frame inserts that carry old texts. Texts reduces the ezdxf script's lines to
 * layout:string pairs. WriteProfile and ReadInt reach the command's registry profile, and each
 * profile name is first checked by Declared, so a misspelt name fails the test.
 */
#include "CFrameTextFixture.h"

#include "CAcDbFixture.h"
#include <base/CCodePage.h>
#include <framework/CMOTCmdBase.h>
#include <shared/FrameFormulaProfile.h>
#include <shared/FrameSymbolProfile.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace
{
using F = CAcDbFixture;
// Distance between successive frames of one space; with a 385 wide frame this leaves 115 between
// neighbours.
const double kPitch = 500;


// The value of that name in the profile of that key, or among the run's
// counters; null for a name neither holds.
const CProfileField* Declared(const std::string& key, const std::string& name)
{
    const std::wstring wide = CCodePage::Wide(name);
    for (const CProfileSchema* profile : {&kFrameSymbolProfile, &kFrameFormulaProfile})
        if (profile->Key() == CCodePage::Wide(key))
            if (const CProfileField* field = profile->Find(wide))
                return field;
    // Searched whatever the key is, so a counter name passes for any command key.
    return kSheetCounters.Find(wide);
}
}

std::string CFrameTextFixture::FrameDrawing(const std::vector<std::string>& olds)
{
    F::Drawing d;
    d.blocks.push_back(F::Frame());
    d.layers = {{"LOCKED", 7, 4}, {"NOTE", 3, 0}};
    // Model and paper frames advance separately, so a '@' entry does not shift the model row.
    double modelX = 0;
    double paperX = 0;
    for (const std::string& old : olds)
    {
        const bool paper = !old.empty() && old[0] == '@';
        const std::string string = paper ? old.substr(1) : old == "=" ? "" : old;
        double& x = paper ? paperX : modelX;
        // Steps back 490 so the frame lands 10 right of the previous one: after a frame at 0, x is
        // 500 and this one goes at 10, then x becomes 510.
        if (old == "=")
            x -= kPitch - 10;
        F::Tags tags = F::Insert("TK", x, 0);
        if (!string.empty())
        {
            // The text starts 300 right of the insertion, inside the region from 285 to 380 of a
            // 385 wide frame; "P" starts at 270, before the region.
            F::Tags text = F::Text(x + (string == "P" ? 270 : 300), 10, 5, string);
            if (string == "L")
                std::replace(text.begin(), text.end(), F::Tags::value_type(8, "0"), F::Tags::value_type(8, "LOCKED"));
            tags.insert(tags.end(), text.begin(), text.end());
        }
        F::Tags& space = paper ? d.paper : d.model;
        space.insert(space.end(), tags.begin(), tags.end());
        x += kPitch;
    }
    return F::R2000(d);
}

std::string CFrameTextFixture::Script()
{
    return CTestEnv::DataFile("frametext/frame_texts.py");
}

std::string CFrameTextFixture::Texts(const std::vector<std::string>& lines)
{
    std::string texts;
    for (const std::string& line : lines)
    {
        if (line.rfind("TEXT|", 0) != 0)
            continue;
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, '|');)
            fields.push_back(field);
        // Needs at least three fields after the split, layout in the second and string in the
        // third.
        texts += (texts.empty() ? "" : " ") + fields[1] + ":" + fields[2];
    }
    return texts;
}

void CFrameTextFixture::WriteProfile(const std::string& key, const std::map<std::string, std::string>& values)
{
    CMOTCmdBase profile;
    profile.SetCommandKey(CCodePage::Wide(key));
    for (const auto& [name, value] : values)
    {
        const CProfileField* field = Declared(key, name);
        // ASSERT leaves this function at the first undeclared name, so the values after it are
        // never written.
        ASSERT_TRUE(field) << key << " has no " << name;
        if (field->kind == CProfileField::kInt)
            ASSERT_TRUE(profile.WriteProfileInt(CCodePage::Wide(name), std::stoi(value)));
        else
            ASSERT_TRUE(profile.WriteProfileString(CCodePage::Wide(name), CCodePage::Wide(value)));
    }
}

int CFrameTextFixture::ReadInt(const std::string& key, const wchar_t* name)
{
    // A non-fatal check, so the value is still read and the sentinel comes back for a name that
    // cannot be read.
    EXPECT_TRUE(Declared(key, CCodePage::Utf8(name))) << key << " has no " << CCodePage::Utf8(name);
    CMOTCmdBase profile;
    profile.SetCommandKey(CCodePage::Wide(key));
    int value = -12345;
    profile.ReadProfileInt(name, value, -12345);
    return value;
}
