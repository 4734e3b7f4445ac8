#pragma once
// One value per named save file. Loads answer T's default (an empty pointer or none for models
// held by pointer or optional) when the file or its value is missing. Synchronous.
//
// The typed calls are templates over two virtual operations that move the value as JSON, so the
// service and its back ends stay exchangeable.
#include <string>

#include "engine/storage/SaveType.h"

namespace Hearthkit::PersistentFileStorage {

class IContentReader {
public:
    virtual ~IContentReader() = default;
    // Takes the stored value; SaveFormatError when it cannot be read as the asked type.
    virtual void Read(const engine::storage::Json& json, engine::storage::SaveReadContext& ctx) = 0;
};

class IContentWriter {
public:
    virtual ~IContentWriter() = default;
    virtual engine::storage::Json Write() const = 0;
};

namespace detail {

template <class T>
class ContentReader final : public IContentReader {
public:
    explicit ContentReader(T& value) : _value(value) {}
    void Read(const engine::storage::Json& json, engine::storage::SaveReadContext& ctx) override {
        _value = engine::storage::ReadSaveValue<T>(json, ctx);
    }

private:
    T& _value;
};

template <class T>
class ContentWriter final : public IContentWriter {
public:
    explicit ContentWriter(const T& value) : _value(value) {}
    engine::storage::Json Write() const override { return engine::storage::WriteSaveValue<T>(_value); }

private:
    const T& _value;
};

// The typed calls shared by the service and its back end.
class ContentFileOperations {
public:
    virtual ~ContentFileOperations() = default;

    template <class T>
    T LoadContentFromFile(const std::string& fileName) {
        T value{};
        ContentReader<T> reader(value);
        LoadContent(fileName, reader);
        return value;
    }

    template <class T>
    void SaveContentToFile(const std::string& fileName, const T& content) {
        ContentWriter<T> writer(content);
        SaveContent(fileName, writer);
    }

    // Leaves the reader untouched when the file or its value is missing.
    virtual void LoadContent(const std::string& fileName, IContentReader& reader) = 0;
    // Stores the value as the file's only value and writes the file before returning.
    virtual void SaveContent(const std::string& fileName, const IContentWriter& writer) = 0;
};

} // namespace detail

class IPersistentFileStorageService : public detail::ContentFileOperations {};

// The storage back end.
class IPersistentFileStorageServiceAdapter : public detail::ContentFileOperations {};

} // namespace Hearthkit::PersistentFileStorage
