#pragma once

class CPageRules;

// What the numbering dialog refuses on OK: only the template is checked, as
// it becomes part of every new file name.
class CFileNumberRules
{
public:
    enum
    {
        IDC_TEMPLATE = 1160,
    };

    virtual ~CFileNumberRules() = default;

    // The template's rows (field "Temp"): an empty one, then one that holds
    // a character no file name can.
    static void AddTemplateRules(CPageRules& rules);
};
