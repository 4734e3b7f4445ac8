/*
 * Compiles a document into a flat list of nodes and stamps out objects from it. AddRoot reads each
 * root through Reader, which appends nodes and component prototypes; ResolveRefs then turns each
 * Ref path into a node index, once the last root is in. During Build, AddComponent copies or
 * rereads each component and notes those with Refs, and ResolvePending binds them when every
 * object exists. Refs are matched by position alone, so each pass must visit a component's Refs in
 * the same order.
 */
#include "engine/core/detail/TemplatePrototype.h"

#include "engine/base/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::detail {

// The sink ReadTemplateObject fills: a node per object, a prototype per component.
struct TemplatePrototype::Reader {
    using Node = int;
    TemplatePrototype& Target;

    // The node handle is an index because _nodes may reallocate as it grows. A parent is appended
    // before its children, so its index is lower than theirs; Build and FindNode rely on this.
    Node Object(const Node* parent, const std::string& name, bool active, const TemplatePlacement& placement) {
        Target._nodes.push_back(TemplatePrototype::Node{name, active, placement, parent ? *parent : -1, {}});
        return static_cast<int>(Target._nodes.size() - 1);
    }
    void Add(Node& node, TemplateComponent component) {
        PrototypeComponent prototype;
        prototype.Factory = component.Factory;
        prototype.Info = component.Info;
        prototype.Prototype = std::move(component.Instance);
        prototype.Self = std::move(component.Self);
        // Points into the JSON document, which _document keeps alive for later rereads.
        prototype.Source = component.Source;
        prototype.JsonPath = std::move(component.JsonPath);
        Target._nodes[static_cast<std::size_t>(node)].Components.push_back(std::move(prototype));
    }
};

TemplatePrototype::TemplatePrototype(std::shared_ptr<const content::Json> document, std::string file,
                                     content::ContentDatabase* database, Paths paths)
    : _document(std::move(document)), _file(std::move(file)), _database(database), _paths(paths) {}

void TemplatePrototype::AddRoot(const content::Json& json, content::ReadContext& ctx, bool isDocumentRoot) {
    Reader reader{*this};
    ReadTemplateObject(json, ctx, reader, nullptr, isDocumentRoot);
}

// Gives the node index or -1. With BelowRoot, "Body/Hand" starts at node 0 and looks for Body,
// then Hand. With FromRootName, "Hero/Body" first finds the root Hero, and the loop goes on from
// the second name. Among siblings of the same name the first in document order wins.
int TemplatePrototype::FindNode(std::string_view path) const {
    const auto names = SplitTemplatePath(path);
    int node = -1;
    std::size_t first = 0;
    if (_paths == Paths::BelowRoot) {
        node = _nodes.empty() ? -1 : 0;
    } else {
        if (names.empty()) return -1; // a scene has no single root to stand for "."
        for (std::size_t i = 0; i < _nodes.size(); ++i)
            if (_nodes[i].Parent < 0 && _nodes[i].Name == names.front()) {
                node = static_cast<int>(i);
                break;
            }
        first = 1;
    }
    for (std::size_t n = first; node >= 0 && n < names.size(); ++n) {
        int child = -1;
        // Children come after their parent in the list, so the search can start just past it.
        for (std::size_t i = static_cast<std::size_t>(node) + 1; i < _nodes.size(); ++i)
            if (_nodes[i].Parent == node && _nodes[i].Name == names[n]) {
                child = static_cast<int>(i);
                break;
            }
        node = child;
    }
    return node;
}

// Needs every node in place, since a Ref may name an object that comes later in the document. It
// appends to RefTargets, so it is meant to run once.
void TemplatePrototype::ResolveRefs() {
    for (Node& owner : _nodes)
        for (PrototypeComponent& component : owner.Components) {
            component.Info->ForEachRefSelf(component.Self, content::RefVisitor([&](content::RefBase& ref) {
                component.HasRefs = true;
                if (!ref.IsSet()) {
                    // Holds the place of an unset Ref, so later ones keep their position: targets
                    // 4, unset, 2 are stored as 4, -1, 2.
                    component.RefTargets.push_back(-1);
                    return;
                }
                const int node = FindNode(ref.Path());
                std::vector<std::shared_ptr<Component>> candidates;
                if (node >= 0)
                    for (const auto& c : _nodes[static_cast<std::size_t>(node)].Components) candidates.push_back(c.Prototype);
                // Checking the type against the prototypes reports a bad Ref with its file and
                // JSON path here, before anything is built.
                if (node < 0 || !ComponentTypes::FindAmong(candidates, ref.TargetType()).has_value())
                    throw content::ContentError(_file, component.JsonPath,
                                                "no " + Demangle(ref.TargetType().name()) + " at '" + ref.Path() + "'");
                component.RefTargets.push_back(node);
            }));
        }
}

namespace {
// Hands each Ref, in visit order, what its mapped object holds.
class MappedResolver final : public content::ReferenceResolver {
public:
    // Counts through one component's targets, so each component needs a new resolver. Both vectors
    // are held by reference and must outlive it.
    MappedResolver(const std::vector<int>& targets, const std::vector<std::shared_ptr<GameObject>>& objects)
        : _targets(targets), _objects(objects) {}
    std::any Resolve(std::string_view, std::type_index type) const override {
        // The path is ignored because ResolveRefs has already looked it up. An index past the end
        // or a target of -1 gives an empty result.
        const int node = _next < _targets.size() ? _targets[_next] : -1;
        ++_next;
        return node < 0 ? std::any() : ComponentTypes::FindOn(*_objects[static_cast<std::size_t>(node)], type);
    }
    // Steps over an unset Ref's -1 entry, which no Resolve call would consume.
    void Skip() const { ++_next; }

private:
    const std::vector<int>& _targets;
    const std::vector<std::shared_ptr<GameObject>>& _objects;
    mutable std::size_t _next = 0;
};
} // namespace

void TemplatePrototype::AddComponent(GameObject& go, const PrototypeComponent& component,
                                     std::vector<Pending>& pending) const {
    // A null copy means the type cannot be copied by value, so a new instance is read from the
    // same JSON as the prototype.
    std::shared_ptr<Component> instance = component.Factory->Copy(*component.Prototype);
    if (!instance) {
        auto [made, self] = component.Factory->Create();
        content::ReadContext ctx(_file, _database);
        component.Info->ReadSelf(self, *component.Source, ctx);
        instance = std::move(made);
    }
    go.AddComponent(instance);
    // Refs wait because their target may be an object that Build has not created yet.
    if (component.HasRefs) pending.push_back(Pending{&component, instance.get()});
}

void TemplatePrototype::ResolvePending(std::vector<Pending>& pending, const std::vector<std::shared_ptr<GameObject>>& objects) {
    for (const Pending& waiting : pending) {
        const MappedResolver resolver(waiting.Prototype->RefTargets, objects);
        waiting.Prototype->Factory->VisitRefs(*waiting.Instance, content::RefVisitor([&resolver](content::RefBase& ref) {
            if (ref.IsSet())
                (void)ref.Resolve(resolver);
            else
                resolver.Skip();
        }));
    }
}

} // namespace engine::detail
