/*
 * Each described type has a static Describe that pairs field names with member pointers, and the
 * reader and writer work from that list. Together the types cover enums with and without names,
 * numbers of several widths, optionals, ordered maps, polymorphic pointers, and shared, lazy and
 * in-template references. Two optional hooks run after reading and before writing. Types that keep
 * Describe or the hooks private befriend Access.
 */
#pragma once
// Small reflected types that the content tests read and write.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/content/Fields.h"
#include "engine/content/JsonReader.h"
#include "engine/content/JsonWriter.h"

namespace ContentFixtures {

using engine::content::Fields;

// No level has the value 0, so a zero-initialized FxLevel has no name; members need an explicit
// default.
enum class FxLevel { Verbose = 1, Info = 2, Warning = 3, Error = 4 };
TW_ENUM(FxLevel, Verbose, Info, Warning, Error);

// Has no TW_ENUM, so its values have no names to be written by. The gap up to 7 keeps a value
// distinct from its position.
enum class FxUnnamed { A = 0, B = 7 };

struct FxPoint {
    int X = 0;
    int Y = 0;
    static void Describe(Fields<FxPoint>& f) { f.Field("X", &FxPoint::X).Field("Y", &FxPoint::Y); }
    friend bool operator==(const FxPoint&, const FxPoint&) = default;
};

// Private fields and hooks, reached through Access.
class FxSettings {
public:
    FxLevel Level() const { return _level; }
    const std::string& Name() const { return _name; }
    float Scale() const { return _scale; }
    const std::vector<FxPoint>& Points() const { return _points; }
    const std::optional<int>& Limit() const { return _limit; }
    const engine::OrderedMap<std::string, int>& Weights() const { return _weights; }
    bool Flag() const { return _flag; }
    std::int64_t Big() const { return _big; }
    std::uint8_t Small() const { return _small; }
    FxUnnamed Unnamed() const { return _unnamed; }
    // The counters show how often each hook has run on this object.
    int AfterReadCalls() const { return _afterReadCalls; }
    int BeforeWriteCalls() const { return _beforeWriteCalls; }

private:
    friend struct engine::content::Access;
    // The names in the list are independent of the member names. The two hook counters are left
    // out, so they are never read from or written to JSON.
    static void Describe(Fields<FxSettings>& f) {
        f.Field("Level", &FxSettings::_level)
            .Field("Name", &FxSettings::_name)
            .Field("Scale", &FxSettings::_scale)
            .Field("Points", &FxSettings::_points)
            .Field("Limit", &FxSettings::_limit)
            .Field("Weights", &FxSettings::_weights)
            .Field("Flag", &FxSettings::_flag)
            .Field("Big", &FxSettings::_big)
            .Field("Small", &FxSettings::_small)
            .Field("Unnamed", &FxSettings::_unnamed);
    }
    void OnAfterDeserialize() { ++_afterReadCalls; }
    void OnBeforeSerialize() { ++_beforeWriteCalls; }

    // Several defaults are neither zero nor empty, which shows whether a field was read or left
    // alone.
    FxLevel _level = FxLevel::Info;
    std::string _name = "default";
    float _scale = 1.5f;
    std::vector<FxPoint> _points;
    std::optional<int> _limit;
    engine::OrderedMap<std::string, int> _weights;
    bool _flag = false;
    std::int64_t _big = 0;
    std::uint8_t _small = 0;
    FxUnnamed _unnamed = FxUnnamed::A;
    int _afterReadCalls = 0;
    int _beforeWriteCalls = 0;
};

class FxInstaller {
public:
    virtual ~FxInstaller() = default;
    virtual std::string Kind() const = 0;
    bool InstallOnBoot = true;
    // Describes only the base's own field; derived types pull it in with Base.
    static void Describe(Fields<FxInstaller>& f) { f.Field("InstallOnBoot", &FxInstaller::InstallOnBoot); }
};

class FxLoggerInstaller : public FxInstaller {
public:
    std::string Kind() const override { return "logger"; }
    // Shared, so that several installers can hold the same settings asset.
    std::shared_ptr<FxSettings> Settings;
    static void Describe(Fields<FxLoggerInstaller>& f) {
        // Without this, InstallOnBoot would not be among the fields known for this type.
        f.Base<FxInstaller>();
        f.Field("Settings", &FxLoggerInstaller::Settings);
    }
};

// A second polymorphic base in front of the installer one: casts must adjust the pointer.
class FxMarker {
public:
    virtual ~FxMarker() = default;
    int Mark = 42;
};

class FxBusInstaller : public FxMarker, public FxInstaller {
public:
    std::string Kind() const override { return "bus"; }
    int Capacity = 8;
    static void Describe(Fields<FxBusInstaller>& f) {
        // FxMarker has no Describe and Mark is not a field; it is named here only as a base.
        f.Base<FxMarker>();
        f.Base<FxInstaller>();
        f.Field("Capacity", &FxBusInstaller::Capacity);
    }
};

struct FxInstallerList {
    // FxInstaller is abstract, so the data has to name the concrete type of each element.
    std::vector<std::shared_ptr<FxInstaller>> Installers;
    engine::content::AssetRef<FxSettings> Fallback;
    static void Describe(Fields<FxInstallerList>& f) {
        f.Field("Installers", &FxInstallerList::Installers).Field("Fallback", &FxInstallerList::Fallback);
    }
};

// Registered, but not an installer.
struct FxUnrelated {
    int Value = 0;
    static void Describe(Fields<FxUnrelated>& f) { f.Field("Value", &FxUnrelated::Value); }
};

// Keeps a dictionary as parallel key and value lists through the two hooks.
class FxListDictionary {
public:
    // Not described: only the two lists below reach the JSON, and the hooks convert between them
    // and this map.
    engine::OrderedMap<std::string, int> Entries;
    std::vector<std::string> KeyData;
    std::vector<int> ValueData;

private:
    friend struct engine::content::Access;
    static void Describe(Fields<FxListDictionary>& f) {
        f.Field("KeyData", &FxListDictionary::KeyData).Field("ValueData", &FxListDictionary::ValueData);
    }
    // The lists are emptied first, so writing twice does not double them.
    void OnBeforeSerialize() {
        KeyData.clear();
        ValueData.clear();
        for (const auto& [key, value] : Entries) {
            KeyData.push_back(key);
            ValueData.push_back(value);
        }
    }
    void OnAfterDeserialize() {
        Entries.Clear();
        // Stops at the shorter list: three keys with two values give two entries. A repeated key
        // keeps its first place and takes the last value.
        for (std::size_t i = 0; i < KeyData.size() && i < ValueData.size(); ++i) Entries.Set(KeyData[i], ValueData[i]);
    }
};

class FxComponent {
public:
    virtual ~FxComponent() = default;
};

// Holds references to objects of its template, in several places.
struct FxLinks {
    engine::content::Ref<FxComponent> Target;
    std::vector<engine::content::Ref<FxComponent>> More;
    std::optional<FxPoint> Offset;
    // Points to its own type, so one asset can lead to another and back again, as in the reference
    // cycle test. Null ends the chain.
    std::shared_ptr<FxLinks> Nested;
    static void Describe(Fields<FxLinks>& f) {
        f.Field("Target", &FxLinks::Target)
            .Field("More", &FxLinks::More)
            .Field("Offset", &FxLinks::Offset)
            .Field("Nested", &FxLinks::Nested);
    }
};

} // namespace ContentFixtures
