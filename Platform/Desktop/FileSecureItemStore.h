#pragma once
// The secure item as one file in the data folder, "secure_store.dat", mode 0600, always written
// atomically (temporary file, flush, rename).
#include <string>

#include "Platform/Services/SecureItemStore.h"

namespace platform {

class FileSecureItemStore : public ISecureItemStore {
public:
    static constexpr const char* kFileName = "secure_store.dat";

    // `folder` is the data folder (with or without a trailing "/").
    explicit FileSecureItemStore(const std::string& folder);

    int Read(std::string& data) override;
    int Exists() override;
    int Update(const std::string& data) override;
    int Add(const std::string& data) override;
    int SetAsideUnreadable() override;
    std::string LastError() const override { return m_lastError; }

    const std::string& Path() const { return m_path; }

    // False, with what to do in `why`, when the store in `folder` is a symbolic link: the store never
    // follows one, so it would find no digests and every save would be set aside as untrusted.
    static bool IsNotALink(const std::string& folder, std::string* why);

private:
    int Write(const std::string& data);

    std::string m_path;
    std::string m_lastError;
};

}  // namespace platform
