#pragma once
// A plain installer class, run by another installer with that installer's container:
//
//   class PauseInstaller : public engine::di::Installer {
//   public:
//       void InstallBindings() override { GetContainer().Bind<IPauseService>().To<PauseService>().AsSingle(); }
//   };
//   container.Install<PauseInstaller>();   // created by the container, run at once
#include "engine/base/Exceptions.h"

namespace engine::di {

class Container;

class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings() = 0;

    // Runs InstallBindings with the given container.
    void InstallInto(Container& container) {
        _container = &container;
        InstallBindings();
    }

protected:
    Container& GetContainer() const {
        if (!_container) throw InvalidOperationException("The installer has no container: run it through Install");
        return *_container;
    }

private:
    Container* _container = nullptr;
};

} // namespace engine::di
