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

    CURL* (*m_pfnEasyInit)() = nullptr;
    CURLcode (*m_pfnEasySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*m_pfnEasyPerform)(CURL*) = nullptr;
    CURLcode (*m_pfnEasyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*m_pfnEasyCleanup)(CURL*) = nullptr;
    EVP_MD_CTX* (*m_pfnDigestNew)() = nullptr;
    void (*m_pfnDigestFree)(EVP_MD_CTX*) = nullptr;
    const EVP_MD* (*m_pfnSha256)() = nullptr;
    int (*m_pfnDigestInit)(EVP_MD_CTX*, const EVP_MD*, ENGINE*) = nullptr;
    int (*m_pfnDigestUpdate)(EVP_MD_CTX*, const void*, size_t) = nullptr;
    int (*m_pfnDigestFinal)(EVP_MD_CTX*, unsigned char*, unsigned int*) = nullptr;

private:
    BOOL Open(const char* soname, void*& module, std::wstring& error);
    template <typename Function>
    BOOL Bind(void* module, const char* soname, const char* name, Function& function, std::wstring& error);

    void* m_pCurl = nullptr;
    void* m_pCrypto = nullptr;
    BOOL m_bLoaded = FALSE;
};
