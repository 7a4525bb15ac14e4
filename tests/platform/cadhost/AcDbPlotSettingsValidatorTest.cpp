/*
 * Drives the plot settings validator on a host whose plotter and style table folders are written
 * by the fixture. The tests cover choosing a device, medium and style table by name, refusing bad
 * input without changing the drawing, storing valid scales, areas and flags, and keeping each
 * layout flag separate. Each test opens a layout for writing through WithLayout and runs its
 * checks in the callback; the layout is closed afterwards. The validator is fetched from the host
 * services on every use rather than kept.
 */
#include <acdb/AcDbLayout.h>
#include <acdb/AcDbLayoutManager.h>
#include <base/CFilePath.h>
#include <cadhost/AcDbHostApplicationServices.h>
#include <cadhost/AcDbPlotSettingsValidator.h>
#include "CHostTestBase.h"
#include "CTestEnv.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

namespace
{
// A host whose catalogue holds two devices and two style tables, with a
// drawing of model space and "Layout1".
class PlotSettingsValidatorTest : public CHostTestBase
{
protected:
    void SetUp() override
    {
        std::string folder = CTestEnv::NewFolder("host");
        std::filesystem::create_directories(folder + "/support/plotters");
        std::filesystem::create_directories(folder + "/support/plot styles");
        // Each media line reads canonical name, shown name, width, height and units; the tests
        // store the first field whichever of the first two is given.
        CTestEnv::WriteFile(folder + "/support/plotters/PDF.pc3",
                            "driver=PDF\nmedia=ISO_A4|A4 (210 x 297 毫米)|210|297|mm\n"
                            "media=ISO_A3|A3 (297 x 420 毫米)|297|420|mm\n");
        CTestEnv::WriteFile(folder + "/support/plotters/PNG.pc3", "driver=PNG\nmedia=VGA|VGA|640|480|px\n"
                                                                  "media=ISO_A3|A3|297|420|mm\n");
        // The style tables are empty files; only their names are used here.
        CTestEnv::WriteFile(folder + "/support/plot styles/acad.ctb", "");
        CTestEnv::WriteFile(folder + "/support/plot styles/monochrome.ctb", "");
        // The host is restarted on this folder after the files are written, so its catalogue sees
        // them.
        Restart(CFilePath::FromNative(folder));
        // A blank drawing, which the tests expect to hold "Model" and "Layout1".
        m_pDocument = OpenBlank(L"/tmp/validator.dxf");
    }

    AcDbPlotSettingsValidator& Validator() { return *acdbHostApplicationServices()->plotSettingsValidator(); }

    // The layout open for writing through the call, closed after.
    void WithLayout(const std::wstring& name, const std::function<void(AcDbLayout&)>& call)
    {
        AcDbLayoutManager manager(*m_pDocument->database());
        AcDbLayout* layout = nullptr;
        // An ASSERT in a void helper returns from it, so on failure the callback never runs and no
        // layout is left open.
        ASSERT_EQ(acdbOpenObject(layout, manager.findLayoutNamed(name), AcDb::kForWrite), Acad::eOk);
        call(*layout);
        // The layout reference handed to the callback must not be used after this close.
        layout->close();
    }

    AcApDocument* m_pDocument = nullptr;
};

TEST_F(PlotSettingsValidatorTest, ADeviceIsTakenByNameWithoutCaseAndKeepsOrChoosesItsMedium)
{
    WithLayout(L"Model", [&](AcDbLayout& layout) {
        AcDbPlotSettingsValidator& v = Validator();
        EXPECT_EQ(v.refreshLists(&layout), Acad::eOk);
        // The device is found whatever the case, and the catalogue's spelling "PDF.pc3" is stored.
        EXPECT_EQ(v.setPlotCfgName(&layout, L"pdf.PC3"), Acad::eOk);
        EXPECT_EQ(layout.getPlotCfgName(), L"PDF.pc3");
        // With no medium given, the device's first listed medium, ISO_A4, is chosen.
        EXPECT_EQ(layout.getCanonicalMediaName(), L"ISO_A4");
        // Both names of a medium are taken; the canonical one is stored.
        EXPECT_EQ(v.setCanonicalMediaName(&layout, L"A3 (297 x 420 毫米)"), Acad::eOk);
        EXPECT_EQ(layout.getCanonicalMediaName(), L"ISO_A3");
        // PNG also offers ISO_A3, so the medium is kept across the device change.
        EXPECT_EQ(v.setPlotCfgName(&layout, L"PNG.pc3"), Acad::eOk);
        EXPECT_EQ(layout.getCanonicalMediaName(), L"ISO_A3");
        EXPECT_EQ(v.setCanonicalMediaName(&layout, L"vga"), Acad::eOk);
        // VGA is not a PDF medium, so switching back falls to PDF's first medium, ISO_A4.
        EXPECT_EQ(v.setPlotCfgName(&layout, L"PDF.pc3"), Acad::eOk);
        EXPECT_EQ(layout.getCanonicalMediaName(), L"ISO_A4");
        // A medium given with the device replaces both keeping and defaulting.
        EXPECT_EQ(v.setPlotCfgName(&layout, L"PNG.pc3", L"VGA"), Acad::eOk);
        EXPECT_EQ(layout.getCanonicalMediaName(), L"VGA");
        // "无" selects no device, stored as none_device, and the medium is left as it was.
        EXPECT_EQ(v.setPlotCfgName(&layout, L"无"), Acad::eOk);
        EXPECT_EQ(layout.getPlotCfgName(), L"none_device");
        EXPECT_EQ(layout.getCanonicalMediaName(), L"VGA");
        // Style tables are found whatever the case too, stored with the file's own spelling.
        EXPECT_EQ(v.setCurrentStyleSheet(&layout, L"MONOCHROME.ctb"), Acad::eOk);
        EXPECT_EQ(layout.getCurrentStyleSheet(), L"monochrome.ctb");
    });
}

TEST_F(PlotSettingsValidatorTest, EveryRefusedValueLeavesEverySettingAsItWas)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    using V = AcDbPlotSettingsValidator;
    // Every case must return eInvalidInput both on the layout and on a null settings pointer.
    const struct
    {
        const char* what;
        // Lambdas that use nan or inf capture them by copy through [=].
        std::function<Acad::ErrorStatus(V&, AcDbPlotSettings*)> call;
    } cases[] = {
        {"unknown device", [](V& v, AcDbPlotSettings* s) { return v.setPlotCfgName(s, L"Plotter.pc3"); }},
        {"empty device", [](V& v, AcDbPlotSettings* s) { return v.setPlotCfgName(s, L""); }},
        {"medium of no device", [](V& v, AcDbPlotSettings* s) { return v.setPlotCfgName(s, L"PDF.pc3", L"VGA"); }},
        {"unknown medium", [](V& v, AcDbPlotSettings* s) { return v.setCanonicalMediaName(s, L"A0"); }},
        {"other device's medium", [](V& v, AcDbPlotSettings* s) { return v.setCanonicalMediaName(s, L"VGA"); }},
        {"unknown table", [](V& v, AcDbPlotSettings* s) { return v.setCurrentStyleSheet(s, L"colour.ctb"); }},
        {"unknown view", [](V& v, AcDbPlotSettings* s) { return v.setPlotViewName(s, L"Front"); }},
        {"origin nan", [=](V& v, AcDbPlotSettings* s) { return v.setPlotOrigin(s, nan, 1); }},
        {"window inf", [=](V& v, AcDbPlotSettings* s) { return v.setPlotWindowArea(s, 0, 0, inf, 1); }},
        {"scale 0", [](V& v, AcDbPlotSettings* s) { return v.setCustomPrintScale(s, 0, 1); }},
        {"scale below 0", [](V& v, AcDbPlotSettings* s) { return v.setCustomPrintScale(s, 1, -2); }},
        {"scale inf", [=](V& v, AcDbPlotSettings* s) { return v.setCustomPrintScale(s, inf, 1); }},
        {"std scale nan", [=](V& v, AcDbPlotSettings* s) { return v.setStdScale(s, nan); }},
        {"std scale 0", [](V& v, AcDbPlotSettings* s) { return v.setStdScale(s, 0); }},
        {"scale type 33", [](V& v, AcDbPlotSettings* s) { return v.setStdScaleType(s, 33); }},
        {"scale type -1", [](V& v, AcDbPlotSettings* s) { return v.setStdScaleType(s, -1); }},
        {"plot type 6", [](V& v, AcDbPlotSettings* s) { return v.setPlotType(s, 6); }},
        {"plot type -1", [](V& v, AcDbPlotSettings* s) { return v.setPlotType(s, -1); }},
        {"layout on model", [](V& v, AcDbPlotSettings* s) { return v.setPlotType(s, AcDbPlotSettings::kLayout); }},
        {"units 3", [](V& v, AcDbPlotSettings* s) { return v.setPlotPaperUnits(s, 3); }},
        {"rotation 4", [](V& v, AcDbPlotSettings* s) { return v.setPlotRotation(s, 4); }},
    };
    WithLayout(L"Model", [&](AcDbLayout& layout) {
        // A device, a custom scale and a standard scale are stored first, so a refused call has
        // stored values to leave alone.
        ASSERT_EQ(Validator().setPlotCfgName(&layout, L"PDF.pc3"), Acad::eOk);
        ASSERT_EQ(Validator().setCustomPrintScale(&layout, 2, 3), Acad::eOk);
        ASSERT_EQ(Validator().setStdScale(&layout, 4), Acad::eOk);
        // The whole database serialized is the baseline, so a change to any setting, not only the
        // one called, shows as a byte difference.
        const std::string before = m_pDocument->database()->toBytes();
        for (const auto& c : cases)
        {
            EXPECT_EQ(c.call(Validator(), &layout), Acad::eInvalidInput) << c.what;
            EXPECT_EQ(m_pDocument->database()->toBytes(), before) << c.what;
            // A null settings pointer must give the same status.
            EXPECT_EQ(c.call(Validator(), nullptr), Acad::eInvalidInput) << c.what;
        }
    });
}

TEST_F(PlotSettingsValidatorTest, ScalesAreaTypesAndFlagsAreStoredWhenValid)
{
    WithLayout(L"Model", [&](AcDbLayout& layout) {
        AcDbPlotSettingsValidator& v = Validator();
        EXPECT_EQ(v.setUseStandardScale(&layout, true), Acad::eOk);
        // Setting a custom scale turns standard scale off, although it was just turned on.
        EXPECT_EQ(v.setCustomPrintScale(&layout, 1, 50), Acad::eOk);
        EXPECT_FALSE(layout.useStandardScale());
        double numerator = 0, denominator = 0;
        layout.getCustomPrintScale(numerator, denominator);
        EXPECT_EQ(denominator, 50.0);
        EXPECT_EQ(v.setUseStandardScale(&layout, true), Acad::eOk);
        // Scale type 0 is accepted; 33 and -1 are refused above.
        EXPECT_EQ(v.setStdScaleType(&layout, 0), Acad::eOk);
        EXPECT_EQ(v.setStdScale(&layout, 0.5), Acad::eOk);
        EXPECT_EQ(layout.getStdScale(), 0.5);
        // kLimits is accepted on model space; the window area is stored before the type is
        // switched to kWindow.
        EXPECT_EQ(v.setPlotType(&layout, AcDbPlotSettings::kLimits), Acad::eOk);
        EXPECT_EQ(v.setPlotWindowArea(&layout, -1, -2, 3, 4), Acad::eOk);
        EXPECT_EQ(v.setPlotType(&layout, AcDbPlotSettings::kWindow), Acad::eOk);
        EXPECT_EQ(layout.plotType(), AcDbPlotSettings::kWindow);
        EXPECT_EQ(v.setPlotOrigin(&layout, 15, 5), Acad::eOk);
        EXPECT_EQ(v.setPlotCentered(&layout, true), Acad::eOk);
        EXPECT_EQ(v.setPlotPaperUnits(&layout, AcDbPlotSettings::kMillimeters), Acad::eOk);
        EXPECT_EQ(v.setPlotRotation(&layout, AcDbPlotSettings::k90degrees), Acad::eOk);
        // An empty view name is accepted, unlike an unknown one such as "Front".
        EXPECT_EQ(v.setPlotViewName(&layout, L""), Acad::eOk);
        EXPECT_TRUE(layout.plotCentered());
        EXPECT_EQ(layout.plotRotation(), AcDbPlotSettings::k90degrees);
    });
    WithLayout(L"Layout1", [&](AcDbLayout& layout) {
        // On Layout1 kLimits is refused and kLayout accepted, the reverse of model space, where
        // kLayout is refused.
        EXPECT_EQ(Validator().setPlotType(&layout, AcDbPlotSettings::kLimits), Acad::eInvalidInput);
        EXPECT_EQ(Validator().setPlotType(&layout, AcDbPlotSettings::kLayout), Acad::eOk);
    });
}

TEST_F(PlotSettingsValidatorTest, TheLayoutsOwnFlagsAreKeptApart)
{
    WithLayout(L"Layout1", [&](AcDbLayout& layout) {
        const struct
        {
            // Each entry pairs a setter with its getter as member pointers, so one loop covers
            // every flag.
            Acad::ErrorStatus (AcDbPlotSettings::*set)(bool);
            bool (AcDbPlotSettings::*get)() const;
        } flags[] = {
            {&AcDbPlotSettings::setPlotHidden, &AcDbPlotSettings::plotHidden},
            {&AcDbPlotSettings::setPlotPlotStyles, &AcDbPlotSettings::plotPlotStyles},
            {&AcDbPlotSettings::setDrawViewportsFirst, &AcDbPlotSettings::drawViewportsFirst},
            {&AcDbPlotSettings::setPlotViewportBorders, &AcDbPlotSettings::plotViewportBorders},
            {&AcDbPlotSettings::setPrintLineweights, &AcDbPlotSettings::printLineweights},
            {&AcDbPlotSettings::setScaleLineweights, &AcDbPlotSettings::scaleLineweights},
            {&AcDbPlotSettings::setShowPlotStyles, &AcDbPlotSettings::showPlotStyles},
        };
        // All flags start off, so each round sees exactly one turned on.
        for (const auto& flag : flags)
            EXPECT_EQ((layout.*flag.set)(false), Acad::eOk);
        for (const auto& on : flags)
        {
            EXPECT_EQ((layout.*on.set)(true), Acad::eOk);
            for (const auto& flag : flags)
                EXPECT_EQ((layout.*flag.get)(), flag.get == on.get);
            // Turned off again before the next round, so at most one flag is on at a time.
            EXPECT_EQ((layout.*on.set)(false), Acad::eOk);
        }
        // Layout1 stays a paper-space layout after every flag change.
        EXPECT_FALSE(layout.modelType());
    });
}
}
