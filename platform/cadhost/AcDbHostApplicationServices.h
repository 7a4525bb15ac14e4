#pragma once

class AcDbPlotSettingsValidator;

// The services the host lends the drawings it works on, as plug-ins reach
// them: for now the one plot settings validator.
class AcDbHostApplicationServices
{
public:
    explicit AcDbHostApplicationServices(AcDbPlotSettingsValidator& validator) : m_validator(validator) {}
    AcDbHostApplicationServices(const AcDbHostApplicationServices&) = delete;
    AcDbHostApplicationServices& operator=(const AcDbHostApplicationServices&) = delete;
    virtual ~AcDbHostApplicationServices() = default;

    AcDbPlotSettingsValidator* plotSettingsValidator() const { return &m_validator; }

private:
    AcDbPlotSettingsValidator& m_validator;
};

// The current host's, null without a host.
AcDbHostApplicationServices* acdbHostApplicationServices();
