#pragma once
#include <base/BaseTypes.h>
#include <base/CLoadedLibrary.h>

#include <curl/curl.h>
#include <openssl/evp.h>

#include <string>

// libcurl and libcrypto, loaded when the update check first needs them: the
// two and the twenty libraries they bring cost every start a tenth of its
// time in the dynamic loader's symbol lookups, for a command seldom used.
// The functions are the few the check calls; the sonames are those of
// Debian's libcurl4 and libssl3, whose headers the build has.
class CNetworkLibrary
{
public:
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
    CLoadedLibrary m_curl{"libcurl.so.4", L"网络传输库"};
    CLoadedLibrary m_crypto{"libcrypto.so.3", L"网络传输库"};
    BOOL m_bLoaded = FALSE;
};
