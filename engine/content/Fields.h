#pragma once
// The authored fields of a class, declared in its Describe (which may be private, see Access.h):
//
//   class LoggerSettings {
//   public:
//       LogLevel LogLevel = LogLevel::Info;
//       static void Describe(engine::content::Fields<LoggerSettings>& f) { f.Field("LogLevel", &LoggerSettings::LogLevel); }
//   };
//   class LoggerInstaller : public BaseInstaller {
//       static void Describe(engine::content::Fields<LoggerInstaller>& f) {
//           f.Base<BaseInstaller>();                         // its fields first; LoggerInstaller is a BaseInstaller
//           f.Field("Settings", &LoggerInstaller::_settings);
//       }
//   };
//
// JSON member names are the field names as given. Base<B>() also declares B as a base for
// polymorphic reads (a shared_ptr<B> field may hold this type), transitively through B's own bases;
// B needs no Describe of its own (interfaces).
//
// This header only declares: the field tables are built in engine/content/detail/Model.h, which the
// type's registration (engine/content/Registration.h) includes, and read and written by
// engine/content/Model.cpp, so neither a header nor a registration needs the JSON library.
#include <string_view>
#include <type_traits>

#include "engine/content/Access.h"
#include "engine/content/AssetRef.h"
#include "engine/content/EnumNames.h"
#include "engine/content/Ref.h"

namespace engine::content {

namespace detail {
template <class T>
struct ModelData;
} // namespace detail

template <class T>
class Fields {
public:
    explicit Fields(detail::ModelData<T>& data) : _data(data) {}

    // Defined in detail/Model.h, as are Written and Base.
    template <class V, class C>
        requires std::is_base_of_v<C, T>
    Fields& Field(std::string_view name, V C::* member);

    // A value computed from the object and only written (for outputs such as run traces): `get`
    // takes a const T& and returns a value with a Codec. Reading a JSON member of this name fails.
    template <class G>
    Fields& Written(std::string_view name, G get);

    template <class B>
    Fields& Base();

private:
    detail::ModelData<T>& _data;
};

} // namespace engine::content
