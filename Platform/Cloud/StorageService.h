#pragma once
// The cloud document store as the game uses it: JSON documents in named collections of a database.
// Every call returns at once; its reply reaches the callback later, on the main thread, never inside
// the call itself.
#include <string>
#include <vector>

#include "Platform/Cloud/CloudReplies.h"

namespace platform {

class StorageService {
public:
    virtual ~StorageService() = default;

    // The kit's keys (64 lower-case hex digits each); the desktop store only records them.
    virtual void Initialize(const std::string& apiKey, const std::string& secretKey) = 0;
    // The user the following requests are made for (the player's social-network id).
    virtual void SetUserName(const std::string& userName) = 0;

    // Stores a new document; the reply holds it with its new id.
    virtual void InsertJsonDocument(const std::string& db, const std::string& collection,
                                    const std::string& json, StorageCallback callback) = 0;
    // Replaces the text of the document `docId`; unknown id -> kNoDocument.
    virtual void UpdateDocumentByDocId(const std::string& db, const std::string& collection,
                                       const std::string& docId, const std::string& json,
                                       StorageCallback callback) = 0;
    virtual void FindDocumentById(const std::string& db, const std::string& collection,
                                  const std::string& docId, StorageCallback callback) = 0;
    // Every document whose top-level member `key` holds the text `value`, oldest first.
    virtual void FindDocumentByKeyValue(const std::string& db, const std::string& collection,
                                        const std::string& key, const std::string& value,
                                        StorageCallback callback) = 0;
    // Every document whose member `key` is one of `values` (the "$in" query), oldest first. The
    // reply carries `requestNumber` back.
    virtual void FindDocumentsByQuery(const std::string& db, const std::string& collection,
                                      const std::string& key, const std::vector<std::string>& values,
                                      int requestNumber, StorageCallback callback) = 0;
};

}  // namespace platform
