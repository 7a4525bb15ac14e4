/*
 * Declares the plot settings accessors as pairs: strings, paired reals through out-parameters,
 * enums and boolean options. Getters have no error path. Setters return Acad::ErrorStatus, and
 * those that take enums or a scale refuse out-of-range input before writing.
 */
#pragma once
#include <acdb/AcDbObject.h>
#include <base/AcGePoint2d.h>

#include <string>

// The plot settings of a layout or of a named page setup (PLOTSETTINGS).
// The values are stored as given; checking them against a device is the
// host's plot settings validator's work.
class AcDbPlotSettings : public AcDbObject
{
public:
    // The enumerator values are the integers stored in the fields. setPlotType treats kDisplay and
    // kLayout as its bounds, so added values must stay inside that contiguous run.
    enum PlotType { kDisplay = 0, kExtents = 1, kLimits = 2, kView = 3, kWindow = 4, kLayout = 5 };
    // Quarter turns; setPlotRotation accepts only 0 to 3.
    enum PlotRotation { k0degrees = 0, k90degrees = 1, k180degrees = 2, k270degrees = 3 };
    // setPlotPaperUnits accepts kInches through kPixels only.
    enum PlotPaperUnits { kInches = 0, kMillimeters = 1, kPixels = 2 };

    std::wstring getPlotSettingsName() const;
    Acad::ErrorStatus setPlotSettingsName(const std::wstring& name);
    std::wstring getPlotCfgName() const;
    Acad::ErrorStatus setPlotCfgName(const std::wstring& name);
    std::wstring getCanonicalMediaName() const;
    Acad::ErrorStatus setCanonicalMediaName(const std::wstring& name);
    std::wstring getCurrentStyleSheet() const;
    Acad::ErrorStatus setCurrentStyleSheet(const std::wstring& name);
    std::wstring getPlotViewName() const;
    Acad::ErrorStatus setPlotViewName(const std::wstring& name);

    // The getters fill their out-parameters from separate fields. The setters write them in order
    // and return the first failure.
    void getPlotOrigin(double& x, double& y) const;
    Acad::ErrorStatus setPlotOrigin(double x, double y);
    void getCustomPrintScale(double& numerator, double& denominator) const;
    // Refuses a numerator or denominator of zero or less.
    Acad::ErrorStatus setCustomPrintScale(double numerator, double denominator);
    void getPlotWindowArea(double& xmin, double& ymin, double& xmax, double& ymax) const;
    Acad::ErrorStatus setPlotWindowArea(double xmin, double ymin, double xmax, double ymax);

    PlotType plotType() const;
    Acad::ErrorStatus setPlotType(PlotType type);
    PlotRotation plotRotation() const;
    Acad::ErrorStatus setPlotRotation(PlotRotation rotation);
    PlotPaperUnits plotPaperUnits() const;
    Acad::ErrorStatus setPlotPaperUnits(PlotPaperUnits units);
    bool plotCentered() const;
    Acad::ErrorStatus setPlotCentered(bool centered);
    bool useStandardScale() const;
    Acad::ErrorStatus setUseStandardScale(bool standard);
    // A plain int that is stored without a range check.
    int stdScaleType() const;
    Acad::ErrorStatus setStdScaleType(int type);
    double getStdScale() const;
    Acad::ErrorStatus setStdScale(double scale);

    // What is drawn and how: the flags a layout keeps beside its area and scale.
    bool plotHidden() const;
    Acad::ErrorStatus setPlotHidden(bool hidden);
    bool plotPlotStyles() const;
    Acad::ErrorStatus setPlotPlotStyles(bool plotStyles);
    bool drawViewportsFirst() const;
    Acad::ErrorStatus setDrawViewportsFirst(bool first);
    bool plotViewportBorders() const;
    Acad::ErrorStatus setPlotViewportBorders(bool borders);
    bool printLineweights() const;
    Acad::ErrorStatus setPrintLineweights(bool lineweights);
    bool scaleLineweights() const;
    Acad::ErrorStatus setScaleLineweights(bool scale);
    bool showPlotStyles() const;
    Acad::ErrorStatus setShowPlotStyles(bool show);
    // Model space's layout and page setups made for model space.
    bool modelType() const;

protected:
    // Adds the type tag and the schema's new-object values, with fixed device name, flags and
    // standard scale type.
    void newTags(NewTags& tags) const override;

private:
    // bit is one of the masks from the implementation, tested against or written into the flags
    // field.
    bool getFlag(long long bit) const;
    Acad::ErrorStatus setFlag(long long bit, bool on);
};
