#pragma once

class CPageRules;

// The numbering dialog's rules. Only the template is checked on OK, as it
// becomes part of every new file name; the pre-processing applies to the
// old name, so it is off while the template replaces the name.
class CFileNumberRules
{
public:
    enum
    {
        IDC_TEMPLATE = 1160,
        IDC_MODE = 1164,
        IDC_PARAMETER = 1196,
        IDC_MODE_LABEL = 1197,
        IDC_PARAMETER_LABEL = 1198,
        IDC_PREPROCESS_GROUP = 1199,
    };

    virtual ~CFileNumberRules() = default;

    // The template's rows (field "Temp"): an empty one, then one that holds
    // a character no file name can.
    static void AddTemplateRules(CPageRules& rules);
    // The pre-processing controls (mode, parameter, their labels and group)
    // enabled unless the operation (field "Type") replaces the name.
    static void AddEnableRules(CPageRules& rules);
};
