#include "KQObjectSetNodes.h"

#include <vector>

namespace {

// Enough for the sets of the largest cascades on an 8 x 8 board; more are freed.
constexpr size_t kMaxSpareNodes = 256;

// Per thread: boards played on several threads never share a node.
std::vector<KQObjectSet::node_type>& SpareNodes() {
    thread_local std::vector<KQObjectSet::node_type> nodes = [] {
        std::vector<KQObjectSet::node_type> reserved;
        reserved.reserve(kMaxSpareNodes);
        return reserved;
    }();
    return nodes;
}

}  // namespace

void KQObjectSetNodes::Insert(KQObjectSet& set, const std::shared_ptr<KQObject>& object) {
    std::vector<KQObjectSet::node_type>& spare = SpareNodes();
    if (spare.empty()) {
        set.insert(object);
        return;
    }
    KQObjectSet::node_type node = std::move(spare.back());
    spare.pop_back();
    node.value() = object;
    KQObjectSet::insert_return_type inserted = set.insert(std::move(node));
    if (!inserted.inserted) {
        // Already there: the node goes back.
        inserted.node.value().reset();
        spare.push_back(std::move(inserted.node));
    }
}

void KQObjectSetNodes::Recycle(KQObjectSet& set) {
    std::vector<KQObjectSet::node_type>& spare = SpareNodes();
    while (!set.empty() && spare.size() < kMaxSpareNodes) {
        KQObjectSet::node_type node = set.extract(set.begin());
        node.value().reset();
        spare.push_back(std::move(node));
    }
    set.clear();
}

size_t KQObjectSetNodes::SpareCount() {
    return SpareNodes().size();
}

void KQObjectSetNodes::FreeSpare() {
    SpareNodes().clear();
}
