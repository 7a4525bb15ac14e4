#pragma once
#include <string>

// Named values that add-ins keep directly in the product's "QEXSoftProf" key.
// Exported: add-ins create these objects themselves and may copy them freely.
class CParamReadAndSave
{
public:
    CParamReadAndSave();
    CParamReadAndSave(const CParamReadAndSave& other);
    CParamReadAndSave& operator=(const CParamReadAndSave& other);
    virtual ~CParamReadAndSave();

    // Every Save creates the key when it is missing; every Read leaves the
    // default in the out value when it fails. Both return the success flag.
    int SaveSValue(const std::wstring& name, const std::wstring& value);
    int SaveIValue(const std::wstring& name, const int& value);
    int SaveDValue(const std::wstring& name, const double& value);
    int ReadSValue(const std::wstring& name, std::wstring& value, const std::wstring& defaultValue);
    int ReadIValue(const std::wstring& name, int& value, const int& defaultValue);
    int ReadDValue(const std::wstring& name, double& value, const double& defaultValue);

    std::wstring m_strKey;

private:
    int Save(const std::wstring& name, int type, const void* value);
    template <class T>
    int Read(const std::wstring& name, int type, T& value, const T& defaultValue);
};
