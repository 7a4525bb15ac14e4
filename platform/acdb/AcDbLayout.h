#pragma once
#include <acdb/AcDbFieldRef.h>
#include <acdb/AcDbPlotSettings.h>

// A layout: a tab of the drawing with its name, its place among the tabs,
// its block (model space or a paper space) and its plot settings.
class AcDbLayout : public AcDbPlotSettings
{
public:
    // The layout's name, as the database's own layers read it.
    static const AcDbFieldRef kNameField;
    // The layout's block table record.
    static const AcDbFieldRef kBlockField;

    std::wstring getLayoutName() const;
    int getTabOrder() const;
    Acad::ErrorStatus setTabOrder(int order);
    AcDbObjectId getBlockTableRecordId() const;
    // The layout of model space.
    bool isModelLayout() const;
};
