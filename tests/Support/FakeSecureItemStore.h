#pragma once
// An in-memory secret item for tests, with a status to inject per operation, and
// ScopedSecureStore: a real KeychainWrapper over such an item, installed as the game's secure
// store for the length of a test (with the writable folder pointed at a fresh TempDir).
#include <memory>
#include <optional>
#include <string>

#include "Game/Settings/KeychainWrapper.h"
#include "Game/Settings/ISecurePersister.h"
#include "Game/Settings/WritableFolder.h"
#include "Platform/Services/SecureItemStore.h"
#include "Support/TempDir.h"

namespace testsupport {

// What the fake item holds and how its operations answer; shared so that the test can look at
// it after the store has taken the item over.
struct FakeSecureItemState {
    std::optional<std::string> data;  // empty: no item
    int readStatus = 0;               // non-zero: Read fails with it (while an item exists)
    int writeStatus = 0;              // non-zero: Update/Add fail with it
    int reads = 0, exists = 0, updates = 0, adds = 0, setAside = 0;
    std::optional<std::string> asideData;  // what SetAsideUnreadable moved away
};

class FakeSecureItemStore : public platform::ISecureItemStore {
public:
    explicit FakeSecureItemStore(std::shared_ptr<FakeSecureItemState> state) : m_state(std::move(state)) {}

    int Read(std::string& data) override {
        ++m_state->reads;
        if (!m_state->data) return kItemNotFound;
        if (m_state->readStatus != 0) return m_state->readStatus;
        data = *m_state->data;
        return 0;
    }
    int Exists() override {
        ++m_state->exists;
        return m_state->data ? 0 : kItemNotFound;
    }
    int Update(const std::string& data) override {
        ++m_state->updates;
        if (m_state->writeStatus != 0) return m_state->writeStatus;
        m_state->data = data;
        return 0;
    }
    int Add(const std::string& data) override {
        ++m_state->adds;
        if (m_state->writeStatus != 0) return m_state->writeStatus;
        m_state->data = data;
        return 0;
    }
    int SetAsideUnreadable() override {
        ++m_state->setAside;
        m_state->asideData = m_state->data;
        m_state->data.reset();
        m_state->readStatus = 0;
        return 0;
    }
    std::string LastError() const override { return "injected failure"; }

private:
    std::shared_ptr<FakeSecureItemState> m_state;
};

class ScopedSecureStore {
public:
    ScopedSecureStore() : m_state(std::make_shared<FakeSecureItemState>()) {
        game::SetWritableFolder(m_folder.str());
        Reinstall();
    }
    ~ScopedSecureStore() {
        game::ISecurePersister::SetInstance(nullptr);
        game::SetWritableFolder("");
    }
    ScopedSecureStore(const ScopedSecureStore&) = delete;
    ScopedSecureStore& operator=(const ScopedSecureStore&) = delete;

    // A fresh store over the same item, as after a restart of the game.
    void Reinstall() {
        game::ISecurePersister::SetInstance(
            std::make_unique<game::KeychainWrapper>(std::make_unique<FakeSecureItemStore>(m_state)));
    }

    FakeSecureItemState& item() { return *m_state; }
    const TempDir& folder() const { return m_folder; }
    game::ISecurePersister* store() const { return game::ISecurePersister::Instance(); }

private:
    TempDir m_folder;
    std::shared_ptr<FakeSecureItemState> m_state;
};

}  // namespace testsupport
