#pragma once
#include <base/BaseTypes.h>

#include <curl/curl.h>
#include <openssl/evp.h>

#include <string>

// libcurl and libcrypto, loaded when the update check first needs them: the
// two and the twenty libraries they bring cost every start a tenth of its
// time in the dynamic loader's symbol lookups, for a command seldom used.
// The functions are the few the check calls, as the libraries declare them.
class CNetworkLibrary
{
public:
    CNetworkLibrary() = default;
    ~CNetworkLibrary();
    CNetworkLibrary(const CNetworkLibrary&) = delete;
    CNetworkLibrary& operator=(const CNetworkLibrary&) = delete;

    // Loads both libraries, once; FALSE with the reason in Chinese when one
    // or one of its functions cannot be had.
    BOOL Load(std::wstring& error);

    decltype(&::curl_easy_init) m_pfnEasyInit = nullptr;
    decltype(&::curl_easy_setopt) m_pfnEasySetopt = nullptr;
    decltype(&::curl_easy_perform) m_pfnEasyPerform = nullptr;
    decltype(&::curl_easy_getinfo) m_pfnEasyGetinfo = nullptr;
    decltype(&::curl_easy_cleanup) m_pfnEasyCleanup = nullptr;
    decltype(&::EVP_MD_CTX_new) m_pfnDigestNew = nullptr;
    decltype(&::EVP_MD_CTX_free) m_pfnDigestFree = nullptr;
    decltype(&::EVP_sha256) m_pfnSha256 = nullptr;
    decltype(&::EVP_DigestInit_ex) m_pfnDigestInit = nullptr;
    decltype(&::EVP_DigestUpdate) m_pfnDigestUpdate = nullptr;
    decltype(&::EVP_DigestFinal_ex) m_pfnDigestFinal = nullptr;

private:
    BOOL Open(const char* soname, void*& module, std::wstring& error);
    template <typename Function>
    BOOL Bind(void* module, const char* soname, const char* name, Function& function, std::wstring& error);

    void* m_pCurl = nullptr;
    void* m_pCrypto = nullptr;
    BOOL m_bLoaded = FALSE;
};
