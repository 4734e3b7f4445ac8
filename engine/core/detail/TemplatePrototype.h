#pragma once
// The compiled form of a template or scene document: its objects in document order with their names,
// placements and components, each component read once into a prototype, and every Ref mapped to the
// object it names. Building creates the objects and gives each component its prototype's fields by
// copy (or, for a type whose fields do not copy by value, by reading its JSON again).
#include "engine/core/detail/TemplateReader.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::detail {

// A buffer of this thread's, reused by every holder in turn; a nested holder gets one of its own.
template <class T>
class ScratchBuffer {
public:
    ScratchBuffer() {
        if (!Pool().empty()) {
            _value = std::move(Pool().back());
            Pool().pop_back();
        }
    }
    ~ScratchBuffer() {
        _value.clear();
        Pool().push_back(std::move(_value));
    }
    ScratchBuffer(const ScratchBuffer&) = delete;
    ScratchBuffer& operator=(const ScratchBuffer&) = delete;
    T& operator*() { return _value; }
    T* operator->() { return &_value; }

private:
    static std::vector<T>& Pool() {
        thread_local std::vector<T> pool;
        return pool;
    }
    T _value;
};

class TemplatePrototype {
public:
    struct PrototypeComponent {
        const ComponentTypes::Entry* Factory = nullptr;
        const content::TypeInfo* Info = nullptr;
        std::shared_ptr<Component> Prototype;
        std::any Self; // the prototype as its own type
        const content::Json* Source = nullptr;
        std::string JsonPath;
        bool HasRefs = false;
        std::vector<int> RefTargets; // the node of each Ref in visit order; -1 for one that is not set
    };
    struct Node {
        std::string Name;
        bool Active = true;
        TemplatePlacement Placement;
        int Parent = -1;
        std::vector<PrototypeComponent> Components;
    };
    // Where Ref paths start: below the single root ("." is the root) or at a root's name (scenes).
    enum class Paths { BelowRoot, FromRootName };

    // Empty; AddRoot reads the objects of `document`, which the prototype keeps.
    TemplatePrototype(std::shared_ptr<const content::Json> document, std::string file,
                      content::ContentDatabase* database, Paths paths);

    // Reads one root object; the first is the document's root when it is the whole document.
    void AddRoot(const content::Json& json, content::ReadContext& ctx, bool isDocumentRoot);
    // After the last root: maps every Ref to its node (ContentError when nothing there fits).
    void ResolveRefs();

    const std::vector<Node>& Nodes() const { return _nodes; }
    const std::string& File() const { return _file; }

    // Creates every object through make(node, parent) (parent null for a root) with its components,
    // in document order, then resolves the Refs. `objects` receives them in node order.
    template <class Make>
    void Build(std::vector<std::shared_ptr<GameObject>>& objects, Make&& make) const {
        objects.clear();
        objects.reserve(_nodes.size());
        ScratchBuffer<std::vector<Pending>> pending;
        for (const Node& node : _nodes) {
            objects.push_back(make(node, node.Parent < 0 ? nullptr : objects[static_cast<std::size_t>(node.Parent)].get()));
            ApplyPlacement(*objects.back(), node.Placement);
            for (const PrototypeComponent& component : node.Components) AddComponent(*objects.back(), component, *pending);
        }
        ResolvePending(*pending, objects);
    }

private:
    struct Reader;
    // A new component whose Refs wait for every object to exist.
    struct Pending {
        const PrototypeComponent* Prototype;
        Component* Instance;
    };
    void AddComponent(GameObject& go, const PrototypeComponent& component, std::vector<Pending>& pending) const;
    static void ResolvePending(std::vector<Pending>& pending, const std::vector<std::shared_ptr<GameObject>>& objects);
    int FindNode(std::string_view path) const;

    std::shared_ptr<const content::Json> _document;
    std::string _file;
    content::ContentDatabase* _database;
    Paths _paths;
    std::vector<Node> _nodes;
};

} // namespace engine::detail
